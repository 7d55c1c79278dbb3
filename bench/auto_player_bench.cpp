// The first chapter played through the screens by the automatic player: from the logo pages of a
// fresh install, through the tutorials, the lobby, the garage, the map, the level start and the
// races, until every race of chapter 1 is won. Wall time and allocations per frame are reported apart for the
// races (the `race` commands) and for the menus (every other command, the runner's JSON lines
// and the player's ledger included), the frames counted by the game's clock.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "alloc_counter.h"
#include "core/records/record_level.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/play/auto_player.h"
#include "headless/play/play_script.h"
#include "headless/play/play_session.h"
#include "headless/records/record_store_base.h"

namespace {

using tarvik::Game;
using tarvik::headless::HeadlessPlatform;

struct Tally {
  double frames = 0;
  double seconds = 0;
  double allocs = 0;
};

// Every race of chapter 1 won (a star or more).
bool ChapterOneWon(Game& game) {
  for (int race = 1; race <= 10; ++race) {
    const tarvik::LevelEntry& e = game.record_level.GetRecordByName("1_" + std::to_string(race));
    if (!e.task1 && !e.task2 && !e.task3) return false;
  }
  return true;
}

void BM_ChapterOneThroughTheScreens(benchmark::State& state) {
  Tally menus, races;
  double played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh install in a file of its own for each run.
    const std::string save = "/tmp/tarvik_auto_bench_" + std::to_string(::getpid()) + ".db";
    std::remove(save.c_str());
    tarvik::headless::PlayOptions options;
    options.save = save;
    tarvik::headless::PlaySession session(options);
    std::string error;
    session.Open(error);
    state.ResumeTiming();

    auto last = std::chrono::steady_clock::now();
    std::uint64_t lastAllocs = tarvik::bench::AllocationCount();
    double lastClock = session.platform().clock.Seconds();
    tarvik::headless::PlayScript script(session, [&](const std::string& line) {
      const auto now = std::chrono::steady_clock::now();
      const std::uint64_t allocs = tarvik::bench::AllocationCount();
      const double clock = session.IsOpen() ? session.platform().clock.Seconds() : lastClock;
      Tally& t = line.starts_with("{\"command\":\"race") ? races : menus;
      if (clock >= lastClock) t.frames += (clock - lastClock) * tarvik::headless::PlayScript::kFramesPerSecond;
      t.seconds += std::chrono::duration<double>(now - last).count();
      t.allocs += static_cast<double>(allocs - lastAllocs);
      last = now;
      lastAllocs = tarvik::bench::AllocationCount();
      lastClock = clock;
    });
    tarvik::headless::AutoPlayer player(session, {.days = 30, .spendCrystals = false, .playSecondsADay = 4 * 3600, .progress = {}});
    player.Attach(script);
    for (bool won = false; !won;) {
      const tarvik::headless::AutoPlayer::Move move = player.Next();
      if (move.command.empty() || !player.Run(script, move)) {
        state.SkipWithError("the automatic player stopped before the chapter was won");
        return;
      }
      won = session.IsOpen() && session.game().IsStarted() && ChapterOneWon(session.game());
    }
    played += races.frames;
    state.PauseTiming();
    session.Close();
    std::remove(save.c_str());
    state.ResumeTiming();
  }
  const auto per = [](double a, double b) { return b > 0 ? a / b : 0; };
  state.counters["menu_frames"] = benchmark::Counter(menus.frames, benchmark::Counter::kAvgIterations);
  state.counters["race_frames"] = benchmark::Counter(races.frames, benchmark::Counter::kAvgIterations);
  state.counters["menu_us/frame"] = per(menus.seconds * 1e6, menus.frames);
  state.counters["race_us/frame"] = per(races.seconds * 1e6, races.frames);
  state.counters["menu_allocs/frame"] = per(menus.allocs, menus.frames);
  state.counters["race_allocs/frame"] = per(races.allocs, races.frames);
  benchmark::DoNotOptimize(played);
}
BENCHMARK(BM_ChapterOneThroughTheScreens)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
