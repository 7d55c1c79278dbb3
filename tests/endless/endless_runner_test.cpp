// An endless race played headless by the automatic driver, from the level list to its end: it
// runs until the car is wrecked or arrested, and meets a police chase on the way.

#include <gtest/gtest.h>

#include "core/records/record_car.h"
#include "data/car_data.h"
#include "headless/driver/race_runner.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "ui/ui.h"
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

// A player well into the game: the current car's parts at level 20, and up to four revives bought
// on the revive page (the race state's revive, as the page's paid revive button gives it).
struct EndlessRun {
  explicit EndlessRun(std::uint64_t seed) : world("", seed) {
    world.Boot();
    headless::MarkRaceTutorialsDone(world.game());
    world.game().EnterGame();
    Game& game = world.game();
    CarRecord* car = game.record_car.GetRecordByIndex(game.car_data.GetCarIndex());
    car->lv_engine = car->lv_body = car->lv_nos = 20;
    headless::RaceRunner runner(world.platform(), game);
    if (!runner.Begin({.level = {0, 1}, .maxSeconds = 1800}, result)) return;
    LevelInfo& info = game.levelinfo;
    do {
      if (info.m_bReviving && game.ui.IsOpen("revive") && info.m_levelManager && revives < 4) {
        info.m_levelManager.get()->Revive();
        ++revives;
      }
    } while (runner.Step(result));
    runner.Finish(result);
    json = headless::RaceResultJson("0_1", result);
  }
  testing::GameWorld world;
  headless::RaceResult result;
  int revives = 0;
  std::string json;
};

TEST(EndlessRunnerTest, AStrongCarReachesTheFourthBlockThroughAChaseAndTheBossTheSameWayTwice) {
  EndlessRun first(3);
  const headless::RaceResult& r = first.result;
  ASSERT_TRUE(r.closed) << r.error;
  EXPECT_TRUE(r.endless);
  EXPECT_GE(r.block, 4) << first.json;
  EXPECT_GE(r.chasesEscaped, 1) << first.json;
  EXPECT_GE(r.bossesSurvived, 1) << first.json;
  EXPECT_EQ(r.revives, first.revives);
  EXPECT_NE(first.json.find("\"bosses_survived\":"), std::string::npos);
  EndlessRun second(3);
  EXPECT_EQ(first.json, second.json);
  EXPECT_EQ(first.world.platform().log.Lines(), second.world.platform().log.Lines());
}

}  // namespace
}  // namespace tarvik
