#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/daily_task_data.h"
#include "data/tables/exl_task_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class TaskDataTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  DailyTaskData& data() { return world.game().daily_task_data; }
  testing::GameWorld world;
};

TEST_F(TaskDataTest, SlotsAndChainPlacesFindTheirTasks) {
  EXPECT_EQ(data().GetTaskName(3, 2), "task_treasure");
  EXPECT_EQ(data().GetTaskName(5, 3), "task_evolve_s");
  EXPECT_EQ(data().GetTaskName(5, 4), std::nullopt);
  EXPECT_EQ(data().GetTaskName(6, 1), std::nullopt);
  EXPECT_EQ(data().GetTaskName(1, 0), std::nullopt);
  // Slots 1 and 2 hold one task, 3 and 4 a pair that alternates daily, 5 a chain of three.
  const int chain[] = {1, 1, 2, 2, 3};
  for (int pos = 1; pos <= 5; ++pos) EXPECT_EQ(data().GetChainLength(pos), chain[pos - 1]) << pos;
}

TEST_F(TaskDataTest, EveryRowIsReachableByItsSlotAndPlace) {
  std::set<std::string> keys;
  for (const ExlTaskRow& row : exl_task_data) {
    SCOPED_TRACE(std::string(row.m_text));
    EXPECT_TRUE(keys.insert(std::string(row.m_text)).second) << "duplicate key";
    EXPECT_EQ(data().GetTaskName(row.m_pos, row.m_index), row.m_text);
    EXPECT_TRUE(row.m_reward_type == "gold" || row.m_reward_type == "crystal");
    EXPECT_GT(row.m_condition, 0);
    EXPECT_GT(row.m_reward_count, 0);
  }
}

TEST_F(TaskDataTest, ColumnsByName) {
  EXPECT_EQ(data().GetTaskData("task_treasure", "m_condition"), Value(5));
  EXPECT_EQ(data().GetTaskData("task_evolve_a", "m_reward_type"), Value("crystal"));
  EXPECT_EQ(data().GetTaskData("task_evolve_s", "m_reward_count"), Value(10));
  EXPECT_EQ(data().GetTaskData("task_upgrade", "m_text"), Value("task_upgrade"));

  EXPECT_EQ(data().GetTaskData("task_nothing", "m_condition"), std::nullopt);
  EXPECT_TRUE(world.platform().log.Contains("error!!!daily_task_data: can not find task:task_nothing"));
  EXPECT_EQ(data().GetTaskData("task_upgrade", "m_colour"), std::nullopt);
  EXPECT_TRUE(world.platform().log.Contains("error!!!daily_task_data: can not find property:m_colour"));
}

}  // namespace
}  // namespace tarvik
