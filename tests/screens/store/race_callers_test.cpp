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
  LevelInfo& info() { return w.game().levelinfo; }
  // Career race 1_4 loaded and running, its HUD open.
  void Race() {
    w.game().record_account.m_tutorial_step = 8;  // past every tutorial: the item buttons show
    ASSERT_TRUE(info().SetLevel(1, 4));
    ASSERT_TRUE(info().StartLoading());
    for (int i = 0; i < 200 && info().GetPhase() != LevelInfo::Phase::Racing; ++i) w.Frame();
    ASSERT_EQ(info().GetPhase(), LevelInfo::Phase::Racing);
    w.Frame();
    ASSERT_TRUE(w.Open("Battle"));
  }
  void Crash() {
    if (auto* car = dynamic_cast<Car*>(info().GetPlayerClass())) car->m_bCrash = true;
    info().m_levelManager.get()->GameOver(OVER_TYPE_BROKEN);
    w.Frame();
    ASSERT_TRUE(w.Open("revive"));
  }
};

// Mend: the offer over the empty item slot held the race for good; every way out resumes it.
TEST_F(RaceCallers, TheFiveItemOfferOverAnEmptySlotResumesTheRaceEveryWayOut) {
  Race();
  w.game().item_data.SubItemCount("item_missile", w.game().item_data.GetItemCount("item_missile"));
  for (const std::string way : {"close", "key", "buy"}) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(w.Tap("Battle", "btn_item1_hud"));
    ASSERT_TRUE(w.Open("itembagfive"));
    EXPECT_TRUE(info().m_bPause);
    w.Frames(3);
    EXPECT_TRUE(info().m_bPause);
    if (way == "close") {
      ASSERT_TRUE(w.Tap("itembagfive", "btn_close_five"));
    } else if (way == "key") {
      w.Key(27);
    } else {
      ASSERT_TRUE(w.Tap("itembagfive", "btn_buy_itembagfive"));
    }
    EXPECT_FALSE(w.Open("itembagfive"));
    EXPECT_FALSE(info().m_bPause);
    EXPECT_TRUE(info().IsRaceGoing());
  }
  EXPECT_EQ(w.phone().Purchases(), std::vector<int>{10});
}

// Mend: the store over the revive offer could not be closed; it closes by its button or the back
// key back to the offer, whose countdown waits until the player revives or refuses.
TEST_F(RaceCallers, TheStoreOverTheReviveOfferClosesBackToTheOffer) {
  Race();
  Crash();
  w.currency().m_crystal = 3;
  for (const std::string way : {"close", "key"}) {
    ASSERT_TRUE(w.Tap("revive", "btn_revive"));
    ASSERT_EQ(w.platform().ui.TopPage()->Name(), "iap_shop");
    EXPECT_EQ(w.Shown("iap_shop", "li_crystal_shop").size(), 5u);
    if (way == "close") {
      ASSERT_TRUE(w.Tap("iap_shop", "btn_close_shop"));
    } else {
      w.Key(27);
    }
    EXPECT_EQ(w.platform().ui.TopPage()->Name(), "revive");
    EXPECT_TRUE(w.game().ui.Script<RevivePage>("revive")->IsOffering());
  }
  // Crystals bought in the store, then the revive.
  w.phone().SetAutoDeliver(true);
  ASSERT_TRUE(w.Tap("revive", "btn_revive"));
  ASSERT_TRUE(w.Tap("iap_shop", "btn_crystal_buy", 1));
  w.Frame();
  ASSERT_TRUE(w.Tap("iap_shop", "btn_close_shop"));
  ASSERT_TRUE(w.Tap("revive", "btn_revive"));
  EXPECT_EQ(w.currency().m_crystal, 3 + 40 - 5);
  EXPECT_EQ(info().m_reviveTimes, 2);
}

// Mend: a car pack delivered while a race runs opened the garage and its car show over the race.
TEST_F(RaceCallers, ACarPackDeliveredDuringARaceIsSavedAtOnceAndShownInTheMenus) {
  Race();
  const int saves = w.world.store().DurableSaves();
  w.phone().QueuePurchase(8);  // f1 in price set 2
  w.Frame();
  EXPECT_TRUE(w.game().record_car.IsUnlockCar("f1"));
  EXPECT_EQ(w.world.store().DurableSaves(), saves + 1);
  EXPECT_FALSE(w.Open("car_shop"));
  EXPECT_TRUE(w.Open("Battle"));
  EXPECT_TRUE(w.platform().entities.StartedGraphs().end() ==
              std::find(w.platform().entities.StartedGraphs().begin(), w.platform().entities.StartedGraphs().end(),
                        "graph/car_show.xml"));
  // Still waiting at the race's end.
  Crash();
  w.Frames(3);
  EXPECT_FALSE(w.Open("car_shop"));
  // Back in the menus: the garage shows the car.
  info().Stop();
  w.Frame();
  EXPECT_EQ(w.platform().ui.Window(), "car_shop");
  EXPECT_EQ(std::count(w.platform().entities.StartedGraphs().begin(), w.platform().entities.StartedGraphs().end(),
                       "graph/car_show.xml"),
            1);
}

}  // namespace
}  // namespace tarvik
