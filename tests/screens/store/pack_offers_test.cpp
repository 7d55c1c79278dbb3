// The pack offers through taps: "carbag", "itembagfour", "itembagfive", "iapone", "iap_doublecry"
// and the pack list "giftpack", with their contents per price set, the edition switches of their
// labels, what they request and what each delivery credits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "store_fixture.h"

namespace tarvik {
namespace {

using headless::StoreAnswer;
using testing::StoreTest;
using testing::StoreCaseTest;

// Finds the achievement entry by name and returns its running count, or -1 when there is no such
// entry. The test compares a reading before the delivery with one after it. If the entry were
// missing, both readings would be -1 and the check for one more would fail instead of passing
// unnoticed.
double CarCount(Game& game) {
  for (const AchvEntry& e : game.record_achv.m_achv) {
    if (e.name == "A_CAR_COUNT") return e.curcount;
  }
  return -1;
}

// One expected car pack. The position is what Set_CarBag_Index takes, while the id is the product
// number the phone is asked for, and the two need not agree. Titles and prices are compared as
// text keys. An amount of 0 in crystal or cash means that its item window must be hidden, not that
// it shows a zero.
struct CarPack {
  std::string edition;
  int position, id;
  std::string car, title, graph, price, old_price;
  double crystal, cash, vip_exp;
};
// Position and id are separate on purpose: on android_tq position 2 requests product 3 and
// position 3 requests product 2. The googleplay and ios rows share ids and amounts and differ in
// their price keys, so a change to one set's contents normally needs the same change in the other.
const CarPack kCarPacks[] = {
    {"android_tq", 1, 1, "porsche911", "adtext1", "giftcar1", "PRICE_CN_18", "PRICE_CN_36", 60, 10000, 230},
    {"android_tq", 2, 3, "f1", "adtext2", "giftcar2", "PRICE_CN_28", "PRICE_CN_56", 160, 0, 400},
    {"android_tq", 3, 2, "lamborghini", "adtext3", "giftcar3", "PRICE_CN_30", "PRICE_CN_80", 0, 0, 420},
    {"googleplay", 1, 7, "porsche911", "adtext1", "giftcar1", "PRICE_GLOBAL_5", "PRICE_GLOBAL_10", 50, 0, 230},
    {"googleplay", 2, 8, "f1", "adtext2", "giftcar2", "PRICE_GLOBAL_10", "PRICE_GLOBAL_33", 150, 20000, 370},
    {"googleplay", 3, 9, "lamborghini", "adtext3", "giftcar3", "PRICE_GLOBAL_30", "PRICE_GLOBAL_54", 400, 20000, 800},
    {"ios", 1, 7, "porsche911", "adtext1", "giftcar1", "PRICE_APPLE_5", "PRICE_APPLE_10", 50, 0, 230},
    {"ios", 2, 8, "f1", "adtext2", "giftcar2", "PRICE_APPLE_10", "PRICE_APPLE_33", 150, 20000, 370},
    {"ios", 3, 9, "lamborghini", "adtext3", "giftcar3", "PRICE_APPLE_30", "PRICE_APPLE_55", 400, 20000, 800},
};

using CarBagTest = StoreCaseTest<CarPack>;

// The position has to be set before the dialog opens, because the checks that follow expect the
// page to be filled for that pack. The case then goes on to buy the same pack, so the contents
// shown and the contents credited are held against one table row.
TEST_P(CarBagTest, ShowsThePackRequestsItAndTheDeliveryCreditsItAll) {
  const CarPack& p = GetParam();
  const bool tq = p.edition == "android_tq";
  game().price_data.Set_CarBag_Index(p.position);
  OpenDialog("carbag");
  EXPECT_EQ(TextAt("carbag", "win_title_carbag"), p.title);
  EXPECT_EQ(TextAt("carbag", "win_carname_carbag"), game().car_data.GetCarRow(p.car)->nametxt);
  EXPECT_EQ(At("carbag", "win_carpic_carbag")->Image(), p.graph);
  EXPECT_FALSE(ShownAt("carbag", "win_items_1"));  // no pack holds items
  // Window 2 stands for the cash and window 3 for the crystals. The googleplay pack at position 1,
  // with 50 crystals and 0 cash, must therefore show window 3 and hide window 2. The counts are
  // read only for a window that should be visible.
  EXPECT_EQ(ShownAt("carbag", "win_items_2"), p.cash > 0);
  EXPECT_EQ(ShownAt("carbag", "win_items_3"), p.crystal > 0);
  if (p.cash > 0) {
    EXPECT_EQ(TextAt("carbag", "st_count_2"), NumberText(p.cash));
  }
  if (p.crystal > 0) {
    EXPECT_EQ(TextAt("carbag", "st_count_3"), NumberText(p.crystal));
  }
  EXPECT_EQ(ShownAt("carbag", "st_oldprice_carbag"), !tq);
  // The old price is looked up on the page itself, since android_tq hides this control and its
  // text must be filled in all the same.
  EXPECT_EQ(platform().ui.GetPage("carbag")->Find("st_oldprice_carbag")->Text(), p.old_price);
  EXPECT_EQ(TextAt("carbag", "st_price_carbag"), p.price);
  EXPECT_FALSE(ShownAt("carbag", "st_price_carbag_"));
  EXPECT_EQ(TextAt("carbag", "st_buy_carbag"), "w_energy_06");
  EXPECT_EQ(At("carbag", "ani_hand_carbag")->CurrentAnimation(), "ani_hand");

  // Owned already: still offered and credited, and counted again (kept as designed).
  game().record_car.UnlockCar(p.car);
  // These readings come after UnlockCar, so whatever that call did to the car count or the
  // balances is already in them and the later differences belong to the delivery alone.
  const double cars = CarCount(game());
  const double crystal = currency().m_crystal, cash = currency().m_cash;
  phone().SetAutoDeliver(true);
  ASSERT_TRUE(TapAt("carbag", "btn_buy_giftbag"));
  EXPECT_FALSE(IsOpen("carbag"));
  // The whole list is compared, so a second request from the same tap would fail here as well as a
  // wrong product.
  EXPECT_EQ(phone().Purchases(), std::vector<int>{p.id});
  Frame();
  EXPECT_EQ(currency().m_crystal, crystal + p.crystal);
  EXPECT_EQ(currency().m_cash, cash + p.cash);
  // This is the total and not a gain, unlike the two lines above: nothing before the delivery may
  // have added VIP experience, or the expected 230 for the first pack would no longer match.
  EXPECT_EQ(currency().m_vipexp, p.vip_exp);
  EXPECT_EQ(CarCount(game()), cars + 1);
  EXPECT_EQ(platform().ui.Window(), "car_shop");
  // Comparing the full list also proves that the car show started once and that no other graph ran
  // before it.
  EXPECT_EQ(platform().entities.StartedGraphs(), std::vector<std::string>{"graph/car_show.xml"});
}

// The dialog is opened twice because each way out closes it. The purchase list is checked once at
// the end, which covers both ways.
TEST_P(CarBagTest, CloseAndTheBackKeyCloseWithoutARequest) {
  game().price_data.Set_CarBag_Index(GetParam().position);
  OpenDialog("carbag");
  ASSERT_TRUE(TapAt("carbag", "btn_close_carbag"));
  EXPECT_FALSE(IsOpen("carbag"));
  OpenDialog("carbag");
  Back();
  EXPECT_FALSE(IsOpen("carbag"));
  EXPECT_TRUE(phone().Purchases().empty());
}

// Test names must be unique and made of letters, digits and underscores. The edition with the
// position gives names such as googleplay_2; the id alone would clash, since googleplay and ios
// use the same ones.
INSTANTIATE_TEST_SUITE_P(Sets, CarBagTest, ::testing::ValuesIn(kCarPacks), [](const auto& param_info) {
  return param_info.param.edition + "_" + std::to_string(param_info.param.position);
});

// One expected four-item pack. The experience belongs to the whole pack and grows with the counts:
// on android_tq the items of position 2, at 30, 30, 30 and 10, give 249000, and three times as
// many at position 3 give 747000. Changing a count therefore means working out the total again.
struct ItemPack {
  std::string edition;
  int position, id;
  std::vector<std::pair<std::string, int>> items;
  double exp;  // total upgrade experience of a four-item pack
  double vip_exp;
};
// Positions start at 2 because position 1 is the five-item pack, which has its own dialog and
// test. The order of the items within a pack is the order of the numbered controls on the page.
const ItemPack kItemPacks[] = {
    {"android_tq", 2, 4, {{"eg_eg_3", 30}, {"body_ssp_3", 30}, {"nos_kit_3", 30}, {"oil_3", 10}}, 249000, 60},
    {"android_tq", 3, 5, {{"eg_eg_3", 90}, {"body_ssp_3", 90}, {"nos_kit_3", 90}, {"oil_3", 30}}, 747000, 160},
    {"android_tq", 4, 6, {{"eg_eg_4", 90}, {"body_ssp_4", 90}, {"nos_kit_4", 90}, {"oil_4", 30}}, 2241000, 400},
    {"googleplay", 2, 11, {{"eg_eg_2", 20}, {"body_ssp_2", 20}, {"nos_kit_2", 20}, {"oil_3", 20}}, 85500, 120},
    {"googleplay", 3, 12, {{"eg_eg_3", 20}, {"body_ssp_3", 20}, {"nos_kit_3", 20}, {"oil_3", 20}}, 198000, 250},
    {"googleplay", 4, 13, {{"eg_eg_4", 100}, {"body_ssp_4", 100}, {"nos_kit_4", 100}, {"oil_4", 100}}, 2970000, 800},
    {"ios", 4, 13, {{"eg_eg_4", 100}, {"body_ssp_4", 100}, {"nos_kit_4", 100}, {"oil_4", 100}}, 2970000, 800},
};

using ItemBagFourTest = StoreCaseTest<ItemPack>;

TEST_P(ItemBagFourTest, ShowsTheChosenPackAndItsDeliveryCreditsTheItems) {
  const ItemPack& p = GetParam();
  // The pack chosen last is the one shown.
  game().price_data.Set_ItemBag_Index(p.position == 2 ? 3 : 2);
  // The call before this one chose a different pack: 3 when the case is 2, otherwise 2. A page
  // that kept the first choice would fail below. On android_tq positions 2 and 3 hold the same
  // items, so only the counts, 30 against 90, and the total tell them apart.
  game().price_data.Set_ItemBag_Index(p.position);
  OpenDialog("itembagfour");
  // The counts owned before the purchase, in the pack's item order, so that the later check
  // measures a gain and does not depend on what the player starts with.
  std::vector<int> before;
  for (std::size_t j = 0; j < p.items.size(); ++j) {
    // The controls are numbered from 1 and the items from 0, so item 0 is read from
    // sb_item_name_1.
    const std::string n = std::to_string(j + 1);
    EXPECT_EQ(TextAt("itembagfour", "sb_item_name_" + n), p.items[j].first);
    EXPECT_EQ(TextAt("itembagfour", "st_count_itembagfour_" + n), NumberText(p.items[j].second));
    EXPECT_EQ(At("itembagfour", "sb_item_icon_" + n)->Image(), game().item_data.GetItemRow(p.items[j].first)->icon);
    before.push_back(game().item_data.GetItemCount(p.items[j].first));
  }
  EXPECT_EQ(TextAt("itembagfour", "st_itemtotalexp"), NumberText(p.exp));
  phone().SetAutoDeliver(true);
  ASSERT_TRUE(TapAt("itembagfour", "btn_buy_itembagfour"));
  EXPECT_FALSE(IsOpen("itembagfour"));
  EXPECT_EQ(phone().Purchases(), std::vector<int>{p.id});
  // The tap only requests the pack. The items are counted after this frame, in which the delivery
  // is taken up.
  Frame();
  for (std::size_t j = 0; j < p.items.size(); ++j) {
    EXPECT_EQ(game().item_data.GetItemCount(p.items[j].first), before[j] + p.items[j].second);
  }
  EXPECT_EQ(currency().m_vipexp, p.vip_exp);
  // One notice for the pack as a whole, not one for each of its four items.
  EXPECT_EQ(Notices("purchase_pack"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sets, ItemBagFourTest, ::testing::ValuesIn(kItemPacks), [](const auto& param_info) {
  return param_info.param.edition + "_" + std::to_string(param_info.param.position);
});

// Position 3 is chosen first to show that opening this dialog overrides the choice: the index
// reads 1 afterwards. Code that opens the four-item offer later must set its position again.
TEST_F(StoreTest, TheFiveItemOfferAlwaysShowsPackOne) {
  game().price_data.Set_ItemBag_Index(3);
  OpenDialog("itembagfive");
  EXPECT_EQ(game().price_data.m_item_gag_data_index, 1);
  const std::string keys[] = {"item_missile", "item_crush", "item_magnet_use", "item_nos_use", "item_repair_use"};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(TextAt("itembagfive", "sb_itempagfive_name_" + std::to_string(j)), keys[j - 1]);
    EXPECT_EQ(TextAt("itembagfive", "st_count_itembagfive_" + std::to_string(j)), "10");
  }
  EXPECT_EQ(TextAt("itembagfive", "st_price_itembagfive"), "PRICE_GLOBAL_2");
  std::vector<int> before;
  for (const std::string& key : keys) before.push_back(game().item_data.GetItemCount(key));
  phone().SetAutoDeliver(true);
  ASSERT_TRUE(TapAt("itembagfive", "btn_buy_itembagfive"));
  EXPECT_FALSE(IsOpen("itembagfive"));
  EXPECT_EQ(phone().Purchases(), std::vector<int>{10});
  Frame();
  // The key is added to the message because the loop has no trace of its own, and a failure would
  // otherwise not say which item was missed.
  for (std::size_t j = 0; j < 5; ++j) EXPECT_EQ(game().item_data.GetItemCount(keys[j]), before[j] + 10) << keys[j];
  EXPECT_EQ(currency().m_vipexp, 40);
}

// Unlike the other pack dialogs here, this one does not close on the buy tap. Automatic delivery
// stays off, so the page can be seen open after the request, and the delivery is then queued by
// hand.
TEST_F(StoreTest, TheWelfarePackStaysOpenUntilItsDelivery) {
  OpenDialog("iapone");
  ASSERT_TRUE(TapAt("iapone", "btn_buyfili"));
  EXPECT_TRUE(IsOpen("iapone"));
  EXPECT_EQ(phone().Purchases(), std::vector<int>{50});
  // Read after the tap, so the gain of 300 can only come from the delivery.
  const double cash = currency().m_cash;
  phone().QueuePurchase(50);
  Frame();
  EXPECT_FALSE(IsOpen("iapone"));
  EXPECT_EQ(currency().m_cash, cash + 300);
  EXPECT_TRUE(game().record_account.m_bfuli);
  OpenDialog("iapone");
  Back();
  EXPECT_FALSE(IsOpen("iapone"));
}

// The played value goes into the total game time, which decides the product on offer. The digits
// are the product's crystals, read both as three single pictures and as one number, so the string
// must have exactly three characters.
struct DoubleCase {
  std::string edition;
  double played;
  int id;
  std::string price, digits;
};
using DoubleOffer = StoreCaseTest<DoubleCase>;

// The play time is followed by a frame so that the game can work out the current window before the
// page opens and reads it.
TEST_P(DoubleOffer, ShowsItsWindowsProductAndTheDeliveryDoublesIt) {
  const DoubleCase& c = GetParam();
  game().record_account.m_gameTotalTime = c.played;
  Frame();
  OpenDialog("iap_doublecry");
  EXPECT_EQ(Notices("pop_double_crystal"), 1u);
  EXPECT_EQ(Text("iap_doublecry", "sy_price_double"), c.price);
  for (int j = 1; j <= 3; ++j) {
    // With "120" and j = 1 the digit is '1', so both buy_num1 and send_num1 must show the picture
    // for 1. The bought and the added amount share their digits because the bonus equals the
    // purchase.
    const std::string digit(1, c.digits[static_cast<std::size_t>(j - 1)]);
    EXPECT_EQ(Image("iap_doublecry", "buy_num" + std::to_string(j)), "buy_num" + digit);
    EXPECT_EQ(Image("iap_doublecry", "send_num" + std::to_string(j)), "send_num" + digit);
  }
  Frame();
  EXPECT_EQ(Text("iap_doublecry", "st_remainTime_iap"), game().DoubleCrystalRemainTime);
  const double crystal = currency().m_crystal;
  phone().SetAutoDeliver(true);
  ASSERT_TRUE(Tap("iap_doublecry", "btn_buy_doublecry"));
  EXPECT_FALSE(IsOpen("iap_doublecry"));
  EXPECT_EQ(Purchases(), std::vector<int>{c.id});
  Frame();
  // The product and its equal bonus together: "120" must credit 240 and "250" must credit 500.
  EXPECT_EQ(currency().m_crystal, crystal + 2 * std::stod(c.digits));
}

INSTANTIATE_TEST_SUITE_P(Windows, DoubleOffer,
                         ::testing::Values(DoubleCase{"googleplay", 700, 2, "PRICE_GLOBAL_5", "120"},
                                           DoubleCase{"googleplay", 5500, 3, "PRICE_GLOBAL_10", "250"}),
                         [](const auto& param_info) { return "product" + std::to_string(param_info.param.id); });

// Mend: the offer whose window ends while it is open stops offering; a buy press then requests
// nothing, never product 0.
TEST_F(StoreTest, ADoubleCrystalWindowThatEndsWhileOpenStopsTheOffer) {
  // This play time lies inside a window but close to its end, as the enabled buy button shows. The
  // 330 frames below then carry it past the end, where index 0 stands for no offer.
  game().record_account.m_gameTotalTime = 4190;
  Frame();
  OpenDialog("iap_doublecry");
  EXPECT_TRUE(At("iap_doublecry", "btn_buy_doublecry")->IsInputEnabled());
  Frames(30 * 11);
  EXPECT_EQ(game().price_data.m_doublecystalIndex, 0);
  EXPECT_FALSE(TapAt("iap_doublecry", "btn_buy_doublecry"));
  // The tap above is refused because the button no longer takes input. This call presses the
  // button without a tap, so it proves that the handler refuses too, which the log line confirms.
  game().ui.PressButton("iap_doublecry", "btn_buy_doublecry");
  EXPECT_TRUE(phone().Purchases().empty());
  EXPECT_EQ(TextAt("iap_doublecry", "st_remainTime_iap"), "0:00:00");
  EXPECT_TRUE(Logged("iap_doublecry: the offer has ended; nothing bought"));
  ASSERT_TRUE(TapAt("iap_doublecry", "btn_close_doublecry"));
  EXPECT_FALSE(IsOpen("iap_doublecry"));
}

TEST_F(StoreTest, ThePackListShowsEveryPackByTabAndGreysOwnedCars) {
  game().record_car.UnlockCar("f1");
  OpenDialog("giftpack");
  ASSERT_EQ(Count("giftpack", "item_car_pack"), 3u);
  EXPECT_FALSE(ShownAt("giftpack", "gift_fuli"));  // no welfare pack outside the publisher edition
  // In row order, which is also the position order of the googleplay packs in the table above.
  const std::string cars[] = {"porsche911", "f1", "lamborghini"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(TextAt("giftpack", "car_name_gift", i), game().car_data.GetCarRow(cars[i - 1])->nametxt);
    EXPECT_EQ(At("giftpack", "item_car_pack", i)->CurrentAnimation(), "ani_guang");
  }
  EXPECT_EQ(TextAt("giftpack", "st_vipexp_car", 2), "+370");
  EXPECT_EQ(TextAt("giftpack", "gold_count_gift", 1), "20000");  // f1's row is the first with cash
  EXPECT_FALSE(ShownAt("giftpack", "car_itemspack"));
  // All three packs hold crystals (50, 150 and 400), so there are three such windows, whereas cash
  // is missing from the first pack.
  EXPECT_EQ(Count("giftpack", "car_append_crystal"), 3u);
  // f1 is owned: greyed, untouchable, still listed.
  EXPECT_EQ(At("giftpack", "item_car_pack", 2)->GetTint(), (platform::Tint{0.4, 0.4, 0.4, 1}));
  EXPECT_FALSE(TapAt("giftpack", "btn_buycarbag_gift", 2));
  ASSERT_TRUE(TapAt("giftpack", "btn_buycarbag_gift", 3));
  EXPECT_EQ(phone().Purchases(), std::vector<int>{9});
  // A request leaves the list open, unlike the single car dialog, so several packs can be asked
  // for in one visit. The purchase list below therefore keeps growing: 9, then 10, then 13.
  EXPECT_TRUE(IsOpen("giftpack"));

  ASSERT_TRUE(TapAt("giftpack", "btn_itembag"));
  ASSERT_EQ(Count("giftpack", "item_gift_pack_five"), 1u);
  ASSERT_EQ(Count("giftpack", "item_gift_pack_four"), 3u);
  EXPECT_EQ(TextAt("giftpack", "four_title", 1), "adtext6");
  // Row 1 is the pack at position 2 and row 3 the one at position 4, since the five-item pack has
  // a row type of its own.
  EXPECT_EQ(TextAt("giftpack", "four_exp", 1), "85500");
  EXPECT_EQ(TextAt("giftpack", "four_exp", 3), "2970000");
  EXPECT_EQ(TextAt("giftpack", "five_count_1"), "10");
  ASSERT_TRUE(TapAt("giftpack", "btn_buyfive_gift"));
  ASSERT_TRUE(TapAt("giftpack", "btn_buy_four", 3));
  EXPECT_EQ(phone().Purchases(), (std::vector<int>{9, 10, 13}));
  // The tab chosen last shows at the next opening.
  Back();
  EXPECT_FALSE(IsOpen("giftpack"));
  OpenDialog("giftpack");
  // No tab was tapped after this opening, so the four-item rows can only come from the remembered
  // tab.
  EXPECT_EQ(Count("giftpack", "item_gift_pack_four"), 3u);
  // A car pack's delivery closes the list and shows the car.
  phone().QueuePurchase(9);
  Frame();
  EXPECT_FALSE(IsOpen("giftpack"));
  EXPECT_EQ(platform().ui.Window(), "car_shop");
}

// A plain TEST_F has no parameter to carry the edition, so the fixture hands it to its base when
// it is built, before the game is used.
class PackListPublisher : public StoreTest {
 protected:
  PackListPublisher() : StoreTest("android_tq") {}
};

// The row itself is the button here. The delivery is queued while the list is open, so the row has
// to vanish without a new opening, and the three car rows must stay.
TEST_F(PackListPublisher, TheWelfareRowGoesOnceItIsDeliveredAlsoWhileOpen) {
  OpenDialog("giftpack");
  ASSERT_TRUE(ShownAt("giftpack", "gift_fuli"));
  ASSERT_TRUE(TapAt("giftpack", "gift_fuli"));
  EXPECT_EQ(phone().Purchases(), std::vector<int>{50});
  phone().QueuePurchase(50);
  Frame();
  EXPECT_FALSE(ShownAt("giftpack", "gift_fuli"));
  EXPECT_EQ(Count("giftpack", "item_car_pack"), 3u);
}

// The edition switches every offer shares.
struct SwitchCase {
  // The two flags are copied into the channel, and the last three fields say what must then be
  // visible. Large means that the price control with the trailing underscore replaces the plain
  // one.
  std::string edition;
  bool keng, fontsize;
  int vip;
  std::string label;
  bool large, old_price, badge;
};
using OfferSwitches = StoreCaseTest<SwitchCase>;

// The flags and the VIP level are set before either page opens. The same expectations are then
// held against the item offer and the pack list, so a switch honoured by one page and missed by
// the other fails.
TEST_P(OfferSwitches, LabelsPricesOldPricesAndBadgesFollowTheEdition) {
  const SwitchCase& c = GetParam();
  game().channel.m_bKeng = c.keng;
  game().channel.m_bFontSize = c.fontsize;
  SetVip(c.vip);
  game().price_data.Set_ItemBag_Index(2);
  OpenDialog("itembagfour");
  EXPECT_EQ(Text("itembagfour", "st_buy_item4"), c.label);
  EXPECT_EQ(Shown("itembagfour", "st_price_itembagour_"), c.large);
  EXPECT_EQ(Shown("itembagfour", "st_price_itembagour"), !c.large);
  EXPECT_EQ(Shown("itembagfour", "st_oldprice_itembagour"), c.old_price);
  EXPECT_EQ(Shown("itembagfour", "adfree_itemfour"), c.badge);
  Back();
  OpenDialog("giftpack");
  EXPECT_EQ(TextAt("giftpack", "st_buy_pack_car", 1), c.label);
  EXPECT_EQ(ShownAt("giftpack", "carbag_price_gift_"), c.large);
  EXPECT_EQ(ShownAt("giftpack", "adfree_carbag"), c.badge);
}

// The googleplay case sets both flags and still expects the normal label and price size, so there
// they must have no effect. The two wp8 cases differ only in the VIP level: level 1 takes the
// badge away.
INSTANTIATE_TEST_SUITE_P(
    Editions, OfferSwitches,
    ::testing::Values(SwitchCase{"android_tq", true, false, 0, "w_getenergy_04", false, false, false},
                      SwitchCase{"android_tq", false, true, 0, "w_energy_06", true, false, false},
                      SwitchCase{"googleplay", true, true, 0, "w_energy_06", false, true, false},
                      SwitchCase{"wp8", false, false, 0, "w_energy_06", false, true, true},
                      SwitchCase{"wp8", false, false, 1, "w_energy_06", false, true, false}));

}  // namespace
}  // namespace tarvik
