#pragma once
// Effect files by effect name.

#include <string_view>

namespace tarvik {

class Game;

class EffectData {
 public:
  explicit EffectData(Game& game) : m_game(game) {}

  // The file of that effect; the empty text and a log line when the table has none.
  std::string_view GetEffectFile(std::string_view name) const;

 private:
  Game& m_game;
};

}  // namespace tarvik
