#pragma once
// Drop slots by level order: each career level has up to five slots, each a short list of item
// keys with the chance of each (a slot's chances sum to at most 1; the rest is "nothing").
// One row is one slot; the order of the items in a row is the order the draw walks them.

#include <array>
#include <string_view>

namespace tarvik {

struct ExlDropChance {
  std::string_view item;  // item key; empty = unused
  double chance = 0;
};

struct ExlItemGrpRow {
  std::array<ExlDropChance, 4> items{};
  int slot = 0;        // 1 to 5
  int levelOrder = 0;  // key, with the slot
};

extern const std::array<ExlItemGrpRow, 500> exl_item_grp;

}  // namespace tarvik
