// The way into a career race by taps: from the chapter map to the loading page, the items a
// race's tasks call for, the fuel paid, and a short fuel, a short balance and a locked level said.

#include "headless/driver/level_walk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_item.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "race/levelinfo.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;

// Each test gets its own booted game standing on the chapter map, with a fresh save to adjust
// before it walks.
class LevelWalkTest : public ::testing::Test {
 protected:
  // Pages are held to the strict check before Boot, so that TearDown's count covers the whole
  // test. The map must be open before a walk, which starts from it.
  LevelWalkTest() {
    world.platform().ui.SetAcceptAllPages(false);
    world.Boot();
    headless::MarkRaceTutorialsDone(world.game());
    game().EnterGame();
    game().ui.OpenWindow("lv_map");
  }
  void TearDown() override { EXPECT_EQ(world.platform().ui.Violations(), 0); }
  Game& game() { return world.game(); }
  // A new walker for each call: two walks in one test share only the world, so the second starts
  // from whatever pages the first left open.
  headless::LevelWalkResult Walk(int chapter, int index) { return headless::LevelWalk(world.platform(), game()).Walk(chapter, index); }
  // Marks all three tasks done on levels 1 to `levels` of the chapter, which opens the level after
  // them: Stars(1, 3) makes 1_4 playable, where a fresh save is stopped at 1_2.
  void Stars(int chapter, int levels) {
    for (int i = 1; i <= levels; ++i) {
      LevelEntry& e = game().record_level.GetRecordByName(std::to_string(chapter) + "_" + std::to_string(i));
      e.task1 = e.task2 = e.task3 = true;
    }
  }
  int Count(std::string_view item) { return game().record_item.GetCount(item); }
  GameWorld world;
};

TEST_F(LevelWalkTest, AKnockOverRaceTakesItsItemsAndPaysItsFuelOnTheWayToLoading) {
  Stars(1, 3);
  game().currency.m_crystal = 20;
  // Adding the negative of the count empties the bag whatever a new save starts with, so both
  // missiles have to be bought.
  game().record_item.AddItemCount("item_missile", -Count("item_missile"));
  const double fuel = game().currency.m_vitality;
  const headless::LevelWalkResult walk = Walk(1, 4);
  ASSERT_TRUE(walk.loading) << walk.error;
  // The price is read after the walk, from the level it selected; the fuel had to be read before,
  // since the walk spends it.
  const double cost = game().levelinfo.m_levelData->m_vitality;
  EXPECT_EQ(walk.fuelPaid, cost);
  EXPECT_EQ(game().currency.m_vitality, fuel - cost);
  EXPECT_EQ(game().levelinfo.m_paidVitality, cost);
  // 1_4: nitro time, then knocking cars over.
  EXPECT_THAT(walk.taken, ElementsAre("item_nos_use"));
  EXPECT_TRUE(game().levelinfo.m_bLvItem_full_nos);
  EXPECT_THAT(walk.bought, ElementsAre("item_missile", "item_missile"));
  EXPECT_EQ(Count("item_missile"), 2);
  // Two missiles at 3 crystals each: 20 - 6 = 14.
  EXPECT_EQ(game().currency.m_crystal, 14);
  EXPECT_TRUE(walk.short_.empty());
  EXPECT_FALSE(game().ui.IsOpen("lv_map"));
  EXPECT_EQ(world.platform().phone.CountNotices("1_4"), 1u);
  headless::RaceRunner runner(world.platform(), game());
  headless::RaceResult race;
  // Join takes up the race the walk has already set loading, instead of beginning one of its own.
  ASSERT_TRUE(runner.Join({}, race)) << race.error;
  EXPECT_EQ(game().levelinfo.GetPhase(), LevelInfo::Phase::Racing);
}

// With no crystals and no item_crush the purchase fails, yet the walk goes on to loading without
// it and leaves no shop page open.
TEST_F(LevelWalkTest, AShortBalanceIsSaidAndTheRaceStillLoads) {
  game().currency.m_crystal = 0;
  game().record_item.AddItemCount("item_crush", -Count("item_crush"));
  Stars(1, 8);
  const headless::LevelWalkResult walk = Walk(1, 9);
  EXPECT_TRUE(walk.loading) << walk.error;
  EXPECT_THAT(walk.short_, ElementsAre("item_crush"));  // five missiles in a new bag
  EXPECT_FALSE(game().ui.IsOpen("iap_shop"));
}

// One unit of fuel is below the price of 1_1. The second walk, with 10, starts from the map the
// first left open, which shows that the refusal left it usable.
TEST_F(LevelWalkTest, ShortFuelLeavesTheMapOpenAndNothingPaid) {
  game().currency.m_vitality = 1;
  const headless::LevelWalkResult walk = Walk(1, 1);
  EXPECT_TRUE(walk.fuelShort);
  EXPECT_FALSE(walk.loading);
  EXPECT_EQ(game().currency.m_vitality, 1);
  EXPECT_TRUE(game().ui.IsOpen("lv_map"));
  for (const char* page : {"lv_maplist", "lv_content", "tili_box"}) EXPECT_FALSE(game().ui.IsOpen(page)) << page;
  game().currency.m_vitality = 10;
  EXPECT_TRUE(Walk(1, 1).loading);
}

// The save is untouched: no stars for 1_2, and chapter 2 still closed. The second walk also relies
// on the first having returned to the map.
TEST_F(LevelWalkTest, LockedLevelsAndChaptersAreSaid) {
  headless::LevelWalkResult walk = Walk(1, 2);
  EXPECT_TRUE(walk.locked);
  EXPECT_EQ(walk.error, "level 1_2 is locked");
  walk = Walk(2, 1);
  EXPECT_TRUE(walk.locked);
  EXPECT_EQ(walk.error, "chapter 2 is locked");
  EXPECT_FALSE(game().ui.IsOpen("unlock_level"));
  EXPECT_TRUE(game().ui.IsOpen("lv_map"));
}

TEST_F(LevelWalkTest, AFarRowIsScrolledIntoViewAndTapped) {
  // Both fields are set to open chapter 2, which a fresh save refuses; 2_15 then loads with no
  // stars set on the levels before it.
  game().record_account.m_unlock_level_step = 2;
  game().record_account.m_bUnlockMode_2 = true;
  const headless::LevelWalkResult walk = Walk(2, 15);
  ASSERT_TRUE(walk.loading) << walk.error;
  // The list was dragged: the row stood inside it when it was tapped.
  platform::UiControl* list = world.platform().ui.GetPage("lv_maplist")->Find("list_level");
  EXPECT_GT(list->ScrollPos().y, 0);
  EXPECT_EQ(game().levelinfo.m_name, "2_15");
}

}  // namespace
}  // namespace tarvik::testing
