/*
 * Keeps the owned count of each item in an append-only list, with an index from name to list
 * position beside it. Changes go through GetRecordByName, which creates a missing entry, while
 * plain queries use Find and create nothing. Init gives the starting stock and must run before a
 * load, because the load then overwrites the counts it finds in the save and leaves the other
 * entries as they were.
 */
#include "core/records/record_item.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_set>

#include "common/number_text.h"
#include "core/records/record_reader.h"
#include "game/game.h"

namespace tarvik {

namespace {
// Far beyond the number of item keys (and past what a stored record may hold).
constexpr int kMaxEntries = 100000;
constexpr int kStartCount = 5;
constexpr std::array<std::string_view, 5> kStartItems{"item_missile", "item_crush", "item_magnet_use", "item_nos_use",
                                                      "item_repair_use"};
constexpr std::string_view kFields[] = {"name", "count"};
constexpr KeyFamily kEntries{"it", kFields};
constexpr KeyFamily kFamilies[] = {kEntries};
}  // namespace

RecordItem::RecordItem(Game& game) : SaveRecordModule(game, "record_item", kFamilies) {}

void RecordItem::Init() {
  // This adds to whatever is there, so a second call would leave 10 of each instead of 5.
  for (std::string_view name : kStartItems) AddItemCount(name, kStartCount);
}

const ItemRecord* RecordItem::Find(std::string_view name) const {
  auto it = m_byName.find(name);
  // The list is public and can change without the index, so a position counts only if it is inside
  // the list and the entry there still has this name.
  if (it != m_byName.end() && it->second < m_items.size() && m_items[it->second].name == name) {
    return &m_items[it->second];
  }
  return nullptr;
}

ItemRecord* RecordItem::Find(std::string_view name) {
  return const_cast<ItemRecord*>(static_cast<const RecordItem&>(*this).Find(name));
}

ItemRecord& RecordItem::GetRecordByName(std::string_view name) {
  if (ItemRecord* item = Find(name)) return *item;
  ItemRecord& item = m_items.emplace_back(ItemRecord{.name = std::string(name), .count = 0});
  // Assigning, not just inserting, also replaces an index position that Find has turned down.
  m_byName.insert_or_assign(item.name, m_items.size() - 1);
  return item;
}

int RecordItem::GetCount(std::string_view name) const {
  const ItemRecord* item = Find(name);
  return item ? item->count : 0;
}

void RecordItem::AddItemCount(std::string_view name, int count) {
  ItemRecord& item = GetRecordByName(name);
  // The sum is formed in a wider type because two int values can overflow: 2147483647 + 1 must
  // reach the cap below, not wrap to a negative number. With 2 owned, taking 5 gives -3 and ends
  // at 0.
  const long long sum = static_cast<long long>(item.count) + count;
  if (sum < 0) {
    // The amount is negated as a double, since the lowest int has no positive counterpart.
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

void RecordItem::SaveKeys(Table& t) {
  t.Set("count", static_cast<int>(m_items.size()));
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    // Stored positions start at 1, so the first entry is written as "it1name" and "it1count".
    const std::string prefix = "it" + std::to_string(i + 1);
    t.Set(prefix + "name", m_items[i].name);
    t.Set(prefix + "count", m_items[i].count);
  }
}

void RecordItem::LoadKeys(const Table& t) {
  RecordReader r(m_game, Name(), t);
  const std::vector<int> positions = r.ListPositions("count", kEntries, "name", kMaxEntries);
  m_byName.reserve(m_items.size() + positions.size());
  std::unordered_set<std::string> read;  // the item names read so far
  for (int i : positions) {
    const std::string prefix = "it" + std::to_string(i);
    // The count is stored before the name (see RecordReader).
    int count = 0;
    const bool has_count = r.ReadWritten(prefix + "count", count, 0);
    std::string name;
    if (!r.Read(prefix + "name", name)) continue;  // an entry without a name is skipped
    if (name.empty()) {
      r.Reject(prefix + "name", "empty item name");
      continue;
    }
    // The insert fails for a name already read; the entry is still used, so the later count wins.
    if (!read.insert(name).second) {
      r.Problem("entry " + NumberText(i) + " names the item " + name + " of an earlier entry; its count is read");
    }
    ItemRecord& item = GetRecordByName(name);
    // Without a usable stored count the entry keeps what it had: the starting stock, or 0 if just
    // created.
    if (has_count) item.count = count;
  }
}

}  // namespace tarvik
