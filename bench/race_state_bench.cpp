// The race state's share of a racing frame: a race of 1_1 begun through the real lifecycle, then
// per frame the headless frame (world, unit scripts, the start graph) and what the HUD asks of
// the race state every frame. A steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "alloc_counter.h"
#include "bench_race.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "screens/race/faces/hud.h"

namespace {

using tarvik::Game;

struct Racing {
  tarvik::bench::BenchRace race{1, 1};
  tarvik::headless::HeadlessPlatform& platform = race.hp;
  std::unique_ptr<Game>& game = race.game;
};

// One racing frame with the HUD's queries of the race state.
void BM_RaceStateFrame(benchmark::State& state) {
  Racing r;
  tarvik::LevelInfo& li = r.game->levelinfo;
  double sink = 0;
  // Warm-up: the start graph's entry pulse and the first logged answers are behind us.
  for (int i = 0; i < 3; ++i) tarvik::headless::RunFrame(r.platform, *r.game);
  li.IsStepBarShowed();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    tarvik::headless::RunFrame(r.platform, *r.game);
    sink += li.GetGameTime() + li.GetTimeLeft() + li.GetItemCd();
    sink += li.IsTimeLimitedRace() + li.IsStepBarShowed() + li.IsRaceGoing();
    sink += li.GetPlayerClass() != nullptr;
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_RaceStateFrame);

}  // namespace
