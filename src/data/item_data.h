#pragma once
// The item catalogue grouped by kind, starting items and counts by key. The owned counts live
// in the item record; this module guards what reaches it.

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "common/value.h"
#include "data/tables/exl_item_data.h"

namespace tarvik {

class Game;

class ItemData {
 public:
  explicit ItemData(Game& game) : m_game(game) {}

  // Groups the catalogue by kind, then gives the starting items.
  void Init();

  // The column `lable` of an item's row; nothing, with a log line, for a missing item or column.
  std::optional<Value> GetItemData(std::string_view itemName, std::string_view lable) const;
  const ExlItemRow* GetItemRow(std::string_view itemName) const;
  // The first row with that usage; nullptr when none has it.
  const ExlItemRow* GetItemByUsage(std::string_view usage) const;

  int GetItemCount(std::string_view name) const;
  void AddItem(std::string_view name) { AddItemCount(name, 1); }
  // Adds `count` (negative takes away). A count never goes below 0: a larger withdrawal stops at
  // 0 with a log line. An item key that is not counted is logged and changes nothing.
  void AddItemCount(std::string_view name, int count = 1);
  void SubItemCount(std::string_view name, int count);
  // AddItemCount, then the notice "buy_item" / "use_item" with the key.
  void BuyItem(std::string_view name, int count = 1);
  void UseItem(std::string_view name, int count);

  // Whether an item key is counted in the bag: the catalogue's keys and the race item
  // "item_bullettime", which has no catalogue row.
  static bool IsCountedItem(std::string_view name);

  const std::array<ExlItemRow, kItemCount>& data = exl_item_data;
  std::map<int, std::vector<const ExlItemRow*>> index_table;  // item kind -> rows of that kind

 private:
  // Applies a change to the item record; false when nothing was counted.
  bool Count(std::string_view name, int count);

  bool m_bInited = false;

  Game& m_game;
};

}  // namespace tarvik
