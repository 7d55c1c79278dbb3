#pragma once
// The 29 inventory items: parts in four tiers per car part, universal parts, money items, car
// fragments, evolve kits and race items.

#include <array>
#include <string_view>

namespace tarvik {

// Item kinds (the `type` column).
inline constexpr int ITEM_TYPE_ALL = 0;
inline constexpr int ITEM_TYPE_EG = 1;
inline constexpr int ITEM_TYPE_BODY = 2;
inline constexpr int ITEM_TYPE_NOS = 3;
inline constexpr int ITEM_TYPE_UNIV = 4;
inline constexpr int ITEM_TYPE_EXCHANGE = 5;
inline constexpr int ITEM_TYPE_COLLECTION = 6;
inline constexpr int ITEM_TYPE_INVO = 7;
inline constexpr int ITEM_TYPE_OTHER = 8;

struct ExlItemRow {
  std::string_view info;
  int rank = 0;  // tier; not read
  std::string_view icon;
  int type = 0;
  double exp = 0;        // upgrade experience given to a car part
  double price = 0;      // cash received per item sold
  double price_buy = 0;  // price of one item bought, in `price_type`
  std::string_view price_type;  // "crystal" or "gold"
  std::string_view usage;  // level items only; empty elsewhere
  std::string_view synth;  // fragments only: the car key built; empty elsewhere
  std::string_view name;   // item key
};

inline constexpr int kItemCount = 29;

extern const std::array<ExlItemRow, kItemCount> exl_item_data;

// The row of an item key; nullptr for any other key.
const ExlItemRow* FindItemRow(std::string_view name);

}  // namespace tarvik
