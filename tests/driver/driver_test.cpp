#include <gtest/gtest.h>

#include <array>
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
  EXPECT_FALSE(View().At(0).strike) << "not launched yet";
  world.Step(1.0 / 30);
  const RoadView view = View();
  EXPECT_TRUE(view.At(0).strike);
  EXPECT_FALSE(view.At(1).strike);
  EXPECT_NE(Driver(DriverPolicy::Auto).Decide(view, {}).laneChange, 0) << "an empty road, and still it moves";
  // Never into a struck lane: the missile at the left lane keeps the car on the right.
  world.FireMissileAtLane(aircraft, 0, 1);
  world.Step(1.0 / 30);
  EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(View(), {}).laneChange, -1);
}

TEST_F(Road, CrashSteersIntoTheNearestCar) {
  Car(25, 1);
  Car(80, 0);
  EXPECT_EQ(Driver(DriverPolicy::Crash).Decide(View(), {}).laneChange, 1);
}

TEST(DriverPolicyNames, AreParsed) {
  EXPECT_EQ(ParseDriverPolicy("auto"), DriverPolicy::Auto);
  EXPECT_EQ(ParseDriverPolicy("crash"), DriverPolicy::Crash);
  EXPECT_FALSE(ParseDriverPolicy("fast"));
}

}  // namespace
}  // namespace tarvik::headless
