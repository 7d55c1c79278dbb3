// The player car's racing frame: its Update with nitro and a rush running (mileage, nitro, the
// rush counter and HUD timer, a running chain, magnet, a flight), alone and inside a whole
// headless frame with the road world. A steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "bench_race.h"
#include "core/records/record_account.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace {

using tarvik::Car;
using tarvik::Game;

struct Racing : tarvik::bench::RealCarRace {
  Racing() {
    platform.world.Start(game->levelinfo.m_player);
    // A rush that lasts: a scripted nitro that does not drain, invincibility, a chain, a flight.
    car->SceneNos();
    car->OnRampage(1e9);
    car->HitMagnet();
    car->OnOverTake();
    car->OnFlyBegin();
    car->m_chainWindow = 1e9;
    car->m_magnetTimeLimit = 1e9;
  }
};

void BM_PlayerCarUpdate(benchmark::State& state) {
  Racing r;
  constexpr double dt = tarvik::headless::kFrameTime;
  r.car->Update(dt);  // warm-up: every counter of the frame exists
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    r.car->AddNos(1, false);
    r.car->Update(dt);
    benchmark::DoNotOptimize(r.car->m_mileage);
  }
}
BENCHMARK(BM_PlayerCarUpdate);

void BM_PlayerCarFrame(benchmark::State& state) {
  Racing r;
  tarvik::headless::RunFrame(r.platform, *r.game);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    tarvik::headless::RunFrame(r.platform, *r.game);
    benchmark::DoNotOptimize(r.car->m_mileage);
  }
}
BENCHMARK(BM_PlayerCarFrame);

}  // namespace
