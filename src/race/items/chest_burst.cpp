#include "race/items/chest_burst.h"

#include "game/game.h"

namespace tarvik {

// The spawner routes these to its `ChestCoin` and `ChestNos` here, through
// `levelinfo.m_aiManager`, once it is built.
void ChestCoin(Game& game, int count) { game.Log("ai_manager:ChestCoin(", count, ") not placed: no spawner yet"); }

void ChestNos(Game& game, int count) { game.Log("ai_manager:ChestNos(", count, ") not placed: no spawner yet"); }

}  // namespace tarvik
