/*
 * Recognises numbered keys and carries keys outside a record's families through a load and save
 * cycle. Load sets those keys aside, then hands the whole table to LoadKeys; Save lets SaveKeys
 * write first and adds the ones still absent.
 */
#include "core/records/save_record.h"

namespace tarvik {

std::optional<int> KeyFamily::Position(std::string_view key) const {
  std::string_view field;
  return Position(key, field);
}

std::optional<int> KeyFamily::Position(std::string_view key, std::string_view& field) const {
  if (!key.starts_with(prefix)) return std::nullopt;
  const std::string_view rest = key.substr(prefix.size());
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // Positions are written from 1 without leading zeros; nine digits stay within an int.
  if (digits == 0 || digits > 9 || rest[0] == '0') return std::nullopt;
  const std::string_view tail = rest.substr(digits);
  bool known = false;
  // The whole tail must match a field: with only "" listed, step_task_3 gives 3 and step_task_3x
  // gives nothing.
  for (std::string_view f : fields) known = known || f == tail;
  if (!known) return std::nullopt;
  int position = 0;
  for (std::size_t i = 0; i < digits; ++i) position = position * 10 + (rest[i] - '0');
  // Written only on success, so a caller's field keeps its value when the key is refused.
  field = tail;
  return position;
}

bool SaveRecordModule::InFamily(std::string_view key) const {
  for (const KeyFamily& family : m_families) {
    if (family.Position(key)) return true;
  }
  return false;
}

void SaveRecordModule::Save(Table& table) {
  SaveKeys(table);
  for (const auto& [key, value] : m_kept) {
    // A value just written by SaveKeys wins over the loaded one.
    if (!table.Has(key)) table.Set(key, value);
  }
}

void SaveRecordModule::Load(const Table& table) {
  m_kept = Table();
  for (const auto& [key, value] : table) {
    if (!InFamily(key)) m_kept.Set(key, value);
  }
  LoadKeys(table);
}

}  // namespace tarvik
