/*
 * Pins the VIP benefit table and the prices and text keys that go with it, for levels 0 to 5 and
 * benefits 1 to 5. Some tests pass a level straight to GetVipValue; the price tests set
 * currency.m_vip, which ShopPrice and PaintPrice read for themselves. Levels above 5 count as 5,
 * and an index outside 1 to 5 gives 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "core/currency.h"
#include "core/vip_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class VipDataTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  VipData& vip() { return world.game().vip_data; }
  testing::GameWorld world;
};

TEST_F(VipDataTest, ValuesByLevelAndBenefit) {
  // level 0 to 5; the benefits in index order
  const double expected[6][5] = {{30, 1, 1, 1, 1},         {100, 1, 1.2, 0.95, 0.9}, {120, 2, 1.4, 0.9, 0.8},
                                 {160, 2, 1.6, 0.85, 0.6}, {200, 3, 1.8, 0.8, 0.4},  {260, 4, 2, 0.75, 0}};
  for (int level = 0; level <= 5; ++level) {
    for (int index = 1; index <= 5; ++index) {
      // Benefit indexes start at 1 and the array at 0, hence the minus one. The doubles are
      // compared exactly, without a tolerance.
      EXPECT_EQ(vip().GetVipValue(level, index), expected[level][index - 1]) << level << "/" << index;
    }
  }
  // Both names stand for the same index, so a change to that column of the table changes both
  // benefits.
  EXPECT_EQ(VIP_DROP_ITEM_COUNT_TIME, VIP_LOGIN_REWARD_TIME);
}

TEST_F(VipDataTest, LevelsAboveTheTopReadTheTopRow) {
  for (int index = 1; index <= 5; ++index) EXPECT_EQ(vip().GetVipValue(7, index), vip().GetVipValue(5, index));
  EXPECT_TRUE(vip().IsVipMax(5));
  EXPECT_TRUE(vip().IsVipMax(7));
  EXPECT_FALSE(vip().IsVipMax(4));
}

TEST_F(VipDataTest, DiscountedPricesRoundDown) {
  EXPECT_EQ(std::floor(700 * vip().GetVipValue(2, VIP_SHOP_DISCOUNT_RATE)), 630);
  EXPECT_EQ(std::floor(10000 * vip().GetVipValue(5, VIP_PAINT_DISCOUNT_RATE)), 0);
}

// The price is multiplied by the level's rate and the fraction dropped: 5 at VIP 1 is 5 * 0.95 =
// 4.75, so 4, and 50 at VIP 3 is 42.5, so 42. Low prices therefore fall by more than the rate
// says.
TEST_F(VipDataTest, ShopAndPaintPricesFollowThePlayersLevel) {
  struct Case {
    double price;
    std::array<double, 6> shop;  // VIP 0 to 5
  };
  // the store's exchanges and the nitro, and a 700-crystal car
  const Case cases[] = {{5, {5, 4, 4, 4, 4, 3}},
                        {20, {20, 19, 18, 17, 16, 15}},
                        {50, {50, 47, 45, 42, 40, 37}},
                        {1000, {1000, 950, 900, 850, 800, 750}},
                        {700, {700, 665, 630, 595, 560, 525}}};
  for (const Case& c : cases) {
    for (int level = 0; level <= 5; ++level) {
      // The level is read at each call, so a new m_vip takes effect on the next price with no
      // refresh in between.
      world.game().currency.m_vip = level;
      EXPECT_EQ(vip().ShopPrice(c.price), c.shop[static_cast<std::size_t>(level)]) << c.price << " at VIP " << level;
    }
  }
  const std::array<double, 6> paint{1000, 900, 800, 600, 400, 0};
  for (int level = 0; level <= 5; ++level) {
    world.game().currency.m_vip = level;
    EXPECT_EQ(vip().PaintPrice(1000), paint[static_cast<std::size_t>(level)]) << "VIP " << level;
  }
}

TEST_F(VipDataTest, BadIndexOrLevelIsLoggedAndHarmless) {
  // As a factor, 1 leaves a price or reward as it was, so a wrong index cannot make something
  // free.
  EXPECT_EQ(vip().GetVipValue(3, 0), 1);
  EXPECT_EQ(vip().GetVipValue(3, 6), 1);
  EXPECT_TRUE(world.platform().log.Contains("vip_data:GetVipValue: no benefit 6"));
  EXPECT_EQ(vip().GetVipValue(-2, VIP_SHOP_DISCOUNT_RATE), 1);
  // Level 0 has values but no text; the texts begin at level 1.
  EXPECT_FALSE(vip().GetVipDesc(0, 1).has_value());
  EXPECT_FALSE(vip().GetVipDesc(2, 9).has_value());
}

TEST_F(VipDataTest, TextsAndOptions) {
  const char* stems[] = {"w_vip_getenergy_vip", "w_vip_reward_stage_material_vip", "w_vip_reward_stage_gold_vip",
                         "w_vip_discount_shop_vip", "w_vip_paint_vip"};
  for (int level = 1; level <= 5; ++level) {
    for (int index = 1; index <= 5; ++index) {
      // A text key is the benefit's stem followed by the level: benefit 4 at level 3 gives
      // w_vip_discount_shop_vip3. Above the top the number stays at 5, as the values do.
      EXPECT_EQ(vip().GetVipDesc(level, index), std::string(stems[index - 1]) + std::to_string(level));
    }
  }
  EXPECT_EQ(vip().GetVipDesc(9, 5), "w_vip_paint_vip5");
  const auto options = vip().GetVipOptions();
  ASSERT_EQ(options.size(), 5u);
  EXPECT_EQ(options[0], "w_vip_getvitality");
  EXPECT_EQ(options[4], "w_vip_painting");
}

}  // namespace
}  // namespace tarvik
