// The balance check of the late career: the car a player can own by a race, and a few races played
// on several seeds, none of which may be impossible. `tarvik balance` writes the whole table.

#include "headless/driver/career_balance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/price_data.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "support/game_fixture.h"

namespace tarvik::testing {
namespace {

TEST(CareerBalance, TheCarIsTheFasterOfTheOwnCarAndTheDearestTheCareerCashCovers) {
  GameWorld world;
  world.Boot();
  Game& game = world.game();
  const std::string own(*game.car_data.GetCarName(game.car_data.GetCarIndex()));
  const auto speed = [&](std::string_view car) { return *game.car_data.GetCarDataByName(car, "speed"); };
  double lastSpeed = 0;
  for (int order = 2; order <= 101; ++order) {
    const auto row = game.level_data.GetLevelDataByOrder(order);
    ASSERT_NE(row, nullptr) << order;
    const std::string car = headless::CareerCarFor(game, row->m_name);
    const double cash = headless::CareerCashBefore(game, row->m_name);
    EXPECT_GE(speed(car), speed(own)) << row->m_name;
    if (car != own) {
      const ExlCarPriceRow* price = game.price_data.GetCarPrice(car);
      ASSERT_NE(price, nullptr) << row->m_name << ": " << car;
      EXPECT_EQ(price->crystal, 0) << car;
      EXPECT_LE(price->cash, cash) << row->m_name;
    }
    // No faster car is sold for cash the career has earned.
    for (const ExlCarPriceRow& other : game.price_data.Set().car_price) {
      if (other.crystal == 0 && other.cash <= cash) {
        EXPECT_LE(speed(other.car), speed(car)) << row->m_name << ": " << other.car;
      }
    }
    EXPECT_GE(speed(car), lastSpeed) << row->m_name;
    lastSpeed = speed(car);
  }
  // The rewards of the first three chapters buy the "gtr" within chapter 4.
  EXPECT_EQ(headless::CareerCarFor(game, "4_2"), own);
  EXPECT_EQ(headless::CareerCarFor(game, "5_1"), "gtr");
  EXPECT_EQ(headless::CareerCarFor(game, "9_9"), "");
}

// A race from each stretch of the profiled layouts whose main task the automatic driver can play
// (it overtakes and takes nitro; it aims at cars only in a knock-over race): every seed plays to a
// result and none of the races is impossible. Race 4-20 is the hardest of them: six seeds show it
// possible.
TEST(CareerBalance, LateRacesArePlayableOnEverySeed) {
  const std::vector<std::uint64_t> seeds{1, 2, 3, 4, 5, 6};
  std::vector<headless::BalanceRace> races;
  for (const char* level : {"4_9", "4_20", "5_1", "5_3"}) {
    races.push_back(headless::PlayBalance(level, seeds));
    const headless::BalanceRace& r = races.back();
    EXPECT_TRUE(r.errors.empty()) << level << ": " << r.errors.front();
    EXPECT_EQ(r.plays, static_cast<int>(seeds.size())) << level;
    EXPECT_GT(r.wins, 0) << level << " is impossible with " << r.car;
    EXPECT_FALSE(r.car.empty()) << level;
    int ends = 0;
    for (const auto& [end, n] : r.ends) ends += n;
    EXPECT_EQ(ends, r.plays) << level;
  }
  const std::string table = headless::BalanceTable(races, seeds);
  EXPECT_NE(table.find("| 4_20 | gtr | "), std::string::npos) << table;
  EXPECT_NE(table.find("| 5 | 2 | "), std::string::npos) << table;
}

}  // namespace
}  // namespace tarvik::testing
