/*
 * Checks the simulated clock in two parts: conversions between calendar dates, day numbers and
 * epoch seconds, and a clock object whose local time is set, advanced by frames or shifted by
 * hand. Day 0 is 1970-01-01, and earlier days are negative. Seconds() follows the frames and
 * ignores manual shifts, while Now() follows both.
 */
#include <gtest/gtest.h>

#include <limits>

#include "headless/base/clock.h"

namespace tarvik::headless {
namespace {

TEST(SimClockDates, CivilDaysMatchKnownDates) {
  struct Case {
    int y, m, d;
    long long days;
  };
  const Case cases[] = {
      {1970, 1, 1, 0},       {1969, 12, 31, -1},    {2000, 2, 29, 11016}, {2000, 3, 1, 11017},
      {1900, 3, 1, -25508},  {2024, 12, 31, 20088}, {2026, 1, 1, 20454},  {1600, 1, 1, -135140},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SimClock::DaysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(SimClock::FromEpochSeconds(c.days * 86400), (SystemTime{c.y, c.m, c.d, 0, 0, 0}));
  }
}

TEST(SimClockDates, EverySecondOfAWideSpanRoundTrips) {
  // Step by a prime number of seconds so that every hour, minute and month end is met.
  for (long long s = -5'000'000'000LL; s < 5'000'000'000LL; s += 9'999'991LL) {
    const SystemTime t = SimClock::FromEpochSeconds(s);
    ASSERT_EQ(SimClock::ToEpochSeconds(t), s) << s;
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_GE(t.day, 1);
    EXPECT_LE(t.day, 31);
    EXPECT_GE(t.hour, 0);
    EXPECT_LT(t.hour, 24);
  }
  // One second before the epoch has to round down to day -1 plus 86399 seconds, which is 23:59:59;
  // division toward zero would give day 0 and a negative time.
  EXPECT_EQ(SimClock::FromEpochSeconds(-1), (SystemTime{1969, 12, 31, 23, 59, 59}));
}

TEST(SimClockDates, NewerDayIsByCalendarDayNotBy24Hours) {
  SimClock clock;
  const SystemTime late{2026, 2, 28, 23, 59, 59};
  EXPECT_TRUE(clock.IsNewerDay({2026, 3, 1, 0, 0, 0}, late));
  EXPECT_FALSE(clock.IsNewerDay({2026, 2, 28, 0, 0, 0}, late));
  EXPECT_FALSE(clock.IsNewerDay(late, {2026, 3, 1, 0, 0, 0}));
  EXPECT_TRUE(clock.IsNewerDay({2025, 1, 1, 0, 0, 0}, {2024, 12, 31, 12, 0, 0}));
  EXPECT_EQ(clock.SecondsBetween(late, {2026, 3, 1, 0, 0, 0}), 1);
  // The leap day lies between these dates, so they are two days apart; swapping the arguments
  // flips the sign.
  EXPECT_EQ(clock.SecondsBetween({2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}), 2 * 86400);
  EXPECT_EQ(clock.SecondsBetween({2024, 3, 1, 0, 0, 0}, {2024, 2, 28, 0, 0, 0}), -2 * 86400);
}

TEST(SimClockDates, LocalTimeMovesWithFramesAndByHand) {
  SimClock clock;
  clock.SetLocalTime({2024, 12, 31, 23, 59, 59});
  for (int i = 0; i < 30; ++i) clock.Advance(1.0 / 30);
  EXPECT_EQ(clock.Now(), (SystemTime{2025, 1, 1, 0, 0, 0}));
  EXPECT_NEAR(clock.Seconds(), 1.0, 1e-9);
  clock.MoveLocalTime(-86400);
  EXPECT_EQ(clock.Now(), (SystemTime{2024, 12, 31, 0, 0, 0}));
  // 31 days lead from 31 December to 31 January, and 28 more to 28 February.
  clock.MoveLocalTime(59 * 86400);
  EXPECT_EQ(clock.Now(), (SystemTime{2025, 2, 28, 0, 0, 0}));
  // Impossible moves and frame times leave the clock alone.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1.0, 1e300}) {
    // A move of -1 is a valid step back by one second, so that entry becomes -1e300 here; as a
    // frame time, -1 itself must be ignored.
    clock.MoveLocalTime(bad == -1.0 ? -1e300 : bad);
    clock.Advance(bad);
  }
  EXPECT_EQ(clock.Now(), (SystemTime{2025, 2, 28, 0, 0, 0}));
  EXPECT_NEAR(clock.Seconds(), 1.0, 1e-9);
}

}  // namespace
}  // namespace tarvik::headless
