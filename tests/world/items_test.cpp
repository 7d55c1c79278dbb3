// Road items: triggers by lane, extent and height, ramps and flights, the magnet, thrown coins;
// placement and queries.

#include "world_fixture.h"

namespace tarvik::testing {
namespace {

// Puts items on the road ahead of a moving player and checks what the world does when they meet,
// then checks placement and the queries. An item's script gets Enter when the boxes first touch
// and Leave when they part, provided lane and height match. Ramps turn that contact into a flight
// whose length comes from speed, and the magnet pulls coins in from other lanes. Most expected
// numbers follow from steps of 1/30 s: at 30 m/s a step is 1 m, at 60 m/s it is 2 m.
class Triggers : public WorldTest {};

TEST_F(Triggers, LaneExtentAndHeight) {
  const EntityId p = AddPlayer(0, 0, 30);
  const EntityId mine = AddItem("obj/items/item_nos.zc", 20, 0, 0, 7);
  const EntityId otherLane = AddItem("obj/items/item_nos.zc", 20, 1, 0, 7);
  const EntityId high = AddItem("obj/items/item_nos.zc", 30, 0, 3, 7);  // ramp height
  const EntityId chest = AddItem("obj/items/chest.zc", 40, 0, 2, 7);
  ASSERT_TRUE(StepUntil("Enter"));
  EXPECT_EQ(Last("Enter")->to, mine);
  EXPECT_EQ(Last("Enter")->other, p);
  // Boxes touch when the car's front (2.25 m) meets the item's rear (1 m): 16.75 m at 30 m/s.
  EXPECT_NEAR(static_cast<double>(Last("Enter")->frame), 17, 1);
  ASSERT_TRUE(StepUntil("Leave"));
  EXPECT_EQ(Last("Leave")->to, mine);
  // The first item is left after about 23.25 m; 60 more steps carry the car well past the one at
  // 40 m, so a late event would be in the trace.
  Steps(60);
  for (const auto& e : world.Trace()) {
    EXPECT_NE(e.to, otherLane);
    EXPECT_NE(e.to, high) << "out of reach from the road";
  }
  EXPECT_EQ(Count("Enter"), 2u) << "the chest at 2 m is reached from the road";
  EXPECT_EQ(Last("Enter")->to, chest);
}

// A one-shot trigger whose answers the test can set. Returning true from Enter or Leave accepts
// the event and uses the trigger up; returning false leaves it armed. The flags are changed after
// the item exists, so enabled counts only if Properties is asked again later.
class OnceOnly final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  platform::TriggerProperties Properties() const override { return {.bTriggerOnce = true, .bEnable = enabled}; }
  bool Enter(EntityId) override { return take; }
  bool Leave(EntityId) override { return take; }
  bool enabled = true;
  bool take = true;
};

TEST_F(Triggers, EnableAndOnce) {
  world.RegisterScript("nos", [this] { return std::make_unique<OnceOnly>(world); });
  const EntityId p = AddPlayer(0, 0, 3);  // slow: the weave stays over the items
  const EntityId taken = AddItem("obj/items/item_nos.zc", 10, 0, 0, 7);
  const EntityId disabled = AddItem("obj/items/item_nos.zc", 10, 1, 0, 7);
  const EntityId refused = AddItem("obj/items/item_nos.zc", 10, -1, 0, 7);
  static_cast<OnceOnly*>(world.ScriptOf(disabled))->enabled = false;
  static_cast<OnceOnly*>(world.ScriptOf(refused))->take = false;
  // The player weaves across all three and back over them.
  Steps(75);
  world.ChangeLane(p, 1);
  Steps(10);
  // ChangeLane takes a step relative to the current lane, so -2 leads from lane 1 across lane 0 to
  // lane -1. That crosses the taken item again, which must stay silent.
  world.ChangeLane(p, -2);
  Steps(20);
  world.ChangeLane(p, 1);
  Steps(10);
  world.ChangeLane(p, -1);
  Steps(10);
  std::size_t enters[3] = {};
  for (const auto& e : world.Trace()) {
    if (std::strcmp(e.event, "Enter") != 0) continue;
    // Each comparison adds 1 when it holds, so one pass counts all three items.
    enters[0] += e.to == taken;
    enters[1] += e.to == disabled;
    enters[2] += e.to == refused;
  }
  EXPECT_EQ(enters[0], 1u) << "once taken, spent";
  EXPECT_EQ(enters[1], 0u) << "bEnable false gets nothing";
  EXPECT_EQ(enters[2], 2u) << "a refused event keeps it armed";
}

class Flight : public WorldTest {};

TEST_F(Flight, RampLaunchesAtSpeed) {
  const EntityId p = AddPlayer(0, 0, 60);
  const EntityId ramp = AddItem(kRampModel, 20, 0, 0, 2);
  ASSERT_TRUE(StepUntil("Enter"));
  EXPECT_TRUE(world.State(p) & platform::STATE_JUMP);
  ASSERT_TRUE(StepUntil("OnFlyBegin"));
  // Take-off once the car's rear passes the ramp's far end (25 m + 2.25 m), then the Leave.
  const auto& t = world.Trace();
  // Guards the index size() - 2 below.
  ASSERT_GE(t.size(), 2u);
  // Both events fall in the same step, and the take-off must be reported before the ramp's Leave.
  EXPECT_STREQ(t[t.size() - 2].event, "OnFlyBegin");
  EXPECT_STREQ(t.back().event, "Leave");
  EXPECT_EQ(t.back().to, ramp);
  EXPECT_TRUE(world.State(p) & platform::STATE_FLY);
  EXPECT_FALSE(world.State(p) & platform::STATE_JUMP);
  EXPECT_FALSE(world.ChangeLane(p, 1)) << "no lane change in the air";
}

TEST_F(Flight, SlowCarRollsOffTheRamp) {
  // At 8 m/s the ramp does not launch the car, while 12 m/s does in the AirTime cases.
  const EntityId p = AddPlayer(0, 0, 8);
  AddItem(kRampModel, 5, 0, 0, 2);
  ASSERT_TRUE(StepUntil("Leave"));
  EXPECT_EQ(Count("OnFlyBegin"), 0u);
  EXPECT_FALSE(world.State(p) & platform::STATE_FLY);
}

// A launch speed with the flight it should give. The air time is the speed divided by 30, held
// between 0.5 s and 3 s: 72 m/s gives 2.4 s, 12 m/s would give 0.4 s and is raised to 0.5 s, 120
// m/s would give 4 s and is cut to 3 s.
struct AirTimeCase {
  double speed;  // m/s
  double airTime;  // s
  unsigned stunts;
};

class AirTime : public WorldTest, public ::testing::WithParamInterface<AirTimeCase> {};

TEST_P(AirTime, AirTimeFromSpeed) {
  const AirTimeCase c = GetParam();
  const EntityId p = AddPlayer(0, 0, c.speed);
  AddItem(kRampModel, 5, 0, 0, 2);
  ASSERT_TRUE(StepUntil("OnFlyBegin"));
  // The last trace entry may already be the ramp's Leave, but that has the same frame as the
  // take-off.
  const std::uint64_t begin = world.Trace().back().frame;
  // Half the air time is spent falling from the peak, so the height is g(t/2)²/2, or g·t²/8: about
  // 7.06 m for 2.4 s.
  EXPECT_NEAR(E(p).peak, 9.81 * c.airTime * c.airTime / 8, 1e-9);
  double top = 0;
  // The cap of 200 steps is well above the 90 of the longest flight, and ends the loop if the car
  // never lands.
  for (int i = 0; i < 200 && E(p).flying; ++i) {
    Steps(1);
    if (world.IsAlive(p)) top = std::max(top, E(p).height);
  }
  ASSERT_EQ(Count("OnFlyOver"), 1u);
  EXPECT_NEAR(static_cast<double>(Last("OnFlyOver")->frame - begin) / 30, c.airTime, 1.0 / 30 + 1e-9);
  // Height is sampled once per step and can miss the exact peak, hence the wider tolerance than
  // for the computed peak.
  EXPECT_NEAR(top, 9.81 * c.airTime * c.airTime / 8, 0.1);
  EXPECT_EQ(Count("OnFlyAct"), c.stunts);
  EXPECT_EQ(E(p).height, 0);
  EXPECT_EQ(world.State(p) & (platform::STATE_FLY | platform::STATE_FLY_ACT), 0);
}

// The cases also enclose the stunt limits: none at 0.9 s, one at 1.5 s and still one at 2.4 s, two
// from 2.5 s.
INSTANTIATE_TEST_SUITE_P(Flight, AirTime,
                         ::testing::Values(AirTimeCase{12, 0.5, 0},  // clamped up
                                           AirTimeCase{27, 0.9, 0},
                                           AirTimeCase{45, 1.5, 1},
                                           AirTimeCase{72, 2.4, 1},
                                           AirTimeCase{75, 2.5, 2},
                                           AirTimeCase{120, 3, 2}));  // clamped down

TEST_F(Flight, StuntOnLongFlightsAndItemsAtRampHeight) {
  const EntityId p = AddPlayer(0, 0, 72);
  AddItem(kRampModel, 10, 0, 0, 2);
  // A ramp row: coins at 20 m steps from the ramp, from 3 m up by 0.5 m.
  std::vector<EntityId> coins;
  // The coins stand at 30, 50, 70, 90 and 110 m, at heights from 3 m to 5 m. The flight covers
  // about 173 m, so all of them lie beneath or on its path.
  for (int i = 1; i <= 5; ++i) coins.push_back(AddItem(kCoinModel, 10 + 20 * i, 0, 3 + 0.5 * (i - 1), 4));
  // The player gains 42 m/s on this car and passes it after about 1.4 s, near the top of the
  // flight; the overtake counts although no contact is possible.
  const EntityId under = AddTraffic(60, 0, 30);
  ASSERT_TRUE(StepUntil("OnFlyOver"));
  for (EntityId c : coins) EXPECT_FALSE(world.IsAlive(c)) << "collected in the air";
  EXPECT_EQ(Count("OnFlyAct"), 1u);
  const auto& t = world.Trace();
  const auto act = std::find_if(t.begin(), t.end(), [](auto& e) { return std::strcmp(e.event, "OnFlyAct") == 0; });
  const auto begin = std::find_if(t.begin(), t.end(), [](auto& e) { return std::strcmp(e.event, "OnFlyBegin") == 0; });
  EXPECT_NEAR(static_cast<double>(act->frame - begin->frame), 36, 1) << "the stunt at half of 2.4 s";
  EXPECT_EQ(Count("OnHitCar"), 0u) << "the car below is flown over";
  EXPECT_EQ(Count("OnOverTake"), 1u);
  EXPECT_EQ(Last("OnOverTake")->other, under);
  (void)p;
}

TEST_F(Flight, ALongFlightDoesTwoStuntsAtItsThirds) {
  // 120 m/s reaches the upper limit of 3 s, or 90 frames, which puts the stunts at 30 and 60.
  AddPlayer(0, 0, 120);
  AddItem(kRampModel, 10, 0, 0, 2);
  ASSERT_TRUE(StepUntil("OnFlyOver"));
  std::vector<std::uint64_t> acts;
  std::uint64_t begin = 0;
  for (const auto& e : world.Trace()) {
    if (std::strcmp(e.event, "OnFlyBegin") == 0) begin = e.frame;
    if (std::strcmp(e.event, "OnFlyAct") == 0) acts.push_back(e.frame);
  }
  ASSERT_EQ(acts.size(), 2u);
  EXPECT_NEAR(static_cast<double>(acts[0] - begin), 30, 1) << "a third of 3 s";
  EXPECT_NEAR(static_cast<double>(acts[1] - begin), 60, 1) << "two thirds of 3 s";
}

class Coins : public WorldTest {};

TEST_F(Coins, MagnetAttractsWithinRadius) {
  const EntityId p = AddPlayer(0, 0, 30);
  const EntityId near = AddItem(kCoinModel, 20, 1, 0, 4);     // 20.3 m away
  const EntityId far = AddItem(kCoinModel, 40, -1, 0, 4);     // outside 25 m for now
  // Shares its place with the far coin, so only the item type can explain why one is pulled and
  // the other is not.
  const EntityId nos = AddItem("obj/items/item_nos.zc", 40, -1, 0, 7);
  world.SetCoinAttraction(p, true);
  Steps(1);
  EXPECT_TRUE(E(near).attracted);
  EXPECT_FALSE(E(far).attracted);
  EXPECT_FALSE(E(nos).attracted) << "only coins";
  // With a lane of 3.5 m between them, the far coin comes within 25 m once it is about 24.75 m
  // ahead, after some 15 steps; 21 have passed here.
  Steps(20);
  EXPECT_FALSE(world.IsAlive(near)) << "taken from the next lane";
  ASSERT_TRUE(world.IsAlive(far));
  EXPECT_TRUE(E(far).attracted) << "in range once the player came within 25 m";
  Steps(30);
  EXPECT_FALSE(world.IsAlive(far));
  EXPECT_TRUE(world.IsAlive(nos));
}

TEST_F(Coins, WithoutMagnetNextLaneCoinsStay) {
  AddPlayer(0, 0, 30);
  const EntityId coin = AddItem(kCoinModel, 20, 1, 0, 4);
  // The player ends 20 m past the coin, short of the 30 m at which items are removed, so a living
  // coin really means it was not collected.
  Steps(40);
  EXPECT_TRUE(world.IsAlive(coin));
}

TEST_F(Coins, ThrownCoinsAreCollectable) {
  const EntityId p = AddPlayer(0, 0, 40);
  const EntityId carrier = AddTraffic(30, 1, 30, "obj/ai_yunchaoche/yunchaoche.zc");
  const std::size_t before = world.LiveCount();
  world.ThrowCoins(carrier, 6);
  ASSERT_EQ(world.LiveCount(), before + 6);
  // Room for eight, since the search around the carrier finds the carrier itself besides its six
  // coins.
  std::array<EntityId, 8> found{};
  const std::size_t n = world.FindNear(E(carrier).s, 1, found);
  std::size_t coins = 0;
  for (std::size_t i = 0; i < n; ++i) coins += E(found[i]).itemType == 4 && E(found[i]).flyingItem;
  EXPECT_EQ(coins, 6u) << "all leave from the car, flying";
  // Coins 0 and 3 land on lane -1, 1 and 4 on lane 0, 2 and 5 on lane +1, 10 m and 16 m ahead
  // of where the car was; the player in lane 0 takes the two of its lane, and no other.
  Steps(60);
  // The carrier starts 30 m ahead and loses at most 20 m of that in these 2 s, so the player
  // reaches the coins without hitting it.
  EXPECT_EQ(Count("Enter"), 2u);
  for (const auto& e : world.Trace()) EXPECT_EQ(e.other, p);
}

class Placement : public WorldTest {};

TEST_F(Placement, PositionsUseLaneWidth) {
  const EntityId p = AddPlayer(100, -1);
  // x is the lane times 3.5 m, y the height and z the distance along the road.
  EXPECT_EQ(world.Position(p), (Vec3{-3.5, 0, 100}));
  EXPECT_EQ(world.Forward(p), (Vec3{0, 0, 1}));
  EXPECT_EQ(world.Up(p), (Vec3{0, 1, 0}));
}

TEST_F(Placement, GroundUnitsStayOnTheRoad) {
  const EntityId p = world.CreateUnit({.model = kPlayerModel, .group = "Player", .name = "Player"});
  world.SetPosition(p, {0, 5, 60});  // the race's start position
  // The height of 5 is dropped for a ground unit, whereas the aircraft below keeps its 3.8.
  EXPECT_EQ(world.Position(p), (Vec3{0, 0, 60}));
  const EntityId heli = world.CreateUnit({.model = "obj/ai_feiji/ai_feiji.zc", .group = "ELITE"});
  world.PlaceAhead(heli, -15, 0, 3.8);
  // PlaceAhead counts from the player: 60 - 15 = 45.
  EXPECT_EQ(world.Position(heli), (Vec3{0, 3.8, 45}));
}

TEST_F(Placement, ItemAheadOnLaneAtHeight) {
  AddPlayer(50);
  const EntityId chest = AddItem("obj/items/chest.zc", 150, 1, 2, 7);
  EXPECT_EQ(world.Position(chest), (Vec3{3.5, 2, 200}));
  EXPECT_EQ(E(chest).itemType, 7);
  EXPECT_TRUE(E(chest).collision);
  // A refused creation returns an empty id, which tests as false.
  EXPECT_FALSE(AddItem(kCoinModel, -1, 0, 0, 4)) << "no item behind the player";
  world.SetDirection(chest, 200, true);
  EXPECT_EQ(E(chest).look.direction, 200);
}

TEST_F(Placement, RelativeHolds) {
  const EntityId p = AddPlayer(0, 0, 60);
  const EntityId heli = world.CreateUnit({.model = "obj/ai_feiji/ai_feiji.zc", .group = "ELITE"});
  world.Start(heli);
  world.PlaceRelative(heli, -15, 3.8);
  Steps(30);
  // The player has driven 60 m meanwhile, so the offset is kept up on every step and not applied
  // just once.
  EXPECT_NEAR(world.Distance(p, heli), -15, 1e-9);
  EXPECT_EQ(E(heli).height, 3.8);
  world.PlaceRelative(heli, -50, 10);
  Steps(1);
  EXPECT_NEAR(world.Distance(p, heli), -50, 1e-9);
}

class Queries : public WorldTest {};

TEST_F(Queries, SignedDistance) {
  const EntityId p = AddPlayer(0, 0);
  const EntityId ahead = AddTraffic(30, 1);
  const EntityId behind = AddTraffic(-12, -1);
  // The distance runs along the road from the first entity to the second; the lane adds nothing,
  // and swapping the arguments flips the sign.
  EXPECT_EQ(world.Distance(p, ahead), 30);
  EXPECT_EQ(world.Distance(p, behind), -12);
  EXPECT_EQ(world.Distance(ahead, p), -30);
}

TEST_F(Queries, LeadsAllTraffic) {
  const EntityId p = AddPlayer(0, 0, 60);
  AddTraffic(-20, 0, 30);
  EXPECT_TRUE(world.LeadsAllTraffic(p));
  AddTraffic(10, 1, 30);
  EXPECT_FALSE(world.LeadsAllTraffic(p));
  // The player gains 30 m in this second and ends 20 m ahead of the car that was in front.
  Steps(30);
  EXPECT_TRUE(world.LeadsAllTraffic(p)) << "passed";
}

TEST_F(Queries, NearPosition) {
  AddPlayer(0);
  const EntityId a = AddTraffic(50, 0);
  const EntityId b = AddItem(kCoinModel, 58, 1, 0, 4);
  AddItem(kCoinModel, 70, 1, 0, 4);
  std::array<EntityId, 4> out{};
  // The car at 50 lies exactly on the radius and still counts. It comes first although the coin at
  // 58 is nearer, so results are not sorted by distance.
  ASSERT_EQ(world.FindNear(55, 5, out), 2u);
  EXPECT_EQ(out[0], a);
  EXPECT_EQ(out[1], b);
  std::array<EntityId, 1> one{};
  EXPECT_EQ(world.FindNear(55, 100, one), 1u) << "never past the buffer";
}

}  // namespace
}  // namespace tarvik::testing
