/*
 * Sorts road-object keys into cars and items by prefix, and reads rows and physics values from the
 * road-object table.
 */
#include "data/ai_car_data.h"

namespace tarvik {

std::optional<RoadObjectKind> GetRoadObjectKind(std::string_view key) {
  // A key without "_" is compared whole, so plain "coin" is also an item.
  const std::string_view head = key.substr(0, key.find('_'));
  if (head == "ai") return RoadObjectKind::Car;
  if (head == "item" || head == "coin" || head == "chest") return RoadObjectKind::Item;
  return std::nullopt;
}

const ExlAiCarRow* GetAiCarData(std::string_view key) { return FindAiCarRow(key); }

std::optional<double> GetAiCarParameter(std::string_view key, int id) {
  const ExlAiCarRow* row = FindAiCarRow(key);
  if (!row || !row->physics) return std::nullopt;
  return row->physics->ById(id);
}

}  // namespace tarvik
