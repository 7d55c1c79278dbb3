// Costs of the core's hot and start-up paths on the headless platform.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"

namespace {

using tarvik::Game;
using tarvik::headless::HeadlessPlatform;

struct Booted {
  Booted() {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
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

// The global update while a double-crystal window is open and its remaining time is shown.
void BM_GlobalUpdateInDoubleCrystalWindow(benchmark::State& state) {
  Booted b;
  const auto& window = b.game->price_data.GetDoubleCrystalData()[0];
  double& played = b.game->record_account.m_gameTotalTime;
  played = window.begin_time + 1;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    // Played time runs on; start the window over before it closes.
    if (played > window.end_time - 2) played = window.begin_time + 1;
    b.game->GlobalUpdate(tarvik::headless::kFrameTime);
  }
  if (b.game->price_data.m_doublecystalIndex != 1) state.SkipWithError("the window did not stay open");
}
BENCHMARK(BM_GlobalUpdateInDoubleCrystalWindow);

// A whole headless frame with nothing queued: the steady frame the race will build on.
void BM_HeadlessFrame(benchmark::State& state) {
  Booted b;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) tarvik::headless::RunFrame(b.platform, *b.game);
}
BENCHMARK(BM_HeadlessFrame);

// A line of several parts on a path that runs often: built only when the log keeps lines.
void BM_LogLine(benchmark::State& state) {
  Booted b;
  const bool kept = state.range(0) != 0;
  b.platform.log.SetEnabled(kept);
  double amount = 0;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) b.game->Log("currency:PayCash:", amount += 1, "/", 2000.5);
  state.SetLabel(kept ? "kept" : "no one keeps it");
}
BENCHMARK(BM_LogLine)->Arg(0)->Arg(1);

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
    tarvik::headless::StartByHand(g);
    g.record_account.m_tutorial_step = 3;
    g.Save();
  }
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    HeadlessPlatform p(std::make_unique<tarvik::headless::MemoryRecordStore>(storage));
    p.ui.SetAcceptAllPages(true);
    Game g(p.View());
    tarvik::headless::StartByHand(g);
    benchmark::DoNotOptimize(g.record_account.m_start_count);
  }
}
BENCHMARK(BM_StartUpOnStoredSave);

}  // namespace

BENCHMARK_MAIN();
