#include "data/car_data.h"

#include "game/game.h"

namespace tarvik {

void CarData::Init() {}

}  // namespace tarvik
