#pragma once
// The item catalogue grouped by kind, starting items and counts by key.

#include <string_view>

namespace tarvik {

class Game;

class ItemData {
 public:
  explicit ItemData(Game& game) : m_game(game) {}
  void Init();
  void AddItemCount(std::string_view name, double count = 1);

 private:
  Game& m_game;
};

}  // namespace tarvik
