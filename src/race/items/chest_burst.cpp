#include "race/items/chest_burst.h"

#include "game/game.h"
#include "race/levelinfo.h"
#include "traffic/ai_manager.h"

namespace tarvik {

// The race's spawner places them; with none (outside a race) nothing is placed.
void ChestCoin(Game& game, int count) {
  if (AiManager* spawner = game.levelinfo.m_aiManager.get()) {
    spawner->ChestCoin(count);
  } else {
    game.Log("ai_manager:ChestCoin(", count, ") not placed: no spawner");
  }
}

void ChestNos(Game& game, int count) {
  if (AiManager* spawner = game.levelinfo.m_aiManager.get()) {
    spawner->ChestNos(count);
  } else {
    game.Log("ai_manager:ChestNos(", count, ") not placed: no spawner");
  }
}

}  // namespace tarvik
