// The player's homing missiles and the aircraft's missiles at lanes.

#include "world_fixture.h"

namespace tarvik::testing {
namespace {

// Fires missiles from both sides and follows them through the event trace to impact. The player's
// homing missiles are entities with scripts of their own: the world picks targets, reports each
// launch to the car's script, and later reports a hit on the target or on its last position. The
// aircraft's missiles are aimed at a lane after an optional delay and matter only if the player is
// in that lane on impact. Tests clear the trace after launching so that it starts with the flight.
class Missiles : public WorldTest {
 protected:
  TestCar& Car(EntityId p) { return *dynamic_cast<TestCar*>(world.ScriptOf(p)); }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& e : world.Trace()) out.emplace_back(e.event);
    return out;
  }
};

TEST_F(Missiles, FireAtNearestTargets) {
  const EntityId p = AddPlayer(0, 0, 0);
  EXPECT_FALSE(world.FireMissiles(p, 6, kMissileModel)) << "no target";
  // A launch without targets is refused before any missile entity is made; only the player exists.
  EXPECT_EQ(world.LiveCount(), 1u);
  const EntityId c50 = AddTraffic(50, 0, 0);
  const EntityId c30 = AddTraffic(30, 1, 0);
  const EntityId c20 = AddTraffic(20, -1, 0);
  AddTraffic(400, 0, 0);  // out of range
  AddTraffic(-10, 0, 0);  // behind
  ASSERT_TRUE(world.FireMissiles(p, 6, kMissileModel));
  EXPECT_EQ(Count("OnFireMissile"), 6u);
  // Targets are ordered by distance and dealt out in turn, so six missiles go through the three
  // cars twice.
  EXPECT_EQ(Car(p).targets, (std::vector<EntityId>{c20, c30, c50, c20, c30, c50}));
  // Each missile is its own entity, bound to its script, placed by the car's script.
  const auto* fired = Last("OnFireMissile");
  EXPECT_NE(dynamic_cast<TestMissile*>(world.ScriptOf(fired->other)), nullptr);
  const Vec3 at = world.Position(fired->other);
  EXPECT_EQ(at.x, 0);
  // The start point varies within a range, so bounds are checked instead of exact values.
  EXPECT_TRUE(at.y >= 6 && at.y < 21) << at.y;
  EXPECT_TRUE(at.z > -15 && at.z <= -5) << at.z;
  EXPECT_EQ(E(fired->other).look.behaviour, "missile");
}

TEST_F(Missiles, HomingHitKnocksOver) {
  const EntityId p = AddPlayer(0, 0, 30);
  const EntityId target = AddTraffic(60, 1, 20);
  ASSERT_TRUE(world.FireMissiles(p, 1, kMissileModel));
  // The id has to be read before ClearTrace, which drops the launch event that carries it.
  const EntityId missile = Last("OnFireMissile")->other;
  world.ClearTrace();
  ASSERT_TRUE(StepUntil("OnDie", 120));
  // The order matters to the index checks below: the missile learns of the hit, the target gets
  // the message, the player is credited with the crash, and then the missile ends.
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnHitEntity", "OnMessage", "OnCrashCar", "OnDie"}));
  EXPECT_EQ(world.Trace()[0].other, target);
  EXPECT_EQ(world.Trace()[1].value, platform::kMissileHitMessage);
  EXPECT_EQ(world.Trace()[2].to, p);
  EXPECT_EQ(world.Trace()[2].other, target);
  EXPECT_EQ(world.Trace()[2].value, -1) << "knocked over by a missile";
  EXPECT_FALSE(world.IsAlive(missile)) << "the missile removed itself";
  EXPECT_TRUE(E(target).knocked);
}

TEST_F(Missiles, LostTargetHitsPosition) {
  const EntityId p = AddPlayer(0, 0, 30);
  const EntityId target = AddTraffic(80, 0, 20);
  ASSERT_TRUE(world.FireMissiles(p, 1, kMissileModel));
  // Two steps put the missile in flight with a living target, so that the loss happens on the way.
  Steps(2);
  world.Remove(target);
  world.ClearTrace();
  ASSERT_TRUE(StepUntil("OnDie", 120));
  // With the target gone there is no message and no crash, only a hit on a position.
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnHitPos", "OnDie"}));
}

TEST_F(Missiles, BehaviourTakesEachSpeedAndLife) {
  const EntityId p = AddPlayer(0, 0, 0);
  const EntityId target = AddTraffic(200, 0, 0);
  ASSERT_TRUE(world.FireMissiles(p, 1, kMissileModel));
  const EntityId missile = Last("OnFireMissile")->other;
  world.SetPosition(missile, {0, 0, 0});
  world.SetTrackMotion(missile, {p, target, 90, 0.5, 0.2});
  world.Step(kDt);  // no script update: the speed stays as handed over
  // 90 m/s for 1/30 s is 3 m; after the change to 30 m/s the next step adds 1 m.
  EXPECT_NEAR(E(missile).s, 3, 1e-9);
  world.SetMissileSpeed(missile, 30);
  world.Step(kDt);
  EXPECT_NEAR(E(missile).s, 4, 1e-9);
  world.ClearTrace();
  // 0.2 s is 6 steps, of which two are already used. These six run past the end, so a repeated
  // OnDie would show, and the target 200 m away is far out of reach.
  for (int i = 0; i < 6; ++i) world.Step(kDt);
  EXPECT_EQ(Events(), (std::vector<std::string>{"OnDie"})) << "0.2 s of life";
}

TEST_F(Missiles, AircraftShotHitsLaneAtImpact) {
  const EntityId p = AddPlayer(0, 0, 40);
  const EntityId heli = world.CreateUnit({.model = "obj/ai_feiji/ai_feiji.zc", .group = "ELITE"});
  world.PlaceRelative(heli, -50, 10);
  world.FireMissileAtLane(heli, 0.5, 0);
  world.FireMissileAtLane(heli, 0, 1);
  world.FireMissileAtLane(heli, 0, -1);
  ASSERT_TRUE(StepUntil("OnFireMissile"));
  EXPECT_EQ(Last("OnFireMissile")->to, heli);
  EXPECT_EQ(Count("OnFireMissile"), 2u) << "the two without delay leave at once";
  // At launch the player was in lane 0; the lane that counts is the one on impact, 36 frames after
  // launch.
  world.ChangeLane(p, -1);  // into the path of the third
  ASSERT_TRUE(StepUntil("OnMissileShot", 60));
  EXPECT_EQ(Last("OnMissileShot")->value, -1);
  EXPECT_EQ(Last("OnMissileShot")->frame, 37u) << "launched at frame 1, 1.2 s to impact";
  world.ChangeLane(p, 1);
  ASSERT_TRUE(StepUntil("OnMissileShot", 60)) << "the delayed one at lane 0 finds the player there";
  EXPECT_EQ(Last("OnMissileShot")->value, 0);
  // The delay of 0.5 s puts this launch at frame 15, and 36 more frames give 51. The player has
  // the 14 frames since the first impact to get back to lane 0.
  EXPECT_EQ(Last("OnMissileShot")->frame, 51u);
  EXPECT_EQ(Count("OnFireMissile"), 3u);
  EXPECT_EQ(world.AircraftMissilesInFlight(), 0u);
}

}  // namespace
}  // namespace tarvik::testing
