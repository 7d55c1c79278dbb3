#pragma once
// Lookups over the road-object table for the spawner and the AI, police and road-spike scripts.

#include <optional>
#include <string_view>

#include "data/tables/exl_ai_car_data.h"

namespace tarvik {

enum class RoadObjectKind { Car, Item };

// What a key names, from its first "_" part: "ai" a car; "item", "coin" and "chest" items.
// Nothing for a key of neither kind.
std::optional<RoadObjectKind> GetRoadObjectKind(std::string_view key);

// The row of a road-object key; nullptr for a key the table lacks (the caller logs it).
const ExlAiCarRow* GetAiCarData(std::string_view key);

// A car row's physics value by `car_parameter` id; nothing for items, unknown keys or ids.
std::optional<double> GetAiCarParameter(std::string_view key, int id);

}  // namespace tarvik
