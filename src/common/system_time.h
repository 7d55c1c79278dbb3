#pragma once
// A local date and time as the platform clock reports it; stored whole in records.

#include <optional>

#include "common/value.h"

namespace tarvik {

struct SystemTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const SystemTime&) const = default;

  // Record form: a small table {year, month, day, hour, minute, second}.
  Table ToTable() const;
  // Reads a stored time; nothing when a field is missing or not a whole number in range.
  static std::optional<SystemTime> FromTable(const Table& t);
};

}  // namespace tarvik
