/*
 * Converts between calendar dates and seconds since 1970 in whole-number arithmetic, and moves the
 * local time by going through that conversion and back. Advance drives the running clock and the
 * local time together, carrying the part below a second from call to call. Neither time zones nor
 * leap seconds enter into it.
 */
#include "headless/base/clock.h"

#include <cmath>

namespace tarvik::headless {

namespace {
// Ten thousand years either way is more than anything moves the clock; beyond it a date no
// longer fits.
constexpr double kLongestMove = 3.2e11;
}  // namespace

SimClock::SimClock() : m_local{2026, 1, 1, 12, 0, 0} {}

long long SimClock::DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0 and 1 January gives 306.
  const long long doy = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

SystemTime SimClock::FromEpochSeconds(long long s) {
  // Rounds down for negative times as well: -1 gives day -1 with 86399 seconds left, which is
  // 23:59:59 on 31 December 1969.
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rem = s - days * 86400;
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return SystemTime{y, m, d, static_cast<int>(rem / 3600), static_cast<int>(rem / 60 % 60),
                    static_cast<int>(rem % 60)};
}

long long SimClock::ToEpochSeconds(const SystemTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
}

bool SimClock::IsNewerDay(const SystemTime& now, const SystemTime& than) const {
  return DaysFromCivil(now.year, now.month, now.day) > DaysFromCivil(than.year, than.month, than.day);
}

double SimClock::SecondsBetween(const SystemTime& from, const SystemTime& to) const {
  return static_cast<double>(ToEpochSeconds(to) - ToEpochSeconds(from));
}

void SimClock::Advance(double seconds) {
  // Written so that NaN is refused along with zero and negative steps.
  if (!(seconds > 0) || seconds > kLongestMove) return;
  m_seconds += seconds;
  m_fraction += seconds;
  // Sums of frame times fall a hair short of whole seconds (30 × 1/30 < 1): such a sum ticks.
  const double whole = std::floor(m_fraction + 1e-9);
  // After an early tick this is a hair below zero, and the next frame makes up the difference.
  m_fraction -= whole;
  if (whole > 0) m_local = FromEpochSeconds(ToEpochSeconds(m_local) + static_cast<long long>(whole));
}

void SimClock::MoveLocalTime(double seconds) {
  if (!std::isfinite(seconds) || std::fabs(seconds) > kLongestMove) return;
  m_local = FromEpochSeconds(ToEpochSeconds(m_local) + static_cast<long long>(std::llround(seconds)));
}

}  // namespace tarvik::headless
