// The automatic driver's frame: the road view from the player's unit over a busy road (closing
// speeds, ramps and where their jumps land), and the auto policy's decision. A frame allocates
// nothing.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "headless/base/log.h"
#include "headless/driver/driver.h"

namespace {

void BM_DriverFrame(benchmark::State& state) {
  tarvik::headless::HeadlessLog log;
  tarvik::headless::RoadWorld world{log};
  const auto player = world.CreateUnit({"obj/scirocco/scirocco.zc", "Player", "Player"});
  world.SetLane(player, 0);
  // Rows of traffic and coins every 30 m, as a block level 10 layout lays them, and a ramp every
  // third row; the player at a late car's speed, the traffic at its own, out to where a jump lands.
  world.SetParameter(player, tarvik::platform::START_SPEED, 90);
  world.Start(player);
  for (int row = 1; row <= 12; ++row) {
    const auto car = world.CreateUnit({"obj/ai_dakache/ai_dakache.zc", "AI"});
    world.PlaceAhead(car, 30.0 * row, row % 3 - 1, 0);
    world.SetParameter(car, tarvik::platform::START_SPEED, 33);
    world.Start(car);
    world.CreateItem({"obj/items/item_coin.zc", 30.0 * row + 10, (row + 1) % 3 - 1, 0, 4, true});
    if (row % 3 == 0) world.CreateItem({"obj/items/item_platform.zc", 30.0 * row - 15, (row + 2) % 3 - 1, 0, 2, true});
  }
  const tarvik::headless::Driver driver(tarvik::headless::DriverPolicy::Auto);
  const tarvik::headless::HudValues hud{.nitro = 0.6, .items = {1, 0, 0}};
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    const tarvik::headless::DriverAction action = driver.Decide(tarvik::headless::LookAhead(world), hud);
    benchmark::DoNotOptimize(action);
  }
}
BENCHMARK(BM_DriverFrame);

// A knock-over race while the car glows: the same road with ramps and chests, the driver aiming.
void BM_DriverFrameRampaging(benchmark::State& state) {
  tarvik::headless::HeadlessLog log;
  tarvik::headless::RoadWorld world{log};
  const auto player = world.CreateUnit({"obj/scirocco/scirocco.zc", "Player", "Player"});
  world.SetLane(player, 0);
  world.Rampage(player, 1e9);
  for (int row = 1; row <= 12; ++row) {
    const auto car = world.CreateUnit({"obj/ai_dakache/ai_dakache.zc", "AI"});
    world.PlaceAhead(car, 30.0 * row, row % 3 - 1, 0);
    world.CreateItem({"obj/items/item_platform.zc", 30.0 * row + 10, (row + 1) % 3 - 1, 0, 2, true});
    world.CreateItem({"obj/items/chest.zc", 30.0 * row + 20, (row + 2) % 3 - 1, 0, 7, true});
  }
  const tarvik::headless::Driver driver(tarvik::headless::DriverPolicy::Auto);
  const tarvik::headless::HudValues hud{.nitro = 0.6, .items = {1, 1, 0}, .knockOverTask = true};
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    const tarvik::headless::DriverAction action = driver.Decide(tarvik::headless::LookAhead(world), hud);
    benchmark::DoNotOptimize(action);
  }
}
BENCHMARK(BM_DriverFrameRampaging);

}  // namespace
