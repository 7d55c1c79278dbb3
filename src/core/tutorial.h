#pragma once
// Tutorial progress: the ordered steps and which of them are done. The progress itself is the
// account record's `m_tutorial_step`, the position (1 to 8) of the current step.

#include <array>
#include <string_view>

namespace tarvik {

class Game;

class Tutorial {
 public:
  static constexpr std::array<std::string_view, 8> kSteps{
      "TUTORIAL_STEP_MOVE", "TUTORIAL_STEP_BUY_CAR", "TUTORIAL_STEP_TILT",   "TUTORIAL_STEP_UPGRADE",
      "TUTORIAL_STEP_ITEM", "TUTORIAL_STEP_REWARD",  "TUTORIAL_STEP_EVOVLE", "TUTORIAL_STEP_END"};

  explicit Tutorial(Game& game) : m_game(game) {}

  // Position 1 to 8 of a step; 0 for a name that is no step.
  static int StepPosition(std::string_view step);

  bool IsTutorialStep(std::string_view step) const;
  bool IsTutorialDone(std::string_view step) const;
  // The step after this one becomes current (also backwards); nothing is saved here.
  void SetTutorialDone(std::string_view step);
  // Test shortcut: every step but the last done, every level entry fully done, fuel 5.
  void FinishAll();

 private:
  Game& m_game;
};

}  // namespace tarvik
