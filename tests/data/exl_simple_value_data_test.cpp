/*
 * Pins chosen values of the simple value, VIP and shop tables, read directly without a game world.
 * Most checks are exact, so a deliberate change of balance in these tables has to be made here as
 * well.
 */
#include <gtest/gtest.h>

#include "data/tables/exl_shop_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "data/tables/exl_vip_data.h"
#include "game/data_type.h"

namespace tarvik {
namespace {

// Returns a reference to the one shared table, so the tests read the live values and not a copy.
const ExlSimpleValue& V() { return exl_simple_value_data.simple_value; }

TEST(ExlSimpleValueData, VipThresholdsAscend) {
  EXPECT_EQ(V().vip_level, (std::array<double, 5>{20, 100, 500, 1500, 4500}));
  // Ties two separate tables together: adding a threshold without a VIP row, or a row without a
  // threshold, fails here.
  EXPECT_EQ(exl_vip_data.size(), V().vip_level.size());  // one VIP row per threshold
}

TEST(ExlSimpleValueData, PricesOfTheScreens) {
  EXPECT_EQ(V().UNLOCK_PRICE, (std::array<double, 5>{20, 30, 50, 80, 100}));
  EXPECT_EQ(V().evolution_gold[0].type, "gold");
  EXPECT_EQ(V().evolution_gold[0].price, 250);
  EXPECT_EQ(V().evolution_gold[2].type, "crystal");
  EXPECT_EQ(V().evolution_gold[2].price, 30);
  EXPECT_EQ(V().paint.price4, 10000);
  EXPECT_EQ(V().coating.price, 50);
  EXPECT_EQ(V().treasure_price.price_gold_one, 1000);
  // Ten draws cost exactly ten times one in both currencies: 1000 becomes 10000 and 20 becomes
  // 200.
  EXPECT_EQ(V().treasure_price.price_gold_ten, 10000);
  EXPECT_EQ(V().treasure_price.price_diamond_one, 20);
  EXPECT_EQ(V().treasure_price.price_diamond_ten, 200);
}

TEST(ExlSimpleValueData, ItemCooldownsAndHelpPages) {
  EXPECT_EQ(V().item_cd.front(), 2);
  EXPECT_EQ(V().item_cd.back(), 35);
  // Each cooldown must be strictly longer than the one before, so with the two ends pinned at 2
  // and 35 the rest lie between them.
  for (std::size_t i = 1; i < V().item_cd.size(); ++i) EXPECT_GT(V().item_cd[i], V().item_cd[i - 1]);
  EXPECT_EQ(V().help_data[0].icon, "help_pic6");
  EXPECT_EQ(V().help_data[1].text, "help_ctrl_01");
  EXPECT_EQ(V().help_data[5].text, "help_ctrl_04");
  EXPECT_EQ(V().sort_engine.front(), "eg_eg_4");
  EXPECT_EQ(V().sort_common.back(), "oil_1");
  const auto& kinds = V().car_data_type;
  EXPECT_EQ(kinds.speed, DATA_TYPE_RATE);
  EXPECT_EQ(kinds.accl, DATA_TYPE_KMH);
  EXPECT_EQ(kinds.nos, DATA_TYPE_KMH);
  EXPECT_EQ(kinds.ctrl, DATA_TYPE_NUMBER);
  EXPECT_EQ(kinds.str, DATA_TYPE_NUMBER);
  EXPECT_EQ(kinds.gold, DATA_TYPE_RATE);
  EXPECT_EQ(kinds.point, DATA_TYPE_RATE);
  EXPECT_EQ(V().car_data_symbol.str, "car_strength");
}

TEST(ExlShopData, TheItemTabSellsTheFiveRaceAndLevelItems) {
  const auto& items = exl_shop_data.value.shop_item;
  // Stops the test on a wrong count, because the fixed indices below need all five entries. Their
  // order is checked as well.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0], "item_missile");
  EXPECT_EQ(items[1], "item_crush");
  EXPECT_EQ(items[2], "item_magnet_use");
  EXPECT_EQ(items[3], "item_nos_use");
  EXPECT_EQ(items[4], "item_repair_use");
  EXPECT_TRUE(exl_shop_data.price.shop_diamond.empty());
  EXPECT_EQ(exl_shop_data.price.shop_gold.size(), 3u);
}

}  // namespace
}  // namespace tarvik
