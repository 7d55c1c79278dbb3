// A scripted day of rewards across restarts and clock moves, checked in every record it touches.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

constexpr double kDay = 86400;

class RewardDay : public ::testing::Test {
 protected:
  void Start() { world.BootSaving(); }
  void SaveAndRestart(double away) { world.SaveAndRestart(away); }
  Game& game() { return world.game(); }
  RecordTask& task() { return game().record_task; }
  RecordLogin& login() { return game().record_login; }
  const AchvEntry* Achv(std::string_view name) {
    for (int i = 1; i <= game().record_achv.GetAchvCount(); ++i) {
      const AchvEntry* e = game().record_achv.GetRecordByIndex(i);
      if (e && e->name == name) return e;
    }
    return nullptr;
  }
  // What the reward centre does for a sign-in claim, on the record's own fields.
  bool ClaimSignIn() {
    if (!login().CheckLoginFlag()) return false;
    const int day = login().login_step + 1;
    login().login_getflag[static_cast<std::size_t>(day - 1)] = true;
    login().login_step = day;
    login().m_isnewday = false;
    return true;
  }
  testing::GameWorld world;
};

TEST_F(RewardDay, ProgressSurvivesRestartsAndEveryOtherDateResetsTheTasks) {
  Start();
  ASSERT_EQ(task().GetTastCount(), 5);
  EXPECT_TRUE(login().CheckLoginFlag()) << "a first start opens sign-in day 1";
  ASSERT_NE(Achv("A_OVERTAKE_COUNT"), nullptr);
  EXPECT_EQ(Achv("A_OVERTAKE_COUNT")->curstep, 1);

  // The day's play: a career race, an upgrade, overtakes, and the sign-in claim.
  task().ChangeStep("task_2");
  task().ChangeStep("task_3", "TASK_UPGRADE");
  game().record_achv.AddCount("A_OVERTAKE_COUNT", 7);
  ASSERT_TRUE(ClaimSignIn());

  // Same day, an hour later: nothing lost, nothing re-opened.
  SaveAndRestart(3600);
  EXPECT_EQ(task().GetSlot(2)->step, 1);
  EXPECT_EQ(task().GetSlot(3)->step, 1);
  EXPECT_EQ(task().GetSlot(3)->currentType, "TASK_UPGRADE");
  EXPECT_EQ(Achv("A_OVERTAKE_COUNT")->curcount, 7);
  EXPECT_EQ(login().login_step, 1);
  EXPECT_TRUE(login().IsDayClaimed(1));
  EXPECT_FALSE(login().CheckLoginFlag());
  EXPECT_EQ(game().record_account.m_start_count, 2);

  // The next day: daily slots start over, slot 3 shows its other task, sign-in day 2 opens,
  // achievements keep counting.
  SaveAndRestart(kDay);
  EXPECT_EQ(task().GetSlot(2)->step, 0);
  EXPECT_EQ(task().GetSlot(3)->step, 0);
  EXPECT_EQ(task().GetSlot(3)->currentType, "TASK_TREASURE");
  EXPECT_EQ(Achv("A_OVERTAKE_COUNT")->curcount, 7);
  EXPECT_TRUE(login().CheckLoginFlag());
  task().ChangeStep("task_3", "TASK_TREASURE");
  ASSERT_TRUE(ClaimSignIn());

  // The clock moved back a day: the daily tasks start a new day (any other date does), but no
  // sign-in day re-opens (that needs a later day).
  SaveAndRestart(-kDay);
  EXPECT_EQ(task().GetSlot(3)->step, 0);
  EXPECT_EQ(task().GetSlot(3)->currentType, "TASK_UPGRADE");
  EXPECT_EQ(login().login_step, 2);
  EXPECT_FALSE(login().CheckLoginFlag());
  task().ChangeStep("task_3", "TASK_UPGRADE");

  // Back to the day after that: exactly one more sign-in day, and the daily reset.
  SaveAndRestart(2 * kDay);
  EXPECT_TRUE(login().CheckLoginFlag());
  EXPECT_EQ(login().login_step, 2);
  EXPECT_EQ(task().GetSlot(3)->step, 0);
  EXPECT_EQ(task().GetSlot(3)->currentType, "TASK_TREASURE");
  EXPECT_EQ(game().record_account.m_start_count, 5);
}

TEST_F(RewardDay, EveryRecordRoundTripsThroughTheStore) {
  Start();
  task().ChangeStep("task_1");
  game().record_achv.AddCount("A_MILEAGE", 3);
  game().currency.AddCash(77);
  ASSERT_TRUE(ClaimSignIn());
  game().Save();
  const headless::StoredRecords first = world.stored();
  ASSERT_EQ(first.size(), 9u);

  world.Restart();
  Start();
  game().Save();
  for (const auto& [name, table] : first) {
    Table before = table;
    Table after = world.stored().at(name);
    if (name == "record_account") {  // the second start is counted
      before.Erase("start_count");
      after.Erase("start_count");
    }
    EXPECT_EQ(after, before) << name;
  }
}

}  // namespace
}  // namespace tarvik
