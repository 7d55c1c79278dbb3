#include <gtest/gtest.h>

#include "spawner_fixture.h"

namespace tarvik::testing {
namespace {

// The spawner comes into service with the race start graph and plays the level's layout in the
// frame loop, with traffic that the world removes once it falls behind.
TEST(RaceGraph, TheStartGraphBringsTheSpawnerIntoServiceAndItsLayoutPlays) {
  RaceWorld race;
  LevelInfo& info = race.info();
  info.Init();
  ASSERT_TRUE(info.SetLevel(1, 1));  // its layout, data_tutor1, is authored
  ASSERT_TRUE(info.StartLoading());
  info.StartLevel();
  for (int i = 0; i < 200 && race.platform().entities.GetLoadingProgress() < 1; ++i) {
    headless::RunFrame(race.platform(), race.game());
  }
  info.StartGame();
  headless::RunFrame(race.platform(), race.game());  // the graph's entry pulse
  AiManager* spawner = info.m_aiManager.get();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->m_state, AiManager::STATE_STOP);

  // The player drives at its top speed, as the player car would.
  platform::World& world = race.game().platform.world;
  world.SetParameter(info.m_player, platform::MAX_SPEED, PlayerTopSpeedMs(race.game()));
  world.Start(info.m_player);
  // The timeline's first step hands the spawner the level's layout.
  for (int i = 0; i < 30 * 20; ++i) headless::RunFrame(race.platform(), race.game());
  // The stand-in car never steers, so rear hits slow it down: it still passes row after row.
  EXPECT_GT(spawner->m_playerStep, 3);
  EXPECT_GT(info.GetAICarCount(), 0);
  EXPECT_LT(info.GetAICarCount(), 12);  // cars far behind have left the road and the registry
  info.Stop();
  EXPECT_FALSE(info.m_aiManager);
}

}  // namespace
}  // namespace tarvik::testing

namespace tarvik::testing {
namespace {

// Twenty seconds of a layout with the player at top speed: the world's event trace and the
// traffic it leaves.
std::pair<std::uint64_t, int> PlayTwentySeconds() {
  SpawnerRace race(1, 5);
  race.platform().world.EnableTrace(true);
  platform::World& world = race.world();
  world.SetParameter(race.info().m_player, platform::MAX_SPEED, PlayerTopSpeedMs(race.game()));
  world.Start(race.info().m_player);
  race.spawner().HandleMsg("msg_traffic_data", "data_little1_9");
  for (int i = 0; i < 30 * 20; ++i) {
    race.spawner().Update(headless::kFrameTime);
    race.platform().world.Step(headless::kFrameTime);
    race.platform().world.UpdateScripts(headless::kFrameTime);
  }
  return {race.platform().world.TraceHash(), race.spawner().m_playerStep};
}

TEST(Determinism, TheSameSeedPlaysTheSameTraffic) {
  const auto first = PlayTwentySeconds();
  EXPECT_GT(first.second, 3);
  EXPECT_EQ(PlayTwentySeconds(), first);
}

}  // namespace
}  // namespace tarvik::testing
