// Whole career races headless with the automatic driver: 1_4 and the busy chapter-2 race 2_4,
// from the level choice through the loading page and the HUD to the result. Reports simulated
// seconds per wall second, the wall time and heap allocations per frame of the whole race, and,
// for the steady racing frame alone, its time and allocations; and a long endless race. The log
// is off, as in a release build's race.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "alloc_counter.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TARVIK_FRAME_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define TARVIK_FRAME_COLLECT()
#endif
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "ui/ui.h"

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
    tarvik::headless::StartByHand(*game);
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

// Times each race frame of Step, the driver's decision outside, and counts its allocations. Under
// `valgrind --tool=callgrind --collect-atstart=no` it collects the frames alone, so that the
// instructions of a frame are the total over the frames run.
struct FrameTimer : RaceRunner::FrameWatch {
  void Before() override {
    allocs = tarvik::bench::AllocationCount();
    start = std::chrono::steady_clock::now();
    TARVIK_FRAME_COLLECT();
  }
  void After() override {
    TARVIK_FRAME_COLLECT();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frameAllocs += tarvik::bench::AllocationCount() - allocs;
    ++frames;
    worstAllocs = std::max<std::uint64_t>(worstAllocs, tarvik::bench::AllocationCount() - allocs);
  }
  std::chrono::steady_clock::time_point start;
  std::uint64_t allocs = 0;
  double seconds = 0;
  std::uint64_t frameAllocs = 0;
  std::uint64_t worstAllocs = 0;
  double frames = 0;
};

void ReportFrames(benchmark::State& state, const FrameTimer& timer) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(timer.frameAllocs) / std::max(1.0, timer.frames));
  state.counters["worst_allocs"] = benchmark::Counter(static_cast<double>(timer.worstAllocs));
  state.counters["frames"] = benchmark::Counter(timer.frames);
}

// The racing frame without the driver (logic, world, UI), on the busiest career race 5-12, the
// race begun anew whenever it closes: one iteration is one frame, its manual time the frame's.
// A fixed number of frames, so that callgrind counts the instructions of as many frames as it reports.
void BM_RaceFrameWithoutDriver(benchmark::State& state) {
  const tarvik::headless::LevelName level{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
  Booted b(7);
  RaceRunner runner(*b.platform, *b.game);
  FrameTimer timer;
  runner.SetFrameWatch(&timer);
  RaceResult r;
  runner.Begin({.level = level}, r);
  for (auto _ : state) {
    timer.seconds = 0;
    while (!runner.Step(r)) {
      runner.Finish(r);
      r = {};
      runner.Begin({.level = level}, r);
    }
    state.SetIterationTime(timer.seconds);
  }
  ReportFrames(state, timer);
}
BENCHMARK(BM_RaceFrameWithoutDriver)->Args({5, 12})->Args({1, 4})->UseManualTime()->Iterations(20000);

// The endless race's frame without the driver, from its start to block 8 (car unbreakable, every
// end revived), the race begun anew when it gets there.
void BM_EndlessFrameWithoutDriver(benchmark::State& state) {
  constexpr int kLastBlock = 8;
  std::unique_ptr<Booted> b;
  std::unique_ptr<RaceRunner> runner;
  FrameTimer timer;
  RaceResult r;
  tarvik::Car* car = nullptr;
  auto begin = [&] {
    runner.reset();
    b = std::make_unique<Booted>(7);
    runner = std::make_unique<RaceRunner>(*b->platform, *b->game);
    runner->SetFrameWatch(&timer);
    r = {};
    runner->Begin({.level = {0, 1}, .maxSeconds = 3600}, r);
    car = dynamic_cast<tarvik::Car*>(b->game->levelinfo.GetPlayerClass());
  };
  begin();
  for (auto _ : state) {
    timer.seconds = 0;
    tarvik::LevelInfo& info = b->game->levelinfo;
    if (car) car->m_curStr = car->m_maxStr = 1e12;
    if (info.m_bReviving && b->game->ui.IsOpen("revive") && info.m_levelManager) info.m_levelManager.get()->Revive();
    if (r.block > kLastBlock || !runner->Step(r)) {
      state.PauseTiming();
      begin();
      state.ResumeTiming();
    }
    state.SetIterationTime(timer.seconds);
  }
  ReportFrames(state, timer);
}
BENCHMARK(BM_EndlessFrameWithoutDriver)->UseManualTime()->Iterations(20000);

// An endless race through eight blocks (two boss attacks, four chases offered), the car made
// unbreakable and every end revived so that the race lasts: the cost of a long endless race's frames, the boot and the
// race's start outside the clock.
void BM_EndlessToBlock8(benchmark::State& state) {
  constexpr int kLastBlock = 8;
  double frames = 0;
  double simulated = 0;
  double chases = 0;
  double bosses = 0;
  double blocks = 0;
  std::uint64_t raceAllocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Booted b(7);
    RaceRunner runner(*b.platform, *b.game);
    RaceResult r;
    if (!runner.Begin({.level = {0, 1}, .maxSeconds = 3600}, r)) {
      state.SkipWithError("the endless race did not start");
      break;
    }
    auto* car = dynamic_cast<tarvik::Car*>(b.game->levelinfo.GetPlayerClass());
    const std::uint64_t a = tarvik::bench::AllocationCount();
    state.ResumeTiming();
    tarvik::LevelInfo& info = b.game->levelinfo;
    // The car's strength is set at its start and after each repair: kept topped up every frame.
    // What still ends the race (an oil tanker run into, an arrest) is revived, as a paid revive.
    do {
      if (car) car->m_curStr = car->m_maxStr = 1e12;
      if (info.m_bReviving && b.game->ui.IsOpen("revive") && info.m_levelManager) info.m_levelManager.get()->Revive();
    } while (r.block <= kLastBlock && runner.Step(r));
    state.PauseTiming();
    raceAllocs += tarvik::bench::AllocationCount() - a;
    frames += r.frames;
    simulated += r.frames * tarvik::headless::kFrameTime;
    chases += r.chasesEscaped;
    bosses += r.bossesSurvived;
    blocks += r.block;
    runner.Finish(r);
    if (r.block <= kLastBlock) {
      state.SkipWithError(("the endless race ended in block " + std::to_string(r.block) + ": " +
                           std::string(tarvik::headless::OverTypeName(r.overType)))
                              .c_str());
      break;
    }
    {
      Booted gone = std::move(b);
    }
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames/race"] = benchmark::Counter(frames / n);
  state.counters["blocks"] = benchmark::Counter(blocks / n);
  state.counters["chases"] = benchmark::Counter(chases / n);
  state.counters["bosses"] = benchmark::Counter(bosses / n);
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["sim_s/wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(raceAllocs) / frames);
}
BENCHMARK(BM_EndlessToBlock8)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
