// The store's pages opened by the race: the five-item offer over an empty item slot, the store
// over the revive offer, and a car pack delivered while a race runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/item_data.h"
#include "race/car/car.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/over_type.h"
#include "screens/race/revive_page.h"
#include "store_fixture.h"

namespace tarvik {
namespace {

using testing::StoreTest;

class RaceCallers : public StoreTest {
 protected:
  LevelInfo& info() { return game().levelinfo; }
  // Career race 1_4 loaded and running, its HUD open.
  void Race() {
    game().record_account.m_tutorial_step = 8;  // past every tutorial: the item buttons show
    ASSERT_TRUE(info().SetLevel(1, 4));
    ASSERT_TRUE(info().StartLoading());
    for (int i = 0; i < 200 && info().GetPhase() != LevelInfo::Phase::Racing; ++i) Frame();
    ASSERT_EQ(info().GetPhase(), LevelInfo::Phase::Racing);
    Frame();
    ASSERT_TRUE(IsOpen("Battle"));
  }
  void Crash() {
    if (auto* car = dynamic_cast<Car*>(info().GetPlayerClass())) car->m_bCrash = true;
    info().m_levelManager.get()->GameOver(OVER_TYPE_BROKEN);
    Frame();
    ASSERT_TRUE(IsOpen("revive"));
  }
};

// Mend: the offer over the empty item slot held the race for good; every way out resumes it.
TEST_F(RaceCallers, TheFiveItemOfferOverAnEmptySlotResumesTheRaceEveryWayOut) {
  Race();
  game().item_data.SubItemCount("item_missile", game().item_data.GetItemCount("item_missile"));
  for (const std::string way : {"close", "key", "buy"}) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(TapAt("Battle", "btn_item1_hud"));
    ASSERT_TRUE(IsOpen("itembagfive"));
    EXPECT_TRUE(info().m_bPause);
    Frames(3);
    EXPECT_TRUE(info().m_bPause);
    if (way == "close") {
      ASSERT_TRUE(TapAt("itembagfive", "btn_close_five"));
    } else if (way == "key") {
      Back();
    } else {
      ASSERT_TRUE(TapAt("itembagfive", "btn_buy_itembagfive"));
    }
    EXPECT_FALSE(IsOpen("itembagfive"));
    EXPECT_FALSE(info().m_bPause);
    EXPECT_TRUE(info().IsRaceGoing());
  }
  EXPECT_EQ(phone().Purchases(), std::vector<int>{10});
}

// Mend: the store over the revive offer could not be closed; it closes by its button or the back
// key back to the offer, whose countdown waits until the player revives or refuses.
TEST_F(RaceCallers, TheStoreOverTheReviveOfferClosesBackToTheOffer) {
  Race();
  Crash();
  currency().m_crystal = 3;
  for (const std::string way : {"close", "key"}) {
    ASSERT_TRUE(TapAt("revive", "btn_revive"));
    ASSERT_EQ(TopPage(), "iap_shop");
    EXPECT_EQ(Count("iap_shop", "li_crystal_shop"), 5u);
    if (way == "close") {
      ASSERT_TRUE(TapAt("iap_shop", "btn_close_shop"));
    } else {
      Back();
    }
    EXPECT_EQ(TopPage(), "revive");
    EXPECT_TRUE(game().ui.Script<RevivePage>("revive")->IsOffering());
  }
  // Crystals bought in the store, then the revive.
  phone().SetAutoDeliver(true);
  ASSERT_TRUE(TapAt("revive", "btn_revive"));
  ASSERT_TRUE(TapAt("iap_shop", "btn_crystal_buy", 1));
  Frame();
  ASSERT_TRUE(TapAt("iap_shop", "btn_close_shop"));
  ASSERT_TRUE(TapAt("revive", "btn_revive"));
  EXPECT_EQ(currency().m_crystal, 3 + 40 - 5);
  EXPECT_EQ(info().m_reviveTimes, 2);
}

// Mend: a car pack delivered while a race runs opened the garage and its car show over the race.
TEST_F(RaceCallers, ACarPackDeliveredDuringARaceIsSavedAtOnceAndShownInTheMenus) {
  Race();
  const int saves = world.store().DurableSaves();
  phone().QueuePurchase(8);  // f1 in price set 2
  Frame();
  EXPECT_TRUE(game().record_car.IsUnlockCar("f1"));
  EXPECT_EQ(world.store().DurableSaves(), saves + 1);
  EXPECT_FALSE(IsOpen("car_shop"));
  EXPECT_TRUE(IsOpen("Battle"));
  EXPECT_TRUE(platform().entities.StartedGraphs().end() ==
              std::find(platform().entities.StartedGraphs().begin(), platform().entities.StartedGraphs().end(),
                        "graph/car_show.xml"));
  // Still waiting at the race's end.
  Crash();
  Frames(3);
  EXPECT_FALSE(IsOpen("car_shop"));
  // Back in the menus: the garage shows the car.
  info().Stop();
  Frame();
  EXPECT_EQ(platform().ui.Window(), "car_shop");
  EXPECT_EQ(std::count(platform().entities.StartedGraphs().begin(), platform().entities.StartedGraphs().end(),
                       "graph/car_show.xml"),
            1);
}

}  // namespace
}  // namespace tarvik
