/*
 * Checks the item catalogue and the player's item counts on a booted game. The catalogue tests
 * compare rows, groups and named columns with fixed values. The counting tests change amounts
 * through the add, take, buy and use calls, then read them back with GetItemCount and look at the
 * log, the phone notices and the saved record for side effects. Each test starts from a new
 * player's items, so the expected numbers build on the starting counts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/records/record_item.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// GoogleTest creates a new fixture object for each test, so every test has its own world and no
// count carries over. SetUp boots that world before the test body reaches for the game.
class ItemDataTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  Game& game() { return world.game(); }
  ItemData& items() { return game().item_data; }
  headless::HeadlessLog& log() { return world.platform().log; }
  // Saves the item record into an empty table and collects the text stored under keys ending in
  // "name". It therefore shows which items would be saved, not just what GetItemCount reports.
  std::set<std::string> SavedNames() {
    Table t;
    game().record_item.Save(t);
    std::set<std::string> names;
    for (const auto& [key, value] : t) {
      if (key.ends_with("name") && value.AsString()) names.insert(*value.AsString());
    }
    return names;
  }
  // Returns a number rather than a yes or no, so that a notice sent twice for one purchase fails
  // the test.
  std::size_t Notices(std::string_view name, std::string_view param) {
    std::size_t n = 0;
    for (const auto& notice : world.platform().phone.Notices()) {
      if (notice.name == name && notice.param == std::string(param)) ++n;
    }
    return n;
  }
  testing::GameWorld world;
};

TEST_F(ItemDataTest, ANewPlayerOwnsTheStartingItems) {
  const std::pair<std::string_view, int> owned[] = {
      {"eg_eg_1", 1},      {"body_ssp_1", 1},   {"nos_kit_1", 1},       {"oil_1", 2},
      {"item_missile", 5}, {"item_crush", 5},   {"item_magnet_use", 5}, {"item_nos_use", 5},
      {"item_repair_use", 5}, {"eg_eg_2", 0},   {"frg_m6", 0},
  };
  for (const auto& [item, count] : owned) EXPECT_EQ(items().GetItemCount(item), count) << item;
}

TEST_F(ItemDataTest, CatalogueIsGroupedByKind) {
  std::size_t total = 0;
  for (const auto& [kind, rows] : items().index_table) {
    total += rows.size();
    for (const ExlItemRow* row : rows) EXPECT_EQ(row->type, kind);
  }
  // The group sizes below add up to the same 29 (4+4+4+4+3+2+3+5), which leaves no room for a row
  // in a group that is not listed.
  EXPECT_EQ(total, 29u);
  const std::pair<int, std::size_t> sizes[] = {{ITEM_TYPE_EG, 4},       {ITEM_TYPE_BODY, 4}, {ITEM_TYPE_NOS, 4},
                                               {ITEM_TYPE_UNIV, 4},     {ITEM_TYPE_EXCHANGE, 3},
                                               {ITEM_TYPE_COLLECTION, 2}, {ITEM_TYPE_INVO, 3}, {ITEM_TYPE_OTHER, 5}};
  for (const auto& [kind, size] : sizes) EXPECT_EQ(items().index_table[kind].size(), size) << kind;
  // Asks with contains because indexing a map would create the very entry that must not exist.
  EXPECT_FALSE(items().index_table.contains(ITEM_TYPE_ALL));
}

TEST_F(ItemDataTest, CatalogueFactsOtherScreensRelyOn) {
  // Upgrade experience and sell price by tier, for each kind of part.
  struct Tiers {
    std::string_view prefix;
    std::array<double, 4> exp, price;
  };
  const Tiers tiers[] = {{"eg_eg_", {150, 750, 3000, 9000}, {10, 40, 150, 450}},
                         {"body_ssp_", {150, 750, 3000, 9000}, {10, 40, 150, 450}},
                         {"nos_kit_", {75, 375, 1500, 4500}, {10, 20, 80, 230}},
                         {"oil_", {120, 600, 2400, 7200}, {10, 30, 120, 360}}};
  for (const Tiers& t : tiers) {
    for (int tier = 1; tier <= 4; ++tier) {
      // Tier 3 of "oil_" looks up "oil_3" and compares it with element 2 of each array: experience
      // 2400, price 120, rank 3.
      const ExlItemRow* row = FindItemRow(std::string(t.prefix) + std::to_string(tier));
      ASSERT_NE(row, nullptr) << t.prefix << tier;
      EXPECT_EQ(row->exp, t.exp[static_cast<std::size_t>(tier - 1)]);
      EXPECT_EQ(row->price, t.price[static_cast<std::size_t>(tier - 1)]);
      EXPECT_EQ(row->rank, tier);
    }
  }
  // The five items sold singly, with item_nos_use the one priced in cash.
  const std::tuple<std::string_view, double, std::string_view, double> sold[] = {
      {"item_missile", 3, "crystal", 1000}, {"item_crush", 5, "crystal", 2500},
      {"item_magnet_use", 2, "crystal", 300}, {"item_nos_use", 1000, "gold", 200},
      {"item_repair_use", 3, "crystal", 200}};
  for (const auto& [key, buy, currency, sell] : sold) {
    const ExlItemRow* row = FindItemRow(key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->type, ITEM_TYPE_OTHER);
    EXPECT_EQ(row->price_buy, buy) << key;
    EXPECT_EQ(row->price_type, currency) << key;
    EXPECT_EQ(row->price, sell) << key;
  }
  for (const auto& [key, sell] : {std::pair{"money_1", 50}, {"money_3", 1000}, {"evo_kit_b", 100},
                                  {"evo_kit_s", 2000}, {"frg_m6", 5000}, {"frg_koeni", 10000}}) {
    EXPECT_EQ(FindItemRow(key)->price, sell) << key;
  }
  for (const ExlItemRow& row : exl_item_data) {
    // Comparing two conditions for equality checks both directions: a row with a usage must end in
    // "_use", and a row ending in "_use" must have a usage. The next two lines work the same way,
    // and the last one relies on the part kinds lying side by side from ITEM_TYPE_EG to
    // ITEM_TYPE_UNIV.
    EXPECT_EQ(!row.usage.empty(), row.name.ends_with("_use")) << row.name;
    EXPECT_EQ(!row.synth.empty(), row.type == ITEM_TYPE_COLLECTION) << row.name;
    EXPECT_EQ(row.exp > 0, row.type >= ITEM_TYPE_EG && row.type <= ITEM_TYPE_UNIV) << row.name;
  }
}

TEST_F(ItemDataTest, ColumnsByName) {
  EXPECT_EQ(items().GetItemData("frg_m6", "synth"), Value("bmw_m6"));
  EXPECT_EQ(items().GetItemData("frg_koeni", "synth"), Value("koenigsegg"));
  EXPECT_EQ(items().GetItemData("eg_eg_4", "exp"), Value(9000));
  EXPECT_EQ(items().GetItemData("money_1", "exp"), Value(0));  // a column holding 0 gives 0
  EXPECT_EQ(items().GetItemData("item_nos_use", "price_type"), Value("gold"));

  // An empty text column counts as a missing property: it yields nothing and is logged, unlike the
  // number 0 above.
  EXPECT_EQ(items().GetItemData("oil_1", "synth"), std::nullopt);
  EXPECT_TRUE(log().Contains("error!!!item_data: can not find property:synth"));
  EXPECT_EQ(items().GetItemData("oil_1", "usage"), std::nullopt);
  EXPECT_EQ(items().GetItemData("oil_9", "exp"), std::nullopt);
  EXPECT_TRUE(log().Contains("error!!!item_data: can not find item:oil_9"));
}

TEST_F(ItemDataTest, LevelItemsByUsage) {
  const std::pair<std::string_view, std::string_view> usages[] = {
      {"magnet", "item_magnet_use"}, {"nos_full", "item_nos_use"}, {"repair", "item_repair_use"}};
  // The usage cannot be worked out from the key: "nos_full" belongs to item_nos_use.
  for (const auto& [usage, key] : usages) {
    const ExlItemRow* row = items().GetItemByUsage(usage);
    ASSERT_NE(row, nullptr) << usage;
    EXPECT_EQ(row->name, key);
  }
  EXPECT_EQ(items().GetItemByUsage("teleport"), nullptr);
  // Most catalogue rows have an empty usage, so a plain comparison would return one of them here.
  // An empty request has to find nothing.
  EXPECT_EQ(items().GetItemByUsage(""), nullptr);
}

TEST_F(ItemDataTest, CountingInAndOut) {
  // AddItem without an amount adds one, so the count goes 0 + 1 + 4 = 5.
  items().AddItem("evo_kit_a");
  items().AddItemCount("evo_kit_a", 4);
  EXPECT_EQ(items().GetItemCount("evo_kit_a"), 5);
  items().SubItemCount("evo_kit_a", 3);
  EXPECT_EQ(items().GetItemCount("evo_kit_a"), 2);

  items().BuyItem("item_crush");
  EXPECT_EQ(items().GetItemCount("item_crush"), 6);
  EXPECT_EQ(Notices("buy_item", "item_crush"), 1u);

  // UseItem takes a signed change, so -1 uses up one (5 to 4). SubItemCount above takes the amount
  // as a positive number.
  items().UseItem("item_missile", -1);
  EXPECT_EQ(items().GetItemCount("item_missile"), 4);
  EXPECT_EQ(Notices("use_item", "item_missile"), 1u);
  // The slow-motion race item has no catalogue row but is counted.
  items().AddItemCount("item_bullettime", 10);
  EXPECT_EQ(items().GetItemCount("item_bullettime"), 10);
}

TEST_F(ItemDataTest, ACountNeverGoesBelowZero) {
  items().SubItemCount("oil_1", 5);  // owns 2
  EXPECT_EQ(items().GetItemCount("oil_1"), 0);
  EXPECT_TRUE(log().Contains("item_data: oil_1 has 2, cannot take 5; kept at 0"));
  items().UseItem("oil_1", -1);
  EXPECT_EQ(items().GetItemCount("oil_1"), 0);
  // A negative addition stops at the same floor: 1 - 7 gives 0, not -6.
  items().AddItemCount("eg_eg_1", -7);
  EXPECT_EQ(items().GetItemCount("eg_eg_1"), 0);
  items().SubItemCount("nos_kit_1", -4);  // a negative withdrawal adds nothing
  EXPECT_EQ(items().GetItemCount("nos_kit_1"), 1);
  // Taking from an item never held creates nothing below zero either.
  items().SubItemCount("evo_kit_s", 10);
  EXPECT_EQ(items().GetItemCount("evo_kit_s"), 0);
  // Looks at the stored records themselves, so a negative count cannot hide behind what
  // GetItemCount returns.
  for (const ItemRecord& item : game().record_item.m_items) EXPECT_GE(item.count, 0) << item.name;
}

TEST_F(ItemDataTest, AnUnknownItemKeyIsLoggedAndNotSaved) {
  // A booted game already holds the starting items and may have sent notices, so both are noted
  // first and compared after the calls.
  const std::set<std::string> before = SavedNames();
  const std::size_t notices = world.platform().phone.Notices().size();
  // One unknown key for each way of changing a count, since every one of them has to refuse it.
  items().AddItemCount("item_teleport", 3);
  items().AddItem("frg_delorean");
  items().SubItemCount("money_9", 1);
  items().BuyItem("item_rocket", 2);
  items().UseItem("item_rocket", -1);
  EXPECT_EQ(SavedNames(), before);
  EXPECT_EQ(items().GetItemCount("item_teleport"), 0);
  EXPECT_EQ(world.platform().phone.Notices().size(), notices);
  EXPECT_TRUE(log().Contains("error!!!item_data: can not find item:item_teleport"));
  EXPECT_TRUE(log().Contains("error!!!item_data: can not find item:item_rocket"));
}

}  // namespace
}  // namespace tarvik
