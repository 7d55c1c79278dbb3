#include "data/car_data.h"

#include "game/game.h"

namespace tarvik {

void CarData::Init() {}
std::optional<int> CarData::GetCarIndex(std::string_view) const { return std::nullopt; }

}  // namespace tarvik
