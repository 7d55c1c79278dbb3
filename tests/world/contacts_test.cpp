// Contacts between the player and traffic: overtakes, rear and side hits, knock-overs, following,
// and the removal of what is left behind.

#include "world_fixture.h"

namespace tarvik::testing {
namespace {

// Lets a player and traffic meet at chosen speeds and checks which events result and where the
// cars end up. The tests place cars by distance, lane and speed, step until an event appears in
// the trace, then read its receiver, the other entity and its value. For hits and knock-overs the
// value tells the direction: 0 from behind, 1 from the side. Steps last 1/30 s and a car reaches
// 2.25 m from its centre each way, so two cars in one lane touch at 4.5 m.
class Contacts : public WorldTest {};

TEST_F(Contacts, OvertakeOncePerCar) {
  const EntityId p = AddPlayer(0, 0, 60);
  const EntityId c = AddTraffic(20, 1, 40);
  ASSERT_TRUE(StepUntil("OnOverTake"));
  // Passed after 20 m gained at 20 m/s.
  EXPECT_NEAR(static_cast<double>(world.Trace().back().frame), 30, 1);
  EXPECT_GT(world.Distance(c, p), 0);
  // The player falls back behind the car and passes it again: still one overtake.
  world.SetParameter(p, platform::MAX_SPEED, 20);
  Steps(120);
  EXPECT_GT(world.Distance(p, c), 0) << "the car is ahead again";
  world.SetParameter(p, platform::MAX_SPEED, 70);
  Steps(240);
  // The car may be gone by now, because traffic left 50 m behind is removed; either outcome proves
  // the second pass.
  EXPECT_TRUE(!world.IsAlive(c) || world.Distance(p, c) < 0) << "passed again";
  EXPECT_EQ(Count("OnOverTake"), 1u);
  EXPECT_EQ(Count("OnHitCar"), 0u) << "other lane";
}

TEST_F(Contacts, RearHit) {
  const EntityId p = AddPlayer(0, 0, 60);
  const EntityId c = AddTraffic(20, 0, 40);
  ASSERT_TRUE(StepUntil("OnHitCar"));
  const auto* hit = Last("OnHitCar");
  EXPECT_EQ(hit->to, p);
  EXPECT_EQ(hit->other, c);
  EXPECT_EQ(hit->value, 0) << "from behind";
  EXPECT_NEAR(world.Distance(p, c), 4.5, 1e-9) << "front at the car's rear";
  // 0.8 of 40 m/s is 32 m/s, slower than the car ahead, so the gap opens again and the contact
  // does not repeat.
  EXPECT_NEAR(world.SpeedKmh(p) / 3.6, 32, 1e-9) << "0.8 of the car's speed";
  EXPECT_EQ(Count("OnOverTake"), 0u);
  Steps(1);
  EXPECT_EQ(Count("OnHitCar"), 1u) << "one event per contact";
}

TEST_F(Contacts, SideHit) {
  const EntityId p = AddPlayer(0, 0, 40);
  // With equal speeds the car stays 1 m ahead, well inside the 4.5 m of overlap, so the lane
  // change is sure to meet its side.
  const EntityId c = AddTraffic(1, 1, 40);
  ASSERT_TRUE(world.ChangeLane(p, 1));
  ASSERT_TRUE(StepUntil("OnHitCar", 30));
  EXPECT_EQ(Last("OnHitCar")->other, c);
  EXPECT_EQ(Last("OnHitCar")->value, 1) << "from the side";
  // The hit turns the lane change around; the flag is set while the car is on its way back.
  EXPECT_TRUE(world.State(p) & platform::STATE_REVERSE_CHANGE);
  Steps(30);
  EXPECT_EQ(world.Lane(p), 0) << "back in the lane it came from";
  EXPECT_EQ(Count("OnHitCar"), 1u);
}

TEST_F(Contacts, TrafficCuttingInHitsTheSide) {
  AddPlayer(0, 0, 40);
  const EntityId c = AddTraffic(1, 1, 40, "obj/ai_jiaoche/ai_jiaoche.zc");
  ASSERT_TRUE(world.ChangeLane(c, -1));
  ASSERT_TRUE(StepUntil("OnHitCar", 30));
  EXPECT_EQ(Last("OnHitCar")->value, 1);
  Steps(30);
  EXPECT_EQ(world.Lane(c), 1) << "the car that cut in goes back";
}

TEST_F(Contacts, KnockOverDuringRampage) {
  const EntityId p = AddPlayer(0, 0, 60);
  const EntityId behind = AddTraffic(20, 0, 40);
  // Rampage has to be on before the contact, which would otherwise be a plain OnHitCar. It lasts
  // 10 s and so still covers the side contact below, about 3 s in.
  world.Rampage(p, 10);
  ASSERT_TRUE(StepUntil("OnCrashCar"));
  EXPECT_EQ(Last("OnCrashCar")->other, behind);
  EXPECT_EQ(Last("OnCrashCar")->value, 0) << "knocked over from behind";
  EXPECT_EQ(Count("OnHitCar"), 0u);
  EXPECT_TRUE(E(behind).knocked);
  EXPECT_TRUE(world.LeadsAllTraffic(p)) << "a knocked-over car no longer counts";
  // Knocked-over cars leave the road 2 s later, with their removal.
  ASSERT_TRUE(StepUntil("RemoveCar", 70));
  EXPECT_FALSE(world.IsAlive(behind));
  EXPECT_EQ(TestTraffic::removed, 1);

  // Placed half a metre ahead at the player's own speed, the new car stays alongside during the
  // lane change.
  const EntityId side = AddTraffic(0.5, 1, 60);
  world.ChangeLane(p, 1);
  ASSERT_TRUE(StepUntil("OnCrashCar", 30));
  EXPECT_EQ(Last("OnCrashCar")->other, side);
  EXPECT_EQ(Last("OnCrashCar")->value, 1) << "from the side";
}

TEST_F(Contacts, TrafficFollowsFromBehind) {
  const EntityId p = AddPlayer(0, 0, 20);
  const EntityId c = AddTraffic(-10, 0, 40);
  // The car gains 20 m/s and has 5.5 m to close, so it arrives after about 9 frames and is held
  // there for the rest.
  Steps(60);
  EXPECT_NEAR(world.Distance(p, c), -4.5, 1e-9) << "held at the player's rear";
  EXPECT_LE(world.SpeedKmh(c), world.SpeedKmh(p) + 1e-9);
  // Being caught up from behind is neither a hit nor an overtake, so no event is sent.
  EXPECT_TRUE(world.Trace().empty());
}

class Removal : public WorldTest {};

TEST_F(Removal, TrafficFarBehindGetsRemoveCar) {
  const EntityId p = AddPlayer(0, 0, 60);
  const EntityId parked = AddTraffic(20, 1, 0);
  const EntityId police = world.CreateUnit({.model = "obj/ai_jingche/ai_jingche.zc", .group = "ELITE"});
  // The police car is never started, so it drops behind like the parked car, and further.
  world.PlaceAhead(police, 0, -1, 0);
  const EntityId coin = AddItem(kCoinModel, 10, 1, 0, 4);
  // At 60 m/s the coin (10 m ahead) is 30 m behind after 40 m, the parked car (20 m ahead)
  // 50 m behind after 70 m.
  Steps(19);
  EXPECT_TRUE(world.IsAlive(coin));
  // After 19 steps of 2 m the coin was 28 m behind; three more make it 34 m, past the limit of 30.
  Steps(3);
  EXPECT_FALSE(world.IsAlive(coin)) << "items go 30 m behind, with no event";
  ASSERT_TRUE(StepUntil("RemoveCar", 30));
  EXPECT_EQ(Last("RemoveCar")->to, parked);
  EXPECT_FALSE(world.IsAlive(parked));
  EXPECT_NEAR(static_cast<double>(world.Trace().back().frame), 36, 1);
  EXPECT_GT(world.Distance(police, p), 70);
  EXPECT_TRUE(world.IsAlive(police)) << "the police car is never left behind";
}

}  // namespace
}  // namespace tarvik::testing
