/*
 * Checks the daily task table and the DailyTaskData lookups over it in a booted game world. Tasks
 * are found in two ways, by slot and place in the slot's chain or by key, and the tests check that
 * both lead to the same rows. They also cover reading a column by its name, asking for tasks or
 * columns that do not exist, and building the index a second time.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "data/daily_task_data.h"
#include "data/tables/exl_task_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Googletest builds a new fixture for each test, so each one gets its own freshly booted world and
// an empty start for its log checks. The reference from data() points into that world and must not
// outlive the test.
class TaskDataTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  DailyTaskData& data() { return world.game().daily_task_data; }
  testing::GameWorld world;
};

TEST_F(TaskDataTest, SlotsAndChainPlacesFindTheirTasks) {
  EXPECT_EQ(data().GetTaskName(3, 2), "task_treasure");
  EXPECT_EQ(data().GetTaskName(5, 3), "task_evolve_s");
  // Slot and place both count from 1. One past the end of a chain, a slot after the last and place
  // 0 must each give nothing.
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
    // The row's own slot and place must lead back to its key. If two rows claimed the same place,
    // at least one of them would fail here.
    EXPECT_EQ(data().GetTaskName(row.m_pos, row.m_index), row.m_text);
    EXPECT_TRUE(row.m_reward_type == "gold" || row.m_reward_type == "crystal");
    EXPECT_GT(row.m_condition, 0);
    EXPECT_GT(row.m_reward_count, 0);
  }
}

TEST_F(TaskDataTest, RowsHoldTheDesignedGoalsAndRewards) {
  struct Row {
    const char* key;
    int pos;
    int index;
    const char* type;
    double condition;
    const char* reward_type;
    double reward_count;
  } rows[] = {
      {"task_count_endless", 1, 1, "TASK_ENDLESS", 3, "gold", 100},
      {"task_count_career", 2, 1, "TASK_CAREER", 5, "gold", 100},
      {"task_upgrade", 3, 1, "TASK_UPGRADE", 2, "gold", 100},
      {"task_treasure", 3, 2, "TASK_TREASURE", 5, "gold", 500},
      {"task_item_use", 4, 1, "TASK_ITEM_USE", 2, "gold", 500},
      {"task_item_sell", 4, 2, "TASK_ITEM_SELL", 1, "gold", 500},
      {"task_evolve_b", 5, 1, "TASK_EVOLVE_B", 1, "crystal", 1},
      {"task_evolve_a", 5, 2, "TASK_EVOLVE_A", 1, "crystal", 5},
      {"task_evolve_s", 5, 3, "TASK_EVOLVE_S", 1, "crystal", 10},
  };
  // With equal sizes and nine different keys all found below, the table can hold no row that is
  // not listed here.
  ASSERT_EQ(std::size(rows), exl_task_data.size());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    // Looked up by key, so the order of rows in the table is free.
    const ExlTaskRow* row = data().GetTaskRow(r.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_pos, r.pos);
    EXPECT_EQ(row->m_index, r.index);
    EXPECT_EQ(row->m_type, r.type);
    EXPECT_EQ(row->m_condition, r.condition);
    EXPECT_EQ(row->m_reward_type, r.reward_type);
    EXPECT_EQ(row->m_reward_count, r.reward_count);
  }
}

TEST_F(TaskDataTest, NamesStayValidWhenTheIndexIsBuiltAgain) {
  // Kept across the Init() below on purpose: a name that pointed into storage rebuilt by Init()
  // would be left dangling.
  const auto name = data().GetTaskName(3, 2);
  ASSERT_TRUE(name.has_value());
  data().Init();
  EXPECT_EQ(*name, "task_treasure");
  EXPECT_EQ(data().GetTaskName(3, 2), "task_treasure");
}

TEST_F(TaskDataTest, ColumnsByName) {
  // The column is chosen by a string and comes back as a Value, holding a number for goals and
  // counts and text for types and keys.
  EXPECT_EQ(data().GetTaskData("task_treasure", "m_condition"), Value(5));
  EXPECT_EQ(data().GetTaskData("task_evolve_a", "m_reward_type"), Value("crystal"));
  EXPECT_EQ(data().GetTaskData("task_evolve_s", "m_reward_count"), Value(10));
  EXPECT_EQ(data().GetTaskData("task_upgrade", "m_text"), Value("task_upgrade"));

  // An unknown task and an unknown column both give nothing, but each logs its own message, so the
  // log shows which of the two names was wrong.
  EXPECT_EQ(data().GetTaskData("task_nothing", "m_condition"), std::nullopt);
  EXPECT_TRUE(world.platform().log.Contains("error!!!daily_task_data: can not find task:task_nothing"));
  EXPECT_EQ(data().GetTaskData("task_upgrade", "m_colour"), std::nullopt);
  EXPECT_TRUE(world.platform().log.Contains("error!!!daily_task_data: can not find property:m_colour"));
}

}  // namespace
}  // namespace tarvik
