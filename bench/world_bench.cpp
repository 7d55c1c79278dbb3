// One step of the road world under the busiest race's load: the player, 40 traffic cars, 80 road
// items, the police car, and the aircraft with its missiles and the player's homing missiles in
// flight. Nothing is spawned in the measured steps.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "headless/base/log.h"
#include "headless/world/road_world.h"

namespace {

using tarvik::headless::RoadWorld;
using tarvik::platform::EntityId;

constexpr double kDt = 1.0 / 30.0;
constexpr double kSpeed = 60;  // m/s, the player's and the traffic's: the load stays around the player

struct BusyRace {
  BusyRace() {
    for (const char* m : {"car", "ai_car", "ai_movable", "coin_vehicle", "tank_wagon", "police", "airplane", "coin",
                          "nos", "nos_big", "magnet", "chest", "nail", "platform", "missile"}) {
      world.RegisterScript(m, [] { return std::make_unique<tarvik::platform::EntityScript>(); });
    }
    player = world.CreateUnit({.model = "obj/scirocco/scirocco.zc", .group = "Player", .name = "Player"});
    Drive(player);
    world.SetCoinAttraction(player, true);  // the magnet on: every coin in range is pulled
    // Traffic rows ahead, three lanes, every 20 m.
    const char* models[] = {"obj/ai_dakache/ai_dakache.zc", "obj/ai_jiaoche/ai_jiaoche.zc",
                            "obj/ai_shangwu/ai_shangwu.zc", "obj/ai_yunchaoche/yunchaoche.zc"};
    for (int i = 0; i < 40; ++i) {
      const EntityId c = world.CreateUnit({.model = models[i % 4], .group = "AI"});
      Drive(c);
      world.PlaceAhead(c, 30 + 20 * (i / 2), i % 3 - 1, 0);
      traffic[static_cast<std::size_t>(i)] = c;
    }
    const EntityId police = world.CreateUnit({.model = "obj/ai_jingche/ai_jingche.zc", .group = "ELITE"});
    Drive(police);
    world.PlaceAhead(police, -20, 1, 0);
    heli = world.CreateUnit({.model = "obj/ai_feiji/ai_feiji.zc", .group = "ELITE"});
    world.Start(heli);
    world.PlaceRelative(heli, -50, 10);
    // Coins, nitro cans, ramps and spikes ahead.
    const char* items[] = {"obj/items/item_coin.zc", "obj/items/item_nos.zc", "obj/items/item_platform.zc",
                           "obj/items/item_nail_left.zc"};
    const int types[] = {4, 7, 2, 3};
    for (int i = 0; i < 80; ++i) {
      item[static_cast<std::size_t>(i)] =
          world.CreateItem({.model = items[i % 4], .distance = ItemDistance(i), .lane = i % 3 - 1, .type = types[i % 4]});
    }
    // Six homing missiles chasing cars at the cars' own speed: in flight for the whole run.
    world.FireMissiles(player, 6, "obj/items/item_missile.zc");
    std::array<EntityId, 16> near{};
    const std::size_t n = world.FindNear(world.Position(player).z, 0.5, near);
    int k = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (world.Inspect(near[i])->kind != tarvik::headless::EntityKind::Missile) continue;
      world.SetTrackMotion(near[i], {player, traffic[static_cast<std::size_t>(30 + k++)], kSpeed, 0.5, 1e9});
    }
  }

  static double ItemDistance(int i) { return 40 + 5 * i; }

  void Drive(EntityId unit) {
    world.SetParameter(unit, tarvik::platform::MAX_SPEED, kSpeed);
    world.SetParameter(unit, tarvik::platform::START_SPEED, kSpeed);
    world.Start(unit);
  }

  // The spawner's work between rows, not measured: the items go ahead of the player again.
  void ReplaceItems() {
    for (int i = 0; i < 80; ++i) world.PlaceAhead(item[static_cast<std::size_t>(i)], ItemDistance(i), i % 3 - 1, 0);
  }

  tarvik::headless::HeadlessLog log;
  RoadWorld world{log};
  EntityId player;
  EntityId heli;
  std::array<EntityId, 40> traffic{};
  std::array<EntityId, 80> item{};
};

template <bool kScripts>
void StepBusyRace(benchmark::State& state, BusyRace& race) {
  tarvik::bench::AllocationCounter allocs(state);
  std::size_t frame = 0;
  for (auto _ : state) {
    // The aircraft keeps about six missiles in the air, at the lane beside the player.
    if (frame % 6 == 0) race.world.FireMissileAtLane(race.heli, 0, 1);
    race.world.Step(kDt);
    if constexpr (kScripts) race.world.UpdateScripts(kDt);
    if (++frame % 30 == 0) {
      state.PauseTiming();
      race.ReplaceItems();
      state.ResumeTiming();
    }
  }
}

template <bool kScripts>
void RunBusyRace(benchmark::State& state) {
  BusyRace race;
  StepBusyRace<kScripts>(state, race);
  state.counters["live"] = static_cast<double>(race.world.LiveCount());
  state.counters["aircraft missiles"] = static_cast<double>(race.world.AircraftMissilesInFlight());
  if (race.world.LiveCount() != 129 || !race.log.Lines().empty()) state.SkipWithError("the load did not hold");
}

void BM_WorldStep(benchmark::State& state) { RunBusyRace<false>(state); }
BENCHMARK(BM_WorldStep);

void BM_WorldStepAndScripts(benchmark::State& state) { RunBusyRace<true>(state); }
BENCHMARK(BM_WorldStepAndScripts);

}  // namespace
