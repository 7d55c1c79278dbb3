/*
 * Tracks which sign-in day can be claimed, which days were claimed, and the flags and steps of the
 * treasure draw. The next day to claim is login_step + 1, and it is open only while m_isnewday is
 * set. Init sets a fresh state, LoadKeys lays the stored values over it, and CheckNewDay must
 * follow the load because it compares the clock with the loaded time stamp.
 */
#include "core/records/record_login.h"

#include <optional>
#include <string>

#include "core/records/record_reader.h"
#include "game/game.h"

namespace tarvik {

namespace {
std::string Key(std::string_view prefix, std::size_t n) { return std::string(prefix) + std::to_string(n); }

template <std::size_t N>
void SaveFlags(Table& t, std::string_view prefix, const std::array<bool, N>& flags) {
  // Flags are stored counting from 1, so index 0 of login_getflag is written as "login_getflag1".
  for (std::size_t i = 0; i < N; ++i) t.Set(Key(prefix, i + 1), static_cast<bool>(flags[i]));
}

template <std::size_t N>
void LoadFlags(RecordReader& r, std::string_view prefix, std::array<bool, N>& flags) {
  for (std::size_t i = 0; i < N; ++i) {
    // Each flag starts from false, so a missing or unreadable key clears it instead of leaving the
    // value held before the load.
    bool value = false;
    r.Read(Key(prefix, i + 1), value);
    flags[i] = value;
  }
}
}  // namespace

void RecordLogin::Init() {
  m_savetime = m_game.platform.clock.Now();
  login_step = 0;
  login_getflag = {};
  m_isnewday = false;
  m_luckstep = {};
  m_goldoneflag = {};
  m_crystaloneflag = {};
  m_goldtenflag = {};
  m_crystaltenflag = {};
  m_goldtenvip0 = {};
}

const LoginData* RecordLogin::GetLoginData(int day) const {
  if (day < 1 || day > static_cast<int>(login_data.size())) return nullptr;
  // Days count from 1 and rows from 0: day 1 is row 0.
  return &login_data[static_cast<std::size_t>(day - 1)].login_data;
}

bool RecordLogin::IsDayClaimed(int day) const {
  if (day < 1 || day > kDays) return false;
  return login_getflag[static_cast<std::size_t>(day - 1)];
}

bool RecordLogin::CheckLoginFlag() const {
  // After the ninth day login_step is 9 and this gives day 10, which fails the range test, so
  // nothing more can be claimed.
  const int day = login_step + 1;
  return day >= 1 && day <= kDays && !IsDayClaimed(day) && m_isnewday;
}

void RecordLogin::CheckNewDay() {
  const platform::Clock& clock = m_game.platform.clock;
  const SystemTime now = clock.Now();
  // Only a later calendar day opens a day: a clock set back opens nothing.
  const bool newer = clock.IsNewerDay(now, m_savetime);
  // Before the first claim, day 1 is open whatever the clock says.
  if (login_step == 0) {
    m_isnewday = true;
    // Stamp the first opening too, or claiming day 1 would leave day 2 open the same day.
    if (newer) m_savetime = now;
  } else if (newer) {
    // Moving the stamp to now makes a second check on the same date find nothing newer. It also
    // means that several days away open one sign-in day, not several.
    m_savetime = now;
    m_isnewday = true;
  }
  // Otherwise the stored state stands: a day opened earlier and not yet claimed stays open, so a
  // run that ends without claiming does not lose the day.
}

void RecordLogin::SaveKeys(Table& t) {
  t.Set("login_step", login_step);
  t.Set("save_time", m_savetime.ToTable());
  t.Set("isnewday", m_isnewday);
  SaveFlags(t, "login_getflag", login_getflag);
  for (std::size_t i = 0; i < m_luckstep.size(); ++i) t.Set(Key("luckstep", i + 1), m_luckstep[i]);
  SaveFlags(t, "crystaloneflag", m_crystaloneflag);
  SaveFlags(t, "goldoneflag", m_goldoneflag);
  SaveFlags(t, "goldtenflag", m_goldtenflag);
  SaveFlags(t, "crystaltenflag", m_crystaltenflag);
  SaveFlags(t, "m_goldtenvip0", m_goldtenvip0);
}

void RecordLogin::LoadKeys(const Table& t) {
  RecordReader r(m_game, Name(), t);
  r.ReadWritten("login_step", login_step, 0, kDays);
  std::optional<SystemTime> stamp;
  // An empty stored time can be read without error yet holds no value, so it is tested before use
  // and the present stamp stays.
  if (r.ReadWritten("save_time", stamp) && stamp) m_savetime = *stamp;
  r.Read("isnewday", m_isnewday);
  LoadFlags(r, "login_getflag", login_getflag);
  for (std::size_t i = 0; i < m_luckstep.size(); ++i) {
    double value = 0;
    // Steps below 0 are rejected, and the entry then becomes 0.
    r.Read(Key("luckstep", i + 1), value, 0.0);
    m_luckstep[i] = value;
  }
  LoadFlags(r, "crystaloneflag", m_crystaloneflag);
  LoadFlags(r, "goldoneflag", m_goldoneflag);
  LoadFlags(r, "goldtenflag", m_goldtenflag);
  LoadFlags(r, "crystaltenflag", m_crystaltenflag);
  LoadFlags(r, "m_goldtenvip0", m_goldtenvip0);
}

}  // namespace tarvik
