#pragma once
// `tarvik play --auto`: the automatic player plays as a new player would, by touches only. It
// looks at the page on top and gives the next command for it (a tap, a wait, a race with the
// automatic driver), which the script runner carries out and prints, so every move it makes is a
// line a person could type.
//
// Each screen the player knows has one step, a method of this class in the table kPageSteps. A
// later screen adds its step there; a page without a step ends the run ("no step for page X
// yet"), which is where the built screens end.

#include <string>
#include <string_view>

namespace tarvik::headless {

class PlaySession;
class PlayScript;

class AutoPlayer {
 public:
  // The next command, or why the player stops (a goal reached or a page it has no step for).
  struct Move {
    std::string command;
    std::string stop;
    bool stuck = false;  // the run ends in a fault: the player cannot get on
  };

  // Moves after which a page that is still on top, with nothing changed, counts as stuck.
  static constexpr int kMostMovesOnOnePage = 400;

  explicit AutoPlayer(PlaySession& session) : m_session(session) {}

  // Plays through the script runner until the player stops, then prints an "auto" line with the
  // reason: 0, or 1 when a command was refused or the player got stuck.
  int Play(PlayScript& script);
  // The move for the game as it is now.
  Move Next();

 private:
  // One step per screen, for the page on top.
  Move Logo();
  Move StartScreen();
  Move Lobby();
  Move Loading();
  Move Race();
  Move Fade();
  Move Ranked(bool result);  // the ranking page and the endless result (ranked_moves.h)
  Move RankPage() { return Ranked(false); }
  Move EndlessResult() { return Ranked(true); }

  struct PageStep {
    std::string_view page;
    Move (AutoPlayer::*step)();
  };
  static const PageStep kPageSteps[];

  static Move Do(std::string command) { return {std::move(command), {}, false}; }
  static Move Stop(std::string why) { return {{}, std::move(why), false}; }

  PlaySession& m_session;
  std::string m_lastTop;
  int m_movesOnTop = 0;
};

}  // namespace tarvik::headless
