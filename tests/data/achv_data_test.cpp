/*
 * Checks the achievement table in two ways: rules that hold for every row, then each goal and
 * reward written out again by key. Goals and rewards are read by step number, 1 to 5. A wanted
 * change to a goal or reward has to be made here as well as in the table.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "data/tables/exl_achv_data.h"

namespace tarvik {
namespace {

TEST(AchvDataTest, TenAchievementsOfFiveRisingSteps) {
  std::set<int> indexes;
  int steps = 0;
  for (const ExlAchvRow& row : exl_achv_data) {
    SCOPED_TRACE(std::string(row.m_text));
    // The set would silently swallow a repeated index, so the result of the insert is what catches
    // it.
    EXPECT_TRUE(indexes.insert(row.m_index).second);
    // Compares addresses, so the lookup must return the table's own row. A second row with the
    // same key would fail here, because one key cannot lead to both.
    EXPECT_EQ(FindAchvRow(row.m_text), &row);
    // Stops the test on a wrong step count, before value() below can throw on a step that is not
    // there.
    ASSERT_EQ(row.m_step_count, 5);
    steps += row.m_step_count;
    double crystals = 0;
    for (int k = 1; k <= 5; ++k) {
      if (k > 1) {
        EXPECT_LT(row.Condition(k - 1).value(), row.Condition(k).value()) << "step " << k;
      }
      EXPECT_EQ(row.RewardType(k), "crystal");
      crystals += row.RewardCount(k).value();
    }
    // The five steps pay 1 + 3 + 6 + 10 + 15 = 35 crystals.
    EXPECT_EQ(crystals, 35);
    EXPECT_EQ(row.Condition(0), std::nullopt);
    EXPECT_EQ(row.Condition(6), std::nullopt);
  }
  EXPECT_EQ(indexes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(FindAchvRow("A_NOTHING"), nullptr);
}

TEST(AchvDataTest, EveryGoalAndRewardAsDesigned) {
  struct Row {
    const char* key;
    int index;
    double goals[5];
  } rows[] = {
      {"A_MILEAGE", 1, {10, 1000, 10000, 1000000, 10000000}},
      {"A_STARS", 2, {3, 30, 100, 300, 1000}},
      {"A_PERFECT_COUNT", 3, {5, 50, 200, 1000, 5000}},
      {"A_OVERTAKE_COUNT", 4, {5, 200, 1000, 5000, 20000}},
      {"A_NOS_TIME", 5, {100, 800, 2000, 10000, 100000}},
      {"A_FLY_COUNT", 6, {100, 800, 2000, 10000, 100000}},
      {"A_HIT_OVER_COUNT", 7, {200, 1000, 5000, 20000, 2000000}},
      {"A_BOSS_COUNT", 8, {1, 5, 100, 1000, 10000}},
      {"A_USEITEM_COUNT", 9, {1, 20, 100, 500, 2000}},
      {"A_CAR_COUNT", 10, {1, 3, 8, 15, 20}},
  };
  const double rewards[5] = {1, 3, 6, 10, 15};
  // The loop walks only the expected rows, so without this a row added to the table would go
  // unnoticed.
  ASSERT_EQ(std::size(rows), exl_achv_data.size());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    const ExlAchvRow* row = FindAchvRow(r.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_index, r.index);
    for (int k = 1; k <= 5; ++k) {
      // An empty optional never equals a number, so a missing goal fails here without throwing.
      EXPECT_EQ(row->Condition(k), r.goals[k - 1]) << "step " << k;
      EXPECT_EQ(row->RewardCount(k), rewards[k - 1]) << "step " << k;
    }
  }
}

TEST(AchvDataTest, StatedGoals) {
  const ExlAchvRow* cars = FindAchvRow("A_CAR_COUNT");
  ASSERT_NE(cars, nullptr);
  EXPECT_EQ(cars->m_index, 10);
  // Steps 4 and 5 ask for more unlocks than there are player cars: gift codes count too.
  EXPECT_EQ(cars->Condition(4), 15);
  EXPECT_EQ(cars->Condition(5), 20);
  EXPECT_EQ(FindAchvRow("A_HIT_OVER_COUNT")->Condition(1), 200);
  EXPECT_EQ(FindAchvRow("A_HIT_OVER_COUNT")->Condition(2), 1000);
  EXPECT_EQ(FindAchvRow("A_MILEAGE")->m_index, 1);
}

}  // namespace
}  // namespace tarvik
