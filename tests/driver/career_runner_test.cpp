#include "headless/driver/career_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "game/game.h"
#include "support/game_fixture.h"

namespace tarvik::testing {
namespace {

class CareerRunnerTest : public ::testing::Test {
 protected:
  // A seed on which the automatic driver passes the first five levels (the result pages' sound
  // cues take their draws from the same source as the traffic).
  CareerRunnerTest() : world("", 1) {
    world.Boot();
    headless::MarkRaceTutorialsDone(world.game());
    world.game().EnterGame();
  }
  headless::CareerSummary Play() {
    headless::CareerRunner career(world.platform(), world.game());
    return career.Play([this](const headless::CareerRace& race) { races.push_back(race); });
  }
  GameWorld world;
  std::vector<headless::CareerRace> races;
};

// The career runs in level order until a level is lost three times or its layout is not written.
TEST_F(CareerRunnerTest, PlaysTheWrittenLevelsInOrderAndStopsAtTheFirstItCannotPass) {
  const double fuel = world.game().currency.m_vitality;
  const headless::CareerSummary summary = Play();
  // Each level in order, tried until it is won (at most three times).
  std::vector<std::string> won;
  for (std::size_t i = 0; i < races.size(); ++i) {
    const headless::CareerRace& race = races[i];
    EXPECT_LE(race.attempt, headless::CareerRunner::kTries);
    const bool last = i + 1 == races.size() || races[i + 1].level != race.level;
    // Every level but the one the career stopped at ends in its win.
    const bool stoppedHere = i + 1 == races.size() && summary.stop.starts_with("lost three times");
    EXPECT_EQ(race.result.win, last && !stoppedHere) << race.level << " attempt " << race.attempt;
    if (i > 0 && races[i - 1].level == race.level) {
      EXPECT_EQ(race.attempt, races[i - 1].attempt + 1);
    }
    if (race.result.win) won.push_back(race.level);
    // Each race was chosen and paid on the map pages: the level start took its fuel.
    EXPECT_EQ(race.fuelPaid, world.game().level_data.GetLevelDataByName(race.level)->m_vitality) << race.level;
    // A lost career race pays nothing, whatever the race before it earned.
    if (!race.result.win) {
      EXPECT_EQ(race.result.cash, 0) << race.level << " attempt " << race.attempt;
    }
  }
  // Won in order from the first level, and stopped at the level after the last won.
  ASSERT_GE(won.size(), 4u);
  for (std::size_t i = 0; i < won.size(); ++i) {
    EXPECT_EQ(won[i], "1_" + std::to_string(i + 1));
  }
  EXPECT_EQ(summary.levelsWon, static_cast<int>(won.size()));
  const std::string next = "1_" + std::to_string(won.size() + 1);
  EXPECT_TRUE(summary.stop == "lost three times: " + next || summary.stop == "not authored: " + next)
      << summary.stop;
  EXPECT_EQ(summary.stars, world.game().record_level.GetAllLevelStars());
  EXPECT_GT(summary.stars, 4);
  EXPECT_EQ(summary.cash, world.game().currency.GetCash());
  // Fuel was paid for the races.
  EXPECT_LT(world.game().currency.m_vitality, fuel);
}

// The level start takes the items a race's tasks call for: coins bring the magnet.
TEST_F(CareerRunnerTest, TakesTheItemsARacesTasksCallFor) {
  Play();
  ASSERT_GE(races.size(), 2u);
  EXPECT_EQ(races[0].level, "1_1");
  EXPECT_EQ(races[0].taken, (std::vector<std::string>{"item_nos_use", "item_magnet_use"}));
  // Missiles for the first knock-over race (1_3), bought for crystals the new player lacks.
  bool saidShort = false;
  for (const headless::CareerRace& race : races) saidShort = saidShort || !race.shortItems.empty();
  EXPECT_TRUE(saidShort);
}

TEST_F(CareerRunnerTest, WaitsForFuelAsAPlayerWould) {
  world.game().currency.m_vitality = 0;
  Play();
  ASSERT_FALSE(races.empty());
  const double cost = world.game().level_data.GetLevelDataByName("1_1")->m_vitality;
  EXPECT_DOUBLE_EQ(races[0].fuelWait, cost * 60 * world.game().currency.m_vitrecovermin);
  EXPECT_TRUE(races[0].result.win);
}

}  // namespace
}  // namespace tarvik::testing
