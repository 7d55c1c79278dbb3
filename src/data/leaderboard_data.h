#pragma once
// The score board of the endless mode: the game-services board in the edition that has game
// services, else the ranked-race board "Rank".

#include <string>

namespace tarvik {

class Game;

class LeaderboardData {
 public:
  explicit LeaderboardData(Game& game) : m_game(game) {}

  std::string GetId() const;
  // Any argument a caller hands over is ignored.
  template <class... Ignored>
  std::string GetId(const Ignored&...) const {
    return GetId();
  }

  // The game-services board identifier of the edition with game services (a setting).
  std::string m_id = "tarvik_endless_best";

 private:
  Game& m_game;
};

}  // namespace tarvik
