/*
 * Moves the state of the current and the last ranked race between the fields and the save table.
 * Each field has one key; a load checks the kind of every value, and scores and ranks must also be
 * 0 or more. After reading, it goes through the whole table and logs the keys it does not know.
 */
#include "core/records/record_rank.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/records/record_reader.h"
#include "game/game.h"

namespace tarvik {

namespace {
// This list must match the keys written and read below: a key added there but not here would be
// logged as unknown on each load that contains it.
constexpr std::array<std::string_view, 12> kKeys{
    "curracename",   "curracescore",  "currank",         "curRewardType",   "curRewardCount",  "curRewardPos",
    "lastracescore", "lastrank",      "lastRewardType",  "lastRewardCount", "lastRewardPos",   "lastRewardFlag"};
}  // namespace

void RecordRank::SaveKeys(Table& t) {
  t.Set("curracename", m_curracename);
  t.Set("curracescore", m_curracescore);
  t.Set("currank", m_currank);
  t.Set("curRewardType", m_curRewardType);
  t.Set("curRewardCount", m_curRewardCount);
  t.Set("curRewardPos", m_curRewardPos);
  t.Set("lastracescore", m_lastracescore);
  t.Set("lastrank", m_lastrank);
  t.Set("lastRewardType", m_lastRewardType);
  t.Set("lastRewardCount", m_lastRewardCount);
  t.Set("lastRewardPos", m_lastRewardPos);
  t.Set("lastRewardFlag", m_lastRewardFlag);
}

void RecordRank::LoadKeys(const Table& t) {
  RecordReader r(m_game, Name(), t);
  r.ReadWritten("curracename", m_curracename);
  r.ReadWritten("curracescore", m_curracescore, 0.0);
  r.ReadWritten("currank", m_currank, 0);
  // The reward lists are taken as plain text; their parts are not split or compared with each
  // other here.
  r.ReadWritten("curRewardType", m_curRewardType);
  r.ReadWritten("curRewardCount", m_curRewardCount);
  r.ReadWritten("curRewardPos", m_curRewardPos);
  r.ReadWritten("lastracescore", m_lastracescore, 0.0);
  r.ReadWritten("lastrank", m_lastrank, 0);
  r.ReadWritten("lastRewardType", m_lastRewardType);
  r.ReadWritten("lastRewardCount", m_lastRewardCount);
  r.ReadWritten("lastRewardPos", m_lastRewardPos);
  r.ReadWritten("lastRewardFlag", m_lastRewardFlag);
  // Keys of a newer version: kept as they are by the next save.
  for (const auto& [key, value] : t) {
    // The search is linear, which is cheap for a list of twelve keys.
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) m_game.Log(Name() + ": kept unknown key " + key);
  }
}

}  // namespace tarvik
