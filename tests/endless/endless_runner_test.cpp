// An endless race played headless by the automatic driver, from the level list to its end: it
// runs until the car is wrecked or arrested, and meets a police chase on the way.

#include <gtest/gtest.h>

#include "headless/driver/race_runner.h"
#include "race/over_type.h"
#include "support/game_fixture.h"
#include "traffic/police_manager.h"

namespace tarvik {
namespace {

TEST(EndlessRunnerTest, TheAutoDriverPlaysUntilWreckedOrArrestedThroughAChase) {
  testing::GameWorld world("", 3);
  world.Boot();
  headless::MarkRaceTutorialsDone(world.game());
  world.game().EnterGame();
  headless::RaceRunner runner(world.platform(), world.game());
  headless::RaceResult result;
  ASSERT_TRUE(runner.Begin({.level = {.type = 0, .index = 1}, .maxSeconds = 900}, result)) << result.error;
  bool chased = false;
  while (runner.Step(result)) {
    const PoliceManager& police = world.game().police_manager;
    chased = chased || police.m_bArriving || police.m_bBegin;
  }
  runner.Finish(result);
  ASSERT_TRUE(result.closed) << result.error;
  EXPECT_FALSE(result.win);
  EXPECT_TRUE(result.crashed || result.overType == OVER_TYPE_ARREST) << headless::RaceResultJson("0_1", result);
  EXPECT_TRUE(chased) << headless::RaceResultJson("0_1", result);
}

}  // namespace
}  // namespace tarvik
