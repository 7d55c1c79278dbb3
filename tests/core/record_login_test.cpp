/*
 * Checks the daily login rewards: which day is open to claim, when the next one opens and what the
 * stored record holds. Each test begins on a booted world, changes the record through ClaimDay or
 * its fields, then shifts the clock with SaveAndRestart so that the next start decides whether a
 * day opens. login_step counts the claimed days and so is also the zero-based index of the next
 * one, while GetLoginData, IsDayClaimed and the stored keys count from 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/records/record_account.h"
#include "core/records/record_login.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

constexpr double kDay = 86400;

class RecordLoginTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void Start() { world.BootSaving(); }
  void SaveAndRestart(double away) { world.SaveAndRestart(away); }
  Game& game() { return world.game(); }
  RecordLogin& login() { return game().record_login; }
  headless::HeadlessLog& log() { return world.platform().log; }
  // The reward centre's claim of the open day, on the record's fields, then its save.
  void ClaimDay() {
    // A failed ASSERT returns from this helper alone: the calling test goes on, with nothing
    // claimed or saved.
    ASSERT_TRUE(login().CheckLoginFlag());
    login().login_getflag[static_cast<std::size_t>(login().login_step)] = true;
    login().login_step += 1;
    login().m_isnewday = false;
    game().Save();
  }

  testing::GameWorld world;
};

TEST_F(RecordLoginTest, FirstStartOpensDayOne) {
  EXPECT_EQ(login().login_step, 0);
  EXPECT_TRUE(login().m_isnewday);
  EXPECT_TRUE(login().CheckLoginFlag());
  ASSERT_NE(login().GetLoginData(1), nullptr);
  EXPECT_EQ(login().GetLoginData(1)->kind, "gold");
  EXPECT_EQ(login().GetLoginData(0), nullptr);
  EXPECT_EQ(login().GetLoginData(10), nullptr);
}

TEST_F(RecordLoginTest, OneDayOpensPerNewCalendarDay) {
  ClaimDay();
  EXPECT_FALSE(login().CheckLoginFlag());
  SaveAndRestart(3600);  // same day
  EXPECT_FALSE(login().CheckLoginFlag());
  SaveAndRestart(kDay);
  EXPECT_TRUE(login().CheckLoginFlag());
  EXPECT_EQ(login().login_step + 1, 2);
  ClaimDay();
  SaveAndRestart(60);
  EXPECT_FALSE(login().CheckLoginFlag());
}

// The second start falls on a date already seen, so the date cannot reopen the day; its open state
// has to survive the save.
TEST_F(RecordLoginTest, RestartOnTheSameDayKeepsAnUnclaimedDayOpen) {
  ClaimDay();
  SaveAndRestart(kDay);
  ASSERT_TRUE(login().CheckLoginFlag());
  // The player races, the game saves, and quits without visiting the reward centre.
  SaveAndRestart(600);
  EXPECT_TRUE(login().CheckLoginFlag()) << "the day opened this morning must not be lost";
  ClaimDay();
  SaveAndRestart(600);
  EXPECT_FALSE(login().CheckLoginFlag());
  EXPECT_EQ(login().login_step, 2);
}

// The day of the claim counts, not the day of the install. Were the remembered date still three
// days old, the restart ten minutes after the claim would open day two at once.
TEST_F(RecordLoginTest, FirstClaimDaysAfterInstallOpensNoSecondDayThatDay) {
  SaveAndRestart(3 * kDay);  // installed, first claim three days later
  ClaimDay();
  SaveAndRestart(600);
  EXPECT_FALSE(login().CheckLoginFlag());
  SaveAndRestart(kDay);
  EXPECT_TRUE(login().CheckLoginFlag());
}

// A start on an earlier date must not move the remembered date back, or the return to the claim
// day would look like a new day.
TEST_F(RecordLoginTest, ClockSetBackOpensNoDay) {
  ClaimDay();
  SaveAndRestart(-kDay);
  EXPECT_FALSE(login().CheckLoginFlag());
  SaveAndRestart(kDay);  // back on the claim day
  EXPECT_FALSE(login().CheckLoginFlag());
  SaveAndRestart(kDay);
  EXPECT_TRUE(login().CheckLoginFlag());
}

TEST_F(RecordLoginTest, OnlyTheNextDayOpensAndNothingAfterNine) {
  // Four days claimed put day 5 next, at index 4.
  login().login_step = 4;
  for (int d = 1; d <= 4; ++d) login().login_getflag[static_cast<std::size_t>(d - 1)] = true;
  SaveAndRestart(kDay);
  EXPECT_TRUE(login().CheckLoginFlag());
  EXPECT_EQ(login().login_step + 1, 5);

  login().login_step = 9;
  login().login_getflag.fill(true);
  SaveAndRestart(kDay);
  EXPECT_FALSE(login().CheckLoginFlag());
}

TEST_F(RecordLoginTest, SaveLoadSaveRoundTrip) {
  ClaimDay();
  login().m_luckstep = {7, 0, 12.5, 0};
  login().m_goldoneflag[8] = true;
  login().m_crystaloneflag[0] = true;
  login().m_goldtenflag[9] = true;
  login().m_crystaltenflag[4] = true;
  login().m_goldtenvip0[7] = true;
  game().Save();
  const Table first = world.stored().at("record_login");
  // Stored keys end in the index plus one: m_goldtenvip0[7] becomes m_goldtenvip0 followed by 8.
  EXPECT_EQ(first.GetBool("m_goldtenvip08"), true);
  EXPECT_EQ(first.GetBool("goldoneflag9"), true);
  EXPECT_EQ(first.GetNumber("luckstep3"), 12.5);

  world.Restart();
  Start();
  EXPECT_EQ(login().login_step, 1);
  EXPECT_TRUE(login().IsDayClaimed(1));
  EXPECT_EQ(login().m_luckstep[2], 12.5);
  EXPECT_TRUE(login().m_goldtenvip0[7]);
  Table again;
  login().Save(again);
  EXPECT_EQ(again, first);
}

TEST_F(RecordLoginTest, MissingAndCorruptKeysLoadSafely) {
  Table t;
  t.Set("login_step", 12);
  t.Set("save_time", "yesterday");
  t.Set("login_getflag1", 1);
  t.Set("luckstep1", -3);
  t.Set("goldoneflag2", "true");
  // Zero beforehand makes the later check hold whether Load keeps the old value or resets it.
  login().m_luckstep[0] = 0;
  login().Load(t);
  EXPECT_EQ(login().login_step, 0);
  EXPECT_FALSE(login().IsDayClaimed(1));
  EXPECT_EQ(login().m_luckstep[0], 0);
  EXPECT_FALSE(login().m_goldoneflag[1]);
  EXPECT_TRUE(log().Contains("record_login: ignored key login_step"));
  EXPECT_TRUE(log().Contains("record_login: ignored key save_time"));

  // Draw state missing from a table: false and 0.
  Table older;
  older.Set("login_step", 2);
  older.Set("save_time", (SystemTime{2026, 3, 9, 20, 0, 0}).ToTable());
  // Filled with true so that a flag left untouched by Load would show.
  login().m_goldtenflag.fill(true);
  login().Load(older);
  EXPECT_EQ(login().login_step, 2);
  EXPECT_FALSE(login().m_goldtenflag[0]);
  login().CheckNewDay();  // today is 2026-03-10
  EXPECT_TRUE(login().CheckLoginFlag());
  EXPECT_EQ(login().m_savetime, world.platform().clock.Now());
}

}  // namespace
}  // namespace tarvik
