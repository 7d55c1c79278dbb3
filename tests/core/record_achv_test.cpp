/*
 * Follows achievements from counting through claiming to saving and loading. AddCount raises an
 * entry's count, CheckAchc tells whether some step can be claimed, and AddcurstepByIndex claims
 * the entry's current step, pays crystals and moves on to the next. An entry's curstep is the step
 * to claim next, while m_achv_step totals the claims of all entries. The later tests load stored
 * tables in the current and the older layout, with good and with damaged values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "data/tables/exl_achv_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class RecordAchvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    game().record_account.m_tutorial_step = 3;
  }
  Game& game() { return world.game(); }
  RecordAchv& achv() { return game().record_achv; }
  // Entries count from 1 to 10. GetRecordByIndex returns null outside that range, so this helper
  // may only be given a valid index.
  AchvEntry& entry(int i) { return *achv().GetRecordByIndex(i); }
  headless::HeadlessLog& log() { return world.platform().log; }
  // The goal the reward centre shows for the entry.
  double ShownGoal(int i) { return FindAchvRow(entry(i).name)->Condition(entry(i).ShownStep()).value(); }

  testing::GameWorld world;
};

TEST_F(RecordAchvTest, FirstStartHasEveryAchievementAtStepOne) {
  ASSERT_EQ(achv().GetAchvCount(), 10);
  for (const ExlAchvRow& row : exl_achv_data) {
    SCOPED_TRACE(std::string(row.m_text));
    const AchvEntry& e = entry(row.m_index);
    EXPECT_EQ(e.name, row.m_text);
    EXPECT_EQ(e.curstep, 1);
    EXPECT_EQ(e.curcount, 0);
    EXPECT_EQ(e.totalstep, 5);
    for (int j = 1; j <= 5; ++j) EXPECT_FALSE(e.Flag(j));
  }
  EXPECT_EQ(achv().m_achv_step, 0);
  EXPECT_FALSE(achv().CheckAchc());
}

TEST_F(RecordAchvTest, UnknownNamesAndIndexesAreLoggedAndChangeNothing) {
  achv().AddCount("A_NOPE", 5);
  EXPECT_TRUE(log().Contains("ERROR record_achv:AddCount null:A_NOPE"));
  EXPECT_EQ(achv().GetRecordByIndex(11), nullptr);
  EXPECT_EQ(achv().GetRecordByIndex(0), nullptr);
  EXPECT_TRUE(log().Contains("ERROR record_achv:GetRecordByIndex null:11"));
  const double crystals = game().currency.m_crystal;
  achv().AddcurstepByIndex(11);
  EXPECT_EQ(game().currency.m_crystal, crystals);

  // A broken amount never reaches a count.
  achv().AddCount("A_MILEAGE", std::numeric_limits<double>::quiet_NaN());
  // Counts only grow, so a negative amount is refused just as NaN is.
  achv().AddCount("A_MILEAGE", -100);
  EXPECT_EQ(entry(1).curcount, 0);
}

TEST_F(RecordAchvTest, CarUnlocksClaimStepByStep) {
  for (int n = 0; n < 10; ++n) achv().AddCount("A_CAR_COUNT", 1);
  const double crystals = game().currency.m_crystal;
  int claims = 0;
  while (achv().CheckAchc()) {
    achv().AddcurstepByIndex(10);
    // The loop ends only when CheckAchc says no; this limit of five steps keeps a claim that never
    // closes from looping for good.
    ASSERT_LE(++claims, 5);
  }
  EXPECT_EQ(claims, 3);  // goals 1, 3 and 8; 15 is out of reach
  // The three steps pay 1, 3 and 6 crystals, the 10 that the last check repeats.
  EXPECT_EQ(game().currency.m_crystal, crystals + 1 + 3 + 6);
  // Three claims from step 1 leave step 4 as the next one, although its goal of 15 is above the
  // count of 10.
  EXPECT_EQ(entry(10).curstep, 4);
  EXPECT_EQ(achv().m_achv_step, 3);

  // The next claim is not open: pressing anyway pays nothing.
  achv().AddcurstepByIndex(10);
  EXPECT_EQ(entry(10).curstep, 4);
  EXPECT_EQ(game().currency.m_crystal, crystals + 10);
}

TEST_F(RecordAchvTest, ACountAboveOneGoalOpensOnlyThatStep) {
  achv().AddCount("A_HIT_OVER_COUNT", 250);
  EXPECT_TRUE(achv().CheckAchc());
  achv().AddcurstepByIndex(7);
  // 250 reaches the first goal but not the second, 1000, so one claim closes the entry again and
  // the reward centre moves on to the next goal.
  EXPECT_FALSE(achv().CheckAchc());
  EXPECT_EQ(ShownGoal(7), 1000);
}

TEST_F(RecordAchvTest, AllFiveStepsPayOnceAndStopAtSix) {
  // 5000 reaches all five goals at once, yet each step still needs a claim of its own.
  achv().AddCount("A_STARS", 5000);
  const double crystals = game().currency.m_crystal;
  for (int k = 1; k <= 5; ++k) achv().AddcurstepByIndex(2);
  EXPECT_EQ(game().currency.m_crystal, crystals + 35);
  EXPECT_EQ(entry(2).curstep, 6);
  // curstep runs one past the last step to mark the entry as finished. ShownStep stays at 5, so
  // looking up the goal to show never asks for a sixth.
  EXPECT_EQ(entry(2).ShownStep(), 5);
  EXPECT_FALSE(achv().CheckAchc());

  achv().AddcurstepByIndex(2);  // nothing left to claim
  EXPECT_EQ(entry(2).curstep, 6);
  EXPECT_EQ(achv().m_achv_step, 5);
  EXPECT_EQ(game().currency.m_crystal, crystals + 35);
}

TEST_F(RecordAchvTest, SaveLoadSaveRoundTrip) {
  achv().AddCount("A_MILEAGE", 1234);
  achv().AddCount("A_CAR_COUNT", 3);
  achv().AddcurstepByIndex(1);
  achv().AddcurstepByIndex(1);
  achv().AddcurstepByIndex(10);
  // This save goes through the store, so the restart below loads it during Boot without a call to
  // Load.
  game().Save();
  const Table first = world.stored().at("record_achv");
  // Ten entries of curstep, curcount and five flags, the total and the version; no key collides.
  EXPECT_EQ(first.size(), 72u);
  // Index and step are joined without a separator. The names stay distinct because the step is a
  // single digit, so the last digit is the step and the rest the index.
  EXPECT_EQ(first.GetBool("flag101"), true);   // achievement 10, step 1
  EXPECT_EQ(first.GetBool("flag12"), true);    // achievement 1, step 2
  EXPECT_EQ(first.GetNumber("version"), 1);

  world.Restart();
  world.Boot();
  EXPECT_EQ(entry(1).curstep, 3);
  EXPECT_EQ(entry(1).curcount, 1234);
  EXPECT_TRUE(entry(10).Flag(1));
  // Two claims on entry 1 and one on entry 10.
  EXPECT_EQ(achv().m_achv_step, 3);
  Table again;
  achv().Save(again);
  EXPECT_EQ(again, first);
}

TEST_F(RecordAchvTest, OlderLayoutConverts) {
  // No version key marks the older layout. Its step key counts claimed steps while curstep names
  // the next one, so Load adds one: step3 of 2 becomes curstep 3, and step10 of 1 becomes 2.
  Table t;
  t.Set("achv_step", 3);
  t.Set("count3", 250);
  t.Set("step3", 2);  // two steps claimed
  t.Set("flag_31", true);
  t.Set("flag_32", true);
  t.Set("count10", 4);
  t.Set("step10", 1);
  t.Set("flag_101", true);
  log().Clear();
  achv().Load(t);

  EXPECT_EQ(entry(3).curstep, 3);
  EXPECT_EQ(entry(3).curcount, 250);
  EXPECT_TRUE(entry(3).Flag(1));
  EXPECT_TRUE(entry(3).Flag(2));
  EXPECT_FALSE(entry(3).Flag(3));
  EXPECT_EQ(entry(10).curstep, 2);
  EXPECT_TRUE(entry(10).Flag(1));
  // Entries the older table does not mention start at step 1 with nothing claimed.
  EXPECT_EQ(entry(5).curstep, 1);
  EXPECT_EQ(entry(5).curcount, 0);
  EXPECT_EQ(achv().m_achv_step, 3);
  EXPECT_TRUE(achv().CheckAchc());  // A_CAR_COUNT 4 reaches goal 3

  // Converted, it saves in the current layout.
  Table saved;
  achv().Save(saved);
  EXPECT_TRUE(saved.Has("version"));
  EXPECT_EQ(saved.GetNumber("curstep3"), 3);
}

TEST_F(RecordAchvTest, CorruptTablesLoadSafely) {
  struct Case {
    const char* what;
    bool older;
  } cases[] = {{"current layout", false}, {"older layout", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each layout, so values left by the first case cannot affect the second.
    world.Restart();
    world.Boot();
    Table t;
    // The version key decides which layout Load reads, so each case has to use the matching key
    // names below.
    if (!c.older) t.Set("version", 1);
    // Ten entries of five steps allow 50 claims at most, so 900 cannot be true and the total falls
    // back to 0.
    t.Set("achv_step", 900);
    t.Set(c.older ? "step1" : "curstep1", c.older ? 9 : 9);
    t.Set(c.older ? "step2" : "curstep2", "two");
    t.Set(c.older ? "count1" : "curcount1", -5);
    t.Set(c.older ? "count2" : "curcount2", std::numeric_limits<double>::infinity());
    // A number is not accepted as a bool, so the flag stays off.
    t.Set(c.older ? "flag_11" : "flag11", 1);
    achv().Load(t);
    EXPECT_EQ(achv().m_achv_step, 0);
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(entry(i).curstep, 1);
      EXPECT_EQ(entry(i).curcount, 0);
      EXPECT_FALSE(entry(i).Flag(1));
    }
    EXPECT_TRUE(log().Contains("record_achv: ignored key"));
  }
}

TEST_F(RecordAchvTest, AllStepsClaimedWithALostFlagOffersNothing) {
  // Every step claimed, but the last flag missing from the stored table.
  Table t;
  t.Set("version", 1);
  t.Set("achv_step", 4);
  t.Set("curstep2", 6);
  t.Set("curcount2", 5000);
  for (int j = 1; j <= 4; ++j) t.Set("flag2" + std::to_string(j), true);
  achv().Load(t);
  // curstep 6 lies past the last step, and that alone must rule out a claim, even with a count
  // that meets the goal and flag 5 unset.
  EXPECT_FALSE(achv().IsClaimable(entry(2)));
  EXPECT_FALSE(achv().CheckAchc()) << "the lobby must not light a claim that cannot be made";
  const double crystals = game().currency.m_crystal;
  achv().AddcurstepByIndex(2);
  EXPECT_EQ(game().currency.m_crystal, crystals);
  // The refused claim must leave the stored total of 4 as it is; it is not corrected to match
  // curstep.
  EXPECT_EQ(achv().m_achv_step, 4);
}

}  // namespace
}  // namespace tarvik
