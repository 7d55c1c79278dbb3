/*
 * Tracks how far each achievement has come and pays for its steps. Entries hold the progress,
 * while goals and rewards stay in the achievement table and are found again by the entry's name.
 * Init must run before LoadKeys, because loading fills existing entries and reads none when the
 * list is empty. AddCount raises a count, IsClaimable compares it with the goal of the current
 * step, and AddcurstepByIndex pays that step and moves on to the next. LoadKeys tells the two key
 * layouts apart by the version key.
 */
#include "core/records/record_achv.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_reader.h"
#include "data/tables/exl_achv_data.h"
#include "game/game.h"

namespace tarvik {

namespace {
std::string Key(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }
// No separator is needed while the step is a single digit: flag101 is achievement 10, step 1. More
// than nine steps would make keys collide.
std::string Key(std::string_view prefix, int i, int j) { return Key(prefix, i) + std::to_string(j); }

// The keys of the older layout, replaced by those of the current one when it is converted.
constexpr std::string_view kPlain[] = {""};
constexpr KeyFamily kFamilies[] = {{"count", kPlain}, {"step", kPlain}, {"flag_", kPlain}};

// A claim adds one to m_achv_step, so the sum of all steps is the highest count a save can hold.
int TotalSteps() {
  int total = 0;
  for (const ExlAchvRow& row : exl_achv_data) total += row.m_step_count;
  return total;
}
}  // namespace

RecordAchv::RecordAchv(Game& game) : SaveRecordModule(game, "record_achv", kFamilies) {}

bool AchvEntry::Flag(int step) const {
  if (step < 1 || step > kMaxSteps) return false;
  return flag[static_cast<std::size_t>(step - 1)];
}

void AchvEntry::SetFlag(int step, bool value) {
  if (step < 1 || step > kMaxSteps) return;
  flag[static_cast<std::size_t>(step - 1)] = value;
}

void RecordAchv::Init() {
  m_achv_step = 0;
  int count = 0;
  // The largest index is found first, so the list has its full size before it is filled and the
  // rows may come in any order. Indexes count from 1: row 4 fills m_achv[3].
  for (const ExlAchvRow& row : exl_achv_data) count = std::max(count, row.m_index);
  m_achv.assign(static_cast<std::size_t>(count), AchvEntry{});
  for (const ExlAchvRow& row : exl_achv_data) {
    AchvEntry& entry = m_achv[static_cast<std::size_t>(row.m_index - 1)];
    entry.name = std::string(row.m_text);
    // Capped because the flag array has five places: a row with seven steps would get five.
    entry.totalstep = std::min(row.m_step_count, AchvEntry::kMaxSteps);
  }
}

AchvEntry* RecordAchv::FindByName(std::string_view name) {
  for (AchvEntry& entry : m_achv) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

AchvEntry* RecordAchv::GetRecordByIndex(int index) {
  if (index < 1 || index > GetAchvCount()) {
    m_game.Log("ERROR record_achv:GetRecordByIndex null:" + std::to_string(index));
    return nullptr;
  }
  return &m_achv[static_cast<std::size_t>(index - 1)];
}

void RecordAchv::AddCount(std::string_view name, double count) {
  AchvEntry* entry = FindByName(name);
  if (!entry) {
    m_game.Log("ERROR record_achv:AddCount null:" + std::string(name));
    return;
  }
  // Counts only grow; a broken amount would corrupt the count for good.
  if (!std::isfinite(count) || count < 0 || !std::isfinite(entry->curcount + count)) {
    m_game.Log("ERROR record_achv:AddCount bad count:" + NumberText(count));
    return;
  }
  // The count is not reset by a claim. With goals 10, 50 and 100, a count of 120 opens all three
  // steps, claimed one after another.
  entry->curcount += count;
}

bool RecordAchv::IsClaimable(const AchvEntry& entry) const {
  const ExlAchvRow* row = FindAchvRow(entry.name);
  if (!row) return false;
  // Past the last step nothing is left to claim, whatever a stored flag says.
  if (entry.curstep > entry.totalstep) return false;
  // ShownStep falls back to the last step once all are claimed, which is why the check above comes
  // first; here it equals curstep.
  const int step = entry.ShownStep();
  // A step without a goal in the table cannot be claimed.
  auto goal = row->Condition(step);
  return goal && entry.curcount >= *goal && !entry.Flag(step);
}

bool RecordAchv::CheckAchc() const {
  for (const AchvEntry& entry : m_achv) {
    if (IsClaimable(entry)) return true;
  }
  return false;
}

void RecordAchv::AddcurstepByIndex(int index) {
  AchvEntry* entry = GetRecordByIndex(index);
  if (!entry) return;
  const ExlAchvRow* row = FindAchvRow(entry->name);
  const int k = entry->curstep;
  // Only an open step is paid, and only once.
  if (!row || k > entry->totalstep || !IsClaimable(*entry)) {
    m_game.Log("ERROR record_achv:AddcurstepByIndex no open step:" + std::to_string(index));
    return;
  }
  m_achv_step += 1;
  // k keeps the step being claimed, so the flag and the reward belong to the same step before
  // curstep moves.
  entry->SetFlag(k, true);
  m_game.currency.AddCrystal(row->RewardCount(k).value_or(0));
  // The step after the last marks a finished achievement: with three steps, claiming step 3 gives
  // 4, which IsClaimable refuses.
  entry->curstep = std::min(k + 1, entry->totalstep + 1);
}

void RecordAchv::SaveKeys(Table& t) {
  t.Set("achv_step", m_achv_step);
  // LoadKeys chooses the layout by this key, so without it the next load would look for the older
  // names.
  t.Set("version", 1);
  for (int i = 1; i <= GetAchvCount(); ++i) {
    const AchvEntry& entry = m_achv[static_cast<std::size_t>(i - 1)];
    t.Set(Key("curstep", i), entry.curstep);
    t.Set(Key("curcount", i), entry.curcount);
    for (int j = 1; j <= AchvEntry::kMaxSteps; ++j) t.Set(Key("flag", i, j), entry.Flag(j));
  }
}

void RecordAchv::LoadKeys(const Table& t) {
  RecordReader r(m_game, Name(), t);
  // Read before the layouts part, since both use this key.
  r.ReadWritten("achv_step", m_achv_step, 0, TotalSteps());
  if (t.Has("version")) {
    int version = 1;
    r.Read("version", version, 1, 1);  // the one version written
    // The presence of the key selects this path; its value is only checked against the range.
    LoadCurrent(t);
  } else {
    LoadOlder(t);
  }
}

void RecordAchv::LoadCurrent(const Table& t) {
  RecordReader r(m_game, Name(), t);
  for (int i = 1; i <= GetAchvCount(); ++i) {
    AchvEntry& entry = m_achv[static_cast<std::size_t>(i - 1)];
    // One past the last step is allowed, as that is how a fully claimed achievement is saved.
    r.Read(Key("curstep", i), entry.curstep, 1, entry.totalstep + 1);
    r.Read(Key("curcount", i), entry.curcount, 0.0);
    for (int j = 1; j <= AchvEntry::kMaxSteps; ++j) {
      bool claimed = entry.Flag(j);
      if (r.Read(Key("flag", i, j), claimed)) entry.SetFlag(j, claimed);
    }
  }
}

void RecordAchv::LoadOlder(const Table& t) {
  RecordReader r(m_game, Name(), t);
  // Keys go by other names after it: the save as it was is kept.
  r.Problem("no key version: converting the older layout");
  for (int i = 1; i <= GetAchvCount(); ++i) {
    AchvEntry& entry = m_achv[static_cast<std::size_t>(i - 1)];
    r.Read(Key("count", i), entry.curcount, 0.0);
    // The older layout stores the steps claimed; a missing one leaves step 1 to claim next.
    int claimed_steps = 0;
    // Two steps claimed gives curstep 3, and all four of four gives 5, the finished state. The
    // conversion happens in memory; the next SaveKeys writes the current keys and the version.
    if (r.Read(Key("step", i), claimed_steps, 0, entry.totalstep)) entry.curstep = claimed_steps + 1;
    for (int j = 1; j <= AchvEntry::kMaxSteps; ++j) {
      bool claimed = entry.Flag(j);
      if (r.Read(Key("flag_", i, j), claimed)) entry.SetFlag(j, claimed);
    }
  }
}

}  // namespace tarvik
