#include <gtest/gtest.h>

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
    EXPECT_TRUE(indexes.insert(row.m_index).second);
    EXPECT_EQ(FindAchvRow(row.m_text), &row);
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
    EXPECT_EQ(crystals, 35);
    EXPECT_EQ(row.Condition(0), std::nullopt);
    EXPECT_EQ(row.Condition(6), std::nullopt);
  }
  EXPECT_EQ(indexes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(FindAchvRow("A_NOTHING"), nullptr);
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
