// What the automatic player buys next, and the purchase made through the garage's own buttons.

#include "headless/driver/car_shopper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "headless/driver/career_runner.h"
#include "support/game_fixture.h"
#include "support/layout_fixture.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

class CarShopperTest : public ::testing::Test {
 protected:
  CarShopperTest() {
    world.platform().ui.SetAcceptAllPages(false);  // the real garage, strict about every name
    world.BootSaving();
    world.game().record_account.m_tutorial_step = 8;
  }
  ~CarShopperTest() override {
    EXPECT_EQ(world.platform().ui.Violations() + world.platform().entities.Violations(), 0);
  }
  Game& game() { return world.game(); }
  int Index(std::string_view car) { return *game().car_data.GetCarIndex(car); }
  std::optional<std::string_view> Next() {
    const std::optional<int> index = headless::NextCarToBuy(game());
    return index ? game().car_data.GetCarName(*index) : std::nullopt;
  }

  GameWorld world;
};

TEST_F(CarShopperTest, BuysTheCheapestBetterCarTheCashCovers) {
  // A new player drives porsche911; scirocco is cheaper but worse, gtr is the first better one.
  game().currency.m_cash = 2000;
  EXPECT_EQ(Next(), std::nullopt);
  game().currency.m_cash = 50000;
  EXPECT_EQ(Next(), "gtr");
  game().currency.m_cash = 49999;
  EXPECT_EQ(Next(), std::nullopt);
  // At its VIP price.
  game().currency.m_vip = 3;
  game().currency.m_cash = 42500;
  EXPECT_EQ(Next(), "gtr");
}

TEST_F(CarShopperTest, CrystalsAndAssembledCarsAndOwnedOrWorseCarsAreNotBought) {
  game().currency.m_crystal = 100000;
  EXPECT_EQ(Next(), std::nullopt);  // every car the crystals cover is sold for crystals
  game().currency.m_cash = 3000000;  // bmw_m6 costs less, but it is built from fragments
  game().record_car.UnlockCar("gtr");
  game().car_data.SetCarIndex(Index("gtr"));
  EXPECT_EQ(Next(), std::nullopt);
  game().currency.m_cash = 5000000;
  EXPECT_EQ(Next(), "bugatti");
  game().car_data.SetCarIndex(Index("pagani"));  // driving a better car already
  EXPECT_EQ(Next(), std::nullopt);
}

TEST_F(CarShopperTest, BuysThroughTheGaragesButtonsAndLeavesThePagesAsTheyWere) {
  game().currency.m_cash = 60000;
  headless::CarShopper shopper(world.platform(), game());
  const std::vector<headless::CarBought> bought = shopper.BuyBetterCars();
  ASSERT_EQ(bought.size(), 1u) << shopper.Problem();
  EXPECT_EQ(bought[0].car, "gtr");
  EXPECT_EQ(bought[0].cash, 50000);
  EXPECT_EQ(game().currency.m_cash, 10000);
  EXPECT_TRUE(game().record_car.IsUnlockCar("gtr"));
  EXPECT_EQ(game().car_data.GetCarIndex(), Index("gtr"));
  // The garage's own purchase: its notice, its car show watched to the end.
  EXPECT_EQ(world.platform().phone.CountNotices("purchase_car"), 1u);
  EXPECT_EQ(world.platform().entities.StartedGraphs(), std::vector<std::string>{"graph/car_show.xml"});
  EXPECT_FALSE(world.platform().entities.IsGraphRunning("graph/car_show.xml"));
  EXPECT_FALSE(game().ui.IsOpen("car_shop"));
  EXPECT_FALSE(game().ui.IsOpen("gamemodel"));
  EXPECT_TRUE(shopper.BuyBetterCars().empty());  // nothing better is covered now
}

TEST_F(CarShopperTest, AGarageAlreadyOpenStaysOpen) {
  game().currency.m_cash = 60000;
  game().ui.OpenWindow("car_shop");
  headless::CarShopper shopper(world.platform(), game());
  EXPECT_EQ(shopper.BuyBetterCars().size(), 1u);
  EXPECT_TRUE(game().ui.IsOpen("car_shop"));
}

// The career visits the garage before each race and buys there.
TEST_F(CarShopperTest, TheCareerBuysBetweenRaces) {
  headless::MarkRaceTutorialsDone(game());
  game().record_account.m_tutorial_step = 8;
  game().EnterGame();
  RemoveLayout(game(), "data_tutor2");  // the career stops after its first race
  game().currency.m_cash = 60000;
  headless::CareerRunner career(world.platform(), game());
  headless::CarShopper shopper(world.platform(), game());
  std::vector<std::string> bought;
  career.m_beforeRace = [&](const std::string& level) {
    for (const headless::CarBought& car : shopper.BuyBetterCars()) bought.push_back(car.car + " before " + level);
  };
  const headless::CareerSummary summary = career.Play([&](const headless::CareerRace&) {});
  EXPECT_EQ(summary.stop, "not authored: 1_2");
  EXPECT_EQ(bought, std::vector<std::string>{"gtr before 1_1"});
  EXPECT_EQ(game().car_data.GetCarIndex(), Index("gtr"));
}

}  // namespace
}  // namespace tarvik::testing
