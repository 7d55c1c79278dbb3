#include "data/item_data.h"

#include "game/game.h"

namespace tarvik {

void ItemData::Init() {}
void ItemData::AddItemCount(std::string_view, double) {}

}  // namespace tarvik
