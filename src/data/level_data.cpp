#include "data/level_data.h"

#include "game/game.h"

namespace tarvik {

void LevelData::Init() {}

}  // namespace tarvik
