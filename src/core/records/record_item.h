#pragma once
// The owned count of each item, one entry per item key in the order first asked for.

#include <deque>
#include <string>
#include <string_view>

#include "common/name_index.h"
#include "core/records/save_record.h"

namespace tarvik {

struct ItemRecord {
  std::string name;  // item key
  int count = 0;     // never below 0
};

class RecordItem final : public SaveRecordModule {
 public:
  explicit RecordItem(Game& game);

  void SaveKeys(Table& table) override;
  void LoadKeys(const Table& table) override;
  // Five of each race item for a new player; runs before loading.
  void Init();
  // The entry of that key, created with count 0 when missing; the same entry every time.
  ItemRecord& GetRecordByName(std::string_view name);
  // The owned count; 0 when the key has no entry (none is created).
  int GetCount(std::string_view name) const;
  // The entry of that key, nullptr when it has none (none is created). Entries are never removed
  // and stay at their place, so a caller may keep the pointer while this record lives.
  const ItemRecord* FindRecord(std::string_view name) const { return Find(name); }
  // Adds the amount, which may be negative, creating the entry first; a count never goes below
  // 0: a larger withdrawal stops at 0 and is logged.
  void AddItemCount(std::string_view name, int count);

  // A deque keeps every entry at its place while new ones are appended.
  std::deque<ItemRecord> m_items;

 private:
  ItemRecord* Find(std::string_view name);
  const ItemRecord* Find(std::string_view name) const;

  // Position in m_items by name, so that a lookup does not walk the list.
  NameIndex m_byName;
};

}  // namespace tarvik
