#pragma once
// The car catalogue, the current and trial car, and the car stat model.

#include <string_view>

namespace tarvik {

class Game;

class CarData {
 public:
  explicit CarData(Game& game) : m_game(game) {}
  void Init();

 private:
  Game& m_game;
};

}  // namespace tarvik
