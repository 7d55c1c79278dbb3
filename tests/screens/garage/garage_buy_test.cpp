// Buying a car for cash or crystals from the garage's unlock button and from the purchase
// confirmation, short of each currency; assembling from fragments; the car show of a new car.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_data.h"
#include "garage_fixture.h"
#include "headless/av/recorders.h"
#include "screens/store/faces/shop.h"

namespace tarvik {
namespace {

using testing::GarageTest;

// The store's tab as the short balance set it.
class RecordingShop final : public Shop {
 public:
  void ChangeType(int index) override { m_type = index; }
  int m_type = 0;
};

class Buying : public GarageTest {
 protected:
  // shop is set by its member initializer before this body runs, so the registered script is the
  // same object whose m_type the tests read.
  Buying() { game().ui.RegisterScript("iap_shop", shop); }

  // Leaves the garage open in the given mode with the car in view. A failed ASSERT ends only this
  // helper, not the calling test, so later failures of that test may just follow from this one.
  void Show(std::string_view car, int mode = 0) {
    OpenGarage(mode);
    // The garage browses in a circle of ten cars, so ten taps reach every one; the bound keeps a
    // car that does not come up from looping forever.
    for (int i = 0; i < 10 && garage().m_car_index != Index(car); ++i) Tap("btn_switch_right");
    ASSERT_EQ(garage().m_car_index, Index(car));
  }
  void Balances(double cash, double crystal) {
    currency().m_cash = cash;
    currency().m_crystal = crystal;
  }
  // The purchase went through: paid, owned, current, shown as owned, saved, and shown off.
  void ExpectBought(std::string_view car) {
    EXPECT_TRUE(Owns(car));
    EXPECT_EQ(cars().GetCarIndex(), Index(car));
    // Backing out returns to this index, so it has to follow the purchase at once and not wait for
    // the next switch of cars.
    EXPECT_EQ(garage().m_lastcarindex, Index(car));
    EXPECT_TRUE(Shown("pane_evolve"));
    EXPECT_FALSE(Shown("pane_unlock"));
    EXPECT_TRUE(platform().entities.IsGraphRunning("graph/car_show.xml"));
    EXPECT_FALSE(IsOpen("iap_shop"));
  }
  void ExpectNothingChanged(std::string_view car, double cash, double crystal) {
    EXPECT_FALSE(Owns(car));
    EXPECT_EQ(currency().m_cash, cash);
    EXPECT_EQ(currency().m_crystal, crystal);
    EXPECT_FALSE(platform().entities.IsGraphRunning("graph/car_show.xml"));
    EXPECT_EQ(platform().phone.CountNotices("purchase_car"), 0u);
  }
  std::shared_ptr<RecordingShop> shop = std::make_shared<RecordingShop>();
};

struct PriceCase {
  std::string car;
  int vip;
  double cash;     // the balances: exactly the price
  double crystal;
  int tab;         // the store tab one unit less opens
};

void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.car << " at VIP " << c.vip; }

class BuyAtPrice : public Buying, public ::testing::WithParamInterface<PriceCase> {};

// With exactly the price on hand, both balances must end at 0: a higher charge would refuse the
// purchase and a lower one would leave a rest. For gtr at VIP 3 that is 42500, 15 percent below
// the 50000 list price.
TEST_P(BuyAtPrice, ExactlyThePriceBuysFromTheUnlockButton) {
  const PriceCase& c = GetParam();
  currency().m_vip = c.vip;
  Balances(c.cash, c.crystal);
  Show(c.car);
  Tap("btn_unlock_car");
  ExpectBought(c.car);
  EXPECT_EQ(currency().m_cash, 0);
  EXPECT_EQ(currency().m_crystal, 0);
  ASSERT_EQ(platform().phone.CountNotices("purchase_car"), 1u);
  // Reads the latest notice, so the purchase has to be the last thing reported. back() needs at
  // least one notice, which the ASSERT before it guarantees.
  EXPECT_EQ(platform().phone.Notices().back().param, c.car);
  // The cast is not checked at run time; it relies on the page fixture having installed the
  // in-memory store. A null result means that nothing was stored under this name.
  const auto* stored = static_cast<headless::MemoryRecordStore&>(*platform().records).Stored("record_car");
  ASSERT_NE(stored, nullptr);  // saved at once
}

TEST_P(BuyAtPrice, OneUnitShortOpensTheStoreOnThatCurrencysTabAndChangesNothing) {
  const PriceCase& c = GetParam();
  currency().m_vip = c.vip;
  // Only the priced currency loses a unit; a 0 stays 0 and does not turn negative. For gtr this
  // gives 42499 cash and 0 crystals, for r8 0 cash and 49 crystals.
  const double cash = c.cash > 0 ? c.cash - 1 : 0;
  const double crystal = c.crystal > 0 ? c.crystal - 1 : 0;
  Balances(cash, crystal);
  Show(c.car);
  Tap("btn_unlock_car");
  ExpectNothingChanged(c.car, cash, crystal);
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(shop->m_type, c.tab);
  EXPECT_TRUE(Shown("pane_unlock"));
}

TEST_P(BuyAtPrice, TheConfirmationChargesTheSamePrice) {
  const PriceCase& c = GetParam();
  currency().m_vip = c.vip;
  Balances(c.cash, c.crystal);
  // Mode 1 is needed because mode 0 hides the continue button; on a locked car that button opens
  // the confirmation instead of going on to the map.
  Show(c.car, 1);
  Tap("btn_continue_garage");
  ASSERT_TRUE(IsOpen("buycar_confirm"));
  EXPECT_EQ(game().ui.GetPage("buycar_confirm")->CurrentAnimation(), "ani_pause");
  EXPECT_TRUE(Tap("buycar_confirm", "btn_unlock_buycar"));
  ExpectBought(c.car);
  EXPECT_FALSE(IsOpen("buycar_confirm"));
  EXPECT_EQ(currency().m_cash, 0);
  EXPECT_EQ(currency().m_crystal, 0);
}

INSTANTIATE_TEST_SUITE_P(Prices, BuyAtPrice,
                         ::testing::Values(PriceCase{"scirocco", 0, 1000, 0, Shop::kGoldTab},
                                           PriceCase{"gtr", 3, 42500, 0, Shop::kGoldTab},
                                           PriceCase{"r8", 0, 0, 50, Shop::kCrystalTab},
                                           PriceCase{"pagani", 5, 0, 1500, Shop::kCrystalTab}),
                         [](const ::testing::TestParamInfo<PriceCase>& p) {
                           return p.param.car + "_vip" + std::to_string(p.param.vip);
                         });

TEST_F(Buying, AShortBalanceInTheConfirmationKeepsItOpenUnderTheStore) {
  Balances(0, 10);
  Show("r8", 1);
  Tap("btn_continue_garage");
  EXPECT_TRUE(Tap("buycar_confirm", "btn_unlock_buycar"));
  EXPECT_TRUE(IsOpen("buycar_confirm"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(shop->m_type, Shop::kCrystalTab);
  ExpectNothingChanged("r8", 0, 10);
  game().ui.Close("iap_shop");
  Key(27);
  EXPECT_FALSE(IsOpen("buycar_confirm"));
}

TEST_F(Buying, BackingOutAfterAPurchaseKeepsTheNewCarSelected) {
  Balances(1000, 0);
  Show("scirocco");
  Tap("btn_unlock_car");
  Tap("btn_switch_right");  // to a locked car
  // The three views of 6 seconds and the closing 3 seconds make 21, so after 22 the garage is
  // visible again and ready for the key.
  Seconds(22);              // the car show ends
  Key(27);
  EXPECT_TRUE(IsOpen("gamemodel"));
  EXPECT_EQ(cars().GetCarIndex(), Index("scirocco"));
  EXPECT_EQ(platform().showroom.Model(), cars().GetCarRow("scirocco")->file_show);
}

TEST_F(Buying, AnOwnedCarIsNeverSoldAgain) {
  Own("scirocco");
  Balances(5000, 0);
  Show("scirocco");
  // The unlock button is hidden for an owned car; a simulated click (a tutorial's back key)
  // still reaches it.
  game().ui.PressButton("car_shop", "btn_unlock_car");
  EXPECT_EQ(currency().m_cash, 5000);
  EXPECT_EQ(platform().phone.CountNotices("purchase_car"), 0u);
  EXPECT_FALSE(platform().entities.IsGraphRunning("graph/car_show.xml"));
  EXPECT_TRUE(Logged("garage: scirocco is owned already; nothing paid"));
}

// --- assembly ---

class Assembly : public Buying {
 protected:
  // Sets an exact count: whatever is there is taken out first, so a second call with 25 after one
  // with 30 leaves 25, not 55.
  void Fragments(int n) {
    ItemData& items = game().item_data;
    items.SubItemCount("frg_m6", items.GetItemCount("frg_m6"));
    items.AddItemCount("frg_m6", n);
  }
  int FragmentCount() { return game().item_data.GetItemCount("frg_m6"); }
  // For this car the unlock button opens the assembly dialog in place of paying. Fragments has to
  // come first where the dialog's texts are checked.
  void OpenMake() {
    Show("bmw_m6");
    Tap("btn_unlock_car");
    ASSERT_TRUE(IsOpen("make"));
  }
};

// The VIP discount must not reach the assembly: with 15 percent off, 15000 of the 100000 would be
// left over and the check for 0 would fail.
TEST_F(Assembly, EnoughFragmentsAndCashBuildTheCarForTheFullPriceAtEveryVipLevel) {
  currency().m_vip = 3;
  Balances(100000, 0);
  Fragments(30);
  OpenMake();
  EXPECT_EQ(game().ui.GetPage("make")->CurrentAnimation(), "ani_hc");
  EXPECT_EQ(On("make", "st_fragment").Text(), "30/30");
  EXPECT_FALSE(Shown("make", "st_make_warning"));
  EXPECT_EQ(On("make", "st_makeprice").Text(), "100000");
  EXPECT_EQ(On("make", "st_carrank").Symbol(), "lvtext2");  // bmw_m6 starts at rank 3
  EXPECT_EQ(On("make", "win_carpic_make").Symbol(), "auto_5");
  EXPECT_EQ(On("make", "icon_fragment").Symbol(), "icon_kit_m6");
  EXPECT_TRUE(Tap("make", "btn_make"));
  ExpectBought("bmw_m6");
  EXPECT_FALSE(IsOpen("make"));
  EXPECT_EQ(currency().m_cash, 0);
  EXPECT_EQ(FragmentCount(), 0);
  EXPECT_EQ(platform().phone.CountNotices("synthesis_car"), 1u);
}

TEST_F(Assembly, TooFewFragmentsLeaveTheGarageForTheTreasuresAndPayNothing) {
  Balances(100000, 0);
  Fragments(29);
  OpenMake();
  EXPECT_TRUE(Shown("make", "st_make_warning"));
  EXPECT_EQ(On("make", "st_fragment").Text(), "29/30");
  EXPECT_TRUE(Tap("make", "btn_make"));
  EXPECT_FALSE(IsOpen("make"));
  EXPECT_FALSE(IsOpen("car_shop"));
  EXPECT_TRUE(IsOpen("treasure"));
  EXPECT_EQ(currency().m_cash, 100000);
  EXPECT_EQ(FragmentCount(), 29);
  EXPECT_FALSE(Owns("bmw_m6"));
}

// One unit of cash is missing while the fragments suffice. The 500 crystals must not make up for
// it, and the refused press must not cost any fragments.
TEST_F(Assembly, ShortOfCashTheStoreOpensOnTheCashTabAndTheFragmentsStay) {
  Balances(99999, 500);
  Fragments(30);
  OpenMake();
  EXPECT_TRUE(Tap("make", "btn_make"));
  EXPECT_TRUE(IsOpen("make"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(shop->m_type, Shop::kGoldTab);
  EXPECT_EQ(FragmentCount(), 30);
  EXPECT_FALSE(Owns("bmw_m6"));
}

// The dialog opened with 30 counted and must not act on that: the press counts again, finds 25 and
// takes the path of too few fragments.
TEST_F(Assembly, TheFragmentsAreCountedWhenMakeIsPressed) {
  Balances(100000, 0);
  Fragments(30);
  OpenMake();
  Fragments(25);  // spent while the dialog was open
  EXPECT_TRUE(Tap("make", "btn_make"));
  EXPECT_TRUE(IsOpen("treasure"));
  EXPECT_EQ(FragmentCount(), 25);
  EXPECT_FALSE(Owns("bmw_m6"));
}

TEST_F(Assembly, ACarThatBecameOwnedMeanwhileIsNotBuiltAgain) {
  Balances(100000, 0);
  Fragments(30);
  OpenMake();
  Own("bmw_m6");  // a gift code while the dialog was open
  EXPECT_TRUE(Tap("make", "btn_make"));
  EXPECT_EQ(currency().m_cash, 100000);
  EXPECT_EQ(FragmentCount(), 30);
  EXPECT_EQ(platform().phone.CountNotices("synthesis_car"), 0u);
}

TEST_F(Assembly, TheConfirmationLeadsALockedBuiltCarToTheAssembly) {
  Fragments(30);
  Show("bmw_m6", 1);
  Tap("btn_continue_garage");
  EXPECT_TRUE(Tap("buycar_confirm", "btn_unlock_buycar"));
  EXPECT_FALSE(IsOpen("buycar_confirm"));
  EXPECT_TRUE(IsOpen("make"));
}

// --- the car show ---

TEST_F(Buying, TheCarShowHidesTheGarageAndTakesThreeViewsOfTheNewCar) {
  Balances(1000, 0);
  Show("scirocco");
  auto& camera = platform().camera;
  // Activations made before the purchase are counted here and skipped by since(), so the checks on
  // it see the show alone.
  const std::size_t before = camera.Activations().size();
  Tap("btn_unlock_car");
  EXPECT_EQ(camera.Targets(), std::vector<platform::EntityId>{headless::ShowroomRecorder::kCarUnit});
  Frame();  // the graph's entry
  EXPECT_FALSE(game().ui.GetPage("car_shop")->IsVisible());
  EXPECT_TRUE(IsOpen("car_shop"));
  using Step = std::pair<std::string, double>;
  const auto since = [&] { return std::vector<Step>(camera.Activations().begin() + static_cast<long>(before), camera.Activations().end()); };
  // Each view takes two activations, its first camera at 0 seconds and its second at 6. Three
  // views and one closing activation make the 7 expected at the end.
  EXPECT_EQ(since(), (std::vector<Step>{{"Camera_garage_1_1", 0}, {"Camera_garage_1_2", 6}}));
  Seconds(6);
  EXPECT_EQ(since().size(), 4u);
  EXPECT_EQ(since().back(), (Step{"Camera_garage_2_2", 6}));
  Seconds(6);
  EXPECT_EQ(since().back(), (Step{"Camera_garage_3_2", 6}));
  Seconds(6);
  EXPECT_EQ(since().back(), (Step{"", 3}));
  EXPECT_FALSE(game().ui.GetPage("car_shop")->IsVisible());
  Seconds(3);
  EXPECT_TRUE(game().ui.GetPage("car_shop")->IsVisible());
  EXPECT_FALSE(platform().entities.IsGraphRunning("graph/car_show.xml"));
  EXPECT_EQ(since().size(), 7u);
}

using CarShowKey = GarageTest;

// StartedGraphs keeps one entry per start, so a size of 1 after three presses shows that neither
// the press without developer keys nor the one during the running show started anything.
TEST_F(CarShowKey, StartsTheShowOnlyWithDeveloperKeysOn) {
  OpenGarage(0);
  Key(83);
  EXPECT_FALSE(platform().entities.IsGraphRunning("graph/car_show.xml"));
  game().options.developer_keys = true;
  Key(83);
  EXPECT_TRUE(platform().entities.IsGraphRunning("graph/car_show.xml"));
  Key(83);  // a show that runs is not started over it
  EXPECT_EQ(platform().entities.StartedGraphs().size(), 1u);
}

}  // namespace
}  // namespace tarvik
