/*
 * Answers catalogue lookups and passes every change of an owned count through one gate. Adding,
 * subtracting, buying and using all end in Count, which checks the key, limits a withdrawal to
 * what is owned and hands the change to the item record. Buying and using send their notice only
 * after Count has accepted the key. Init fills index_table and gives the starting items through
 * the same gate.
 */
#include "data/item_data.h"

#include <string>

#include "common/number_text.h"
#include "core/records/record_item.h"
#include "game/game.h"

namespace tarvik {

namespace {

// The HUD's slow-motion item is counted like a race item although the catalogue has no row.
constexpr std::string_view kBulletTime = "item_bullettime";

// item, count
struct StartItem {
  std::string_view item;
  int count = 0;
};
constexpr std::array<StartItem, 4> kStartItems{{
    {.item = "eg_eg_1", .count = 1},
    {.item = "body_ssp_1", .count = 1},
    {.item = "nos_kit_1", .count = 1},
    {.item = "oil_1", .count = 2},
}};

}  // namespace

void ItemData::Init() {
  if (m_bInited) {
    m_game.Log("item_data:Init called twice; ignored");  // the starting items are given once
    return;
  }
  m_bInited = true;
  index_table.clear();
  // The lists hold addresses of table rows, not copies, and keep the table's order within each
  // kind.
  for (const ExlItemRow& row : data) index_table[row.type].push_back(&row);
  for (const StartItem& start : kStartItems) AddItemCount(start.item, start.count);
}

bool ItemData::IsCountedItem(std::string_view name) { return name == kBulletTime || FindItemRow(name) != nullptr; }

const ExlItemRow* ItemData::GetItemRow(std::string_view itemName) const {
  const ExlItemRow* row = FindItemRow(itemName);
  if (!row) m_game.Log("error!!!item_data: can not find item:" + std::string(itemName));
  return row;
}

std::optional<Value> ItemData::GetItemData(std::string_view itemName, std::string_view lable) const {
  const ExlItemRow* row = GetItemRow(itemName);
  if (!row) return std::nullopt;
  if (lable == "name") return Value(row->name);
  if (lable == "info") return Value(row->info);
  if (lable == "rank") return Value(row->rank);
  if (lable == "icon") return Value(row->icon);
  if (lable == "type") return Value(row->type);
  if (lable == "exp") return Value(row->exp);
  if (lable == "price") return Value(row->price);
  if (lable == "price_buy") return Value(row->price_buy);
  if (lable == "price_type") return Value(row->price_type);
  // An empty usage or synth cell falls through to the log line below, so it is reported just like
  // an unknown column.
  if (lable == "usage" && !row->usage.empty()) return Value(row->usage);
  if (lable == "synth" && !row->synth.empty()) return Value(row->synth);
  m_game.Log("error!!!item_data: can not find property:" + std::string(lable));
  return std::nullopt;
}

const ExlItemRow* ItemData::GetItemByUsage(std::string_view usage) const {
  // Without this test an empty query would match the first row whose usage cell is empty.
  if (usage.empty()) return nullptr;
  for (const ExlItemRow& row : data) {
    if (row.usage == usage) return &row;
  }
  return nullptr;
}

int ItemData::GetItemCount(std::string_view name) const { return m_game.record_item.GetCount(name); }

bool ItemData::Count(std::string_view name, int count) {
  if (!IsCountedItem(name)) {
    m_game.Log("error!!!item_data: can not find item:" + std::string(name));
    return false;
  }
  const int owned = GetItemCount(name);
  // The count is widened before it is negated because the lowest int has no positive counterpart.
  // With 3 owned and a count of -5, 5 > 3 holds and the change becomes -3.
  if (count < 0 && -static_cast<long long>(count) > owned) {
    m_game.Log("item_data: " + std::string(name) + " has " + NumberText(owned) + ", cannot take " +
               NumberText(-static_cast<double>(count)) + "; kept at 0");
    count = -owned;
  }
  if (count != 0) m_game.record_item.AddItemCount(name, count);
  return true;
}

void ItemData::AddItemCount(std::string_view name, int count) { Count(name, count); }

void ItemData::SubItemCount(std::string_view name, int count) {
  // A negative count would turn into an addition once negated below, so it is refused here.
  if (count < 0) {
    m_game.Log("item_data:SubItemCount ignored " + NumberText(count) + " of " + std::string(name));
    return;
  }
  Count(name, -count);
}

void ItemData::BuyItem(std::string_view name, int count) {
  if (Count(name, count)) m_game.EventNotice("buy_item", name);
}

void ItemData::UseItem(std::string_view name, int count) {
  // The count is signed as in AddItemCount: -1 takes one away, while a positive count would add.
  if (Count(name, count)) m_game.EventNotice("use_item", name);
}

}  // namespace tarvik
