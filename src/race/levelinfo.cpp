#include "race/levelinfo.h"

#include <cmath>

#include "common/number_text.h"
#include "core/tutorial.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/level_manager.h"
#include "race/nodes/detectors.h"

namespace tarvik {

double LevelInfo::GetGameTime() const {
  const LevelManager* timeline = m_levelManager.get();
  return timeline ? timeline->m_levelTimer : 0;
}

void LevelInfo::Revive() {
  ++m_reviveTimes;
  m_bReviving = false;
  if (ReviveDetect* detect = m_revive_detect.get()) detect->Revive();
}

void LevelInfo::LevelManagerStart() {
  if (!m_levelData || m_levelData->m_type != 1) return;
  struct TutorialGraph {
    int index;
    std::string_view step;
    std::string_view graph;
  };
  static constexpr TutorialGraph kGraphs[] = {
      {1, "TUTORIAL_STEP_MOVE", "graph/tutorial_move.xml"},
      {2, "TUTORIAL_STEP_TILT", "graph/tutorial_tilt.xml"},
      {3, "TUTORIAL_STEP_ITEM", "graph/tutorial_use_item.xml"},
  };
  for (const TutorialGraph& g : kGraphs) {
    if (m_levelData->m_index == g.index && m_game.tutorial.IsTutorialStep(g.step)) {
      m_game.platform.entities.StartGraph(g.graph);
      return;
    }
  }
}

void LevelInfo::SetPaidVitality(double fuel) {
  if (!std::isfinite(fuel) || fuel < 0) {
    m_game.Log("levelinfo:SetPaidVitality: ignored " + NumberText(fuel));
    return;
  }
  m_paidVitality = fuel;
}

}  // namespace tarvik
