// An endless race started the way the level list starts it, on the real car, spawner and
// timeline: the first event starts the scheduler, which writes its blocks into the level row,
// and the spawner's automatic traffic takes its rows from the generator.

#include <gtest/gtest.h>

#include "core/records/record_account.h"
#include "data/level_data.h"
#include "race/levelinfo.h"
#include "support/game_fixture.h"
#include "traffic/endless_scheduler.h"
#include "traffic/trafficgenerator.h"

namespace tarvik {
namespace {

TEST(EndlessRaceTest, TheFirstEventStartsTheSchedulerAndTheGeneratorFeedsTheSpawner) {
  testing::GameWorld world("", 3);
  world.Boot();
  Game& game = world.game();
  game.record_account.m_tutorial_step = 3;
  game.EnterGame();
  LevelInfo& info = game.levelinfo;
  info.SetLevel(0, 1);
  info.StartLoading();
  world.Frame();
  info.StartLevel();
  while (world.platform().entities.GetRaceState() == platform::RaceWorldState::Loading) world.Frame();
  info.StartGame();
  for (int f = 0; f < 60 * 30 && !info.m_bGameOver; ++f) world.Frame();
  const TrafficDataEndless& endless = game.traffic_data_endless;
  EXPECT_TRUE(endless.m_bBegin);
  EXPECT_GE(endless.m_level, 2) << "block 1 is written when the timeline enters step 1";
  ASSERT_TRUE(info.m_levelData);
  const Value* first = info.m_levelData->GetEvent(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first->AsString(), "autotrfc_grp_little1_8");
  EXPECT_EQ(game.trafficgenerator.NailLv(), 5) << "func_SetNailLv_5 of step 2 reached the generator";
}

}  // namespace
}  // namespace tarvik
