// Costs of the level catalogue: the career star count that the chapter map and level list ask
// for on every refresh, and the catalogue's build with the layout registry at start-up.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"

namespace {

using tarvik::Game;
using tarvik::headless::HeadlessPlatform;

struct BootedGame {
  BootedGame() {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
  }
  HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

// A player part-way through the career: every level recorded, some stars earned.
void BM_StarCount(benchmark::State& state) {
  BootedGame b;
  b.game->level_data.GetCurStars();  // the first count creates the record of every career level
  for (int order = 2; order <= 40; ++order) {
    b.game->record_level.GetRecordByName(b.game->level_data.GetLevelDataByOrder(order)->m_name).task1 = true;
  }
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) benchmark::DoNotOptimize(b.game->level_data.GetCurStars());
}
BENCHMARK(BM_StarCount);

// The level list asks for every level of a chapter whether it is open.
void BM_ChapterUnlockChecks(benchmark::State& state) {
  BootedGame b;
  b.game->level_data.GetCurStars();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    for (int index = 1; index <= 25; ++index) benchmark::DoNotOptimize(b.game->level_data.IsLevelUnlocked(3, index));
  }
}
BENCHMARK(BM_ChapterUnlockChecks);

// The whole catalogue with every layout parsed, resolved, registered and checked.
void BM_LevelCatalogueInit(benchmark::State& state) {
  HeadlessPlatform platform;
  for (auto _ : state) {
    Game game(platform.View());
    game.level_data.Init();
    benchmark::DoNotOptimize(game.level_data.m_traffic_data.Size());
  }
}
BENCHMARK(BM_LevelCatalogueInit)->Unit(benchmark::kMicrosecond);

}  // namespace
