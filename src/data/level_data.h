#pragma once
// The level catalogue: shared level rows built once from the level tables.

#include <string_view>

namespace tarvik {

class Game;

class LevelData {
 public:
  explicit LevelData(Game& game) : m_game(game) {}
  void Init();

 private:
  Game& m_game;
};

}  // namespace tarvik
