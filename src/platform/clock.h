#pragma once
#include "common/system_time.h"

namespace tarvik::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // The running clock in seconds.
  virtual double Seconds() const = 0;
  // The local date and time now.
  virtual SystemTime Now() const = 0;
  // True when the calendar day of `now` is later than that of `than`.
  virtual bool IsNewerDay(const SystemTime& now, const SystemTime& than) const = 0;
  // Seconds from `from` to `to` (negative when `to` lies before).
  virtual double SecondsBetween(const SystemTime& from, const SystemTime& to) const = 0;
};

}  // namespace tarvik::platform
