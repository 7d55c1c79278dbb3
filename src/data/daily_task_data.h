#pragma once
// The daily task table indexed by slot and chain position.

#include <string_view>

namespace tarvik {

class Game;

class DailyTaskData {
 public:
  explicit DailyTaskData(Game& game) : m_game(game) {}
  void Init();

 private:
  Game& m_game;
};

}  // namespace tarvik
