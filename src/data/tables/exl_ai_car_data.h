#pragma once
// Everything the traffic spawner places on the road: traffic cars, the chase police car and the
// road items, keyed by road-object key ("ai_*" cars, "item_*" items, "coin", "chest").

#include <array>
#include <optional>
#include <string_view>

#include "data/tables/exl_car_data.h"

namespace tarvik {

struct ExlAiCarRow {
  std::string_view file;  // model file
  int type = 0;           // item type id handed to the platform; 0 on cars
  std::optional<double> atk;  // damage dealt, before the level's attack factor; absent on harmless items
  double height = 0;          // placement height of an item
  std::optional<ExlCarPhysics> physics;  // car rows only
  std::string_view key;
};

inline constexpr int kAiCarDataCount = 21;

extern const std::array<ExlAiCarRow, kAiCarDataCount> exl_ai_car_data;

// The row of a road-object key; nullptr for any other key (callers log the miss in their own words).
const ExlAiCarRow* FindAiCarRow(std::string_view key);

}  // namespace tarvik
