#pragma once
// Shared script utilities: command-text splitting with its memo, random choices over the
// platform's random source, list helpers, vectors and scalar arithmetic.

namespace tarvik {

class Game;

class ScriptUtils {
 public:
  explicit ScriptUtils(Game& game) : m_game(game) {}

 private:
  Game& m_game;
};

}  // namespace tarvik
