#pragma once
// VIP benefit values by VIP level.

namespace tarvik {

class Game;

class VipData {
 public:
  explicit VipData(Game& game) : m_game(game) {}

 private:
  Game& m_game;
};

}  // namespace tarvik
