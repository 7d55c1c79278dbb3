/*
 * Converts a date and time to a key table and back, taking a table only when all six fields hold
 * whole numbers in range.
 */
#include "common/system_time.h"

#include <cmath>

namespace tarvik {

Table SystemTime::ToTable() const {
  Table t;
  t.Set("year", year);
  t.Set("month", month);
  t.Set("day", day);
  t.Set("hour", hour);
  t.Set("minute", minute);
  t.Set("second", second);
  return t;
}

namespace {
std::optional<int> WholeIn(const Table& t, const char* key, int lo, int hi) {
  auto v = t.GetNumber(key);
  // NaN and infinity stop at the finite test, 5.5 at the floor test while 5.0 passes, and the
  // range test keeps the cast within int.
  if (!v || !std::isfinite(*v) || *v != std::floor(*v) || *v < lo || *v > hi) return std::nullopt;
  return static_cast<int>(*v);
}
}  // namespace

std::optional<SystemTime> SystemTime::FromTable(const Table& t) {
  auto y = WholeIn(t, "year", 1, 9999);
  auto mo = WholeIn(t, "month", 1, 12);
  auto d = WholeIn(t, "day", 1, 31);
  auto h = WholeIn(t, "hour", 0, 23);
  auto mi = WholeIn(t, "minute", 0, 59);
  auto s = WholeIn(t, "second", 0, 60);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  return SystemTime{*y, *mo, *d, *h, *mi, *s};
}

}  // namespace tarvik
