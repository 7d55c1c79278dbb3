#include "race/levelinfo.h"

#include <cmath>

#include "common/number_text.h"
#include "game/game.h"

namespace tarvik {

// The level timeline's race timer joins here when the timeline registers on the race state.
double LevelInfo::GetGameTime() const { return 0; }

void LevelInfo::SetPaidVitality(double fuel) {
  if (!std::isfinite(fuel) || fuel < 0) {
    m_game.Log("levelinfo:SetPaidVitality: ignored " + NumberText(fuel));
    return;
  }
  m_paidVitality = fuel;
}

}  // namespace tarvik
