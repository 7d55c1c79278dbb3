#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/records/record_account.h"
#include "core/records/record_task.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

constexpr double kDay = 86400;

class RecordTaskTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() { world.BootSaving(); }
  void SaveAndRestart(double away) { world.SaveAndRestart(away); }
  Game& game() { return world.game(); }
  RecordTask& task() { return game().record_task; }
  TaskSlot& slot(int i) { return *task().GetSlot(i); }
  headless::HeadlessLog& log() { return world.platform().log; }
  const Table& stored() { return world.stored().at("record_task"); }
  std::string current_task(int i) { return std::string(task().GetCurrentTaskName(i).value_or("")); }
  void Claim(int i) {
    slot(i).step = 99;
    task().ChangeFlag("task_" + std::to_string(i));
  }

  testing::GameWorld world;
};

TEST_F(RecordTaskTest, FirstStartHasFiveSlotsAtTheirFirstTask) {
  EXPECT_EQ(task().GetTastCount(), 5);
  const char* tasks[] = {"task_count_endless", "task_count_career", "task_upgrade", "task_item_use", "task_evolve_b"};
  const char* types[] = {"", "", "TASK_UPGRADE", "TASK_ITEM_USE", "TASK_EVOLVE_B"};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slot(i).current, 1);
    EXPECT_EQ(slot(i).step, 0);
    EXPECT_FALSE(slot(i).flag);
    EXPECT_EQ(current_task(i), tasks[i - 1]);
    EXPECT_EQ(slot(i).currentType, types[i - 1]);
  }
  EXPECT_FALSE(task().CheckReward());
  EXPECT_FALSE(task().m_lastwatchvideotime.has_value());
}

TEST_F(RecordTaskTest, ReportsCountOnlyForTheSlotsCounterType) {
  struct Case {
    const char* slot;
    const char* type;
    int counted_slot;  // 0: nothing counts
  } cases[] = {
      {"task_1", "", 1},
      {"task_1", "TASK_ENDLESS", 0},  // slots 1 and 2 count reports without a type only
      {"task_2", "", 2},
      {"task_3", "TASK_UPGRADE", 3},
      {"task_3", "TASK_TREASURE", 0},  // not today's task of slot 3
      {"task_3", "", 0},
      {"task_4", "TASK_ITEM_USE", 4},
      {"task_4", "TASK_ITEM_SELL", 0},
      {"task_5", "TASK_EVOLVE_B", 5},
      {"task_5", "TASK_EVOLVE_A", 0},  // a higher tier does not count for the B task
      {"task_6", "", 0},
      {"task_", "", 0},
      {"task_10", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.slot) + " " + c.type);
    for (int i = 1; i <= 5; ++i) slot(i).step = 0;
    task().ChangeStep(c.slot, c.type);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(slot(i).step, i == c.counted_slot ? 1 : 0) << "slot " << i;
  }
  EXPECT_TRUE(log().Contains("ERROR record_task:ChangeStep null:task_6"));
}

TEST_F(RecordTaskTest, RewardIsClaimableFromTheGoalUntilTaken) {
  for (int i = 0; i < 4; ++i) task().ChangeStep("task_2");
  EXPECT_FALSE(task().CheckReward());  // goal 5
  task().ChangeStep("task_2");
  EXPECT_TRUE(task().CheckReward());
  task().ChangeFlag("task_2");
  EXPECT_FALSE(task().CheckReward());
  task().ChangeFlag("task_9");
  EXPECT_TRUE(log().Contains("ERROR record_task:ChangeFlag null:task_9"));
}

TEST_F(RecordTaskTest, EachSlotIsClaimableFromItsOwnGoal) {
  // Goals of the first tasks: 3, 5, 2, 2, 1.
  const int goals[] = {3, 5, 2, 2, 1};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    slot(i).step = goals[i - 1] - 1;
    EXPECT_FALSE(task().IsClaimable(i));
    slot(i).step = goals[i - 1];
    EXPECT_TRUE(task().IsClaimable(i));
    task().ChangeFlag("task_" + std::to_string(i));
    EXPECT_FALSE(task().IsClaimable(i));
  }
  EXPECT_FALSE(task().IsClaimable(0));
  EXPECT_FALSE(task().IsClaimable(6));

  // A dropped slot is never claimable, whatever it holds.
  slot(5).flag = false;
  task().max_task = 4;
  EXPECT_FALSE(task().IsClaimable(5));
  EXPECT_FALSE(task().CheckReward());
}

TEST_F(RecordTaskTest, SaveLoadSaveRoundTrip) {
  slot(1).step = 2;
  slot(2).step = 5;
  slot(2).flag = true;
  slot(3).current = 2;
  slot(3).currentType = "TASK_TREASURE";
  slot(3).step = 4;
  slot(5).step = 1;
  task().m_lastwatchvideotime = SystemTime{2026, 3, 10, 8, 30, 15};
  game().Save();
  const Table first = stored();

  world.Restart();
  Start();
  EXPECT_EQ(current_task(3), "task_treasure");
  EXPECT_EQ(slot(3).currentType, "TASK_TREASURE");
  EXPECT_EQ(slot(3).step, 4);
  EXPECT_TRUE(slot(2).flag);
  EXPECT_EQ(task().m_lastwatchvideotime, (SystemTime{2026, 3, 10, 8, 30, 15}));
  Table again;
  task().Save(again);
  EXPECT_EQ(again, first);
}

TEST_F(RecordTaskTest, NoVideoYetRoundTripsAsEmpty) {
  game().Save();
  world.Restart();
  Start();
  EXPECT_FALSE(task().m_lastwatchvideotime.has_value());
}

TEST_F(RecordTaskTest, NewDayClearsTakenTasksAndSwitchesSlotsThreeAndFour) {
  Claim(1);
  Claim(3);
  slot(2).step = 3;
  slot(4).step = 1;
  SaveAndRestart(kDay);

  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slot(i).step, 0);
    EXPECT_FALSE(slot(i).flag);
  }
  EXPECT_EQ(current_task(3), "task_treasure");
  EXPECT_EQ(current_task(4), "task_item_sell");

  // The same day again keeps the switched task and counts treasure draws for it.
  SaveAndRestart(3600);
  EXPECT_EQ(current_task(3), "task_treasure");
  task().ChangeStep("task_3", "TASK_UPGRADE");
  task().ChangeStep("task_3", "TASK_TREASURE");
  EXPECT_EQ(slot(3).step, 1);

  // The day after, slot 3 is back on upgrades.
  SaveAndRestart(kDay);
  EXPECT_EQ(current_task(3), "task_upgrade");
  EXPECT_EQ(current_task(4), "task_item_use");
}

TEST_F(RecordTaskTest, RestartOnTheSameDayKeepsEverything) {
  Claim(1);
  slot(2).step = 3;
  SaveAndRestart(3 * 3600);  // 12:00, still the same day
  EXPECT_TRUE(slot(1).flag);
  EXPECT_EQ(slot(2).step, 3);
  EXPECT_EQ(current_task(3), "task_upgrade");
}

TEST_F(RecordTaskTest, AnEarlierDateIsANewTaskDayToo) {
  Claim(1);
  SaveAndRestart(-kDay);  // the phone's date set back a day
  EXPECT_FALSE(slot(1).flag) << "another calendar date is a new task day";
  EXPECT_EQ(current_task(3), "task_treasure");
  game().Save();
  EXPECT_EQ(stored().GetNumber("day"), std::optional<double>(task().m_currenttime.day))
      << "the stored date follows the start";

  // The same earlier day again keeps the day's state.
  Claim(1);
  SaveAndRestart(3600);
  EXPECT_TRUE(slot(1).flag);
  EXPECT_EQ(current_task(3), "task_treasure");
}

TEST_F(RecordTaskTest, AClockOnceSetAYearAheadDoesNotStopTheDailyReset) {
  SaveAndRestart(365 * kDay);  // one start with the clock a year ahead
  SaveAndRestart(-365 * kDay + kDay);  // back to the real calendar, the next day
  Claim(1);
  SaveAndRestart(kDay);  // and the day after that resets as any day does
  EXPECT_FALSE(slot(1).flag);
  EXPECT_EQ(slot(1).step, 0);
}

TEST_F(RecordTaskTest, UntakenEvolveTaskKeepsItsProgressOverNight) {
  slot(5).step = 0;
  task().ChangeStep("task_5", "TASK_EVOLVE_A");
  SaveAndRestart(kDay);
  EXPECT_EQ(current_task(5), "task_evolve_b");
  slot(5).step = 1;
  SaveAndRestart(kDay);
  EXPECT_EQ(current_task(5), "task_evolve_b");
  EXPECT_EQ(slot(5).step, 1);
  EXPECT_TRUE(task().CheckReward());
}

TEST_F(RecordTaskTest, FinishedEvolutionChainLeavesFourSlotsForGood) {
  const char* chain[] = {"task_evolve_b", "task_evolve_a", "task_evolve_s"};
  const char* types[] = {"TASK_EVOLVE_B", "TASK_EVOLVE_A", "TASK_EVOLVE_S"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(current_task(5), chain[k]);
    task().ChangeStep("task_5", types[k]);
    ASSERT_TRUE(task().CheckReward());
    task().ChangeFlag("task_5");
    SaveAndRestart(kDay);
  }
  EXPECT_EQ(task().GetTastCount(), 4);

  // Saved with four slots: the count is kept and no slot-5 key is written or missed.
  game().Save();
  EXPECT_FALSE(stored().Has("current_task_5"));
  for (double away : {0.0, kDay, 3600.0, 5 * kDay}) {
    SCOPED_TRACE(away);
    log().Clear();
    SaveAndRestart(away);
    EXPECT_EQ(task().GetTastCount(), 4);
    EXPECT_FALSE(log().Contains("missing key"));
    // Reports to the dropped slot change nothing visible.
    task().ChangeStep("task_5", "TASK_EVOLVE_S");
    EXPECT_FALSE(task().CheckReward());
  }
}

TEST_F(RecordTaskTest, FourSlotSaveWithoutSlotCountLoadsFourSlots) {
  // A save from before the slot count was stored, written after the chain ended.
  Table t;
  for (int i = 1; i <= 4; ++i) {
    t.Set("step_task_" + std::to_string(i), 0);
    t.Set("flag_task_" + std::to_string(i), false);
    t.Set("current_task_" + std::to_string(i), 1);
  }
  t.Set("year", 2026);
  t.Set("mon", 3);
  t.Set("day", 10);
  t.Set("lastwatchvideotime", Table());
  log().Clear();
  task().Load(t);
  EXPECT_EQ(task().GetTastCount(), 4);
  EXPECT_FALSE(log().Contains("missing key"));
  EXPECT_EQ(current_task(5), "task_evolve_s");
}

TEST_F(RecordTaskTest, CorruptTableLoadsSafely) {
  Table t;
  t.Set("max_task", 17);
  t.Set("step_task_1", -4);
  t.Set("step_task_2", std::numeric_limits<double>::quiet_NaN());
  t.Set("flag_task_1", "yes");
  t.Set("current_task_3", 7);    // no such chain place
  t.Set("current_task_4", 1.5);  // not a whole number
  t.Set("current_task_1", 2);    // slot 1 has one task
  t.Set("current_task_5", "x");
  t.Set("year", "2026");
  t.Set("mon", 13);
  t.Set("lastwatchvideotime", 12);
  task().Load(t);

  EXPECT_EQ(task().GetTastCount(), 5);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(slot(i).current, 1);
    EXPECT_EQ(slot(i).step, 0);
    EXPECT_FALSE(slot(i).flag);
    EXPECT_TRUE(task().GetCurrentTaskName(i).has_value());
  }
  EXPECT_FALSE(task().m_lastwatchvideotime.has_value());
  EXPECT_TRUE(log().Contains("record_task: ignored key current_task_3"));
  EXPECT_TRUE(log().Contains("record_task: ignored key year"));

  // An empty table is a save with nothing in it: no day change, nothing lost.
  slot(2).step = 3;
  task().Load(Table());
  EXPECT_EQ(slot(2).step, 3);
}

}  // namespace
}  // namespace tarvik
