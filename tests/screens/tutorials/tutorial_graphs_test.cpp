// The menu tutorials' graph files played on the real pages by taps: each step follows the one
// before on its trigger, and each graph removes itself at its end, so that its back-key modes end
// and no copy of it keeps running. (The buy-car, upgrade and race tutorials are played from a
// fresh install in tests/play/tutorial_play_test.cpp.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "screens/frontdoor/lobby_page.h"
#include "screens/garage/faces/garage.h"
#include "support/page_test.h"

namespace tarvik::testing {
namespace {

class TutorialGraphs : public PageTest {
 protected:
  TutorialGraphs() { game().record_account.m_tutorial_step = 8; }
  bool Running(std::string_view graph) { return platform().entities.IsGraphRunning(graph); }
  int Copies(std::string_view graph) {
    const std::vector<std::string> running = platform().entities.graphs.RunningGraphs();
    return static_cast<int>(std::count(running.begin(), running.end(), graph));
  }
  bool TakesInput(std::string_view page) { return platform().ui.FindPage(page)->IsInputEnabled(); }
  void OpenLobby() {
    OpenWindow("gamemodel");
    Close("reward");  // the day's sign-in opens it over the lobby
  }
  void OpenCareerGarage() {
    Script<Garage>("car_shop").SetMode(1);
    OpenWindow("car_shop");
  }
  // Chapter 1's first three levels with all their stars: level 1_4 is open.
  void OpenLevelFour() {
    for (const char* level : {"1_1", "1_2", "1_3"}) {
      LevelEntry& e = game().record_level.GetRecordByName(level);
      e.task1 = e.task2 = e.task3 = true;
    }
  }
};

TEST_F(TutorialGraphs, TheEndlessTutorialLeadsToTheEndlessButtonAndTheNextVisitStartsAFreshCopy) {
  OpenLevelFour();
  OpenLobby();
  OpenCareerGarage();
  ASSERT_TRUE(Running("graph/tutorial_endless.xml"));
  Frame();
  ASSERT_TRUE(IsOpen("ok_box"));
  EXPECT_FALSE(TakesInput("car_shop"));
  ASSERT_TRUE(Tap("ok_box", "btn_ok"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("car_shop", "ani_hand_garage_back"));
  ASSERT_TRUE(Tap("car_shop", "btn_return_bar"));
  ASSERT_TRUE(IsOpen("gamemodel"));
  Close("reward");
  Seconds(0.2);
  EXPECT_TRUE(Shown("gamemodel", "ani_hand_endless"));
  EXPECT_EQ(Script<GameLobby>("gamemodel").EscFunc(), "esc_endless");
  ASSERT_TRUE(Tap("gamemodel", "btn_endless"));
  // The press ends the tutorial: its graph is gone and the lobby's mode is its own again.
  EXPECT_FALSE(Running("graph/tutorial_endless.xml"));
  EXPECT_EQ(Script<GameLobby>("gamemodel").EscFunc(), "esc_back");
  Frame();

  // The ranking page showed its endless guide at its first opening: the garage leads no more.
  EXPECT_TRUE(game().record_account.m_bTagEndlessGuide);
  Close("ok_box");
  Close("rank_page");
  OpenLobby();
  OpenCareerGarage();
  EXPECT_EQ(Copies("graph/tutorial_endless.xml"), 0);
  // Had the endless race still not been met, the next career visits lead again, one copy each.
  Close("car_shop");
  game().record_account.m_bTagEndlessGuide = false;
  OpenCareerGarage();
  EXPECT_EQ(Copies("graph/tutorial_endless.xml"), 1);
  Frame();
  EXPECT_TRUE(IsOpen("ok_box"));
  Close("car_shop");
  OpenCareerGarage();
  EXPECT_EQ(Copies("graph/tutorial_endless.xml"), 1);
}

TEST_F(TutorialGraphs, TheEvolutionCaptionGreysThePageBelowUntilItIsTapped) {
  OpenWindow("car_shop");
  game().ui.SetCurPage("car_shop");
  OpenDialog("evolve");
  ASSERT_TRUE(Running("graph/tutorial_evolve.xml"));
  EXPECT_TRUE(game().record_account.m_bTagEvolveGuide);
  Frame();
  ASSERT_TRUE(IsOpen("tutorial_text"));
  EXPECT_EQ(On("tutorial_text", "label_tutorial_text").Text(), "tutorial_evolve");
  EXPECT_FALSE(TakesInput("car_shop"));
  ASSERT_TRUE(Tap("tutorial_text", "button_tutorial_text"));
  Frame();
  EXPECT_TRUE(TakesInput("car_shop"));
  EXPECT_FALSE(Running("graph/tutorial_evolve.xml"));
  // Opened again, the dialog starts it no more.
  Close("evolve");
  OpenDialog("evolve");
  EXPECT_FALSE(Running("graph/tutorial_evolve.xml"));
}

TEST_F(TutorialGraphs, TheRewardTutorialPointsAtTheRewardButtonUntilItIsPressed) {
  OpenLobby();
  ASSERT_TRUE(platform().entities.StartGraph("graph/tutorial_reward.xml"));
  Frame();
  ASSERT_TRUE(IsOpen("tutorial_text"));
  EXPECT_FALSE(TakesInput("gamemodel"));
  ASSERT_TRUE(Tap("tutorial_text", "button_tutorial_text"));
  Frame();
  EXPECT_TRUE(Shown("gamemodel", "ani_hand_reward"));
  // The lobby is greyed but its reward button takes the tap.
  EXPECT_FALSE(Tap("gamemodel", "btn_shop"));
  ASSERT_TRUE(Tap("gamemodel", "btn_reward"));
  EXPECT_TRUE(IsOpen("reward"));
  EXPECT_FALSE(Running("graph/tutorial_reward.xml"));
  EXPECT_TRUE(TakesInput("gamemodel"));
  EXPECT_FALSE(Shown("gamemodel", "ani_hand_reward"));
}

}  // namespace
}  // namespace tarvik::testing
