/*
 * Delivers store purchases and restores to a running game and checks what they credit, announce,
 * show and save. The table-driven test queues a product on the phone and runs a frame, while most
 * others call OnPurchased directly. Purchases are logged, credited and saved at once, even while
 * ordinary saves still wait for the tutorial; a car pack also unlocks its car and opens the
 * garage. Timing is the delicate part: a delivery may come before the records are loaded or before
 * the game is entered, and crediting or showing is then put off. Restores return cars but no cash
 * or crystals.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_item.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "economy_fixture.h"

namespace tarvik {
namespace {

using Items = std::vector<std::pair<std::string, int>>;

// One product of one price set, which the edition selects. Cash, crystal and item counts are
// amounts added to what the player had; `vip_exp` is the total afterwards, which is the same thing
// for a new player starting at 0.
struct ProductCase {
  std::string edition;
  int id;
  double cash;
  double crystal;
  double vip_exp;
  std::string notice;
  std::string param;
  std::string animation;  // top bar animation, "" for none
  std::string car;        // car unlocked, "" for none
  Items items;
};

void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.edition << " product " << c.id; }

// Shared by product 7 of set 1 and product 10 of sets 2 and 3, so a change here alters the
// expectation for all of them.
const Items kRaceItems{{"item_missile", 10}, {"item_crush", 10}, {"item_magnet_use", 10}, {"item_nos_use", 10},
                       {"item_repair_use", 10}};

// Builds 39 cases, 13 for each of three editions. Experience has its own column because it does
// not follow from the crystals in packs: product 1 of set 1 gives 60 crystals but 230 experience,
// and product 2 gives no crystals but 420.
std::vector<ProductCase> Cases() {
  std::vector<ProductCase> cases{
      // price set 1
      {"android_tq", 8, 0, 50, 50, "purchase_crystal", "50", "ani_add_crystal", "", {}},
      {"android_tq", 9, 0, 120, 120, "purchase_crystal", "120", "ani_add_crystal", "", {}},
      {"android_tq", 10, 0, 180, 180, "purchase_crystal", "180", "ani_add_crystal", "", {}},
      {"android_tq", 11, 0, 250, 250, "purchase_crystal", "250", "ani_add_crystal", "", {}},
      {"android_tq", 12, 0, 420, 420, "purchase_crystal", "420", "ani_add_crystal", "", {}},
      {"android_tq", 13, 500000, 0, 200, "purchase_coin", "500000", "ani_add_coin", "", {}},
      {"android_tq", 1, 10000, 60, 230, "purchase_pack", "porsche911", "", "porsche911", {}},
      {"android_tq", 3, 0, 160, 400, "purchase_pack", "f1", "", "f1", {}},
      {"android_tq", 2, 0, 0, 420, "purchase_pack", "lamborghini", "", "lamborghini", {}},
      {"android_tq", 7, 0, 0, 60, "purchase_pack", "item_1", "", "", kRaceItems},
      {"android_tq", 4, 0, 0, 60, "purchase_pack", "item_2", "", "",
       {{"eg_eg_3", 30}, {"body_ssp_3", 30}, {"nos_kit_3", 30}, {"oil_3", 10}}},
      {"android_tq", 5, 0, 0, 160, "purchase_pack", "item_3", "", "",
       {{"eg_eg_3", 90}, {"body_ssp_3", 90}, {"nos_kit_3", 90}, {"oil_3", 30}}},
      {"android_tq", 6, 0, 0, 400, "purchase_pack", "item_4", "", "",
       {{"eg_eg_4", 90}, {"body_ssp_4", 90}, {"nos_kit_4", 90}, {"oil_4", 30}}},
  };
  // Price sets 2 and 3 credit the same.
  for (const std::string edition : {"googleplay", "ios"}) {
    // The rows are written once and built anew for each edition, so the two price sets cannot
    // drift apart in this table. If one of them ever credits something different, its row has to
    // leave this list.
    const std::vector<ProductCase> same{
        {edition, 1, 0, 40, 40, "purchase_crystal", "40", "ani_add_crystal", "", {}},
        {edition, 2, 0, 120, 120, "purchase_crystal", "120", "ani_add_crystal", "", {}},
        {edition, 3, 0, 250, 250, "purchase_crystal", "250", "ani_add_crystal", "", {}},
        {edition, 4, 0, 500, 500, "purchase_crystal", "500", "ani_add_crystal", "", {}},
        {edition, 5, 0, 800, 800, "purchase_crystal", "800", "ani_add_crystal", "", {}},
        {edition, 6, 600000, 0, 200, "purchase_coin", "600000", "ani_add_coin", "", {}},
        {edition, 7, 0, 50, 230, "purchase_pack", "porsche911", "", "porsche911", {}},
        {edition, 8, 20000, 150, 370, "purchase_pack", "f1", "", "f1", {}},
        {edition, 9, 20000, 400, 800, "purchase_pack", "lamborghini", "", "lamborghini", {}},
        {edition, 10, 0, 0, 40, "purchase_pack", "item_1", "", "", kRaceItems},
        {edition, 11, 0, 0, 120, "purchase_pack", "item_2", "", "",
         {{"eg_eg_2", 20}, {"body_ssp_2", 20}, {"nos_kit_2", 20}, {"oil_3", 20}}},
        {edition, 12, 0, 0, 250, "purchase_pack", "item_3", "", "",
         {{"eg_eg_3", 20}, {"body_ssp_3", 20}, {"nos_kit_3", 20}, {"oil_3", 20}}},
        {edition, 13, 0, 0, 800, "purchase_pack", "item_4", "", "",
         {{"eg_eg_4", 100}, {"body_ssp_4", 100}, {"nos_kit_4", 100}, {"oil_4", 100}}},
    };
    cases.insert(cases.end(), same.begin(), same.end());
  }
  return cases;
}

// The achievement counter of owned cars.
double CarCount(Game& game) {
  for (const AchvEntry& e : game.record_achv.m_achv) {
    if (e.name == "A_CAR_COUNT") return e.curcount;
  }
  // An ASSERT macro cannot be used in a function that returns a value. The failure is recorded
  // instead, and -1 is returned so that the caller can go on.
  ADD_FAILURE() << "no A_CAR_COUNT achievement";
  return -1;
}

class ProductTest : public ::testing::TestWithParam<ProductCase> {};

// Takes the balances, item counts and car count first, delivers one product, and compares the
// differences with the row.
TEST_P(ProductTest, CreditsExactlyWhatItsRowSays) {
  const ProductCase& p = GetParam();
  testing::EconomyWorld w(p.edition);
  Currency& c = w.currency();
  const double cash = c.m_cash;
  const double crystal = c.m_crystal;
  std::vector<int> before_items;
  // Filled in the order of `p.items`, because the check at the end pairs the two lists by index.
  for (const auto& [key, n] : p.items) before_items.push_back(w.game().record_item.GetCount(key));
  const double cars_before = CarCount(w.game());

  // The purchase takes the route through the phone's queue and is handed over during the frame, so
  // nothing may be checked before Frame has run.
  w.platform().phone.QueuePurchase(p.id);
  w.world.Frame();

  EXPECT_EQ(c.m_cash - cash, p.cash);
  EXPECT_EQ(c.m_crystal - crystal, p.crystal);
  EXPECT_EQ(c.m_vipexp, p.vip_exp);
  // The level is compared with the one computed from the expected experience, so the thresholds
  // are not repeated here.
  EXPECT_EQ(c.m_vip, c.GetVipLevelByExp(p.vip_exp));
  EXPECT_EQ(c.m_trades, std::vector<int>{p.id});
  EXPECT_EQ(c.m_times, 1);
  const auto& notices = w.platform().phone.Notices();
  // Calling `back` on an empty list is undefined, hence the fatal check.
  ASSERT_FALSE(notices.empty());
  // The last notice is the one that counts, since entering the game has already sent others such
  // as "start_game".
  EXPECT_EQ(notices.back().name, p.notice);
  EXPECT_EQ(notices.back().param, p.param);
  // No offer window is open here, so crystals must be credited singly.
  EXPECT_EQ(w.platform().phone.CountNotices("buy_double_crystal"), 0u);
  if (p.animation.empty()) {
    // Packs and items must not start a top bar animation, even when they contain cash or crystals.
    EXPECT_TRUE(w.bar->m_played.empty());
  } else {
    EXPECT_EQ(w.bar->m_played, std::vector<std::string>{p.animation});
  }
  // Saved at once, although a new player's ordinary saves are still held back.
  EXPECT_EQ(w.StoredAccount("crystal"), c.m_crystal);
  EXPECT_EQ(w.StoredAccount("cash"), c.m_cash);
  EXPECT_EQ(w.StoredAccount("vipexp"), p.vip_exp);

  for (std::size_t i = 0; i < p.items.size(); ++i) {
    EXPECT_EQ(w.game().record_item.GetCount(p.items[i].first), before_items[i] + p.items[i].second)
        << p.items[i].first;
  }
  if (!p.car.empty()) {
    EXPECT_TRUE(w.game().record_car.IsUnlockCar(p.car));
    // None of the pack cars is owned at the start, so the achievement must rise by exactly one.
    EXPECT_EQ(CarCount(w.game()), cars_before + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(AllPriceSets, ProductTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ProductCase>& param_info) {
                           // GoogleTest needs unique names made of letters, digits and
                           // underscores. Edition and product id together are unique, for example
                           // "googleplay_8".
                           return param_info.param.edition + "_" + std::to_string(param_info.param.id);
                         });

TEST(CarPackDelivery, ShowsThePackCarInTheGarage) {
  testing::EconomyWorld w;  // price set 2
  // Both are opened first so that the delivery has something to close on its way to the garage.
  w.platform().ui.OpenWindow("gamemodel");
  w.platform().ui.OpenDialog("giftpack");
  w.currency().OnPurchased(8);
  EXPECT_FALSE(w.platform().ui.IsOpen("giftpack"));
  EXPECT_FALSE(w.platform().ui.IsOpen("gamemodel"));
  EXPECT_EQ(w.platform().ui.Window(), "car_shop");
  EXPECT_EQ(w.platform().entities.StartedGraphs(), std::vector<std::string>{"graph/car_show.xml"});
  // Compares addresses: the garage must display the platform's own showroom, the one whose graph
  // was just started.
  EXPECT_EQ(w.garage->m_garage, &w.platform().showroom);
  EXPECT_EQ(w.garage->m_mode, 0);
  // The continue button belongs to mode 1, so it stays hidden in mode 0.
  EXPECT_FALSE(w.ControlVisible("car_shop", "btn_continue_garage"));
  EXPECT_EQ(w.garage->m_car_index, w.game().car_data.GetCarIndex("f1"));
}

TEST(CarPackDelivery, ACarAlreadyOwnedStillPaysThePackAndCountsForTheAchievement) {
  testing::EconomyWorld w;  // price set 2: pack 8 is f1, 150 crystals and 20000 cash
  w.currency().OnPurchased(8);
  // Read after the first delivery, so the check below measures the second one alone.
  const double cars = CarCount(w.game());
  w.currency().OnPurchased(8);
  EXPECT_EQ(w.currency().m_crystal, 300);
  // Two packs on top of the starting cash: 2000 + 2 * 20000 = 42000. Crystals and experience
  // double in the same way, to 2 * 150 and 2 * 370.
  EXPECT_EQ(w.currency().m_cash, 42000);
  EXPECT_EQ(w.currency().m_vipexp, 740);
  EXPECT_EQ(CarCount(w.game()), cars + 1);  // the last steps of "A_CAR_COUNT" rely on packs
  EXPECT_TRUE(w.game().record_car.IsUnlockCar("f1"));
  EXPECT_EQ(w.platform().entities.StartedGraphs().size(), 2u);  // the car is shown again
}

TEST(CarPackDelivery, MakesThePackCarTheCurrentCar) {
  testing::EconomyWorld w;  // price set 2: pack 8 is f1
  CarData& cars = w.game().car_data;
  // If f1 were already the current car, the checks below would pass without the delivery doing
  // anything.
  ASSERT_NE(cars.GetCarIndex("f1"), cars.GetCarIndex());
  w.currency().OnPurchased(8);
  EXPECT_EQ(cars.GetCarIndex(), cars.GetCarIndex("f1"));
  EXPECT_EQ(w.platform().showroom.Model(), cars.GetCarRow("f1")->file_show);
  w.Restart();  // the delivery saved at once
  EXPECT_EQ(w.game().car_data.GetCarIndex(), w.game().car_data.GetCarIndex("f1"));
}

TEST(CarPackDelivery, KeepsACareerGarageInItsMode) {
  testing::EconomyWorld w;
  // The mode is set before the delivery, which must show the car without putting the garage back
  // to mode 0.
  w.garage->SetMode(1);
  w.currency().OnPurchased(7);
  EXPECT_EQ(w.garage->m_mode, 1);
  EXPECT_TRUE(w.ControlVisible("car_shop", "btn_continue_garage"));
}

TEST(CarPackDelivery, WithoutAGaragePageStillCreditsAndOpensIt) {
  // Uses the plain GameWorld so that the garage page can be registered here without a script
  // object behind it.
  testing::GameWorld world;
  world.Boot();
  world.game().EnterGame();
  world.game().ui.RegisterScript("car_shop", nullptr);  // a garage page without its logic
  world.game().currency.OnPurchased(9);
  EXPECT_EQ(world.game().currency.m_crystal, 400);
  EXPECT_TRUE(world.platform().log.Contains("currency: garage page not set up; car show skipped"));
  // Only the step that needs the page's logic is skipped; the car show graph is still started.
  EXPECT_EQ(world.platform().entities.StartedGraphs().size(), 1u);
}

// Follows one delivery through two stages. The credit and the save happen immediately, while the
// show waits for EnterGame and the next frame.
TEST(CarPackDelivery, AtTheStartScreenIsSavedAtOnceAndShownOnceTheGameIsEntered) {
  testing::GameWorld world("googleplay");
  world.BootSaving();
  world.game().currency.OnPurchased(8);
  EXPECT_TRUE(world.game().record_car.IsUnlockCar("f1"));
  // Exactly one durable save, made by the delivery itself before any frame has run.
  EXPECT_EQ(world.store().DurableSaves(), 1);
  EXPECT_FALSE(world.platform().ui.IsOpen("car_shop"));
  EXPECT_TRUE(world.platform().entities.StartedGraphs().empty());
  world.Frame();
  // A frame alone must not bring up the garage while the player is still at the start screen.
  EXPECT_FALSE(world.platform().ui.IsOpen("car_shop"));
  world.game().EnterGame();
  world.Frame();
  EXPECT_EQ(world.platform().ui.Window(), "car_shop");
  EXPECT_EQ(world.platform().entities.StartedGraphs(), std::vector<std::string>{"graph/car_show.xml"});
  // Shown once.
  world.Frames(3);
  // Further frames must not repeat the show, so the waiting request has to be cleared once it is
  // served.
  EXPECT_EQ(world.platform().entities.StartedGraphs().size(), 1u);
}

TEST(WelfarePack, GivesCashMarksItBoughtAndRefreshesTheOffers) {
  testing::EconomyWorld w("android_tq");
  w.giftpack->m_type = GiftPack::kCarTab;
  w.giftpack->UpdateList();
  // Before the purchase, the car tab of set 1 lists its three car packs followed by the welfare
  // pack, 50.
  EXPECT_EQ(w.giftpack->m_rows, (std::vector<int>{1, 3, 2, 50}));
  w.garage->UpdateFuli();
  EXPECT_TRUE(w.ControlVisible("car_shop", "btn_fuli"));
  w.platform().ui.OpenDialog("iapone");

  w.currency().OnPurchased(50);
  EXPECT_EQ(w.currency().m_cash, 2300);
  // The pack pays 300 cash, taking 2000 to 2300, but adds no VIP experience, unlike the numbered
  // products 1 to 13.
  EXPECT_EQ(w.currency().m_vipexp, 0);
  EXPECT_TRUE(w.game().record_account.m_bfuli);
  EXPECT_FALSE(w.platform().ui.IsOpen("iapone"));
  EXPECT_FALSE(w.ControlVisible("car_shop", "btn_fuli"));
  // The test does not call UpdateList again, so the delivery itself must refresh the list and the
  // button.
  EXPECT_EQ(w.giftpack->m_rows, (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(w.currency().m_trades, std::vector<int>{50});
  EXPECT_EQ(w.StoredAccount("cash"), 2300);
}

// The bought mark hides the offer but does not block a delivery: a second one pays again, 2000 + 2
// * 300 = 2600.
TEST(WelfarePack, PaysOncePerDelivery) {
  testing::EconomyWorld w;
  w.currency().OnPurchased(50);
  w.currency().OnPurchased(50);
  EXPECT_EQ(w.currency().m_cash, 2600);
  EXPECT_EQ(w.currency().m_times, 2);
}

TEST(UnknownProduct, IsLoggedCreditsNothingAndStaysInThePurchaseLog) {
  // Product 8 is a crystal product of set 1, a car pack of set 2, and nothing of set 3 beyond 13.
  for (const auto& [edition, id] : std::vector<std::pair<std::string, int>>{{"ios", 14}, {"", 99}, {"", -3}, {"", 0}}) {
    SCOPED_TRACE(edition + " " + std::to_string(id));
    testing::EconomyWorld w(edition);
    Currency& c = w.currency();
    c.OnPurchased(id);
    EXPECT_EQ(c.m_cash, 2000);
    EXPECT_EQ(c.m_crystal, 0);
    EXPECT_EQ(c.m_vipexp, 0);
    // The purchase is logged and counted although nothing could be credited, which keeps a trace
    // of what the store reported.
    EXPECT_EQ(c.m_trades, std::vector<int>{id});
    EXPECT_EQ(c.m_times, 1);
    EXPECT_TRUE(w.platform().log.Contains("currency:OnPurchased: no product " + std::to_string(id) +
                                          " in this price set; nothing credited"));
    // The last notice is still the one from entering the game, so an unknown product announces
    // nothing.
    EXPECT_EQ(w.platform().phone.Notices().back().name, "start_game");
    EXPECT_EQ(w.StoredAccount("count"), 1);
  }
}

// A restore brings back the car without the pack's cash or crystals and without an entry in the
// purchase log.
TEST(Restore, UnlocksTheCarPackCarOnceAndSavesIt) {
  testing::EconomyWorld w("android_tq");
  headless::MemoryRecordStore& store = w.world.store();
  // Saves are counted from here, so those made while the world was set up do not matter.
  const int saves = store.SaveCount();
  w.platform().phone.QueueRestore(2);  // lamborghini in set 1
  w.platform().phone.QueueRestore(7);  // an item pack: nothing to restore
  w.world.Frame();
  EXPECT_EQ(w.currency().m_crystal, 0);
  EXPECT_EQ(w.currency().m_cash, 2000);
  EXPECT_TRUE(w.currency().m_trades.empty());
  // Two restores arrive in the same frame but cause one save, because product 7 changes nothing.
  EXPECT_EQ(store.SaveCount(), saves + 1);
  EXPECT_TRUE(w.platform().log.Contains("currency:OnRestored: product 7 is no car pack; nothing restored"));
  EXPECT_TRUE(w.game().record_car.IsUnlockCar("lamborghini"));
  EXPECT_TRUE(w.world.stored().count("record_car"));

  // A second restore of the same product neither counts the car again nor saves.
  w.platform().phone.QueueRestore(2);
  w.world.Frame();
  EXPECT_EQ(store.SaveCount(), saves + 1);
  EXPECT_TRUE(w.platform().log.Contains("currency: car lamborghini already owned"));
}

TEST(Restore, SurvivesARestartBeforeTheTutorialAllowsSaving) {
  testing::EconomyWorld w("ios");
  // Calls the handler directly without a frame, so the unlock must already be stored when it
  // returns.
  w.currency().OnRestored(9);
  w.Restart();
  EXPECT_TRUE(w.game().record_car.IsUnlockCar("lamborghini"));
}

TEST(Purchase, SurvivesARestartBeforeTheTutorialAllowsSaving) {
  testing::EconomyWorld w;
  // States the precondition: at step 1 ordinary saves are still held back. Without it, the restart
  // could succeed through a normal save and prove nothing.
  ASSERT_EQ(w.game().record_account.m_tutorial_step, 1);
  w.game().Save();
  EXPECT_FALSE(w.world.stored().count("record_account"));  // ordinary saves still wait
  w.currency().OnPurchased(5);
  w.Restart();
  EXPECT_EQ(w.currency().m_crystal, 800);
  // Product 5 brings 800 experience, which lies between the thresholds 500 and 1500 and so gives
  // level 3.
  EXPECT_EQ(w.currency().m_vip, 3);
  EXPECT_EQ(w.currency().m_trades, std::vector<int>{5});
}

// The order of calls is the point: UiInit, then the delivery, then GameStart, which loads the
// records. A credit applied before loading would be overwritten by the stored 250, so the purchase
// waits and is added afterwards: 250 + 500 = 750.
TEST(Purchase, DeliveredBeforeStartUpIsCreditedAfterLoading) {
  testing::EconomyWorld first;
  first.currency().OnPurchased(3);  // 250 crystals, stored
  first.world.Restart();
  Game& game = first.world.game();
  game.UiInit();
  game.currency.OnPurchased(4);  // the store delivers before start-up has loaded the records
  EXPECT_EQ(game.currency.m_crystal, 0);
  game.GameStart();
  EXPECT_EQ(game.currency.m_crystal, 750);
  // The stored log entry comes first and the waiting purchase is appended, so loading must not
  // replace or reorder the list.
  EXPECT_EQ(game.currency.m_trades, (std::vector<int>{3, 4}));
  EXPECT_EQ(first.StoredAccount("crystal"), 750);
}

TEST(Purchase, AGoneTopBarIsSkipped) {
  testing::EconomyWorld w;
  // Removes the bar before the purchase. The animation is a side effect, so its absence may be
  // logged but must not hold up the credit.
  w.bar.reset();
  w.currency().OnPurchased(1);
  EXPECT_EQ(w.currency().m_crystal, 40);
  EXPECT_TRUE(w.platform().log.Contains("currency: no top bar for ani_add_crystal"));
}

}  // namespace
}  // namespace tarvik
