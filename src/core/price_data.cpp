#include "core/price_data.h"

#include "game/game.h"

namespace tarvik {

std::span<const DoubleCrystalWindow> PriceData::GetDoubleCrystalData() const { return {}; }

}  // namespace tarvik
