/*
 * Checks the three price sets as static tables, without starting a game world. Product ids are
 * pinned for each set and must be unique within it, since a delivery is matched by id. The other
 * tests cover what the sets share, how their price tags are named, how set 3 follows set 2, and
 * which items the packs may hold. Several loops index one set by the sizes of another and count on
 * the id test to pin those sizes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/tables/exl_price_data.h"

namespace tarvik {
namespace {

// The item names a pack may contain, written out by hand so that a misspelt name in a pack fails.
// A pack with a new item needs its name added here too.
const std::set<std::string_view> kItemKeys{
    "eg_eg_1",   "eg_eg_2",    "eg_eg_3",     "eg_eg_4",      "body_ssp_1",   "body_ssp_2",      "body_ssp_3",
    "body_ssp_4", "nos_kit_1", "nos_kit_2",   "nos_kit_3",    "nos_kit_4",    "oil_1",           "oil_2",
    "oil_3",     "oil_4",      "money_1",     "money_2",      "money_3",      "evo_kit_b",       "evo_kit_a",
    "evo_kit_s", "item_missile", "item_crush", "item_magnet_use", "item_nos_use", "item_repair_use", "frg_m6",
    "frg_koeni"};

// Gathers the ids of all four product groups of a set. A new group has to be added here, or the
// uniqueness test would not notice an id it shares with another group.
std::vector<int> AllIds(const ExlPriceSet& s) {
  std::vector<int> ids;
  for (const auto& r : s.iap_crystal) ids.push_back(r.id);
  ids.push_back(s.iap2_gold.product.id);
  for (const auto& r : s.car_pack) ids.push_back(r.id);
  for (const auto& r : s.item_pack) ids.push_back(r.id);
  return ids;
}

// Works for any list whose rows have an id and keeps the table's order, so the comparisons below
// also fail when rows are merely swapped.
template <class Rows>
std::vector<int> Ids(const Rows& rows) {
  std::vector<int> ids;
  for (const auto& r : rows) ids.push_back(r.id);
  return ids;
}

TEST(ExlPriceData, ProductIdsOfEachSet) {
  // An id has meaning only together with its set: id 1 is a car pack in set 1 but a crystal
  // product in sets 2 and 3.
  const ExlPriceSet& s1 = *GetPriceSet(1);
  EXPECT_EQ(Ids(s1.iap_crystal), (std::vector<int>{8, 9, 10, 11, 12}));
  EXPECT_EQ(s1.iap2_gold.product.id, 13);
  // Table order, not ascending: the second car pack has id 3 and the third has id 2.
  EXPECT_EQ(Ids(s1.car_pack), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(Ids(s1.item_pack), (std::vector<int>{7, 4, 5, 6}));
  for (int n : {2, 3}) {
    const ExlPriceSet& s = *GetPriceSet(n);
    EXPECT_EQ(Ids(s.iap_crystal), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(s.iap2_gold.product.id, 6);
    EXPECT_EQ(Ids(s.car_pack), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Ids(s.item_pack), (std::vector<int>{10, 11, 12, 13}));
  }
  // Sets are numbered from 1 to 3, and a number on either side of that gives null rather than a
  // default set.
  EXPECT_EQ(GetPriceSet(0), nullptr);
  EXPECT_EQ(GetPriceSet(4), nullptr);
}

TEST(ExlPriceData, EveryIdNamesOneProductOfItsSet) {
  // So a delivery matches at most one list, and the welfare pack and restore stay apart.
  for (const ExlPriceSet& s : exl_price_data) {
    const std::vector<int> ids = AllIds(s);
    // A std::set drops repeats, so its size matches the list only when no id occurs twice.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << s.set;
    for (int id : ids) {
      EXPECT_NE(id, 0);
      EXPECT_NE(id, 50);
    }
  }
}

TEST(ExlPriceData, SharedMembersAreTheSameInEverySet) {
  for (const ExlPriceSet& s : exl_price_data) {
    SCOPED_TRACE(s.set);
    ASSERT_EQ(s.car_price.size(), 10u);
    // Exactly one of the two prices must be non-zero: a car priced in both currencies fails, and
    // so does one priced in neither.
    for (const ExlCarPriceRow& car : s.car_price) EXPECT_TRUE((car.cash == 0) != (car.crystal == 0)) << car.car;
    EXPECT_EQ(s.life.maxRevive, 5);
    EXPECT_EQ(s.life.price, (std::array<double, 4>{5, 10, 50, 100}));
    // Both windows are 3600 long, and the second begins 1200 after the first ends, so they never
    // overlap.
    ASSERT_EQ(s.double_crystal.size(), 2u);
    EXPECT_EQ(s.double_crystal[0].iap_index, 2);
    EXPECT_EQ(s.double_crystal[0].begin_time, 600);
    EXPECT_EQ(s.double_crystal[0].end_time, 4200);
    EXPECT_EQ(s.double_crystal[1].iap_index, 3);
    EXPECT_EQ(s.double_crystal[1].begin_time, 5400);
    EXPECT_EQ(s.double_crystal[1].end_time, 9000);
    // Each window offers a crystal row of the set.
    for (const DoubleCrystalWindow& w : s.double_crystal) {
      // The index counts from 1, so with five crystal rows it may run from 1 to 5, and the values
      // 2 and 3 above mean the second and third row.
      EXPECT_GE(w.iap_index, 1);
      EXPECT_LE(w.iap_index, static_cast<int>(s.iap_crystal.size()));
    }
    // The gold tab: the product and three exchanges.
    ASSERT_EQ(s.iap2_gold.exchange.size(), 3u);
    // All three exchanges have the same rate: 5000 for 5, 20000 for 20 and 50000 for 50 are each
    // 1000 cash per crystal.
    const double cash[] = {5000, 20000, 50000}, crystal[] = {5, 20, 50};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(s.iap2_gold.exchange[i].cash, cash[i]);
      EXPECT_EQ(s.iap2_gold.exchange[i].crystal, crystal[i]);
    }
    EXPECT_EQ(s.car_pack[0].car_name, "porsche911");
    EXPECT_EQ(s.car_pack[1].car_name, "f1");
    EXPECT_EQ(s.car_pack[2].car_name, "lamborghini");
    EXPECT_EQ(s.item_pack[0].exp, 0);
    ASSERT_EQ(s.item_pack[0].items.size(), 5u);
    // Starts at 1 because the first pack, checked just above, holds five items and the others
    // four.
    for (std::size_t i = 1; i < s.item_pack.size(); ++i) EXPECT_EQ(s.item_pack[i].items.size(), 4u);
  }
}

TEST(ExlPriceData, PriceTagsNameTheirSet) {
  const char* prefix[] = {"PRICE_CN_", "PRICE_GLOBAL_", "PRICE_APPLE_"};
  for (const ExlPriceSet& s : exl_price_data) {
    // Set numbers start at 1, so set 1 takes the first prefix, PRICE_CN_. A further set needs its
    // own prefix at the end of the array.
    const std::string p = prefix[s.set - 1];
    for (const auto& r : s.iap_crystal) EXPECT_TRUE(r.price.starts_with(p)) << r.price;
    EXPECT_TRUE(s.iap2_gold.product.price.starts_with(p));
    for (const auto& r : s.car_pack) EXPECT_TRUE(r.price.starts_with(p) && r.price_org.starts_with(p)) << r.price;
    for (const auto& r : s.item_pack) EXPECT_TRUE(r.price.starts_with(p)) << r.price;
  }
  // Set 3 keeps the GLOBAL crossed-out tags on its item packs.
  for (const auto& r : GetPriceSet(3)->item_pack) EXPECT_TRUE(r.price_org.starts_with("PRICE_GLOBAL_"));
}

TEST(ExlPriceData, SetThreeIsSetTwoWithAppleTags) {
  const ExlPriceSet& g = *GetPriceSet(2);
  const ExlPriceSet& a = *GetPriceSet(3);
  // Keeps what follows the last underscore, so "PRICE_GLOBAL_54" gives "54" and tags of different
  // stores can be compared by amount. A tag without an underscore comes back whole, since npos + 1
  // wraps to 0.
  auto amount = [](std::string_view tag) { return tag.substr(tag.rfind('_') + 1); };
  for (std::size_t i = 0; i < g.iap_crystal.size(); ++i) {
    EXPECT_EQ(a.iap_crystal[i].count, g.iap_crystal[i].count);
    EXPECT_EQ(a.iap_crystal[i].more, g.iap_crystal[i].more);
    EXPECT_EQ(amount(a.iap_crystal[i].price), amount(g.iap_crystal[i].price));
  }
  for (std::size_t i = 0; i < g.car_pack.size(); ++i) {
    EXPECT_EQ(a.car_pack[i].crystal, g.car_pack[i].crystal);
    EXPECT_EQ(a.car_pack[i].gold, g.car_pack[i].gold);
    EXPECT_EQ(a.car_pack[i].vip_exp, g.car_pack[i].vip_exp);
    EXPECT_EQ(a.car_pack[i].title, g.car_pack[i].title);
    EXPECT_EQ(a.car_pack[i].graph, g.car_pack[i].graph);
    EXPECT_EQ(amount(a.car_pack[i].price), amount(g.car_pack[i].price));
  }
  // The crossed-out car prices are spelled out because their amounts need not agree between the
  // sets: the third pack has 55 here and 54 in set 2.
  EXPECT_EQ(a.car_pack[0].price_org, "PRICE_APPLE_10");
  EXPECT_EQ(a.car_pack[1].price_org, "PRICE_APPLE_33");
  EXPECT_EQ(a.car_pack[2].price_org, "PRICE_APPLE_55");
  EXPECT_EQ(g.car_pack[2].price_org, "PRICE_GLOBAL_54");
  for (std::size_t i = 0; i < g.item_pack.size(); ++i) {
    EXPECT_EQ(a.item_pack[i].vip_exp, g.item_pack[i].vip_exp);
    EXPECT_EQ(a.item_pack[i].price_org, g.item_pack[i].price_org);
    EXPECT_EQ(amount(a.item_pack[i].price), amount(g.item_pack[i].price));
    // Stops the test when the lengths differ, as the loop below uses the length from set 2 to
    // index the items of set 3.
    ASSERT_EQ(a.item_pack[i].items.size(), g.item_pack[i].items.size());
    for (std::size_t j = 0; j < g.item_pack[i].items.size(); ++j) {
      EXPECT_EQ(a.item_pack[i].items[j].item, g.item_pack[i].items[j].item);
      EXPECT_EQ(a.item_pack[i].items[j].count, g.item_pack[i].items[j].count);
    }
  }
  EXPECT_EQ(a.vitality.price, g.vitality.price);
  EXPECT_EQ(a.vitality.vitality, g.vitality.vitality);
  EXPECT_EQ(a.iap2_gold.product.count, g.iap2_gold.product.count);
}

// Car packs carry their extras in the crystal and gold fields, so their item list must stay empty.
// Each item of the other packs must be a known name with a count above zero.
TEST(ExlPriceData, PacksHoldCatalogueItemsAndCarsHoldNone) {
  for (const ExlPriceSet& s : exl_price_data) {
    for (const auto& pack : s.car_pack) EXPECT_TRUE(pack.items.empty());
    for (const auto& pack : s.item_pack) {
      for (const ExlPackItem& item : pack.items) {
        EXPECT_TRUE(kItemKeys.count(item.item)) << item.item;
        EXPECT_GT(item.count, 0);
      }
    }
  }
}

}  // namespace
}  // namespace tarvik
