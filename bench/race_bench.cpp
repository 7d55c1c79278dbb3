// Whole career races headless with the automatic driver: 1_4 and the busy chapter-2 race 2_4,
// from the level choice to the result. Reports simulated seconds per wall second, the wall time
// and heap allocations per frame of the whole race, and, for the steady racing frame alone, its
// time and allocations. The log is off, as in a release build's race.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"

namespace {

using tarvik::headless::RaceResult;
using tarvik::headless::RaceRunner;

struct Booted {
  explicit Booted(std::uint64_t seed) {
    platform = std::make_unique<tarvik::headless::HeadlessPlatform>(
        std::make_unique<tarvik::headless::MemoryRecordStore>(std::make_shared<tarvik::headless::StoredRecords>()),
        nullptr, seed);
    platform->ui.SetAcceptAllPages(true);
    platform->log.SetEnabled(false);
    game = std::make_unique<tarvik::Game>(platform->View());
    tarvik::headless::StartUi(*game);
    game->GameStart();
    tarvik::headless::MarkRaceTutorialsDone(*game);
    game->EnterGame();
  }
  std::unique_ptr<tarvik::headless::HeadlessPlatform> platform;
  std::unique_ptr<tarvik::Game> game;
};

// One whole race per iteration, the boot outside the clock.
void BM_WholeRace(benchmark::State& state) {
  const tarvik::headless::LevelName level{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  double frames = 0;
  double simulated = 0;
  const std::uint64_t allocsBefore = tarvik::bench::AllocationCount();
  std::uint64_t bootAllocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::uint64_t a = tarvik::bench::AllocationCount();
    Booted b(7);
    bootAllocs += tarvik::bench::AllocationCount() - a;
    state.ResumeTiming();
    RaceRunner runner(*b.platform, *b.game);
    const RaceResult r = runner.Run({.level = level});
    if (!r.closed) state.SkipWithError("the race did not close");
    frames += r.frames;
    simulated += r.frames * tarvik::headless::kFrameTime;
    state.PauseTiming();
    {
      Booted gone = std::move(b);  // the teardown outside the clock
    }
    state.ResumeTiming();
  }
  const double raceAllocs = static_cast<double>(tarvik::bench::AllocationCount() - allocsBefore - bootAllocs);
  state.counters["frames/race"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
  state.counters["sim_s/wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["ns/frame"] = benchmark::Counter(frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs/frame"] = benchmark::Counter(raceAllocs / frames);
}
BENCHMARK(BM_WholeRace)->Args({1, 4})->Args({2, 4})->Unit(benchmark::kMillisecond);

// The racing frame alone (driver, logic, world), the race begun anew whenever it closes.
void BM_RaceFrame(benchmark::State& state) {
  const tarvik::headless::LevelName level{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  Booted b(7);
  RaceRunner runner(*b.platform, *b.game);
  RaceResult r;
  runner.Begin({.level = level}, r);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    if (!runner.Step(r)) {
      state.PauseTiming();
      runner.Finish(r);
      r = {};
      runner.Begin({.level = level}, r);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RaceFrame)->Args({1, 4})->Args({2, 4});

}  // namespace
