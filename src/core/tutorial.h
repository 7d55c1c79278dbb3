#pragma once
// Tutorial progress: the ordered steps and which of them are done.

#include <string_view>

namespace tarvik {

class Game;

class Tutorial {
 public:
  explicit Tutorial(Game& game) : m_game(game) {}

  bool IsTutorialStep(std::string_view step) const;
  bool IsTutorialDone(std::string_view step) const;
  void SetTutorialDone(std::string_view step);
  void FinishAll();

 private:
  Game& m_game;
};

}  // namespace tarvik
