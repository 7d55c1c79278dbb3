// The automatic driver in a race whose task is knocking cars over: where it aims while it glows,
// when it spends its items and nitro, and how it gets off a bumper it is held on.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "headless/base/log.h"
#include "headless/driver/career_balance.h"
#include "headless/driver/driver.h"
#include "headless/driver/hud_touches.h"
#include "headless/driver/race_runner.h"
#include "support/game_fixture.h"

namespace tarvik::headless {
namespace {

constexpr const char* kPlayerModel = "obj/scirocco/scirocco.zc";
constexpr const char* kTrafficModel = "obj/ai_dakache/ai_dakache.zc";
constexpr double kTrafficSpeed = 29;  // m/s, the slowest traffic
constexpr double kPlayerSpeed = 90;

enum class Thing { Car, Ramp, Chest, Nails };

struct Placed {
  Thing thing;
  double ahead;
  int lane;
};

// The player on a lane of an empty road with what a case puts ahead of it.
class KnockRoad {
 public:
  explicit KnockRoad(int lane, bool rampage = false) {
    player = world.CreateUnit({kPlayerModel, "Player", "Player"});
    world.SetLane(player, lane);
    if (rampage) world.Rampage(player, 6);
  }
  platform::EntityId Put(const Placed& p) {
    switch (p.thing) {
      case Thing::Car: {
        const platform::EntityId car = world.CreateUnit({kTrafficModel, "AI"});
        world.PlaceAhead(car, p.ahead, p.lane, 0);
        return car;
      }
      case Thing::Ramp:
        return world.CreateItem({"obj/items/item_platform.zc", p.ahead, p.lane, 0, 2, true});
      case Thing::Chest:
        return world.CreateItem({"obj/items/chest.zc", p.ahead, p.lane, 0, 7, true});
      case Thing::Nails:
        return world.CreateItem({"obj/items/item_nail_left.zc", p.ahead, p.lane, 0, 3, true});
    }
    return {};
  }
  void Put(const std::vector<Placed>& things) {
    for (const Placed& p : things) Put(p);
  }

  HeadlessLog log;
  RoadWorld world{log};
  platform::EntityId player;
};

HudValues KnockHud(std::array<int, 3> items = {}, double nitro = 0) {
  return {.nitro = nitro, .items = items, .knockOverTask = true};
}

TEST(KnockView, TheViewShowsTheGlowTheCarsRampsAndChests) {
  KnockRoad road(0, true);
  road.Put({{Thing::Nails, 20, 0}, {Thing::Car, 50, 0}, {Thing::Ramp, 30, 1}, {Thing::Chest, 40, -1},
            {Thing::Car, 70, -1}, {Thing::Car, 250, 1}});
  const RoadView view = LookAhead(road.world);
  EXPECT_TRUE(view.rampage);
  EXPECT_DOUBLE_EQ(view.At(0).freeRoad, 20) << "the spikes come first";
  EXPECT_DOUBLE_EQ(view.At(0).car, 50) << "the car behind them";
  EXPECT_DOUBLE_EQ(view.At(1).ramp, 35) << "the take-off, at the ramp's far end";
  EXPECT_DOUBLE_EQ(view.At(-1).chest, 40);
  EXPECT_EQ(view.carsAhead, 2) << "the car beyond the horizon is not seen";
  EXPECT_FALSE(LookAhead(KnockRoad(0).world).rampage);
}

// Rampaging in a knock-over race: towards the nearest car (or chest) it can still reach, never
// one a ramp would throw it over.
TEST(KnockDriver, AimsWhileRampaging) {
  struct Case {
    const char* name;
    int lane;
    std::vector<Placed> things;
    int laneChange;
  };
  const std::vector<Case> cases{
      {"the nearer car in the next lane", 0, {{Thing::Car, 60, 0}, {Thing::Car, 30, 1}}, 1},
      {"the own lane's car when it is the nearest", 0, {{Thing::Car, 20, 0}, {Thing::Car, 50, -1}}, 0},
      {"spikes are no obstacle to a car behind them", 0, {{Thing::Nails, 15, 0}, {Thing::Car, 40, 0}}, 0},
      {"a car two lanes over, too close to reach", -1, {{Thing::Car, 15, 1}, {Thing::Car, 80, -1}}, 0},
      {"a car two lanes over within reach", -1, {{Thing::Car, 60, 1}, {Thing::Car, 120, -1}}, 1},
      {"a car beyond a take-off is left", 0, {{Thing::Ramp, 20, 0}, {Thing::Car, 40, 0}, {Thing::Car, 90, 1}}, 1},
      {"a car before a far take-off is taken", 0, {{Thing::Ramp, 150, 0}, {Thing::Car, 40, 0}, {Thing::Car, 60, 1}}, 0},
      {"a chest counts as a car", 0, {{Thing::Chest, 30, -1}, {Thing::Car, 60, 0}}, -1},
      {"nothing to go for: off the ramp's lane", 0, {{Thing::Ramp, 30, 0}}, -1},
  };
  const Driver driver(DriverPolicy::Auto);
  for (const Case& c : cases) {
    KnockRoad road(c.lane, true);
    road.Put(c.things);
    const DriverAction action = driver.Decide(LookAhead(road.world), KnockHud({2, 2, 0}, 0.5));
    EXPECT_EQ(action.laneChange, c.laneChange) << c.name;
    EXPECT_FALSE(action.item) << c.name << ": no item while invincible";
    EXPECT_TRUE(action.nitro) << c.name << ": nitro takes the rampage further";
  }
}

TEST(KnockDriver, AimsOnlyInAKnockOverRaceAndOnlyWhileRampaging) {
  const Driver driver(DriverPolicy::Auto);
  for (const bool rampage : {false, true}) {
    for (const bool task : {false, true}) {
      KnockRoad road(0, rampage);
      road.Put({Thing::Car, 30, 1});
      HudValues hud = KnockHud();
      hud.knockOverTask = task;
      EXPECT_EQ(driver.Decide(LookAhead(road.world), hud).laneChange, rampage && task ? 1 : 0)
          << "rampage " << rampage << ", knock-over task " << task;
    }
  }
}

// Not rampaging in a knock-over race: the items go on the cars ahead as soon as there are enough
// of them for the item, and nitro, however full its gauge, waits for a rampage.
TEST(KnockDriver, SpendsItsItemsOnTheCarsAhead) {
  struct Case {
    const char* name;
    int cars;  // ahead, spread over the lanes, none near
    std::array<int, 3> items;
    bool task;
    std::optional<int> item;
  };
  const std::vector<Case> cases{
      {"six cars: a volley", 6, {2, 2, 0}, true, 0},
      {"four cars: a rampage", 4, {2, 2, 0}, true, 1},
      {"six cars, no missile: a rampage", 6, {0, 2, 0}, true, 1},
      {"three cars: nothing", 3, {2, 2, 0}, true, std::nullopt},
      {"nothing on the buttons", 6, {0, 0, 0}, true, std::nullopt},
      {"another task: kept for when boxed in", 6, {2, 2, 0}, false, std::nullopt},
  };
  const Driver driver(DriverPolicy::Auto);
  for (const Case& c : cases) {
    KnockRoad road(0);
    for (int i = 0; i < c.cars; ++i) road.Put({Thing::Car, 100.0 + 15 * i, i % 3 - 1});
    HudValues hud = KnockHud(c.items, 0.9);
    hud.knockOverTask = c.task;
    const DriverAction action = driver.Decide(LookAhead(road.world), hud);
    EXPECT_EQ(action.item, c.item) << c.name;
    EXPECT_TRUE(!c.task || !action.nitro) << c.name << ": nitro waits for a rampage";
  }
}

TEST(KnockDriver, GoesForAChestWithRoomBeyondIt) {
  struct Case {
    const char* name;
    std::vector<Placed> things;
    int laneChange;
  };
  const std::vector<Case> cases{
      {"a chest in the next lane", {{Thing::Chest, 40, 1}}, 1},
      {"the own lane holds one", {{Thing::Chest, 40, 1}, {Thing::Chest, 80, 0}}, 0},
      {"a car right behind it", {{Thing::Chest, 40, 1}, {Thing::Car, 50, 1}}, 0},
      {"the nearer of two", {{Thing::Chest, 90, 1}, {Thing::Chest, 40, -1}}, -1},
  };
  for (const Case& c : cases) {
    KnockRoad road(0);
    road.Put(c.things);
    EXPECT_EQ(Driver(DriverPolicy::Auto).Decide(LookAhead(road.world), KnockHud()).laneChange, c.laneChange) << c.name;
  }
}

// Held on the bumper of a car with another alongside it in the next lane, all at traffic speed:
// the driver must get past on its own, or a step that waits for the road to clear waits forever.
TEST(KnockDriver, GetsOffABumperItIsHeldOnAndLeadsAllTraffic) {
  for (const int lane : {1, -1}) {
    KnockRoad road(lane);
    RoadWorld& world = road.world;
    for (const platform::EntityId car : {road.Put({Thing::Car, 5, lane}), road.Put({Thing::Car, 5, 0})}) {
      world.SetParameter(car, platform::MAX_SPEED, kTrafficSpeed);
      world.SetParameter(car, platform::START_SPEED, kTrafficSpeed);
      world.Start(car);
    }
    world.SetParameter(road.player, platform::MAX_SPEED, kPlayerSpeed);
    world.SetParameter(road.player, platform::START_SPEED, kTrafficSpeed);
    world.Start(road.player);
    const Driver driver(DriverPolicy::Auto);
    int frames = 0;
    for (; frames < 30 * 20 && !world.LeadsAllTraffic(road.player); ++frames) {
      const DriverAction action = driver.Decide(LookAhead(world), KnockHud());
      if (action.laneChange != 0) world.ChangeLane(road.player, action.laneChange);
      world.Step(1.0 / 30);
    }
    EXPECT_TRUE(world.LeadsAllTraffic(road.player)) << "held behind lane " << lane << " for 20 s";
  }
}

// The driver learns the race's task from the task panel: the title beside the main mark.
TEST(KnockHud, TheTaskPanelTellsAKnockOverRace) {
  struct Case {
    const char* level;
    bool knockOver;
  };
  for (const Case& c : {Case{"4_4", true}, Case{"5_25", true}, Case{"4_9", false}, Case{"1_4", false}}) {
    testing::GameWorld world("", 3);
    world.Boot();
    MarkRaceTutorialsDone(world.game());
    world.game().EnterGame();
    RaceRunner runner(world.platform(), world.game());
    RaceResult result;
    ASSERT_TRUE(runner.Begin({.level = *ParseLevelName(c.level), .policy = DriverPolicy::Idle}, result)) << c.level;
    runner.Step(result);
    HudTouches hands(world.platform());
    hands.Reset();
    EXPECT_EQ(hands.Hud().knockOverTask, c.knockOver) << c.level;
    runner.Finish(result);
  }
}

// A whole knock-over race, with the car the career gives by then: the driver reaches the goal.
TEST(KnockRace, RaceFiveTenIsWonOnSeedTwo) {
  const std::vector<std::uint64_t> seed{2};
  const BalanceRace race = PlayBalance("5_10", seed);
  ASSERT_TRUE(race.errors.empty()) << race.errors.front();
  EXPECT_EQ(race.mainTask, "R_HIT_OVER_COUNT");
  EXPECT_EQ(race.wins, 1);
  EXPECT_GE(race.meanMain, race.mainGoal);
}

}  // namespace
}  // namespace tarvik::headless
