// The store dialog "iap_shop" through taps: its three tabs in each price set, the products it
// requests and what their deliveries credit, the exchanges and race items paid and short, the VIP
// prices, the double-crystal mark and the tab that callers ask for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "data/item_data.h"
#include "screens/store/faces/shop.h"
#include "screens/store/shop_page.h"
#include "store_fixture.h"

namespace tarvik {
namespace {

using headless::StoreAnswer;
using testing::StoreCaseTest;
using testing::StoreTest;

constexpr std::string_view kShop = "iap_shop";

// The count is the full amount, with the bonus already in it: product 2 shows 120 with 20 more,
// and its delivery credits 120, not 140. The id is the product number requested from the phone.
struct CrystalProduct {
  int id;
  double count, more;
  std::string price;
};
// The crystal products stand in row order, since row i is compared with entry i - 1. The gold
// fields describe the one cash product that heads the gold tab; the exchanges below it are the
// same in each set.
struct PriceSet {
  std::string edition;
  std::vector<CrystalProduct> crystal;
  int gold_id;
  double gold_count;
  std::string gold_price;
};

// The tabs of the three price sets as the design tables them.
const PriceSet kSets[] = {
    {"android_tq",
     {{8, 50, 0, "PRICE_CN_5"},
      {9, 120, 20, "PRICE_CN_10"},
      {10, 180, 30, "PRICE_CN_15"},
      {11, 250, 50, "PRICE_CN_20"},
      {12, 420, 120, "PRICE_CN_30"}},
     13,
     500000,
     "PRICE_CN_20"},
    {"googleplay",
     {{1, 40, 0, "PRICE_GLOBAL_2"},
      {2, 120, 20, "PRICE_GLOBAL_5"},
      {3, 250, 50, "PRICE_GLOBAL_10"},
      {4, 500, 100, "PRICE_GLOBAL_20"},
      {5, 800, 200, "PRICE_GLOBAL_30"}},
     6,
     600000,
     "PRICE_GLOBAL_10"},
    {"ios",
     {{1, 40, 0, "PRICE_APPLE_2"},
      {2, 120, 20, "PRICE_APPLE_5"},
      {3, 250, 50, "PRICE_APPLE_10"},
      {4, 500, 100, "PRICE_APPLE_20"},
      {5, 800, 200, "PRICE_APPLE_30"}},
     6,
     600000,
     "PRICE_APPLE_10"},
};

// Exchange and item prices at VIP 0 to 5.
constexpr double kExchangeCash[] = {5000, 20000, 50000};
// The first index is the exchange, the second the VIP level. The figures fit 5 percent off per
// level with the fraction dropped: 50 at level 1 is 47.5 and so 47, and 5 at level 5 is 3.75 and
// so 3.
constexpr double kExchangeCost[3][6] = {{5, 4, 4, 4, 4, 3}, {20, 19, 18, 17, 16, 15}, {50, 47, 45, 42, 40, 37}};
// The flag tells which currency the item costs, cash when true and crystals when false. The cost
// is indexed by VIP level, 0 to 5.
struct ShopItem {
  std::string key;
  bool cash;
  double cost[6];
};
// The order is the row order of the item tab. Only item_nos_use is paid in cash, which makes it
// the one item that leads to the gold tab when the balance is short.
const ShopItem kItems[] = {
    {"item_missile", false, {3, 2, 2, 2, 2, 2}},
    {"item_crush", false, {5, 4, 4, 4, 4, 3}},
    {"item_magnet_use", false, {2, 1, 1, 1, 1, 1}},
    {"item_nos_use", true, {1000, 950, 900, 850, 800, 750}},
    {"item_repair_use", false, {3, 2, 2, 2, 2, 2}},
};

// Sets the remembered tab before opening, because changing it on an open page does not rebuild the
// list. With tab 0 nothing is set and the store opens on whatever tab it remembers.
void OpenShop(StoreTest& t, int tab = 0) {
  if (tab) t.game().ui.Script<Shop>("iap_shop")->ChangeType(tab);
  t.OpenDialog(kShop);
}

using ShopSets = StoreCaseTest<PriceSet>;

// Nothing is delivered here, so the taps only collect requests. They are compared as one list at
// the end, which checks the ids, their order and that each row asked once.
TEST_P(ShopSets, TheCrystalTabListsThePriceSetsProductsAndRequestsEach) {
  const PriceSet& set = GetParam();
  OpenShop(*this);
  ASSERT_EQ(Count(kShop, "li_crystal_shop"), 5u);
  for (int i = 1; i <= 5; ++i) {
    const CrystalProduct& p = set.crystal[static_cast<std::size_t>(i - 1)];
    SCOPED_TRACE(i);
    EXPECT_EQ(TextAt(kShop, "li_count_crystal", i), NumberText(p.count));
    EXPECT_EQ(TextAt(kShop, "li_price_crystal", i), p.price);
    EXPECT_EQ(TextAt(kShop, "st_vipexp_cry", i), "+" + NumberText(p.count));
    // The badge and the bonus window follow the row, not the layout's last state.
    platform::UiControl* row = At(kShop, "li_crystal_shop", i);
    // The badge belongs to rows 3 to 5, while the bonus window depends on the amount: row 1 has no
    // bonus and must hide it, and row 2 has the window but no badge.
    EXPECT_EQ(row->Find("win_hat")->IsVisible(), i >= 3);
    EXPECT_EQ(row->Find("win_more")->IsVisible(), p.more > 0);
    if (p.more > 0) {
      EXPECT_EQ(row->Find("append_count")->Text(), NumberText(p.more));
    }
    // Comparing two truth values checks both directions: the label must be this one on android_tq
    // and must differ in the other editions.
    EXPECT_EQ(row->Find("textnum1_7")->Text() == "shuijin", set.edition == "android_tq");
    ASSERT_TRUE(TapAt(kShop, "btn_crystal_buy", i));
  }
  std::vector<int> ids;
  for (const CrystalProduct& p : set.crystal) ids.push_back(p.id);
  EXPECT_EQ(phone().Purchases(), ids);
  EXPECT_EQ(Notices("click_iap"), 5u);
}

// Row 1 is the product paid through the phone and rows 2 to 4 are the exchanges, hence the index i
// - 2 into the exchange tables. The prices are those of VIP level 0.
TEST_P(ShopSets, TheGoldTabListsTheCashProductAndThreeExchanges) {
  const PriceSet& set = GetParam();
  OpenShop(*this, Shop::kGoldTab);
  ASSERT_EQ(Count(kShop, "li_gold_shop"), 4u);
  EXPECT_EQ(TextAt(kShop, "li_count_gold", 1), NumberText(set.gold_count));
  EXPECT_EQ(TextAt(kShop, "li_price_gold", 1), set.gold_price);
  EXPECT_EQ(TextAt(kShop, "st_vipexp_gold", 1), "+200");
  EXPECT_FALSE(ShownAt(kShop, "win_crystal_flag", 4));
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(TextAt(kShop, "li_count_gold", i), NumberText(kExchangeCash[i - 2]));
    EXPECT_EQ(TextAt(kShop, "li_price_gold", i), NumberText(kExchangeCost[i - 2][0]));
  }
  // One row alone carries VIP experience, the phone product whose +200 was read above; exchanges
  // offer none.
  EXPECT_EQ(Count(kShop, "vip_exp_win"), 1u);
  EXPECT_EQ(ShownAt(kShop, "textnum1_6"), set.edition == "android_tq");
  ASSERT_TRUE(TapAt(kShop, "btn_gold_buy", 1));
  EXPECT_EQ(phone().Purchases(), std::vector<int>{set.gold_id});
}

TEST_P(ShopSets, TheItemTabListsTheFiveItemsWithTheirPrices) {
  OpenShop(*this, 3);
  ASSERT_EQ(Count(kShop, "li_item_shop"), 5u);
  for (int i = 1; i <= 5; ++i) {
    const ShopItem& item = kItems[i - 1];
    EXPECT_EQ(TextAt(kShop, "shop_itemname", i), item.key);
    // Column 0, the undiscounted price, as no VIP level has been set. The other columns are
    // covered by the VIP cases below.
    EXPECT_EQ(TextAt(kShop, "li_price_item", i), NumberText(item.cost[0]));
    EXPECT_EQ(At(kShop, "li_price_type", i)->Image(), item.cash ? "gold_dot" : "sj_dot");
    EXPECT_EQ(TextAt(kShop, "li_count_item", i), "1");
    EXPECT_EQ(TextAt(kShop, "shop_itemhavecount", i), NumberText(game().item_data.GetItemCount(item.key)));
    EXPECT_EQ(At(kShop, "shop_itemicon", i)->Image(), game().item_data.GetItemRow(item.key)->icon);
  }
}

INSTANTIATE_TEST_SUITE_P(PriceSets, ShopSets, ::testing::ValuesIn(kSets),
                         [](const auto& param_info) { return param_info.param.edition; });

// Every product of the store, through each answer of the phone's store.
struct ProductCase {
  // The crystal and cash fields are what one delivery must credit. One of them is 0 in each case,
  // which also catches a product that credits the wrong currency.
  std::string edition;
  int tab, row;
  double crystal, cash;
};
using ProductTest = StoreCaseTest<ProductCase>;

// One product is bought three times with three answers, and the balances are compared with the
// readings taken at the start. For product 1 the expected gains are 0 after the refusal, 40 after
// the late delivery and 80 after the approval.
TEST_P(ProductTest, IsCreditedOnlyWhenDeliveredAndOnce) {
  const ProductCase& c = GetParam();
  OpenShop(*this, c.tab);
  const std::string_view buy = c.tab == 1 ? "btn_crystal_buy" : "btn_gold_buy";
  const double crystal = currency().m_crystal, cash = currency().m_cash;
  // Declined: nothing.
  phone().SetNextStoreAnswer(StoreAnswer::Decline);
  ASSERT_TRUE(TapAt(kShop, buy, c.row));
  Frames(2);
  EXPECT_EQ(currency().m_crystal, crystal);
  EXPECT_EQ(currency().m_cash, cash);
  // Held, then delivered late.
  phone().SetNextStoreAnswer(StoreAnswer::Later);
  ASSERT_TRUE(TapAt(kShop, buy, c.row));
  Frames(2);
  EXPECT_EQ(currency().m_crystal, crystal);
  // The late delivery is followed by a frame before the balances are read, as deliveries are
  // credited by the game's own step.
  phone().DeliverLate();
  Frame();
  EXPECT_EQ(currency().m_crystal, crystal + c.crystal);
  EXPECT_EQ(currency().m_cash, cash + c.cash);
  // Approved: credited between frames; the store page stays as it was.
  phone().SetNextStoreAnswer(StoreAnswer::Approve);
  ASSERT_TRUE(TapAt(kShop, buy, c.row));
  // Checked before the frame on purpose: even with the answer already given, the balance still
  // shows only the earlier delivery.
  EXPECT_EQ(currency().m_crystal, crystal + c.crystal);
  Frame();
  EXPECT_EQ(currency().m_crystal, crystal + 2 * c.crystal);
  EXPECT_EQ(currency().m_cash, cash + 2 * c.cash);
  EXPECT_TRUE(IsOpen(kShop));
  // The last animation of the balance bar has to match the currency credited, crystals on tab 1
  // and coins on the gold tab.
  EXPECT_EQ(bar->m_played.back(), c.tab == 1 ? "ani_add_crystal" : "ani_add_coin");
}

INSTANTIATE_TEST_SUITE_P(PriceSet2, ProductTest,
                         ::testing::Values(ProductCase{"googleplay", 1, 1, 40, 0},
                                           ProductCase{"googleplay", 1, 2, 120, 0},
                                           ProductCase{"googleplay", 1, 3, 250, 0},
                                           ProductCase{"googleplay", 1, 4, 500, 0},
                                           ProductCase{"googleplay", 1, 5, 800, 0},
                                           ProductCase{"googleplay", 2, 1, 0, 600000}));

// The exchanges and the race items at each VIP level.
struct VipCase {
  std::string edition;
  int vip;
};
// Levels 0 to 5 are the six columns of the price tables. A further level here would need a further
// column there, since the level is used directly as the index.
std::vector<VipCase> VipLevels() {
  std::vector<VipCase> cases;
  for (int vip = 0; vip <= 5; ++vip) cases.push_back({"googleplay", vip});
  return cases;
}
using VipPrices = StoreCaseTest<VipCase>;

// Each exchange is done twice. The first time the balance is exactly the price, which proves that
// an equal balance is enough. The second time it is 0, which must leave both balances alone and
// lead to the crystal tab.
TEST_P(VipPrices, ExchangesPayTheirDiscountedPriceAndAShortOneShowsTheCrystalTab) {
  const int vip = GetParam().vip;
  SetVip(vip);
  OpenShop(*this, Shop::kGoldTab);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("exchange " + std::to_string(i + 1));
    const double cost = kExchangeCost[i][vip];
    // Exactly the price: paid to 0.
    currency().m_crystal = cost;
    const double cash = currency().m_cash;
    // The number played so far, so that the check below can tell that the exchange added a single
    // animation rather than find one left from an earlier round.
    const std::size_t played = bar->m_played.size();
    EXPECT_EQ(TextAt(kShop, "li_price_gold", i + 2), NumberText(cost));
    ASSERT_TRUE(TapAt(kShop, "btn_gold_buy", i + 2));
    EXPECT_EQ(currency().m_crystal, 0);
    EXPECT_EQ(currency().m_cash, cash + kExchangeCash[i]);
    EXPECT_EQ(bar->m_played.size(), played + 1);
    EXPECT_EQ(bar->m_played.back(), "ani_add_coin");
    EXPECT_EQ(Notices("exchange"), static_cast<std::size_t>(i + 1));
    // The save runs after the frame.
    EXPECT_TRUE(game().IsSaveAsked());
    Frame();
    EXPECT_EQ(world.store().Stored("record_account")->GetNumber("cash"), cash + kExchangeCash[i]);
    // Short: nothing changes, the crystal tab shows.
    ASSERT_TRUE(TapAt(kShop, "btn_gold_buy", i + 2));
    EXPECT_EQ(currency().m_crystal, 0);
    EXPECT_EQ(currency().m_cash, cash + kExchangeCash[i]);
    EXPECT_EQ(Count(kShop, "li_crystal_shop"), 5u);
    EXPECT_EQ(Count(kShop, "li_gold_shop"), 0u);
    // Goes back to the gold tab, because the short exchange has replaced its rows and the next
    // round needs them.
    ASSERT_TRUE(TapAt(kShop, "btn_gold_shop"));
  }
}

TEST_P(VipPrices, RaceItemsAreBoughtOneAtATimeAtTheirDiscountedPrice) {
  const int vip = GetParam().vip;
  SetVip(vip);
  OpenShop(*this, Shop::kItemTab);
  for (int i = 0; i < 5; ++i) {
    const ShopItem& item = kItems[i];
    SCOPED_TRACE(item.key);
    const double cost = item.cost[vip];
    // The item's currency is set to the exact price and the other one to 0. For item_nos_use at
    // level 3 that is 850 cash and no crystals. Paying in the wrong currency could not succeed.
    currency().m_cash = item.cash ? cost : 0;
    currency().m_crystal = item.cash ? 0 : cost;
    const int owned = game().item_data.GetItemCount(item.key);
    const std::size_t bought = Notices("buy_item");
    EXPECT_EQ(TextAt(kShop, "li_price_item", i + 1), NumberText(cost));
    ASSERT_TRUE(TapAt(kShop, "btn_item_buy", i + 1));
    EXPECT_EQ(game().item_data.GetItemCount(item.key), owned + 1);
    // Both balances together must be 0, so one check serves items of either currency.
    EXPECT_EQ(currency().m_cash + currency().m_crystal, 0);
    // The owned count in the row must change while the page is open, without a new opening.
    EXPECT_EQ(TextAt(kShop, "shop_itemhavecount", i + 1), NumberText(owned + 1));
    EXPECT_EQ(At(kShop, "li_item_shop", i + 1)->CurrentAnimation(), "ani_item_get");
    EXPECT_EQ(Notices("buy_item"), bought + 1);
    // Short: the tab of the missing currency, nothing bought.
    ASSERT_TRUE(TapAt(kShop, "btn_item_buy", i + 1));
    EXPECT_EQ(game().item_data.GetItemCount(item.key), owned + 1);
    // The short purchase leads to the tab that sells the missing currency: four rows for cash,
    // five for crystals.
    EXPECT_EQ(Count(kShop, item.cash ? "li_gold_shop" : "li_crystal_shop"), item.cash ? 4u : 5u);
    ASSERT_TRUE(TapAt(kShop, "btn_item_shop"));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, VipPrices, ::testing::ValuesIn(VipLevels()),
                         [](const auto& param_info) { return "vip" + std::to_string(param_info.param.vip); });

// The store is closed once by its button and once by the back key. The notices for entering and
// leaving must come out at two each, so both ways out have to report.
TEST_F(StoreTest, TheFirstOpeningShowsCrystalsAndLaterOnesTheTabUsedLast) {
  OpenShop(*this);
  EXPECT_EQ(Count(kShop, "li_crystal_shop"), 5u);
  ASSERT_TRUE(TapAt(kShop, "btn_item_shop"));
  EXPECT_EQ(Count(kShop, "li_item_shop"), 5u);
  ASSERT_TRUE(TapAt(kShop, "btn_close_shop"));
  EXPECT_FALSE(IsOpen(kShop));
  OpenShop(*this);
  EXPECT_EQ(Count(kShop, "li_item_shop"), 5u);
  // The back key closes it.
  Back();
  EXPECT_FALSE(IsOpen(kShop));
  EXPECT_EQ(Notices("entershop"), 2u);
  EXPECT_EQ(Notices("leaveshop"), 2u);
}

// ChangeType on an open page changes the remembered tab without rebuilding the rows. A caller that
// wants the rows to change has to open the dialog again, as the next test does.
TEST_F(StoreTest, ChangeTypeWhileOpenMovesOnlyTheRememberedTab) {
  OpenShop(*this);
  game().record_account.m_gameTotalTime = 700;  // window 1 is open
  Frame();
  EXPECT_TRUE(ShownAt(kShop, "win_doublecrystal"));
  game().ui.Script<Shop>("iap_shop")->ChangeType(Shop::kGoldTab);
  Frame();
  // The list is not rebuilt, but the mark follows the remembered tab at once.
  EXPECT_EQ(Count(kShop, "li_crystal_shop"), 5u);
  EXPECT_FALSE(ShownAt(kShop, "win_doublecrystal"));
}

// Mend: opening the store while it is open switches its tab and never starts a second store.
TEST_F(StoreTest, AShortBalanceInsideTheStoreSwitchesItsTab) {
  // With no crystals the first item, priced at 3, cannot be paid and the store has to send the
  // player to its own crystal tab.
  currency().m_crystal = 0;
  OpenShop(*this, 3);
  ASSERT_TRUE(TapAt(kShop, "btn_item_buy", 1));  // the missile, for crystals
  EXPECT_EQ(Count(kShop, "li_crystal_shop"), 5u);
  const std::vector<std::string> stack = platform().ui.Stack();
  // The page may stand on the stack once only; a second entry would need a second close, and the
  // single close at the end would not be enough.
  EXPECT_EQ(std::count(stack.begin(), stack.end(), "iap_shop"), 1);
  EXPECT_EQ(Notices("entershop"), 1u);
  // A caller opening it again over itself does the same.
  game().ui.Script<Shop>("iap_shop")->ChangeType(Shop::kGoldTab);
  // Opening the dialog over itself rebuilds the list for the tab just set, but it does not count
  // as another visit, so the entry notice stays at one.
  OpenDialog(kShop);
  EXPECT_EQ(Count(kShop, "li_gold_shop"), 4u);
  EXPECT_EQ(Notices("entershop"), 1u);
  ASSERT_TRUE(TapAt(kShop, "btn_close_shop"));
  EXPECT_FALSE(IsOpen(kShop));
  EXPECT_EQ(Notices("leaveshop"), 1u);
}

// The play time picks the row: 700 marks row 2 and 5500 marks row 3, matching products 2 and 3 of
// the separate double offer. Each new time needs a frame before the mark is read.
TEST_F(StoreTest, TheDoubleCrystalMarkShowsOnTheWindowsRowWithItsTimeLeft) {
  OpenShop(*this);
  Frame();
  EXPECT_FALSE(ShownAt(kShop, "win_doublecrystal"));
  struct Case {
    double played;
    int row;
  };
  for (const Case& c : {Case{700, 2}, Case{5500, 3}}) {
    game().record_account.m_gameTotalTime = c.played;
    Frame();
    // One mark in the whole list, so the move from row 2 to row 3 must not leave the old one
    // behind.
    ASSERT_EQ(Count(kShop, "win_doublecrystal"), 1u);
    EXPECT_TRUE(At(kShop, "li_crystal_shop", c.row)->Find("win_doublecrystal")->IsVisible());
    EXPECT_EQ(TextAt(kShop, "st_time_doublecry"), game().DoubleCrystalRemainTime);
  }
  EXPECT_EQ(TextAt(kShop, "st_time_doublecry"), "0:58:19");
  // Any crystal product bought in the window counts twice, once.
  phone().SetAutoDeliver(true);
  const double crystal = currency().m_crystal;
  ASSERT_TRUE(TapAt(kShop, "btn_crystal_buy", 1));
  Frame();
  // Row 1 is not the marked row, yet its 40 crystals count double, giving 80. The window applies
  // to the first crystal purchase, whichever row it comes from.
  EXPECT_EQ(currency().m_crystal, crystal + 80);
  Frame();
  EXPECT_FALSE(ShownAt(kShop, "win_doublecrystal"));
  ASSERT_TRUE(TapAt(kShop, "btn_crystal_buy", 1));
  Frame();
  // The second purchase counts once: 80 from before and 40 now make 120. The mark had already
  // gone, so the list and the credit agree.
  EXPECT_EQ(currency().m_crystal, crystal + 120);
}

// The handlers are called directly with row numbers that no tap can produce: 0 lies before the
// first row, 6 after the five crystal rows and 5 after the four gold rows. Each call has to end
// without a request.
TEST_F(StoreTest, APressOfNoRowRequestsNothing) {
  OpenShop(*this);
  ShopPage& page = Script<ShopPage>("iap_shop");
  page.Event_CrystalBuy("BN_CLICK", 0, 0);
  page.Event_CrystalBuy("BN_CLICK", 6, 0);
  page.Event_GoldBuy("BN_CLICK", 5, 0);
  page.Event_ItemBuy("BN_CLICK", 0, 0);
  EXPECT_TRUE(phone().Purchases().empty());
  EXPECT_TRUE(Logged("shop: no crystal product 0; nothing bought"));
}

}  // namespace
}  // namespace tarvik
