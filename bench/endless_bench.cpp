// Costs of the endless race's own generators: one endless block of 60 events written into the
// level row (once every 60 steps), and one generated row (once per row gap in AUTO mode).

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "bench_race.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "traffic/endless_scheduler.h"
#include "traffic/entities/aircraft.h"
#include "traffic/helicopter_manager.h"
#include "traffic/police_manager.h"
#include "traffic/trafficgenerator.h"
#include "core/records/record_account.h"
#include "data/car_data.h"
#include "headless/frame_loop.h"
#include "race/car/car.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace {

using tarvik::Game;
using tarvik::headless::HeadlessPlatform;

// Block after block, as a long endless race writes them (the track keeps three blocks).
void BM_EndlessBlock(benchmark::State& state) {
  HeadlessPlatform platform;
  Game game(platform.View());
  game.levelinfo.m_levelData = std::make_shared<tarvik::LevelRow>();
  tarvik::TrafficDataEndless& s = game.traffic_data_endless;
  s.AutoBegin();
  for (int step = 1; step < 400; ++step) s.Update(step);  // past the deletion window's start
  int step = 400;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    const int block = s.m_level;
    while (s.m_level == block) s.Update(step++);
  }
}
BENCHMARK(BM_EndlessBlock);

class FixedSpacing final : public tarvik::RowSpacing {
 public:
  double GetDist() override { return 60; }
};

void BM_GeneratedRow(benchmark::State& state) {
  HeadlessPlatform platform;
  Game game(platform.View());
  tarvik::TrafficGenerator& g = game.trafficgenerator;
  const std::string_view rates[] = {"10", "1", "0.2", "0.33", "0.33", "0.33"};
  g.SetState(rates);
  g.RunFunc("SetNailLv", "5");
  FixedSpacing spacing;
  for (int i = 0; i < 100; ++i) g.GetAutoData(spacing, {});  // the first ramp sets its load text
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) benchmark::DoNotOptimize(g.GetAutoData(spacing, {}));
}
BENCHMARK(BM_GeneratedRow);

}  // namespace

namespace {

// A race on level 1_4 with the player car driving; the chase or the aircraft added on top.
struct ChaseRace : tarvik::bench::RealCarRace {
  ChaseRace() {
    car->m_curStr = 1e12;  // lives through every missile
    platform.world.Start(game->levelinfo.m_player);
  }
};

// One frame of a running chase that never ends: the track far longer than the race.
void BM_PoliceChaseFrame(benchmark::State& state) {
  ChaseRace r;
  tarvik::PoliceManager& police = r.game->police_manager;
  police.Init();
  police.AlarmStart();
  police.m_totalLength = 1e12;
  police.BeginChase(0.5, 0.5 - 200 / 1e12, 0);
  police.StartChasing();
  constexpr double dt = tarvik::headless::kFrameTime;
  for (int i = 0; i < 60; ++i) police.Update(dt);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    police.Update(dt);
    benchmark::DoNotOptimize(police.m_dist);
  }
}
BENCHMARK(BM_PoliceChaseFrame);

// A whole headless frame with the aircraft firing salvos (phase 3 held on) over the driving car.
void BM_AircraftFrame(benchmark::State& state) {
  ChaseRace r;
  tarvik::LevelInfo& li = r.game->levelinfo;
  li.StartHelicopter();
  auto* plane = dynamic_cast<tarvik::Airplane*>(r.platform.world.ScriptOf(li.m_helicopter));
  plane->SetDifficulty(1);
  plane->SetStep(3);
  plane->m_step3_MAX = 1 << 30;
  for (int i = 0; i < 600; ++i) tarvik::headless::RunFrame(r.platform, *r.game);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    tarvik::headless::RunFrame(r.platform, *r.game);
    plane->m_bBreaking = false;  // hits would hold the fire back
  }
}
BENCHMARK(BM_AircraftFrame);

}  // namespace
