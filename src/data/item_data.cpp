#include "data/item_data.h"

#include "game/game.h"

namespace tarvik {

void ItemData::Init() {}

}  // namespace tarvik
