#pragma once
// What the spawner hands the script of a road item it places: the item's road-object row, and
// for the chest its second initialisation and its fixed function. The road item scripts derive
// from these; an item whose script does not is placed all the same.

#include <string_view>

namespace tarvik {

struct ExlAiCarRow;

class SpawnedItem {
 public:
  virtual ~SpawnedItem() = default;
  // The item's whole road-object row (`m_property`); it lives as long as the program.
  const ExlAiCarRow* m_property = nullptr;
};

// Virtual, so that a road item script that is a chest holds one row.
class SpawnedChest : public virtual SpawnedItem {
 public:
  // The chest's start-up again, now that `m_property` is set (draws its random function).
  virtual void InitChest() = 0;
  // Fixes the chest's function ("light" draws one at random).
  virtual void SetFun(std::string_view func) = 0;
};

}  // namespace tarvik
