// Costs of the endless race's own generators: one endless block of 60 events written into the
// level row (once every 60 steps), and one generated row (once per row gap in AUTO mode).

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "traffic/endless_scheduler.h"
#include "traffic/trafficgenerator.h"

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
