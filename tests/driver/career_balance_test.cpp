// The balance check of the late career: the car a player can own by a race, and a few races played
// on several seeds, none of which may be impossible. `tarvik balance` writes the whole table.

#include "headless/driver/career_balance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/price_data.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"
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

// The car comes with the upgrades the cash left after it pays for, one fee a level, never past
// the car's next evolve level and never lost along the career while the car stays.
TEST(CareerBalance, TheCarCarriesTheUpgradesTheCashLeftCovers) {
  GameWorld world;
  world.Boot();
  Game& game = world.game();
  std::string lastCar;
  std::array<int, 3> last{};
  for (int order = 2; order <= 101; ++order) {
    const auto row = game.level_data.GetLevelDataByOrder(order);
    ASSERT_NE(row, nullptr) << order;
    const headless::CareerLoadout loadout = headless::CareerLoadoutFor(game, row->m_name);
    ASSERT_EQ(loadout.car, headless::CareerCarFor(game, row->m_name)) << row->m_name;
    const ExlCarRow* car = game.car_data.GetCarRow(loadout.car);
    ASSERT_NE(car, nullptr) << loadout.car;
    const int cap = *game.car_data.EvolveNeedLevel(loadout.car);
    double fees = 0;
    for (const auto& [part, level] : {std::pair<const char*, int>{"engine", loadout.engine},
                                      {"body", loadout.body},
                                      {"nos", loadout.nos}}) {
      EXPECT_GE(level, car->init_level) << row->m_name << " " << part;
      EXPECT_LE(level, cap) << row->m_name << " " << part;
      for (int lv = car->init_level + 1; lv <= level; ++lv) fees += std::max(10.0, std::floor(*game.car_data.GetUpgradeExp(part, lv) / 10));
    }
    const ExlCarPriceRow* price = game.record_car.IsUnlockCar(loadout.car) ? nullptr : game.price_data.GetCarPrice(loadout.car);
    const double spent = (price ? price->cash : 0) + fees;
    EXPECT_GE(loadout.cashLeft, 0) << row->m_name;
    EXPECT_NEAR(loadout.cashLeft, headless::CareerCashBefore(game, row->m_name) - spent, 1e-6) << row->m_name;
    const std::array<int, 3> levels{loadout.engine, loadout.body, loadout.nos};
    if (loadout.car == lastCar) {
      for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_GE(levels[i], last[i]) << row->m_name << " part " << i;
    }
    lastCar = loadout.car;
    last = levels;
  }
  // By chapter 5 the "gtr" has its engine at the top of its rank.
  const headless::CareerLoadout late = headless::CareerLoadoutFor(game, "5_22");
  EXPECT_EQ(late.car, "gtr");
  EXPECT_EQ(late.engine, *game.car_data.EvolveNeedLevel("gtr"));
  EXPECT_TRUE(headless::CareerLoadoutFor(game, "9_9").car.empty());
}

// The timed mileage race 5-2 (6,000 m in 60 s) is won on seed 13: the upgraded "gtr" on nitro
// nearly all the way.
TEST(CareerBalance, TheTimedMileageRaceIsWonWithTheUpgradedCar) {
  const std::vector<std::uint64_t> seeds{13};
  const headless::BalanceRace r = headless::PlayBalance("5_2", seeds);
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_EQ(r.car, "gtr");
  EXPECT_GT(r.engine, 7);
  EXPECT_EQ(r.wins, 1) << "reached " << r.meanMain << " of " << r.mainGoal;
  EXPECT_GE(r.meanMain, 6000);
}

// The six races with the boss aircraft: it comes in each, and the driver, which keeps out of a
// lane while its missile would land there, lives through it in most plays and wins each race.
TEST(CareerBalance, TheDriverComesThroughTheBossRaces) {
  const std::vector<std::uint64_t> seeds{1, 2, 3};
  int came = 0;
  int lived = 0;
  for (const char* level : {"4_9", "4_20", "4_25", "5_8", "5_17", "5_24"}) {
    const headless::BalanceRace r = headless::PlayBalance(level, seeds);
    ASSERT_TRUE(r.errors.empty()) << level << ": " << r.errors.front();
    EXPECT_GT(r.bossPlays, 0) << level;
    EXPECT_GT(r.bossesLived, 0) << level;
    EXPECT_GT(r.wins, 0) << level;
    came += r.bossPlays;
    lived += r.bossesLived;
  }
  EXPECT_GE(lived * 3, came * 2) << lived << " of " << came;
  const headless::BalanceRace none = headless::PlayBalance("5_1", seeds);
  EXPECT_EQ(none.bossPlays, 0);
}

// A timed race that no car bought for cash can win (7,000 m in 60 s) is won with the "f1", which
// 300 crystals buy, at its first levels; a car that does not exist plays nothing.
TEST(CareerBalance, AGivenCarReplacesTheCareerCar) {
  const std::vector<std::uint64_t> seeds{2};
  const headless::BalanceRace r = headless::PlayBalance("5_12", seeds, "f1");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_EQ(r.car, "f1");
  EXPECT_EQ(r.engine, 23);
  EXPECT_EQ(r.wins, 1) << "reached " << r.meanMain << " of " << r.mainGoal;

  const headless::BalanceRace none = headless::PlayBalance("5_12", seeds, "no_such_car");
  EXPECT_EQ(none.plays, 0);
  ASSERT_EQ(none.errors.size(), 1u);
  EXPECT_EQ(none.errors.front(), "no such car: no_such_car");
}

// The car a career built, read from its save: the save's current car at its stored levels plays,
// and the save is left as it was.
TEST(CareerBalance, TheCarOfACareersSavePlaysAtItsStoredLevels) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarvik_balance_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "save.db").string();
  {
    headless::SqliteRecordStore::OpenResult opened = headless::SqliteRecordStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    headless::HeadlessPlatform platform(std::move(opened.store), nullptr, 1);
    platform.ui.SetAcceptAllPages(true);
    Game game(platform.View());
    headless::StartByHand(game);
    headless::MarkRaceTutorialsDone(game);
    game.record_car.UnlockCar("gtr");
    game.car_data.SetCarIndex(*game.car_data.GetCarIndex("gtr"));
    CarRecord& gtr = *game.record_car.GetRecordByName("gtr");
    gtr.lv_engine = 12;
    gtr.lv_body = 10;
    gtr.lv_nos = 9;
    ASSERT_TRUE(game.SaveNow());
  }
  const auto written = std::filesystem::last_write_time(path);
  std::string error;
  const std::optional<Table> cars = headless::ReadSavedCars(path, error);
  ASSERT_TRUE(cars) << error;
  const std::vector<std::uint64_t> seeds{1};
  const headless::BalanceRace r = headless::PlayBalance("2_3", seeds, {}, &*cars);
  EXPECT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_EQ(r.car, "gtr");
  EXPECT_EQ(r.engine, 12);
  EXPECT_EQ(r.body, 10);
  EXPECT_EQ(r.nos, 9);
  EXPECT_EQ(r.plays, 1);
  EXPECT_EQ(std::filesystem::last_write_time(path), written);
  EXPECT_NE(headless::BalanceTable({r}, seeds, {}, path).find("with the car of the save"), std::string::npos);
  // No save there: the reason, and nothing made.
  EXPECT_FALSE(headless::ReadSavedCars((dir / "none.db").string(), error));
  EXPECT_NE(error.find("no save at"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
  std::filesystem::remove_all(dir);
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
  EXPECT_NE(table.find("| 4_20 | gtr | 11/7/7 | "), std::string::npos) << table;
  EXPECT_NE(table.find("| 5 | 2 | "), std::string::npos) << table;
}

}  // namespace
}  // namespace tarvik::testing
