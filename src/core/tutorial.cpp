#include "core/tutorial.h"

#include <array>

#include "core/records/record_account.h"
#include "game/game.h"

namespace tarvik {

namespace {
constexpr std::array<std::string_view, 8> kSteps{
    "TUTORIAL_STEP_MOVE",   "TUTORIAL_STEP_BUY_CAR", "TUTORIAL_STEP_TILT",   "TUTORIAL_STEP_UPGRADE",
    "TUTORIAL_STEP_ITEM",   "TUTORIAL_STEP_REWARD",  "TUTORIAL_STEP_EVOVLE", "TUTORIAL_STEP_END"};

int StepPosition(std::string_view step) {
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    if (kSteps[i] == step) return static_cast<int>(i) + 1;
  }
  return 0;
}
}  // namespace

bool Tutorial::IsTutorialStep(std::string_view step) const {
  const int pos = StepPosition(step);
  return pos != 0 && pos == m_game.record_account.m_tutorial_step;
}

bool Tutorial::IsTutorialDone(std::string_view step) const {
  const int pos = StepPosition(step);
  return pos != 0 && pos < m_game.record_account.m_tutorial_step;
}

void Tutorial::SetTutorialDone(std::string_view step) {
  const int pos = StepPosition(step);
  if (pos != 0) m_game.record_account.m_tutorial_step = pos + 1;
}

void Tutorial::FinishAll() { m_game.record_account.m_tutorial_step = static_cast<int>(kSteps.size()); }

}  // namespace tarvik
