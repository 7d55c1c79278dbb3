// Costs of the core's hot and start-up paths on the headless platform.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"

namespace {

using tarvik::Game;
using tarvik::headless::HeadlessPlatform;

struct Booted {
  Booted() {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartUi(*game);
    game->GameStart();
    game->record_account.m_tutorial_step = 3;
  }
  HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

void BM_GlobalUpdate(benchmark::State& state) {
  Booted b;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) b.game->GlobalUpdate(tarvik::headless::kFrameTime);
}
BENCHMARK(BM_GlobalUpdate);

// A whole headless frame with nothing queued: the steady frame the race will build on.
void BM_HeadlessFrame(benchmark::State& state) {
  Booted b;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) tarvik::headless::RunFrame(b.platform, *b.game);
}
BENCHMARK(BM_HeadlessFrame);

void BM_SaveAllRecords(benchmark::State& state) {
  Booted b;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) b.game->Save();
}
BENCHMARK(BM_SaveAllRecords);

void BM_StartUpOnStoredSave(benchmark::State& state) {
  auto storage = std::make_shared<tarvik::headless::StoredRecords>();
  {
    HeadlessPlatform p(std::make_unique<tarvik::headless::MemoryRecordStore>(storage));
    p.ui.SetAcceptAllPages(true);
    Game g(p.View());
    tarvik::headless::StartUi(g);
    g.GameStart();
    g.record_account.m_tutorial_step = 3;
    g.Save();
  }
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    HeadlessPlatform p(std::make_unique<tarvik::headless::MemoryRecordStore>(storage));
    p.ui.SetAcceptAllPages(true);
    Game g(p.View());
    tarvik::headless::StartUi(g);
    g.GameStart();
    benchmark::DoNotOptimize(g.record_account.m_start_count);
  }
}
BENCHMARK(BM_StartUpOnStoredSave);

}  // namespace

BENCHMARK_MAIN();
