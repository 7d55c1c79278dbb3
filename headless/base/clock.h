#pragma once
#include "platform/clock.h"

namespace tarvik::headless {

// Simulated time: the running clock advances by the frame time, the local time is settable and
// moves with it, forward or back.
class SimClock final : public platform::Clock {
 public:
  SimClock();

  double Seconds() const override { return m_seconds; }
  SystemTime Now() const override { return m_local; }
  bool IsNewerDay(const SystemTime& now, const SystemTime& than) const override;
  double SecondsBetween(const SystemTime& from, const SystemTime& to) const override;

  void Advance(double seconds);
  void SetLocalTime(const SystemTime& t) { m_local = t; }
  // Moves the local time by whole seconds (negative moves it back); the running clock stays.
  void MoveLocalTime(double seconds);

  // Days since 1970-01-01 of a civil date, and back.
  static long long DaysFromCivil(int y, int m, int d);
  static SystemTime FromEpochSeconds(long long s);
  static long long ToEpochSeconds(const SystemTime& t);

 private:
  double m_seconds = 0;
  double m_fraction = 0;  // sub-second part of the local time
  SystemTime m_local;
};

}  // namespace tarvik::headless
