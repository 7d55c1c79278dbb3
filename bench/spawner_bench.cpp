// The traffic spawner's frame while it plays a busy layout: the layout player passing rows and
// spawning their cars, coins and items, the traffic car scripts, and the world step that removes
// what falls behind. The layout starts again when it ends, as a long race would go on.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "bench_race.h"
#include "core/records/record_account.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "race/nodes/node_registry.h"
#include "race/player_car.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/ai_car.h"

namespace {

using tarvik::Game;

using tarvik::bench::BenchCar;

void BM_SpawnerLayoutFrame(benchmark::State& state) {
  tarvik::headless::HeadlessPlatform platform;
  platform.log.SetEnabled(false);
  platform.ui.SetAcceptAllPages(true);
  auto game = std::make_unique<Game>(platform.View());
  tarvik::headless::StartByHand(*game);
  game->record_account.m_tutorial_step = 3;
  tarvik::LevelInfo& li = game->levelinfo;
  li.m_type = 1;
  li.m_index = 5;
  li.m_levelData = game->level_data.GetLevelData(1, 5);
  tarvik::platform::World& world = game->platform.world;
  world.RegisterScript("car", [] { return std::make_unique<BenchCar>(); });
  li.m_player = world.CreateUnit({.model = "obj/gtr/gtr.zc", .group = "Player", .name = "Player"});
  world.SetParameter(li.m_player, tarvik::platform::MAX_SPEED, tarvik::PlayerTopSpeedMs(*game));
  world.SetParameter(li.m_player, tarvik::platform::START_SPEED, tarvik::PlayerTopSpeedMs(*game));
  world.Start(li.m_player);
  auto spawner = std::dynamic_pointer_cast<tarvik::AiManager>(game->graph_nodes.Create("ai_manager"));
  spawner->Event_Start();
  constexpr double dt = tarvik::headless::kFrameTime;
  auto frame = [&] {
    if (spawner->m_state != tarvik::AiManager::STATE_DATA) spawner->HandleMsg("msg_traffic_data", "data_little1_13");
    spawner->Update(dt);
    platform.world.Step(dt);
    platform.world.UpdateScripts(dt);
  };
  for (int i = 0; i < 600; ++i) frame();  // warm-up: a road full of traffic
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) frame();
  state.counters["cars"] = li.GetAICarCount();
}
BENCHMARK(BM_SpawnerLayoutFrame);

}  // namespace
