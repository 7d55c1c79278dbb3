/*
 * Checks how one step number in the account record decides which tutorial steps are current or
 * done, and how it survives a save and a restart. Each test boots a fresh world, moves the number
 * through Tutorial or directly through progress(), and reads it back. A step is current when the
 * number equals its place in the list, counted from 1, and done when the number is greater, so
 * finishing step n sets n + 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  Tutorial& tutorial() { return world.game().tutorial; }
  // Returns a reference, so a test can put the player at a step by plain assignment, without
  // SetTutorialDone.
  int& progress() { return world.game().record_account.m_tutorial_step; }
  testing::GameWorld world;
};

TEST_F(TutorialTest, ANewPlayerIsAtTheFirstStepAndSavesNothing) {
  EXPECT_EQ(progress(), 1);
  EXPECT_TRUE(tutorial().IsTutorialStep("TUTORIAL_STEP_MOVE"));
  for (std::string_view step : Tutorial::kSteps) EXPECT_FALSE(tutorial().IsTutorialDone(step)) << step;
  // At step 1 a save writes no record at all; the next test gets one after finishing the second
  // step.
  world.game().Save();
  EXPECT_TRUE(world.stored().empty());
}

TEST_F(TutorialTest, BuyingTheCarStepLetsSavesThrough) {
  tutorial().SetTutorialDone("TUTORIAL_STEP_BUY_CAR");
  EXPECT_TRUE(tutorial().IsTutorialStep("TUTORIAL_STEP_TILT"));
  EXPECT_TRUE(tutorial().IsTutorialDone("TUTORIAL_STEP_MOVE"));
  EXPECT_TRUE(tutorial().IsTutorialDone("TUTORIAL_STEP_BUY_CAR"));
  EXPECT_FALSE(tutorial().IsTutorialDone("TUTORIAL_STEP_TILT"));
  world.game().Save();
  ASSERT_TRUE(world.stored().count("record_account"));
  EXPECT_EQ(world.stored().at("record_account").GetNumber("tutorial_step"), 3);
}

// SetTutorialDone does not keep the higher number: with the player at 5, finishing the first step
// sets 1 + 1 = 2. A caller that reports an old step again loses the later progress.
TEST_F(TutorialTest, SettingAnEarlierStepDoneMovesTheProgressBack) {
  progress() = 5;
  tutorial().SetTutorialDone("TUTORIAL_STEP_MOVE");
  EXPECT_EQ(progress(), 2);
}

TEST_F(TutorialTest, NamesOutsideTheListAreNeitherCurrentNorDone) {
  progress() = 4;
  // Names match by exact spelling and case. The list's own key is TUTORIAL_STEP_EVOVLE, so
  // TUTORIAL_STEP_EVOLVE is unknown, leaves the number alone and is logged.
  for (std::string_view name : {"", "TUTORIAL_STEP_EVOLVE", "tutorial_step_move"}) {
    EXPECT_FALSE(tutorial().IsTutorialStep(name)) << name;
    EXPECT_FALSE(tutorial().IsTutorialDone(name)) << name;
    tutorial().SetTutorialDone(name);
    EXPECT_EQ(progress(), 4) << name;
  }
  EXPECT_TRUE(world.platform().log.Contains("tutorial:SetTutorialDone: no step TUTORIAL_STEP_EVOLVE"));
}

TEST_F(TutorialTest, FinishAllLeavesTheLastStepCurrentOpensLevelsAndSetsFuel) {
  // This reference is read again after another lookup and FinishAll, so the level record must not
  // move its entries meanwhile.
  LevelEntry& level = world.game().record_level.GetRecordByName("1_1");
  world.game().record_level.GetRecordByName("2_3");
  tutorial().FinishAll();
  EXPECT_EQ(progress(), 8);
  EXPECT_TRUE(tutorial().IsTutorialStep("TUTORIAL_STEP_END"));
  EXPECT_FALSE(tutorial().IsTutorialDone("TUTORIAL_STEP_END"));
  EXPECT_TRUE(tutorial().IsTutorialDone("TUTORIAL_STEP_EVOVLE"));
  EXPECT_EQ(world.game().currency.m_vitality, 5);
  EXPECT_TRUE(level.task1 && level.task2 && level.task3);
  EXPECT_EQ(world.game().record_level.GetRecordByName("2_3").Stars(), 3);
}

TEST_F(TutorialTest, TheLastStepDoneMovesPastItAndLoadsAgain) {
  tutorial().SetTutorialDone("TUTORIAL_STEP_END");
  EXPECT_EQ(progress(), 9);
  EXPECT_TRUE(tutorial().IsTutorialDone("TUTORIAL_STEP_END"));
  EXPECT_FALSE(tutorial().IsTutorialStep("TUTORIAL_STEP_END"));
  world.game().Save();
  world.Restart();
  world.Boot();
  EXPECT_EQ(world.game().record_account.m_tutorial_step, 9);
  EXPECT_TRUE(world.game().tutorial.IsTutorialDone("TUTORIAL_STEP_END"));
}

TEST_F(TutorialTest, AStoredProgressPastTheListIsRefused) {
  world.game().tutorial.FinishAll();
  world.game().Save();
  // 9 means the eighth and last step is done, so 10 is the first number out of range. The save
  // before this line creates the record that at() needs, and the check below leaves open which
  // number replaces the bad one.
  world.stored().at("record_account").Set("tutorial_step", 10);
  world.Restart();
  world.Boot();
  EXPECT_LE(world.game().record_account.m_tutorial_step, 9);
}

}  // namespace
}  // namespace tarvik
