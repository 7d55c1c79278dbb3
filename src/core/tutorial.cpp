/*
 * Keeps tutorial progress as one number in the account record, the 1-based position of the current
 * step. The queries turn a step name into its position and compare it with that number, so
 * finishing a step just moves the number on.
 */
#include "core/tutorial.h"

#include <string>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "game/game.h"

namespace tarvik {

namespace {
constexpr int kLastStep = static_cast<int>(Tutorial::kSteps.size());
constexpr double kFinishAllFuel = 5;
}  // namespace

int Tutorial::StepPosition(std::string_view step) {
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    if (kSteps[i] == step) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool Tutorial::IsTutorialStep(std::string_view step) const {
  const int pos = StepPosition(step);
  return pos != 0 && pos == m_game.record_account.m_tutorial_step;
}

bool Tutorial::IsTutorialDone(std::string_view step) const {
  const int pos = StepPosition(step);
  // Without the zero test an unknown name would count as done, since 0 is below the position of a
  // real step.
  return pos != 0 && pos < m_game.record_account.m_tutorial_step;
}

void Tutorial::SetTutorialDone(std::string_view step) {
  const int pos = StepPosition(step);
  if (pos == 0) {
    m_game.Log("tutorial:SetTutorialDone: no step " + std::string(step));
    return;
  }
  // Also past the last step: that progress (all eight done) is saved and loads like any other.
  m_game.record_account.m_tutorial_step = pos + 1;
}

void Tutorial::FinishAll() {
  m_game.record_account.m_tutorial_step = kLastStep;
  m_game.record_level.UnlockAll();
  m_game.currency.m_vitality = kFinishAllFuel;
}

}  // namespace tarvik
