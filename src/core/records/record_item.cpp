#include "core/records/record_item.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/number_text.h"
#include "core/records/record_reader.h"
#include "game/game.h"

namespace tarvik {

namespace {
// Far beyond the number of item keys; a larger stored count is corrupt.
constexpr int kMaxEntries = 10000;
constexpr int kStartCount = 5;
constexpr std::array<std::string_view, 5> kStartItems{"item_missile", "item_crush", "item_magnet_use", "item_nos_use",
                                                      "item_repair_use"};
}  // namespace

void RecordItem::Init() {
  for (std::string_view name : kStartItems) AddItemCount(name, kStartCount);
}

ItemRecord& RecordItem::GetRecordByName(std::string_view name) {
  for (ItemRecord& item : m_items) {
    if (item.name == name) return item;
  }
  return m_items.emplace_back(ItemRecord{.name = std::string(name), .count = 0});
}

int RecordItem::GetCount(std::string_view name) const {
  for (const ItemRecord& item : m_items) {
    if (item.name == name) return item.count;
  }
  return 0;
}

void RecordItem::AddItemCount(std::string_view name, int count) {
  ItemRecord& item = GetRecordByName(name);
  const long long sum = static_cast<long long>(item.count) + count;
  if (sum < 0) {
    m_game.Log("record_item:AddItemCount: " + item.name + " has " + NumberText(item.count) + ", cannot take " +
               NumberText(-static_cast<double>(count)) + "; kept at 0");
    item.count = 0;
    return;
  }
  if (sum > std::numeric_limits<int>::max()) {
    m_game.Log("record_item:AddItemCount: " + item.name + " count capped");
    item.count = std::numeric_limits<int>::max();
    return;
  }
  item.count = static_cast<int>(sum);
}

void RecordItem::Save(Table& t) {
  t.Set("count", static_cast<int>(m_items.size()));
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const std::string prefix = "it" + std::to_string(i + 1);
    t.Set(prefix + "name", m_items[i].name);
    t.Set(prefix + "count", m_items[i].count);
  }
}

void RecordItem::Load(const Table& t) {
  RecordReader r(m_game, Name(), t);
  int count = 0;
  if (!r.Has("count")) {
    r.Missing("count");
  } else if (!r.Read("count", count, 0, kMaxEntries)) {
    // A broken length must not drop the entries stored with it: every entry needs a name key,
    // so the table's size bounds them.
    count = static_cast<int>(std::min<std::size_t>(t.size(), kMaxEntries));
  }
  for (int i = 1; i <= count; ++i) {
    const std::string prefix = "it" + std::to_string(i);
    std::string name;
    if (!r.Read(prefix + "name", name)) continue;  // an entry without a name is skipped
    if (name.empty()) {
      r.Reject(prefix + "name", "empty item name");
      continue;
    }
    ItemRecord& item = GetRecordByName(name);
    r.ReadWritten(prefix + "count", item.count, 0);
  }
}

}  // namespace tarvik
