// Counting what a layout places, family by family.

#include <gtest/gtest.h>

#include "layout_check/layout_counts.h"

namespace tarvik {
namespace {

TEST(LayoutCountsTest, CountsEachFamilyOnce) {
  const auto r = ParseLayout("data_t",
                             "1 grp_little1   coin_5           11\n"
                             "2 ai_pika       item_platform    _1\n"
                             "3 plat_coin_5   plat_nos_3       plat_chest_wudi\n"
                             "4 plat_coin_30_3 plat_magnet_20_5 plat_magnet\n"
                             "5 chest         item_nos_big     clear\n"
                             "6 police_0.7_0.6_250 turn_2      scene_town\n"
                             "7 helicopter_0.5 warning         =6\n");
  ASSERT_TRUE(r.ok()) << r.errors.front().Text();
  const LayoutCounts n = CountLayout(r.layout);
  EXPECT_EQ(n.cars, 2);
  EXPECT_EQ(n.nails, 2);
  EXPECT_EQ(n.coins, 5 + 5 + 1);
  // 3 nitro and a chest on ramps, a magnet on a ramp, a chest and a big nitro can.
  EXPECT_EQ(n.items, 3 + 1 + 1 + 1 + 1);
  // "plat_magnet" has two parts and places nothing, no ramp either.
  EXPECT_EQ(n.ramps, 1 + 3 + 2);
  EXPECT_EQ(n.events, 6);

  const LayoutCounts from2 = CountLayout(r.layout, 2);
  EXPECT_EQ(from2.cars, 1);
  EXPECT_EQ(from2.coins, 6);
  EXPECT_EQ(from2.nails, 1);
}

}  // namespace
}  // namespace tarvik
