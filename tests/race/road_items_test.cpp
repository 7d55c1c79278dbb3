// Road items and the homing missile on the headless world: what each gives the player car and
// the race counters, the chest's pool and its rejections, the chest given once, and a missile
// that homes onto a car ahead and knocks it over once.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/audio.h"
#include "data/level_data.h"
#include "data/tables/exl_ai_car_data.h"
#include "race/items/missile.h"
#include "race/items/road_items.h"
#include "race/race_state_fixture.h"

namespace tarvik::testing {
namespace {

using platform::EntityId;

// A traffic car that notes the messages it gets.
class MessagedTraffic final : public platform::EntityScript {
 public:
  // Keeps just the message number and the sender, in order of arrival; the two numeric arguments
  // are dropped, so tests compare (message, sender) pairs.
  void OnMessage(int message, EntityId sender, double, double) override { messages.emplace_back(message, sender); }
  std::vector<std::pair<int, EntityId>> messages;
};

// GoogleTest builds a new fixture for each test, so car calls, sounds and counters start afresh
// there. A test that loops over cases in one body has to clear them or compare against a count
// taken beforehand.
class RoadItems : public ::testing::Test {
 protected:
  RoadItems() {
    w.AddCareerLayout();
    // Registered before the race begins. The missile tests cast a car's script to MessagedTraffic
    // and depend on this.
    w.platform().world.RegisterScript("ai_car", [] { return std::make_unique<MessagedTraffic>(); });
    w.Race(1, 4);
  }

  // An item of that road-object key 20 m ahead on the player's lane, with its row attached.
  EntityId Place(std::string_view key, double distance = 20) {
    // The key must name a row of the table, because the row's file and type are read straight
    // away.
    const ExlAiCarRow* row = FindAiCarRow(key);
    const EntityId id = world().CreateItem(
        {.model = row->file, .distance = distance, .lane = world().Lane(player()), .height = 0, .type = row->type});
    // The cast gives null for a unit whose script is no RoadItem; such a unit is then left without
    // a row.
    if (auto* item = dynamic_cast<RoadItem*>(world().ScriptOf(id))) item->m_property = row;
    return id;
  }
  // Start speed and top speed are the same, so the distance can be worked out: at 30 frames a
  // second, 45 frames are 1.5 s, and 30 m/s gives 45 m, well past an item at 20 m.
  void Drive(double speed = 30, int frames = 45) {
    world().SetParameter(player(), platform::START_SPEED, speed);
    world().SetParameter(player(), platform::MAX_SPEED, speed);
    world().Start(player());
    w.Frames(frames);
  }
  // Counts over the whole play history and by file, not by cue, so cues that share a file are
  // counted together. The cue must have a file, since the result is dereferenced at once.
  int Sounds(std::string_view cue) {
    const std::string file(*w.game().audio.GetSoundFile(cue));
    const auto& played = w.platform().sound.Played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [&](const auto& s) { return s.file == file; }));
  }
  // File, unit, attachment and a loop count of 0 must all match in one history entry; the right
  // effect on another unit does not count.
  bool EffectOnCar(std::string_view file) {
    for (const auto& e : w.platform().effects.History()) {
      if (e.file == file && e.unit == player() && e.attachment == "item_effect" && e.loops == 0) return true;
    }
    return false;
  }
  // Returned by reference so that a test can clear the list between steps.
  std::vector<std::string>& Calls() { return w.Car()->itemCalls; }
  headless::RoadWorld& world() { return w.platform().world; }
  EntityId player() { return w.info().m_player; }
  // Pretends `n` live traffic cars for the chest's draw.
  void LiveCars(int n) {
    // Clearing first and using distinct keys 1 to n leaves exactly n entries; 0 leaves the list
    // empty. The ids are blank, with no units behind them.
    w.info().m_aiCarList.clear();
    for (int i = 1; i <= n; ++i) w.info().m_aiCarList[i] = EntityId{};
  }

  RaceStateWorld w;
};

TEST_F(RoadItems, CoinAddsToTheCarAndTheCounterAndLeavesTheRoad) {
  const EntityId coin = Place("coin");
  Drive();
  // The whole list is compared, so a second coin or any other call on the car would fail here.
  EXPECT_EQ(Calls(), std::vector<std::string>{"AddCoin 1"});
  EXPECT_FALSE(world().IsAlive(coin));
  EXPECT_EQ(w.game().task_manager.GetTaskValue("R_COIN_COUNT"), 1);
  EXPECT_EQ(Sounds("item_coin"), 1);
  EXPECT_TRUE(EffectOnCar("scene/effects/nos/exp_coin.zdx"));
}

TEST_F(RoadItems, CoinWhileTheRaceIsNotGoingStillCountsOnTheCarOnly) {
  Place("coin");
  // Raised before the drive, so it is already set when the car reaches the coin.
  w.info().m_bOnCutscene = true;
  Drive();
  EXPECT_EQ(Calls(), std::vector<std::string>{"AddCoin 1"});
  EXPECT_FALSE(w.game().task_manager.GetTaskValue("R_COIN_COUNT"));
}

TEST_F(RoadItems, NitroCansAddTheirShareOfTheCapacityAndTheMagnetAttracts) {
  // The items lie at 10, 40 and 70 m; 90 frames at 30 m/s cover 90 m, so one drive passes all
  // three.
  const EntityId small = Place("item_nos", 10);
  const EntityId big = Place("item_nos_big", 40);
  const EntityId magnet = Place("item_magnet", 70);
  Drive(30, 90);
  // The shares add up: 10 + 50 = 60. A can that replaced the rate instead of adding to it would
  // leave 50.
  EXPECT_EQ(w.Car()->nosRate, 60) << "10 % and 50 %";
  EXPECT_EQ(Calls(), std::vector<std::string>{"HitMagnet"});
  for (EntityId id : {small, big, magnet}) EXPECT_FALSE(world().IsAlive(id));
  // Both cans play the same cue, hence 2, while the magnet has another.
  EXPECT_EQ(Sounds("effect_get_nos"), 2);
  EXPECT_EQ(Sounds("item_other"), 1);
  EXPECT_TRUE(EffectOnCar("scene/effects/nos/exp_nos.zdx"));
  EXPECT_TRUE(EffectOnCar("scene/effects/nos/exp_nos_big.zdx"));
}

TEST_F(RoadItems, NailHitsWithItsAtkScaledByTheLevelAndStaysUnlessTheAircraftIsThere) {
  w.info().m_levelData->m_aiAtkMult = 1.5;
  const EntityId nail = Place("item_nail_left");
  Drive();
  // 180 is the row's attack of 120 times the level's 1.5.
  EXPECT_EQ(Calls(), std::vector<std::string>{"HitNail 180"});
  EXPECT_TRUE(world().IsAlive(nail));

  // Without this the first nail's call would still be in the list and the empty check below would
  // fail.
  Calls().clear();
  w.info().m_helicopter = player();  // any unit: the aircraft is present
  Place("item_nail_right");
  // The car is still rolling from the first drive, so frames alone carry it over the second nail.
  w.Frames(45);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RoadItems, RampSetsAndClearsOnlyTheJumpBit) {
  const EntityId ramp = Place("item_platform");
  // A bit other than the jump bit, set beforehand to show that the ramp does not overwrite the
  // whole state.
  world().SetStateBits(player(), 512);
  world().SetParameter(player(), platform::START_SPEED, 5);  // too slow to fly: it rolls off
  world().SetParameter(player(), platform::MAX_SPEED, 5);
  world().Start(player());
  bool jumped = false;
  // 240 frames are 8 s, or 40 m at 5 m/s: 20 m to reach the ramp and the rest to leave it again.
  for (int i = 0; i < 30 * 8; ++i) {
    w.Frame();
    // Sampled after each frame, because the bit is cleared again by the end and a single late
    // check would miss it.
    jumped = jumped || (world().State(player()) & platform::STATE_JUMP);
  }
  EXPECT_TRUE(jumped);
  // The mask keeps the two bits of interest; a result of 512 means that the jump bit is gone and
  // the other bit survived.
  EXPECT_EQ(world().State(player()) & (platform::STATE_JUMP | 512), 512);
  EXPECT_TRUE(world().IsAlive(ramp));
}

TEST_F(RoadItems, ChestPoolHoldsNinetyInItsShares) {
  Chest chest(w.game());
  chest.Init(EntityId{});
  std::map<std::string_view, int> shares;
  for (std::string_view f : chest.m_chest_table) ++shares[f];
  // 20 + 5 + 20 + 20 + 5 + 20 = 90. Map equality also rules out a seventh effect.
  EXPECT_EQ(shares, (std::map<std::string_view, int>{
                        {"coin", 20}, {"missile", 5}, {"nos", 20}, {"repair", 20}, {"time", 5}, {"wudi", 20}}));
}

TEST_F(RoadItems, ChestDrawRejectsMissileWithoutCarsAndTimeWithFewerThanFive) {
  struct Case {
    int cars;
    bool missile;
    bool time;
  };
  // The car counts sit on both sides of the limits: a missile needs at least one car and time at
  // least five, so 4 allows the first and not the second.
  for (const Case c : {Case{0, false, false}, Case{4, true, false}, Case{5, true, true}}) {
    LiveCars(c.cars);
    Chest chest(w.game());
    chest.Init(EntityId{});
    std::map<std::string_view, int> drawn;
    // With five cars, missile and time each hold 5 of the 90 places, so about 111 of 2000 draws
    // are expected for each; a run without either is practically ruled out.
    for (int i = 0; i < 2000; ++i) ++drawn[chest.RandFunc()];
    // Uses count() because operator[] would insert a zero entry for an effect that was not drawn.
    EXPECT_EQ(drawn.count("missile") > 0, c.missile) << c.cars << " cars";
    EXPECT_EQ(drawn.count("time") > 0, c.time) << c.cars << " cars";
    for (std::string_view f : {"nos", "coin", "repair", "wudi"}) EXPECT_GT(drawn[f], 0) << f;
    chest.SetFun("light");
    // One draw through SetFun must keep the same limits: with five cars anything passes, with four
    // only time is barred, with none missile is barred too.
    EXPECT_TRUE(c.cars >= 5 || (chest.m_func != "time" && (c.cars > 0 || chest.m_func != "missile")));
  }
}

TEST_F(RoadItems, ChestGivesEachEffectOnce) {
  // A null log or sound means that it is not checked, but a null call means that the car must get
  // no call at all.
  struct Case {
    const char* func;
    const char* call;   // on the car, or nullptr
    const char* log;    // or nullptr
    const char* sound;  // or nullptr
  };
  // The last row is a name the chest does not know: it logs an error and makes no call on the car,
  // yet the chest still plays item_special.
  const Case cases[] = {
      {"missile", "OnMissileLess", nullptr, "chest_nos"},
      {"coin", nullptr, "ai_manager:ChestCoin(", "chest_gold"},
      {"time", nullptr, "ai_manager:ChestCoin(", "chest_gold"},
      {"nos", nullptr, "ai_manager:ChestNos(", nullptr},
      {"repair", "Repair", nullptr, nullptr},
      {"wudi", "OnRampage 4", nullptr, nullptr},
      {"gold", nullptr, "error!!!!!!!!!!!!!chest func not found!!", nullptr},
  };
  for (const Case& c : cases) {
    Calls().clear();
    // Log and sounds run on from case to case, and coin and time share both, so each case compares
    // with the counts taken here.
    const std::size_t logged = c.log ? w.platform().log.Count(c.log) : 0;
    const int sounds = c.sound ? Sounds(c.sound) : 0;
    const int special = Sounds("item_special");
    Chest chest(w.game());
    chest.Init(EntityId{});
    chest.SetFun(c.func);
    // Repeated entries still return true; the checks below allow just one effect for all three.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(chest.Enter(player()));  // in, out and in, a second trigger
    EXPECT_EQ(Calls(), c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.func;
    if (c.log) {
      EXPECT_EQ(w.platform().log.Count(c.log), logged + 1) << c.func;
    }
    if (c.sound) {
      EXPECT_EQ(Sounds(c.sound), sounds + 1) << c.func;
    }
    EXPECT_EQ(Sounds("item_special"), special + 1) << c.func;
  }
}

TEST_F(RoadItems, ChestBurstsAreWithinTheirRanges) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 200; ++i) {
    Chest chest(w.game());
    chest.Init(EntityId{});
    // Odd turns give coin and even ones nos, so each effect gets 100 chests.
    chest.SetFun(i % 2 ? "coin" : "nos");
    chest.Enter(player());
  }
  // 0 to 20 reaches beyond both ranges, so counts outside must be missing and those inside must
  // each have turned up. The closing bracket in the text keeps 1 apart from 10 to 15.
  for (int n = 0; n <= 20; ++n) {
    const bool coin = w.Logged("ai_manager:ChestCoin(" + std::to_string(n) + ")");
    const bool nos = w.Logged("ai_manager:ChestNos(" + std::to_string(n) + ")");
    EXPECT_EQ(coin, n >= 5 && n <= 15) << n;
    EXPECT_EQ(nos, n >= 2 && n <= 4) << n;
  }
}

TEST_F(RoadItems, ChestOnTheRoadGivesNothingDuringAPauseAndStays) {
  const EntityId id = Place("chest");
  auto* chest = dynamic_cast<Chest*>(world().ScriptOf(id));
  ASSERT_NE(chest, nullptr);
  chest->SetFun("repair");
  w.info().m_bReviving = true;
  // An entry during the pause returns true but gives nothing and does not use the chest up, so the
  // next entry still repairs.
  EXPECT_TRUE(chest->Enter(player()));
  EXPECT_TRUE(Calls().empty());
  w.info().m_bReviving = false;
  EXPECT_TRUE(chest->Enter(player()));
  EXPECT_EQ(Calls(), std::vector<std::string>{"Repair"});
  EXPECT_TRUE(world().IsAlive(id));
}

TEST_F(RoadItems, MissileHomesOntoACarAheadAndKnocksItOverOnce) {
  const EntityId car = world().CreateUnit({.model = "obj/ai_dakache/ai_dakache.zc", .group = "AI"});
  world().PlaceAhead(car, 120, 1, 0);
  ASSERT_TRUE(world().FireMissiles(player(), 1, "obj/items/item_missile.zc"));
  EntityId ids[16];
  Missile* missile = nullptr;
  EntityId missileId;
  // FireMissiles returns no id, so the missile is picked out of the units near the player by its
  // script type.
  const std::size_t n = world().FindNear(world().Position(player()).z, 1, ids);
  for (std::size_t i = 0; i < n; ++i) {
    if (auto* m = dynamic_cast<Missile*>(world().ScriptOf(ids[i]))) missile = m, missileId = ids[i];
  }
  ASSERT_NE(missile, nullptr);
  // Sets known start values on the fired missile: speed 20 with a top of 200, and the car as its
  // target.
  missile->Create({.castId = player(), .targetId = car, .speed = 20, .maxspeed = 200});
  EXPECT_EQ(missile->m_data.behavior, "missile");

  // Its speed: the acceleration grows by 20 per second from 100, up to the top.
  double last = 20;
  for (int i = 0; i < 30 * 5 && world().IsAlive(missileId); ++i) {
    w.Frame();
    // The frame may have ended the missile, so its script is read only while the unit lives.
    if (world().IsAlive(missileId)) {
      EXPECT_GE(missile->m_data.speed, last);
      EXPECT_LE(missile->m_data.speed, 200);
      last = missile->m_data.speed;
    }
  }
  EXPECT_FALSE(world().IsAlive(missileId)) << "it hit and died";
  const auto* target = world().Inspect(car);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(target->knocked);
  auto* traffic = dynamic_cast<MessagedTraffic*>(world().ScriptOf(car));
  ASSERT_NE(traffic, nullptr);
  // Exactly one message, and its sender is the player who fired, not the missile.
  EXPECT_EQ(traffic->messages, (std::vector<std::pair<int, EntityId>>{{platform::kMissileHitMessage, player()}}));
  EXPECT_EQ(w.platform().sound.Played().back().file, "audio/hit_car.ogg");
}

TEST_F(RoadItems, MissileSendsItsHitOnceAndSpeedsUpToItsTop) {
  const EntityId car = world().CreateUnit({.model = "obj/ai_dakache/ai_dakache.zc", .group = "AI"});
  world().PlaceAhead(car, 500, 0, 0);
  // This missile has no unit in the world, so the test itself steps it and reports the hits.
  Missile missile(w.game());
  missile.Init(EntityId{});
  missile.Create({.castId = player(), .targetId = car, .speed = 10, .maxspeed = 50});
  missile.Update(1);  // accl 120: 10 + 120
  EXPECT_EQ(missile.m_data.accl, 120);
  // 10 + 120 = 130 is cut to the top of 50, while the acceleration keeps its full 120.
  EXPECT_EQ(missile.m_data.speed, 50);
  missile.OnHitEntity(car);
  // The second hit on the same car must add no message.
  missile.OnHitEntity(car);
  auto* traffic = dynamic_cast<MessagedTraffic*>(world().ScriptOf(car));
  EXPECT_EQ(traffic->messages.size(), 1u);
}

}  // namespace
}  // namespace tarvik::testing
