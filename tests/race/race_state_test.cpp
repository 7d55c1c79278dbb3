// The race state's small rules: item cooldown, revive counting and prices, level items, the
// traffic registry, the step bar and the reward preview.

#include <gtest/gtest.h>

#include "core/records/record_item.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "race/race_state_fixture.h"

namespace tarvik::testing {
namespace {

// The list ends at 35 seconds for the eleventh use. Each further use adds 5, so the twelfth gives
// 40 and the fifteenth 35 + 4 × 5 = 55. A count of 0 must not read before the list: it gives the
// first entry, 2.
TEST(ItemCooldown, FollowsTheListThenGrowsByFiveSecondsPerUse) {
  RaceStateWorld w;
  const std::pair<int, double> cases[] = {{1, 2}, {2, 3}, {11, 35}, {12, 40}, {15, 55}, {0, 2}};
  for (const auto& [times, seconds] : cases) {
    w.info().m_item_times = times;
    EXPECT_EQ(w.info().GetItemCd(), seconds) << "item_times " << times;
  }
}

TEST(Revive, ARaceAllowsFourRevivesAtRisingPrices) {
  RaceStateWorld w;
  w.Race(1, 1);
  LevelInfo& li = w.info();
  ASSERT_EQ(li.m_reviveTimes, 1);
  std::vector<double> prices;
  // Revive raises m_reviveTimes, which is what ends this loop. The prices are read at counts 1 to
  // 4, and at 5 IsRevivable turns false. The price has to be read before Revive moves the count
  // on.
  while (li.IsRevivable()) {
    prices.push_back(li.GetRevivePrice());
    // Raised by hand, so that the check after Revive shows the flag being cleared and not merely
    // unset.
    li.m_bReviving = true;
    li.Revive();
    EXPECT_FALSE(li.m_bReviving);
  }
  EXPECT_EQ(prices, (std::vector<double>{5, 10, 50, 100}));
  EXPECT_EQ(li.m_reviveTimes, 5);
  // Past the list the last price stays; before the race begins the first one holds.
  EXPECT_EQ(li.GetRevivePrice(), 100);
  li.m_reviveTimes = 0;
  EXPECT_EQ(li.GetRevivePrice(), 5);
}

TEST(Revive, FiresTheRegisteredReviveDetector) {
  RaceStateWorld w;
  // The newest detector's Revive output removes its own graph: seen from outside.
  w.platform().entities.graphs.AddFile(
      "graph/revive_probe.xml",
      "<graph><node id=\"r\" module=\"revive_detect\"/><node id=\"g\" module=\"event_graph\"/>"
      "<link from=\"r.Revive\" to=\"g.RemoveGraph\" value=\"graph/revive_probe.xml\"/></graph>");
  w.Race(1, 1);
  // Started after the race has begun, so that this graph's detector is the newest one when Revive
  // fires.
  w.platform().entities.StartGraph("graph/revive_probe.xml");
  w.info().Revive();
  EXPECT_FALSE(w.platform().entities.IsGraphRunning("graph/revive_probe.xml"));
  EXPECT_EQ(w.info().m_reviveTimes, 2);
  EXPECT_EQ(w.Violations(), 0);
  // Without a detector (after the race) the revive still counts.
  w.info().Stop();
  w.info().Revive();
  EXPECT_EQ(w.info().m_reviveTimes, 3);
}

class LevelItemTest : public ::testing::Test {
 protected:
  // Goes from usage to item name to owned count. The lookup is dereferenced unchecked, so the
  // usage must exist in the item data.
  int Owned(std::string_view usage) {
    return w.game().record_item.GetCount(w.game().item_data.GetItemByUsage(usage)->name);
  }
  RaceStateWorld w;
};

TEST_F(LevelItemTest, ApplyingSetsOnlyTheKnownUsages) {
  LevelInfo& li = w.info();
  // The first three usages each have a flag; "missile" has none and only leaves a log line.
  for (const char* usage : {"magnet", "nos_full", "repair", "missile"}) li.ApplyLevelItem(usage);
  EXPECT_TRUE(li.m_bLvItem_magnet && li.m_bLvItem_full_nos && li.m_bLvItem_repair);
  EXPECT_TRUE(w.Logged("levelinfo:ApplyLevelItem missile"));
  li.ResetLevelItem();
  EXPECT_FALSE(li.m_bLvItem_magnet || li.m_bLvItem_full_nos || li.m_bLvItem_repair);
}

TEST_F(LevelItemTest, RaceBeginTakesOneOfEachChosenItemAndLeavesTheFlagsForTheCar) {
  const int magnets = Owned("magnet");
  const int repairs = Owned("repair");
  w.info().ApplyLevelItem("magnet");
  w.info().ApplyLevelItem("repair");
  w.Race(1, 1);
  EXPECT_EQ(Owned("magnet"), magnets - 1);
  EXPECT_EQ(Owned("repair"), repairs - 1);
  EXPECT_EQ(Owned("nos_full"), 5);
  EXPECT_TRUE(w.info().m_bLvItem_magnet && w.info().m_bLvItem_repair);
}

// The flag alone must not cause a charge, because it can outlive its race. From n repairs, the
// first race leaves n - 1, the second still n - 1, and the third, after a fresh choice, n - 2.
TEST_F(LevelItemTest, ARepairLeftFromARaceIsNotChargedAgain) {
  const int repairs = Owned("repair");
  w.info().ApplyLevelItem("repair");
  w.Race(1, 1);
  w.info().Stop();  // no fatal damage: the car left the flag set
  ASSERT_TRUE(w.info().m_bLvItem_repair);
  w.Race(1, 1);
  EXPECT_EQ(Owned("repair"), repairs - 1);
  EXPECT_TRUE(w.info().m_bLvItem_repair);
  w.info().Stop();
  // Chosen again on the level start page: a new purchase.
  w.info().ResetLevelItem();
  w.info().ApplyLevelItem("repair");
  w.Race(1, 1);
  EXPECT_EQ(Owned("repair"), repairs - 2);
}

TEST_F(LevelItemTest, AnItemThePlayerDoesNotOwnIsNotApplied) {
  const std::string_view magnet = w.game().item_data.GetItemByUsage("magnet")->name;
  w.game().record_item.GetRecordByName(magnet).count = 0;
  w.info().ApplyLevelItem("magnet");
  w.Race(1, 1);
  // Read after the race has begun: by then the flag must be down, and the count must still be 0
  // rather than -1.
  EXPECT_FALSE(w.info().m_bLvItem_magnet);
  EXPECT_EQ(Owned("magnet"), 0);
  EXPECT_TRUE(w.Logged("not applied"));
}

class TrafficRegistryTest : public ::testing::Test {
 protected:
  TrafficRegistryTest() {
    // Registered before Spawn creates a unit, so that its cast finds a TestTraffic.
    w.platform().world.RegisterScript("ai_car", [this] { return std::make_unique<TestTraffic>(w.game()); });
    w.Race(1, 1);
  }
  // A traffic car unit, registered; its script.
  TestTraffic* Spawn() {
    const platform::EntityId unit =
        w.platform().world.CreateUnit({.model = "obj/ai_dakache/ai_dakache.zc", .group = "AI"});
    // Registration gives the script its index, which RemoveSelf later hands back to RemoveAICar.
    w.info().AddAICar(unit);
    return dynamic_cast<TestTraffic*>(w.platform().world.ScriptOf(unit));
  }
  RaceStateWorld w;
};

TEST_F(TrafficRegistryTest, HandsOutRisingIndexesAndResetsEverySpeed) {
  EXPECT_EQ(w.info().GetAICarCount(), 0);
  TestTraffic* a = Spawn();
  TestTraffic* b = Spawn();
  EXPECT_EQ(a->index, 1);
  EXPECT_EQ(b->index, 2);
  EXPECT_EQ(w.info().GetAICarCount(), 2);
  w.info().ResetCurAICarSpeed(45);
  EXPECT_EQ(w.info().m_relativeSpeed, 45);
  EXPECT_EQ(a->speeds, std::vector<double>{45});
  EXPECT_EQ(b->speeds, std::vector<double>{45});
  w.info().RemoveAICar(1);
  EXPECT_EQ(w.info().GetAICarCount(), 1);
  EXPECT_EQ(w.info().GetAICar(1), nullptr);
  // Indexes are not reused within a race: with car 1 gone and one car left, the next is 3, not 1
  // or 2.
  EXPECT_EQ(Spawn()->index, 3);
}

// RemoveAllAICar must cope with the registry shrinking under it. Car 1 erases its own entry and
// then entry 3, yet car 2 must still be removed exactly once.
TEST_F(TrafficRegistryTest, RemovingAllVisitsEveryCarWhileTheyRemoveThemselvesAndOthers) {
  TestTraffic* a = Spawn();
  TestTraffic* b = Spawn();
  Spawn();
  a->alsoRemove = 3;  // the first car takes the third with it
  w.info().RemoveAllAICar();
  EXPECT_EQ(w.info().GetAICarCount(), 0);
  EXPECT_EQ(b->removals, 1);
  // The world frees removed units during a frame, so the live count is taken after one.
  w.Frame();
  EXPECT_EQ(w.platform().world.LiveCount(), 4u);  // the player car and the first three segment ends
  w.info().RemoveAllAICar();                       // an empty registry: nothing happens
  EXPECT_EQ(w.Violations(), 0);
}

TEST_F(TrafficRegistryTest, ACarWhoseUnitIsGoneIsNeverReached) {
  TestTraffic* a = Spawn();
  const platform::EntityId unit = w.info().m_aiCarList.at(a->index);
  // Goes straight to the world, past RemoveSelf, so nothing tells the registry and its entry
  // outlives the unit. Lookups, speed resets and clearing must all cope with that.
  w.platform().world.Remove(unit);
  w.Frame();  // the world frees it
  EXPECT_EQ(w.info().GetAICar(1), nullptr);
  w.info().ResetCurAICarSpeed(10);
  w.info().RemoveAllAICar();
  EXPECT_EQ(w.info().GetAICarCount(), 0);
}

TEST_F(TrafficRegistryTest, AUnitThatIsNoTrafficCarIsNotRegistered) {
  // The player's unit carries no TrafficCar. The answer 0 cannot be mistaken for a car, since
  // indexes start at 1, and m_aiNum stays put so no index is used up.
  EXPECT_EQ(w.info().AddAICar(w.info().m_player), 0);
  EXPECT_EQ(w.info().GetAICarCount(), 0);
  EXPECT_EQ(w.info().m_aiNum, 0);
}

TEST_F(TrafficRegistryTest, RaceResetEmptiesTheRegistry) {
  Spawn();
  Spawn();
  w.info().Stop();
  w.Race(1, 1);
  EXPECT_EQ(w.info().GetAICarCount(), 0);
  EXPECT_EQ(w.info().m_aiNum, 0);
  // The numbering restarts with the race: two cars had been registered before, yet this one is 1
  // and not 3.
  EXPECT_EQ(Spawn()->index, 1);
}

TEST(StepBar, ShownInCareerRacesWithoutLimitsAndLoggedOnlyWhenTheAnswerChanges) {
  RaceStateWorld w;
  LevelInfo& li = w.info();
  li.SetLevel(0, 1);
  EXPECT_FALSE(li.IsStepBarShowed());
  li.SetLevel(1, 1);
  // A limit of 0 means no limit. Set after SetLevel, which chooses the level data being changed
  // here.
  li.m_levelData->m_timeLimit = 0;
  li.m_levelData->m_distLimit = 0;
  for (int frame = 0; frame < 30; ++frame) EXPECT_TRUE(li.IsStepBarShowed());
  // Thirty equal answers make one log line. Both counts are taken before the time limit is set
  // below, because that turns the answer to false again.
  EXPECT_EQ(w.platform().log.Count("levelinfo:IsStepBarShowed true"), 1u);
  EXPECT_EQ(w.platform().log.Count("levelinfo:IsStepBarShowed false"), 1u);
  li.m_levelData->m_timeLimit = 60;
  EXPECT_FALSE(li.IsStepBarShowed());
  EXPECT_TRUE(li.IsTimeLimitedRace());
  // No race has been run, so the whole limit is still left.
  EXPECT_EQ(li.GetTimeLeft(), 60);
}

TEST(RewardPreview, TheLikeliestItemOfASlotAndTheFirstOnATie) {
  RaceStateWorld w;
  DropEntry& drops = w.game().level_data.m_itemGrp[2];
  // The likeliest item stands in the middle, so taking the first or last entry would fail.
  drops[1] = {{"evo_kit_a", 0.2}, {"evo_kit_b", 0.5}, {"evo_kit_c", 0.3}};
  // Two items tie at 0.4. The winner is the one listed first, evo_kit_c, although evo_kit_a comes
  // before it by name.
  drops[2] = {{"evo_kit_c", 0.4}, {"evo_kit_a", 0.4}, {"evo_kit_b", 0.2}};
  drops.erase(5);
  EXPECT_EQ(w.info().GetLevelFutureItemName(2, 1), "evo_kit_b");
  EXPECT_EQ(w.info().GetLevelFutureItemName(2, 2), "evo_kit_c");
  EXPECT_EQ(w.info().GetLevelFutureItemName(2, 5), std::nullopt);
  EXPECT_EQ(w.info().GetLevelFutureItemName(1, 1), std::nullopt);  // the endless level drops nothing
}

TEST(HurtCount, TheFirstDamageFailsThePerfectRace) {
  RaceStateWorld w;
  w.Race(1, 1);
  // Gives the task a known value once the race is running. The first hurt must then remove that
  // value altogether, not set it to 0.
  w.game().task_manager.Reset("R_STAGE_PERFECT", 1.0);
  w.info().AddHurtCount();
  EXPECT_EQ(w.info().m_hurtCount, 1);
  EXPECT_EQ(w.game().task_manager.GetTaskValue("R_STAGE_PERFECT"), std::nullopt);
}

}  // namespace
}  // namespace tarvik::testing
