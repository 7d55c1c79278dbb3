// The split memo makes a repeated request for the same part of the same text a single lookup:
// level events and lane cells are split again on every timeline step and layout row.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "common/script_utils.h"
#include "game/game.h"
#include "headless/headless_platform.h"

namespace {

void BM_SplitRepeatedPart(benchmark::State& state) {
  tarvik::headless::HeadlessPlatform platform;
  tarvik::Game game(platform.View());
  const std::vector<std::string> texts{"data_level3index12_9", "scene_desert", "police_0.7_0.6_260", "turn_3",
                                       "coin_5"};
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    for (const std::string& t : texts) benchmark::DoNotOptimize(game.utils.GetStringDataSingle(t, 2));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(BM_SplitRepeatedPart);

void BM_SplitRange(benchmark::State& state) {
  tarvik::headless::HeadlessPlatform platform;
  tarvik::Game game(platform.View());
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) benchmark::DoNotOptimize(game.utils.GetStringData("data_level1index4_10", 1, 2));
}
BENCHMARK(BM_SplitRange);

void BM_RandomNumber(benchmark::State& state) {
  tarvik::headless::HeadlessPlatform platform;
  tarvik::Game game(platform.View());
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) benchmark::DoNotOptimize(game.utils.RandomNumber());
}
BENCHMARK(BM_RandomNumber);

}  // namespace
