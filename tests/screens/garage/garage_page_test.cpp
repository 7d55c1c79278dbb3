/*
 * Calls GaragePage::SetCarByIndex directly on a page the fixture builds itself, without opening
 * any window. The tests compare the current car in CarData with the page's m_showCarIndex, and
 * where a car is shown also with the model in the platform's showroom. An owned car moves all
 * three, while a car not owned reaches only the page and the showroom.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/records/record_car.h"
#include "data/car_data.h"
#include "screens/garage/garage_page.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class GarageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    garage.m_garage = &world.platform().showroom;
  }
  CarData& cars() { return world.game().car_data; }
  int index(std::string_view car) { return *cars().GetCarIndex(car); }

  // Must stay above garage: members are built in declaration order, and the page's initializer
  // already calls world.game().
  testing::GameWorld world;
  GaragePage garage{world.game()};
};

TEST_F(GarageTest, ShowingAnOwnedCarMakesItCurrent) {
  world.game().record_car.UnlockCar("bugatti");
  garage.SetCarByIndex(index("bugatti"));
  EXPECT_EQ(cars().GetCarIndex(), index("bugatti"));
  EXPECT_EQ(garage.m_showCarIndex, index("bugatti"));
  EXPECT_EQ(world.platform().showroom.Model(), cars().GetCarRow("bugatti")->file_show);
  EXPECT_TRUE(world.platform().showroom.Visible());
}

TEST_F(GarageTest, ShowingACarNotOwnedLeavesTheCurrentCar) {
  const int current = cars().GetCarIndex();
  garage.SetCarByIndex(index("pagani"));
  EXPECT_EQ(cars().GetCarIndex(), current);
  EXPECT_EQ(garage.m_showCarIndex, index("pagani"));
  EXPECT_EQ(world.platform().showroom.Model(), cars().GetCarRow("pagani")->file_show);
}

TEST_F(GarageTest, AnIndexThatNamesNoCarChangesNothing) {
  const int current = cars().GetCarIndex();
  garage.SetCarByIndex(11);
  EXPECT_EQ(cars().GetCarIndex(), current);
  EXPECT_FALSE(garage.m_showCarIndex.has_value());
  EXPECT_TRUE(world.platform().log.Contains("garage:SetCarByIndex: no car 11"));
}

}  // namespace
}  // namespace tarvik
