/*
 * Checks the price lookups of one booted edition: fixed prices, cars by name, packs by chosen
 * position and products by id. Lookups that find nothing must return null, and for an unknown car
 * or item pack position they must also leave a log line.
 */
#include <gtest/gtest.h>

#include "core/price_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class PriceDataTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  PriceData& prices() { return world.game().price_data; }
  // This edition uses price set 1, and the product ids and amounts expected below belong to that
  // set.
  testing::GameWorld world{"android_tq"};
};

TEST_F(PriceDataTest, RevivesAndFuel) {
  EXPECT_EQ(prices().GetMaxRevive(), 5);
  EXPECT_TRUE(world.platform().log.Contains("price_data:GetMaxRevive:5"));
  const ExlLifeData& life = prices().GetRevivePriceData();
  EXPECT_EQ(life.price, (std::array<double, 4>{5, 10, 50, 100}));
  EXPECT_EQ(prices().GetVitalityPriceData().price, 50);
  EXPECT_EQ(prices().GetVitalityPriceData().vitality, 60);
}

TEST_F(PriceDataTest, CarPrices) {
  const ExlCarPriceRow* lamborghini = prices().GetCarPrice("lamborghini");
  ASSERT_NE(lamborghini, nullptr);
  EXPECT_EQ(lamborghini->cash, 0);
  EXPECT_EQ(lamborghini->crystal, 700);
  EXPECT_EQ(prices().GetCarPrice("bugatti")->cash, 5000000);
  EXPECT_EQ(prices().GetCarPrice("trabant"), nullptr);
  EXPECT_TRUE(world.platform().log.Contains("price_data:GetCarPrice: no price for car trabant"));
}

TEST_F(PriceDataTest, ChosenPacks) {
  prices().Set_CarBag_Index(3);
  ASSERT_NE(prices().Get_CarBag_Data(), nullptr);
  EXPECT_EQ(prices().Get_CarBag_Data()->car_name, "lamborghini");
  prices().Set_ItemBag_Index(4);
  ASSERT_NE(prices().Get_ItemBag_Data(), nullptr);
  // Position and product id are different numbers: the item pack at position 4 has id 6.
  EXPECT_EQ(prices().Get_ItemBag_Data()->id, 6);
  // Positions start at 1 and the last car pack is 3, so 0 and 4 test both edges. A bad choice must
  // also replace the good one made before it.
  for (int bad : {0, 4, -1}) {
    prices().Set_CarBag_Index(bad);
    EXPECT_EQ(prices().Get_CarBag_Data(), nullptr) << bad;
  }
  prices().Set_ItemBag_Index(5);
  EXPECT_EQ(prices().Get_ItemBag_Data(), nullptr);
  EXPECT_TRUE(world.platform().log.Contains("price_data:Get_ItemBag_Data: no item pack 5"));
}

TEST_F(PriceDataTest, ProductsByIdInTheEditionsSet) {
  EXPECT_EQ(prices().FindCrystalProduct(8)->count, 50);
  EXPECT_EQ(prices().FindCrystalProduct(1), nullptr);  // a car pack here
  EXPECT_EQ(prices().FindCarPack(1)->car_name, "porsche911");
  EXPECT_EQ(prices().FindGoldProduct(13)->count, 500000);
  EXPECT_EQ(prices().FindGoldProduct(0), nullptr);  // the exchange rows have no id
  // The optional second argument receives the position, counted from 1 as in Set_ItemBag_Index, so
  // id 6 reports 4.
  int position = 0;
  EXPECT_EQ(prices().FindItemPack(6, &position)->vip_exp, 400);
  EXPECT_EQ(position, 4);
  // 50 is the welfare pack, which is not one of the item pack rows.
  EXPECT_EQ(prices().FindItemPack(50), nullptr);
}

}  // namespace
}  // namespace tarvik
