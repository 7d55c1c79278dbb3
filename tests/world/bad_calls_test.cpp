// Bad calls are logged and change nothing; stale handles never reach a new entity.

#include <cmath>
#include <functional>
#include <limits>

#include "world_fixture.h"

namespace tarvik::testing {
namespace {

// Checks that the world refuses calls it cannot carry out, leaving its entities as they were and
// writing a log line. Handles pair a slot index with a generation, so a handle to a removed entity
// fails even after its slot has a new owner. The first tests cover such handles and removal from
// inside a running handler. The last one runs a table of bad calls, taking a snapshot before each
// call and comparing it afterwards.
class Handles : public WorldTest {};

TEST_F(Handles, StaleHandleIsRefused) {
  AddPlayer();
  const EntityId old = AddTraffic(30, 0);
  world.Remove(old);
  EXPECT_FALSE(world.IsAlive(old)) << "gone at once";
  EXPECT_EQ(world.ScriptOf(old), nullptr);
  // A step passes between the removal and the next spawn; after it the slot is free again, and the
  // new car gets the same index with another generation.
  Steps(1);
  const EntityId reused = AddTraffic(40, 1);
  EXPECT_EQ(reused.index, old.index) << "the slot is reused";
  EXPECT_NE(reused.generation, old.generation);
  // Lane -1 is a valid lane, so only the handle can cause the refusal. The new car is in lane 1,
  // so a call that reached it would show.
  world.SetLane(old, -1);
  EXPECT_EQ(world.Lane(reused), 1) << "the old handle does not reach the new car";
  EXPECT_TRUE(log.Contains("world: SetLane: unknown or removed entity"));
}

// A coin that removes itself and spawns more inside its own handler.
class Greedy final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  // m_world is still read after the entity is removed, so the script object has to outlive its own
  // handler. The 600 spawns also put at risk any reference to an entity that the caller holds
  // across this call.
  bool Enter(EntityId) override {
    m_world.Remove(m_self);
    for (int i = 0; i < 600; ++i) {
      m_world.CreateItem({.model = kCoinModel, .distance = 100, .lane = 1, .height = 0, .type = 4});
    }
    return true;
  }
};

TEST_F(Handles, HandlerMayRemoveItselfAndSpawn) {
  // Scripts are bound when an item is created, so the registration must come before AddItem.
  world.RegisterScript("chest", [this] { return std::make_unique<Greedy>(world); });
  AddPlayer(0, 0, 30);
  const EntityId chest = AddItem("obj/items/chest.zc", 5, 0, 0, 7);
  // The boxes meet after 5 - 2.25 - 1 = 1.75 m, and at 30 m/s a step covers 1 m, so the second
  // step triggers the chest.
  Steps(2);
  EXPECT_FALSE(world.IsAlive(chest));
  // The player and the 600 coins remain; the chest is no longer counted.
  EXPECT_EQ(world.LiveCount(), 601u);
}

class BadCalls : public WorldTest {};

TEST_F(BadCalls, RefusedAndLogged) {
  const EntityId p = AddPlayer(0, 0, 30);
  const EntityId car = AddTraffic(20, 0, 20);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const EntityId nobody{};
  const EntityId forged{999, 1};
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  // The lambdas only run in the loop below and capture by reference, so the ids above must outlive
  // it. Apart from the fault it names, a case uses arguments that are meant to pass, so the log
  // line comes from that fault.
  const std::vector<Case> cases = {
      {"unknown id", [&] { world.SetParameter(forged, platform::MAX_SPEED, 10); }},
      {"empty id", [&] { world.Start(nobody); }},
      {"lane 2", [&] { world.SetLane(p, 2); }},
      {"lane -2 at reset", [&] { world.ResetUnit(p, -2); }},
      {"aircraft lane", [&] { world.FireMissileAtLane(p, 0, 3); }},
      {"item behind", [&] { world.CreateItem({.model = kCoinModel, .distance = -5}); }},
      {"item lane", [&] { world.CreateItem({.model = kCoinModel, .distance = 5, .lane = 4}); }},
      {"item NaN", [&] { world.CreateItem({.model = kCoinModel, .distance = nan}); }},
      {"place NaN", [&] { world.PlaceAhead(car, nan, 0, 0); }},
      {"place item behind", [&] { world.PlaceAhead(AddItem(kCoinModel, 50, 0, 0, 4), -3, 0, 0); }},
      {"speed NaN", [&] { world.SetParameter(p, platform::MAX_SPEED, nan); }},
      {"parameter id", [&] { world.SetParameter(p, 12, 1); }},
      {"rampage time", [&] { world.Rampage(p, -1); }},
      {"rampage inf", [&] { world.Rampage(p, inf); }},
      {"slow motion", [&] { world.SlowMotion(p, nan); }},
      {"missile delay", [&] { world.FireMissileAtLane(p, -1, 0); }},
      {"missile speed", [&] { world.SetMissileSpeed(car, -5); }},
      {"nitro blend", [&] { world.SetNitro(p, 100, -1); }},
      {"speed range", [&] { world.SetSpeedRange(p, 60, 40); }},
      {"radius", [&] { std::array<EntityId, 2> out{}; world.FindNear(0, -1, out); }},
      {"position", [&] { world.SetPosition(car, {0, 0, inf}); }},
      {"orientation", [&] { world.SetOrientation(car, {0, nan, 0}, {0, 0, 1}); }},
      {"scale", [&] { world.SetScale(car, {3, inf, 3}); }},
      {"step time", [&] { world.Step(-kDt); }},
      {"missiles count", [&] { world.FireMissiles(p, 0, kMissileModel); }},
  };
  for (const Case& c : cases) {
    const std::size_t lines = log.Lines().size();
    const headless::WorldEntity& player = E(p);
    // Copies are taken because the call may create entities, as the case that places an item does;
    // afterwards E(p) is looked up again instead of reusing the reference.
    const double s = player.s, lat = player.lat, speed = player.speed;
    const int state = player.state;
    const auto params = player.params;
    const double carAt = E(car).s;
    c.call();
    EXPECT_GT(log.Lines().size(), lines) << c.what << ": logged";
    // Exact equality is right here, as no step succeeds in between. It also catches a NaN that got
    // through, since NaN never equals anything.
    EXPECT_EQ(E(p).s, s) << c.what;
    EXPECT_EQ(E(p).lat, lat) << c.what;
    EXPECT_EQ(E(p).speed, speed) << c.what;
    EXPECT_EQ(E(p).state, state) << c.what;
    EXPECT_EQ(E(p).params, params) << c.what;
    EXPECT_EQ(E(car).s, carAt) << c.what;
  }
  EXPECT_FALSE(world.SlowMotionOn());
  EXPECT_EQ(world.AircraftMissilesInFlight(), 0u);
  EXPECT_EQ(world.Violations(), 0) << "bad calls are refused, not strict violations";
  // Queries on bad ids answer nothing.
  EXPECT_EQ(world.SpeedKmh(forged), 0);
  EXPECT_EQ(world.Distance(p, forged), 0);
  EXPECT_FALSE(world.LeadsAllTraffic(forged));
  // Steps on after the refusals, so that anything a bad call had left behind would get a chance to
  // act.
  Steps(5);
}

}  // namespace
}  // namespace tarvik::testing
