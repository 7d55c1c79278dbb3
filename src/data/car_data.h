#pragma once
// The car catalogue, the current and trial car, and the car stat model.

#include <optional>
#include <string_view>

namespace tarvik {

class Game;

class CarData {
 public:
  explicit CarData(Game& game) : m_game(game) {}
  void Init();
  // That car's list index; nothing for a name outside the catalogue.
  std::optional<int> GetCarIndex(std::string_view name) const;

 private:
  Game& m_game;
};

}  // namespace tarvik
