// Vehicle units: binding, parameters, speed, nitro, rampage, slow motion, lanes, tilt, reset.

#include "world_fixture.h"

namespace tarvik::testing {
namespace {

// Drives vehicle units through the world's setters and fixed steps of 1/30 s, then compares speed,
// position and state bits with figures worked out by hand. Speed parameters are in m/s while
// SpeedKmh reports km/h, hence the factor 3.6. A unit has to be created, given its parameters and
// started before it moves; AddPlayer and AddTraffic do all three, and tests that need something in
// between call CreateUnit themselves.
class Units : public WorldTest {};

TEST_F(Units, ModelFileBindsItsScript) {
  const EntityId p = AddPlayer();
  EXPECT_NE(dynamic_cast<TestCar*>(world.ScriptOf(p)), nullptr);
  EXPECT_EQ(world.FindUnit("Player"), p);
  const EntityId movable = AddTraffic(50, 0, 40, "obj/ai_jiaoche/ai_jiaoche.zc");
  EXPECT_NE(dynamic_cast<TestTraffic*>(world.ScriptOf(movable)), nullptr);
  EXPECT_EQ(world.Violations(), 0);
}

TEST_F(Units, UnknownModelIsAViolation) {
  EXPECT_FALSE(world.CreateUnit({.model = "obj/nothing/nothing.zc", .group = "AI"}));
  // The model is known here; the group is what is refused.
  EXPECT_FALSE(world.CreateUnit({.model = kTrafficModel, .group = "Traffic"}));
  EXPECT_EQ(world.Violations(), 2);
  EXPECT_TRUE(log.Contains("strict: unknown model obj/nothing/nothing.zc"));
  EXPECT_EQ(world.LiveCount(), 0u);
}

TEST_F(Units, ParametersById) {
  const EntityId c = AddTraffic(40, 0);
  world.SetParameter(c, platform::POWER, 2400000);
  world.SetParameter(c, platform::SIDE_FORCE, 1600000);
  EXPECT_EQ(world.GetParameter(c, platform::POWER), 2400000);
  EXPECT_EQ(world.GetParameter(c, platform::SIDE_FORCE), 1600000);
  // A traffic speed at or below 0 stands.
  world.SetParameter(c, platform::MAX_SPEED, -5);
  EXPECT_EQ(world.GetParameter(c, platform::MAX_SPEED), 0);
}

TEST_F(Units, StartStopPauseResume) {
  // AddTraffic would start the unit at once, so this one is created by hand.
  const EntityId c = world.CreateUnit({.model = kTrafficModel, .group = "AI"});
  world.SetParameter(c, platform::START_SPEED, 20);
  world.SetParameter(c, platform::MAX_SPEED, 20);
  Steps(30);
  EXPECT_EQ(E(c).s, 0) << "never started: stands";
  world.Start(c);
  EXPECT_DOUBLE_EQ(world.SpeedKmh(c), 72);
  Steps(30);
  EXPECT_NEAR(E(c).s, 20, 1e-9);
  world.Pause(c, true);
  Steps(30);
  // The second spent paused adds no distance; the resumed one continues from 20 m to 40 m.
  EXPECT_NEAR(E(c).s, 20, 1e-9);
  EXPECT_DOUBLE_EQ(world.SpeedKmh(c), 72) << "paused keeps its speed";
  world.Pause(c, false);
  Steps(30);
  EXPECT_NEAR(E(c).s, 40, 1e-9);
  world.Stop(c);
  EXPECT_EQ(world.SpeedKmh(c), 0);
}

TEST_F(Units, SpeedIntegratesTowardTopSpeed) {
  const EntityId p = AddPlayer(0, 0, 0);
  world.SetParameter(p, platform::MAX_SPEED, 72);
  Steps(30);  // 1 s at 12 m/s²
  EXPECT_NEAR(world.SpeedKmh(p), 12 * 3.6, 1e-9);
  // Six more seconds would give 12 + 72 = 84 m/s without the limit.
  Steps(180);
  EXPECT_NEAR(world.SpeedKmh(p), 72 * 3.6, 1e-9) << "reaches its top speed and holds it";
  world.SetParameter(p, platform::MAX_SPEED, 42);
  Steps(30);  // falls by 15 m/s² for 1 s
  EXPECT_NEAR(world.SpeedKmh(p), 57 * 3.6, 1e-9);
}

TEST_F(Units, PowerShareScalesTopSpeed) {
  const EntityId p = world.CreateUnit({.model = kPlayerModel, .group = "Player", .name = "Player"});
  world.SetParameter(p, platform::POWER, 1000000);
  world.SetParameter(p, platform::MAX_SPEED, 60);
  world.SetParameter(p, platform::START_SPEED, 60);
  world.Start(p);
  // Power was set before Start, so 1000000 counts as full and 500000 gives half of 60 m/s. Losing
  // 30 m/s at 15 m/s² takes 2 s, within the 3 s stepped.
  world.SetParameter(p, platform::POWER, 500000);  // half power
  Steps(90);
  EXPECT_NEAR(world.SpeedKmh(p) / 3.6, 30, 1e-9);
  world.SetParameter(p, platform::POWER, 0);  // braked to nothing
  Steps(90);
  EXPECT_NEAR(world.SpeedKmh(p), 0, 1e-9);

  // Started with no power: the first power set is the full power.
  const EntityId c = AddTraffic(50, 1, 40);
  world.SetParameter(c, platform::POWER, 2400000);
  Steps(30);
  EXPECT_NEAR(world.SpeedKmh(c) / 3.6, 40, 1e-9);
  // Half of the 2400000 set first, so the top speed halves from 40 to 20 m/s.
  world.SetParameter(c, platform::POWER, 1200000);
  Steps(90);
  EXPECT_NEAR(world.SpeedKmh(c) / 3.6, 20, 1e-9);
}

TEST_F(Units, NitroAddsItsSpeed) {
  const EntityId p = AddPlayer(0, 0, 60);
  world.SetParameter(p, platform::NOS_ADD_SPEED, 12);
  world.SetNitro(p, 100, 1);
  Steps(15);  // half blended in
  EXPECT_NEAR(E(p).nitroLevel, 0.5, 1e-9);
  Steps(60);
  // At full level the 12 m/s of NOS_ADD_SPEED come on top of MAX_SPEED: 60 + 12.
  EXPECT_NEAR(world.SpeedKmh(p) / 3.6, 72, 1e-9);
  world.SetNitro(p, 0, 0);
  Steps(30);
  EXPECT_NEAR(world.SpeedKmh(p) / 3.6, 60, 1e-9);
}

TEST_F(Units, RampageSetsBit32ForItsTime) {
  const EntityId p = AddPlayer();
  EXPECT_TRUE(world.Rampage(p, 2));
  EXPECT_TRUE(world.State(p) & platform::STATE_RAMPAGE);
  Steps(59);
  EXPECT_TRUE(world.State(p) & platform::STATE_RAMPAGE);
  // 2 s are 60 steps: the bit is checked after 59 and after 61, not at the boundary itself.
  Steps(2);
  EXPECT_FALSE(world.State(p) & platform::STATE_RAMPAGE);
}

TEST_F(Units, SlowMotionHalvesMotionForThreeSeconds) {
  const EntityId p = AddPlayer(0, 0, 30);
  EXPECT_TRUE(world.SlowMotion(p, 6));
  Steps(30);
  EXPECT_NEAR(E(p).s, 15, 1e-9) << "half of 30 m in one second";
  Steps(60);
  EXPECT_FALSE(world.SlowMotionOn());
  Steps(30);
  // Three seconds at half speed make 45 m, and the second after them adds the full 30 m.
  EXPECT_NEAR(E(p).s, 45 + 30, 1e-9);
  world.SlowMotion(p, 6);
  world.SlowMotion(p, 0);
  EXPECT_FALSE(world.SlowMotionOn()) << "value 0 ends it at once";
}

TEST_F(Units, LaneChangeTakesPointThreeSecondsPerLane) {
  const EntityId p = AddPlayer();
  EXPECT_TRUE(world.ChangeLane(p, 1));
  EXPECT_TRUE(world.State(p) & platform::STATE_CHANGE);
  Steps(4);
  // 0.3 s are 9 steps, so after 4 the car is 4/9 of the way; lat counts in lanes, not metres.
  EXPECT_NEAR(E(p).lat, 4 / 9.0, 1e-9);
  Steps(5);
  EXPECT_EQ(world.Lane(p), 1);
  EXPECT_FALSE(world.State(p) & platform::STATE_CHANGE);
  EXPECT_FALSE(world.ChangeLane(p, 1)) << "no lane left of +1";
  EXPECT_FALSE(world.ChangeLane(p, 0));
  EXPECT_TRUE(world.ChangeLane(p, -1));
  Steps(3);
  EXPECT_TRUE(world.ChangeLane(p, 1)) << "turning back during the change";
  // Turning back after 3 of the 9 steps is accepted and marked by a bit of its own; once the car
  // is on its lane again both bits are clear.
  EXPECT_TRUE(world.State(p) & platform::STATE_REVERSE_CHANGE);
  Steps(30);
  EXPECT_EQ(world.Lane(p), 1);
  EXPECT_EQ(world.State(p) & (platform::STATE_CHANGE | platform::STATE_REVERSE_CHANGE), 0);
}

TEST_F(Units, TiltSetsBit64) {
  const EntityId p = AddPlayer();
  world.SetStateBits(p, platform::STATE_JUMP);
  world.SetTilt(p, true);
  // Compares the whole state, not one bit: SetTilt may add and remove only its own bit and must
  // leave those set through SetStateBits alone.
  EXPECT_EQ(world.State(p), platform::STATE_TILT | platform::STATE_JUMP);
  world.SetTilt(p, false);
  EXPECT_EQ(world.State(p), platform::STATE_JUMP) << "the logic's bits stay";
}

TEST_F(Units, TiltIsReportedWhileSteeringByTilt) {
  const EntityId p = AddPlayer();
  const EntityId car = AddTraffic(20, 0);
  // Tilt is switched on for the traffic car too, so its 0 below comes from not being the player.
  world.SetTilt(car, true);
  struct Case {
    bool steering;
    int phone;
    int player;
  };
  // The result is the sign of the phone's tilt, so -3 gives -1, and it is 0 while the player does
  // not steer by tilt.
  for (const Case c : {Case{false, 1, 0}, Case{true, 1, 1}, Case{true, -3, -1}, Case{true, 0, 0}, Case{false, -1, 0}}) {
    world.SetTilt(p, c.steering);
    world.TiltPhone(c.phone);
    EXPECT_EQ(world.TiltDirection(p), c.player) << c.steering << " " << c.phone;
    EXPECT_EQ(world.TiltDirection(car), 0) << "only the player holds the phone";
  }
  world.SetTilt(p, true);
  world.TiltPhone(1);
  const double lat = world.Inspect(p)->lat;
  Steps(10);
  EXPECT_EQ(world.Inspect(p)->lat, lat) << "the tilt moves nothing";
}

TEST_F(Units, ResetPutsOnLane) {
  const EntityId p = AddPlayer(0, 0, 50);
  world.ChangeLane(p, -1);
  // Two steps leave the car between lanes, so the reset has to end an unfinished change as well as
  // set the lane. Speed goes from 50 m/s to START_SPEED, 10 m/s or 36 km/h.
  Steps(2);
  world.SetParameter(p, platform::START_SPEED, 10);
  world.ResetUnit(p, 1);
  EXPECT_EQ(world.Lane(p), 1);
  EXPECT_EQ(E(p).lat, 1);
  EXPECT_EQ(world.State(p) & platform::STATE_CHANGE, 0);
  EXPECT_DOUBLE_EQ(world.SpeedKmh(p), 36);
}

TEST_F(Units, AppearanceIsRecorded) {
  const EntityId p = AddPlayer();
  world.SetReflection(p, {"scene/cupemap/cube_dong.dds", 1, {2, 4, 4}, {0.7, 0.7, 0.7}});
  world.SetBodyColor(p, 1.2, 1.2, 1.2);
  world.SetPaint(p, "painting_3");
  world.ActivateObject(p, 2);
  world.SetEngineSound(p, "audio/effect/engine.ogg");
  // A reference into the world's entity, so the checks after SetOrientation and SetScale see the
  // new values without another call of E.
  const auto& look = E(p).look;
  EXPECT_EQ(look.up, (Vec3{})) << "no orientation handed over yet";
  EXPECT_EQ(look.scale, (Vec3{1, 1, 1}));
  world.SetOrientation(p, {0, 0.8, 0.6}, {0, -0.6, 0.8});
  world.SetScale(p, {3, 3, 3});
  EXPECT_EQ(look.up, (Vec3{0, 0.8, 0.6}));
  EXPECT_EQ(look.forward, (Vec3{0, -0.6, 0.8}));
  EXPECT_EQ(look.scale, (Vec3{3, 3, 3}));
  EXPECT_EQ(look.texture, "scene/cupemap/cube_dong.dds");
  EXPECT_EQ(look.areaParams, (std::array<double, 3>{2, 4, 4}));
  EXPECT_EQ(look.bodyColor, (std::array<double, 3>{1.2, 1.2, 1.2}));
  EXPECT_EQ(look.paint, "painting_3");
  EXPECT_EQ(look.object, 2);
  EXPECT_EQ(look.engineSound, "audio/effect/engine.ogg");
}

}  // namespace
}  // namespace tarvik::testing
