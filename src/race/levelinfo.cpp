#include "race/levelinfo.h"

#include <cmath>

#include "common/number_text.h"
#include "game/game.h"
#include "race/player_car.h"

namespace tarvik {

// The level timeline's race timer joins here when the timeline registers on the race state.
double LevelInfo::GetGameTime() const { return 0; }

PlayerCar* LevelInfo::GetPlayerClass() const {
  if (m_player) return dynamic_cast<PlayerCar*>(m_game.platform.world.ScriptOf(m_player));
  return m_playerCar.get();
}

void LevelInfo::AddHurtCount() {
  ++m_hurtCount;
  m_game.task_manager.Reset("R_STAGE_PERFECT");
}

void LevelInfo::SetPaidVitality(double fuel) {
  if (!std::isfinite(fuel) || fuel < 0) {
    m_game.Log("levelinfo:SetPaidVitality: ignored " + NumberText(fuel));
    return;
  }
  m_paidVitality = fuel;
}

}  // namespace tarvik
