#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "headless/base/log.h"
#include "headless/driver/driver.h"

namespace tarvik::headless {
namespace {

constexpr const char* kPlayerModel = "obj/scirocco/scirocco.zc";
constexpr const char* kTrafficModel = "obj/ai_dakache/ai_dakache.zc";
constexpr const char* kCoinModel = "obj/items/item_coin.zc";
constexpr const char* kNailModel = "obj/items/item_nail_left.zc";
constexpr const char* kRampModel = "obj/items/item_platform.zc";

// A road with the player on a lane and whatever a test puts ahead of it.
class Road : public ::testing::Test {
 protected:
  Road() {
    player = world.CreateUnit({kPlayerModel, "Player", "Player"});
    world.SetLane(player, 0);
  }
  void Car(double ahead, int lane) {
    const platform::EntityId car = world.CreateUnit({kTrafficModel, "AI"});
    world.PlaceAhead(car, ahead, lane, 0);
  }
  // A unit that drives at `speed` m/s from the start.
  void Drive(platform::EntityId unit, double speed) {
    world.SetParameter(unit, platform::START_SPEED, speed);
    world.SetParameter(unit, platform::MAX_SPEED, speed);
    world.Start(unit);
  }
  void MovingCar(double ahead, int lane, double speed) {
    const platform::EntityId car = world.CreateUnit({kTrafficModel, "AI"});
    world.PlaceAhead(car, ahead, lane, 0);
    Drive(car, speed);
  }
  void Item(const char* model, double ahead, int lane, int type) {
    world.CreateItem({model, ahead, lane, 0, type, true});
  }
  RoadView View() { return LookAhead(world); }

  HeadlessLog log;
  RoadWorld world{log};
  platform::EntityId player;
};

TEST_F(Road, TheViewMeasuresFreeRoadPickupsAndCarsAlongside) {
  Car(40, 0);
  Car(2, -1);
  Item(kCoinModel, 20, 1, 4);
  Item(kCoinModel, 40, 1, 4);
  Item(kNailModel, 90, 1, 3);
  Item(kCoinModel, 120, 1, 4);  // beyond the spikes: not counted
  const RoadView view = View();
  EXPECT_EQ(view.lane, 0);
  EXPECT_DOUBLE_EQ(view.At(0).freeRoad, 40);
  EXPECT_TRUE(view.At(-1).carBeside);
  EXPECT_DOUBLE_EQ(view.At(1).freeRoad, 90);
  EXPECT_EQ(view.At(1).pickups, 2);
}

struct PolicyCase {
  const char* name;
  DriverPolicy policy;
  int laneChange;
};

class Policies : public Road, public ::testing::WithParamInterface<PolicyCase> {};

// A car 30 m ahead in the centre, the left lane clear, a car far up the right lane.
TEST_P(Policies, ChooseTheirLane) {
  Car(30, 0);
  Car(150, -1);
  const DriverAction action = Driver(GetParam().policy).Decide(View(), {});
  EXPECT_EQ(action.laneChange, GetParam().laneChange);
}

INSTANTIATE_TEST_SUITE_P(Driver, Policies,
                         ::testing::Values(PolicyCase{"auto", DriverPolicy::Auto, 1},
                                           PolicyCase{"idle", DriverPolicy::Idle, 0},
                                           PolicyCase{"crash", DriverPolicy::Crash, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Road, AutoNeverCutsIntoACarAlongsideAndWaitsOutAChange) {
  Car(30, 0);
  Car(0, 1);
  Car(0, -1);
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(View(), {}).laneChange, 0);
  RoadView changing = View();
  changing.changing = true;
  changing.lanes[0] = changing.lanes[2] = LaneView{RoadView::kHorizon, 0, false};
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(changing, {}).laneChange, 0);
}

TEST_F(Road, AutoSpendsNitroOnFreeRoadAndAnItemWhenBoxedIn) {
  const Driver driver(DriverPolicy::Auto);
  EXPECT_TRUE(driver.Decide(View(), {.nitro = 0.8, .items = {}}).nitro);
  EXPECT_FALSE(driver.Decide(View(), {.nitro = 0.2, .items = {}}).nitro);
  Car(20, 0);
  Car(3, 1);
  Car(3, -1);
  const DriverAction boxed = driver.Decide(View(), {.nitro = 0.8, .items = {0, 2, 0}});
  EXPECT_FALSE(boxed.nitro);
  EXPECT_EQ(boxed.item, 1);
}

// Items are spent only boxed in, and on what they can clear: missiles for cars, invincibility for
// spikes (and for cars when no missile is left).
TEST_F(Road, AutoPicksTheItemForWhatBlocksItsLane) {
  struct Case {
    const char* name;
    bool spikes;       // the centre lane's obstacle at 20 m
    bool sideFree;     // the left lane clear (else a car beside it)
    std::array<int, 3> items;
    std::optional<int> item;
  };
  for (const Case& c : {Case{"car: a missile", false, false, {2, 2, 0}, 0},
                        Case{"car, no missile: a rampage", false, false, {0, 2, 0}, 1},
                        Case{"spikes: never a missile", true, false, {2, 2, 0}, 1},
                        Case{"spikes, no rampage: nothing", true, false, {2, 0, 0}, std::nullopt},
                        Case{"a lane to go to: no item", false, true, {2, 2, 0}, std::nullopt}}) {
    world.Clear();
    player = world.CreateUnit({kPlayerModel, "Player", "Player"});
    world.SetLane(player, 0);
    if (c.spikes) {
      Item(kNailModel, 20, 0, 3);
    } else {
      Car(20, 0);
    }
    Car(3, -1);
    if (!c.sideFree) Car(3, 1);
    const DriverAction action = Driver(DriverPolicy::Auto).Decide(View(), {.nitro = 0, .items = c.items});
    EXPECT_EQ(action.item, c.item) << c.name;
  }
}

TEST_F(Road, AutoLeavesTheLaneAMissileComesDownOn) {
  const platform::EntityId aircraft = world.CreateUnit({"obj/ai_feiji/ai_feiji.zc", "ELITE"});
  world.FireMissileAtLane(aircraft, 0, 0);
  EXPECT_FALSE(View().At(0).Struck()) << "not launched yet";
  world.Step(1.0 / 30);
  const RoadView view = View();
  EXPECT_TRUE(view.At(0).Struck());
  EXPECT_FALSE(view.At(1).Struck());
  EXPECT_NE(Driver(DriverPolicy::Auto).Decide(view, {}).laneChange, 0) << "an empty road, and still it moves";
  // Never into a struck lane: the missile at the left lane keeps the car on the right.
  world.FireMissileAtLane(aircraft, 0, 1);
  world.Step(1.0 / 30);
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(View(), {}).laneChange, -1);
}

// A missile counts against a lane only while it would hit the car there: the car leaves its own
// lane before its missile lands, goes into a lane whose missile lands before it gets there, and
// never crosses a lane while that lane's missile lands.
TEST_F(Road, AutoTimesItsLaneToTheMissilesLanding) {
  const platform::EntityId aircraft = world.CreateUnit({"obj/ai_feiji/ai_feiji.zc", "ELITE"});
  world.FireMissileAtLane(aircraft, 0, 1);      // lands at 1.2 s
  world.FireMissileAtLane(aircraft, 0.75, 0);   // at 1.95 s
  world.FireMissileAtLane(aircraft, 0.45, -1);  // at 1.65 s
  for (int frame = 0; frame < 35; ++frame) world.Step(1.0 / 30);  // a missile flies from the step after its launch
  const RoadView view = View();
  ASSERT_TRUE(view.At(1).Struck() && view.At(0).Struck() && view.At(-1).Struck());
  EXPECT_NEAR(view.At(1).NextStrike(0), 0.07, 0.02);
  EXPECT_FALSE(std::isfinite(view.At(1).NextStrike(0.15))) << "landed before the car gets there";
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(view, {}).laneChange, 1) << "into the lane whose missile lands first";

  // From the right lane the left one lies beyond the centre, whose missile lands while the car
  // would cross it: the car stays, and leaves once that missile is down.
  world.Clear();
  player = world.CreateUnit({kPlayerModel, "Player", "Player"});
  world.SetLane(player, -1);
  const platform::EntityId again = world.CreateUnit({"obj/ai_feiji/ai_feiji.zc", "ELITE"});
  world.FireMissileAtLane(again, 0.6, -1);  // lands at 1.8 s
  world.FireMissileAtLane(again, 0, 0);     // at 1.2 s
  for (int frame = 0; frame < 30; ++frame) world.Step(1.0 / 30);  // 1.0 s on
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(View(), {}).laneChange, 0) << "the centre's missile lands in 0.2 s";
  for (int frame = 0; frame < 8; ++frame) world.Step(1.0 / 30);
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(View(), {}).laneChange, 1) << "the centre is clear again";
}

TEST_F(Road, CrashSteersIntoTheNearestCar) {
  Car(25, 1);
  Car(80, 0);
  EXPECT_EQ(Driver(DriverPolicy::Crash).Decide(View(), {}).laneChange, 1);
}

// At speed the driver judges a car by when it reaches it, not by how far it is: a car that
// drives on ahead leaves its lane the best, a standing one half as far away is worse.
TEST_F(Road, TheViewMeasuresClosingSpeedAndTheDriverJudgesLanesByIt) {
  Drive(player, 90);
  MovingCar(60, 0, 80);    // 6 s away
  MovingCar(40, -1, 30);   // 0.67 s away
  Car(120, 1);             // 1.33 s away
  const RoadView view = View();
  EXPECT_DOUBLE_EQ(view.speed, 90);
  EXPECT_DOUBLE_EQ(view.At(0).closing, 10);
  EXPECT_DOUBLE_EQ(view.At(-1).closing, 60);
  EXPECT_DOUBLE_EQ(view.At(1).closing, 90);
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(view, {}).laneChange, 0);
}

// Whether a car in the next lane is in the way of a change depends on how the gap moves during
// the 0.3 s of the change.
TEST_F(Road, ACarIsBesideWhileTheChangeWouldMeetIt) {
  struct Case {
    const char* name;
    double ahead;  // the car in the left lane
    double speed;  // its speed; the player drives at 90 m/s
    bool beside;
  };
  for (const Case& c : {Case{"level, half a car ahead", 3, 90, true},
                        Case{"level, two car lengths ahead", 10, 90, false},
                        Case{"slow, two car lengths ahead: reached in the change", 10, 50, true},
                        Case{"slow, far enough ahead", 20, 50, false},
                        Case{"fast, coming up from behind", -8, 120, true},
                        Case{"slow, left behind", -8, 60, false}}) {
    world.Clear();
    player = world.CreateUnit({kPlayerModel, "Player", "Player"});
    world.SetLane(player, 0);
    Drive(player, 90);
    MovingCar(c.ahead, 1, c.speed);
    EXPECT_EQ(View().At(1).carBeside, c.beside) << c.name;
  }
}

// Nitro goes on while the first obstacle stays 2.5 s away at nitro speed, from a quarter gauge.
TEST_F(Road, AutoSpendsNitroWhileTheFirstObstacleStaysFarInTime) {
  struct Case {
    const char* name;
    double ahead;  // the car in the player's lane; none at 0
    double speed;  // its speed; the player drives at 90 m/s
    double gauge;
    bool nitro;
  };
  for (const Case& c : {Case{"empty road, a third of a gauge", 0, 0, 0.3, true},
                        Case{"empty road, a fifth of a gauge", 0, 0, 0.2, false},
                        Case{"a car close ahead driving almost as fast", 70, 85, 0.8, true},
                        Case{"a slow car further up", 120, 40, 0.8, false}}) {
    world.Clear();
    player = world.CreateUnit({kPlayerModel, "Player", "Player"});
    world.SetLane(player, 0);
    Drive(player, 90);
    if (c.ahead > 0) MovingCar(c.ahead, 0, c.speed);
    MovingCar(3, 1, 90);   // the side lanes closed, so the lane stays
    MovingCar(3, -1, 90);
    EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(View(), {.nitro = c.gauge, .items = {}}).nitro, c.nitro) << c.name;
  }
}

// A ramp draws the driver into its lane unless the jump would come down onto a car: at 90 m/s a
// jump from a ramp 20 m ahead lands 3.33 s from now, where a car 200 m up the road driving 30 m/s
// will be.
TEST_F(Road, AutoTakesTheRampThatLandsClear) {
  struct Case {
    const char* name;
    bool carAtLanding;
    int laneChange;
  };
  for (const Case& c : {Case{"both ramps clear: the own one", false, 0},
                        Case{"a car at the own landing: the other ramp", true, -1}}) {
    world.Clear();
    player = world.CreateUnit({kPlayerModel, "Player", "Player"});
    world.SetLane(player, 1);
    Drive(player, 90);
    Item(kRampModel, 20, 1, 2);
    Item(kRampModel, 20, 0, 2);
    if (c.carAtLanding) MovingCar(200, 1, 30);
    const RoadView view = View();
    EXPECT_EQ(view.At(1).ramps, 1) << c.name;
    EXPECT_EQ(view.At(1).landsOnCar, c.carAtLanding) << c.name;
    EXPECT_FALSE(view.At(0).landsOnCar) << c.name;
    EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(view, {}).laneChange, c.laneChange) << c.name;
  }
}

// In the air no lane change takes: the car it comes down on is ridden through invincible, else
// shot away; one item of each kind stays for a wall of cars. Over every other car it flies.
TEST(AutoDriver, SpendsAnItemOnTheCarAJumpComesDownOn) {
  struct Case {
    const char* name;
    double carAhead;  // closed on at 60 m/s
    double airLeft;
    std::array<int, 3> items;
    std::optional<int> item;
  };
  for (const Case& c : {Case{"met at the touch-down: a rampage", 18, 0.3, {2, 2, 0}, 1},
                        Case{"the last rampage is kept: a missile", 18, 0.3, {2, 1, 0}, 0},
                        Case{"only last items: nothing", 18, 0.3, {1, 1, 0}, std::nullopt},
                        Case{"flown over long before the touch-down", 18, 1.5, {2, 2, 0}, std::nullopt},
                        Case{"met well after it: time to steer", 100, 0.3, {2, 2, 0}, std::nullopt}}) {
    RoadView view;
    view.speed = 90;
    view.flying = true;
    view.airLeft = c.airLeft;
    for (LaneView& lane : view.lanes) lane.freeRoad = RoadView::kHorizon;
    view.lanes[1].freeRoad = c.carAhead;
    view.lanes[1].closing = 60;
    EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(view, {.nitro = 0, .items = c.items}).item, c.item) << c.name;
  }
}

// Behind a car with another alongside it, the free lane two over is reached through the middle
// lane when the car there leaves time to cross it.
TEST(AutoDriver, PassesThroughTheNextLaneToAFreeOne) {
  struct Case {
    const char* name;
    double middleAhead;
    double middleClosing;
    int laneChange;
  };
  for (const Case& c : {Case{"the middle car keeps its distance", 6, 0, -1},
                        Case{"the middle car pulls away from right ahead", 5, -5, -1},
                        Case{"the middle car is reached during the crossing", 6, 20, 0},
                        Case{"the middle car is reached at once, if slowly", 5, 5, 0}}) {
    RoadView view;
    view.lane = 1;
    view.speed = 30;
    view.lanes[0] = LaneView{.freeRoad = RoadView::kHorizon};
    view.lanes[1] = LaneView{.freeRoad = c.middleAhead, .closing = c.middleClosing};
    view.lanes[2] = LaneView{.freeRoad = 6, .closing = 0};
    EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(view, {}).laneChange, c.laneChange) << c.name;
  }
}

TEST(DriverPolicyNames, AreParsed) {
  EXPECT_EQ(ParseDriverPolicy("auto"), DriverPolicy::Auto);
  EXPECT_EQ(ParseDriverPolicy("crash"), DriverPolicy::Crash);
  EXPECT_FALSE(ParseDriverPolicy("fast"));
}

}  // namespace
}  // namespace tarvik::headless
