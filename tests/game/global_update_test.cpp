/*
 * Steps the game's per-frame update with chosen frame times in seconds and checks what it
 * advances: play time, the double crystal window, fuel and the treasure cooldowns. Each test
 * writes the starting values straight into the records, so hours of play take one or two calls.
 * The last test covers the text form of a duration, the form in which a window's remaining time is
 * shown.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "support/game_fixture.h"
#include "ui/ui.h"

namespace tarvik {
namespace {

class GlobalUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  Game& game() { return world.game(); }
  testing::GameWorld world;
};

TEST_F(GlobalUpdateTest, DoubleCrystalWindowOpensStrictlyInsideItsBounds) {
  // The first window of every price set runs from 600 s to 4200 s of play.
  game().record_account.m_gameTotalTime = 599;
  game().GlobalUpdate(1);  // exactly 600: still closed
  EXPECT_EQ(game().price_data.m_doublecystalIndex, 0);
  EXPECT_EQ(game().DoubleCrystalRemainTime, "null");

  game().record_account.m_gameTotalTime = 999;
  // The frame is added before the window is worked out: 999 + 1 = 1000, and 4200 - 1000 = 3200 s
  // is 53 minutes 20 seconds.
  game().GlobalUpdate(1);
  EXPECT_EQ(game().price_data.m_doublecystalIndex, 1);
  EXPECT_EQ(game().DoubleCrystalRemainTime, "0:53:20");

  // Entry 0 belongs to window 1. A purchase closes the window at once, although the play time is
  // still inside it.
  game().record_account.m_bDoublecryIsBuy[0] = true;
  game().GlobalUpdate(1);
  EXPECT_EQ(game().price_data.m_doublecystalIndex, 0);
  EXPECT_EQ(game().DoubleCrystalRemainTime, "null");
}

TEST_F(GlobalUpdateTest, SecondWindowOpensAfterTheFirst) {
  game().record_account.m_gameTotalTime = 5400;
  game().GlobalUpdate(0.5);
  EXPECT_EQ(game().price_data.m_doublecystalIndex, 2);
  EXPECT_EQ(game().DoubleCrystalRemainTime, "0:59:59");
}

TEST_F(GlobalUpdateTest, NoWindowBeforeTheAccountRecordIsInitialised) {
  testing::GameWorld fresh;
  fresh.StartUi();
  // This time lies inside the first window, so only the missing start-up can keep it closed.
  fresh.game().record_account.m_gameTotalTime = 1000;
  fresh.game().GlobalUpdate(1);
  EXPECT_EQ(fresh.game().price_data.m_doublecystalIndex, 0);
  EXPECT_EQ(fresh.game().DoubleCrystalRemainTime, "null");
}

TEST_F(GlobalUpdateTest, FuelRegeneratesOnePointPerTwoMinutesBelowTheCap) {
  Currency& c = game().currency;
  c.m_vitality = 10;
  c.m_maxvitality = 120;
  c.m_totaltime = 0;
  // Whole seconds add up without rounding, so the timer reaches exactly 120 on the last step.
  for (int i = 0; i < 120; ++i) game().GlobalUpdate(1);
  EXPECT_EQ(c.m_vitality, 11);
  EXPECT_EQ(c.m_totaltime, 0);

  // 119.9 s + a 0.5 s frame gives one point and restarts the timer at 0, dropping the excess.
  c.m_totaltime = 119.9;
  game().GlobalUpdate(0.5);
  EXPECT_EQ(c.m_vitality, 12);
  EXPECT_EQ(c.m_totaltime, 0);
}

TEST_F(GlobalUpdateTest, FuelAtOrAboveTheCapDoesNotGrowButTheTimerRuns) {
  Currency& c = game().currency;
  c.m_maxvitality = 120;
  c.m_vitality = 125;
  c.m_totaltime = 0;
  game().GlobalUpdate(60);
  EXPECT_EQ(c.m_totaltime, 60);
  // The timer restarts at the cap too, so full fuel stores no time towards a later point.
  game().GlobalUpdate(60);
  EXPECT_EQ(c.m_vitality, 125);
  EXPECT_EQ(c.m_totaltime, 0);
}

TEST_F(GlobalUpdateTest, TreasureCooldownsCountDownAndMayEndBelowZero) {
  Currency& c = game().currency;
  c.m_treasure_gold_cd = 1;
  c.m_treasure_crystal_cd = 0;
  game().GlobalUpdate(1.5);
  // The cooldown is not held at 0, and once it is no longer positive it stops, so -0.5 survives
  // the next frame. An ended cooldown is recognised by "not above 0", not by equality.
  EXPECT_DOUBLE_EQ(c.m_treasure_gold_cd, -0.5);
  EXPECT_EQ(c.m_treasure_crystal_cd, 0);
  game().GlobalUpdate(1);
  EXPECT_DOUBLE_EQ(c.m_treasure_gold_cd, -0.5);
}

TEST_F(GlobalUpdateTest, PlayTimeAddsUpAndBadFrameTimesAreIgnored) {
  const double before = game().record_account.m_gameTotalTime;
  game().GlobalUpdate(0.25);
  game().GlobalUpdate(-3);
  // A single NaN added to the play time would turn the total into NaN for good.
  game().GlobalUpdate(std::numeric_limits<double>::quiet_NaN());
  game().GlobalUpdate(std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(game().record_account.m_gameTotalTime, before + 0.25);
}

TEST(GlobalUpdateBeforeStart, RegenerationTimerCarriesOverLoading) {
  testing::GameWorld world;
  world.StartUi();
  // 100 s is below the 120 s of a fuel point, so the whole time must still be on the timer after
  // loading.
  world.game().GlobalUpdate(100);  // logo pages, before start-up
  world.game().GameStart();
  EXPECT_EQ(world.game().currency.m_totaltime, 100);
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

TEST(DurationText, HoursUnpaddedMinutesAndSecondsTwoDigits) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Fractions are cut off, so 59.99 shows 59 seconds, and negative input counts as 0. The huge
  // value is capped: the expected text equals 1e15 seconds.
  const Case cases[] = {
      {3909, "1:05:09"},  {3200, "0:53:20"}, {59.99, "0:00:59"}, {0, "0:00:00"},
      {360000, "100:00:00"}, {-5, "0:00:00"},
      // Nothing a window can leave, but outside input must still give a text.
      {std::numeric_limits<double>::quiet_NaN(), "0:00:00"},
      {1e300, "277777777777:46:40"},
  };
  testing::GameWorld world;
  for (const Case& c : cases) EXPECT_EQ(world.game().ui.DurationToString(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tarvik
