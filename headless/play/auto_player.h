#pragma once
// `tarvik play --auto`: the automatic player plays as a new player would, by touches only. It
// looks at the page on top and gives the next command for it (a tap, a wait, a race with the
// automatic driver), which the script runner carries out and prints, so every move it makes is a
// line a person could type.
//
// Each screen the player knows has one step, a method of this class in the table kPageSteps. A
// later screen adds its step there; a page without a step ends the run ("no step for page X
// yet"), which is where the built screens end.
//
// From the lobby it plays the career on: it claims what is due, takes its free draws, buys and
// upgrades in the garage, walks the map to the next level and races it, and waits for fuel in the
// menus, day after day. Every move is booked in its ledger (play_ledger.h), which stops the run
// on a change the move may not make.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "headless/play/play_ledger.h"

namespace tarvik {
struct LevelRow;
}

namespace tarvik::headless {

class PlaySession;
class PlayScript;
struct CommandOutcome;

struct AutoOptions {
  int days = 30;               // days of play at most; the run ends when the last one is over
  bool spendCrystals = false;  // buys crystals in the store (the phone's store approving)
  // Seconds of the game's clock a day of play lasts; then the phone is put away until the next
  // day (a short day keeps a test run short).
  double playSecondsADay = 4 * 3600;
  // A progress line for standard error, every few seconds of wall time.
  std::function<void(const std::string&)> progress;
};

class AutoPlayer {
 public:
  // The next command, or why the player stops (a goal reached or a page it has no step for).
  struct Move {
    std::string command;
    std::string stop;
    bool stuck = false;  // the run ends in a fault: the player cannot get on
    Book book = Book::Menu;  // how the ledger books what the command changes
  };

  // Moves after which a page that is still on top, with nothing changed, counts as stuck.
  static constexpr int kMostMovesOnOnePage = 400;

  explicit AutoPlayer(PlaySession& session, AutoOptions options = {});
  ~AutoPlayer();

  // Plays through the script runner until the player stops, then prints an "auto" line with the
  // reason: 0, or 1 when a command was refused or the player got stuck.
  int Play(PlayScript& script);
  // The move for the game as it is now.
  Move Next();
  // For a caller that runs the moves itself: the player's own commands and its ledger hook on a
  // runner (once), then each move run and booked; false when the runner refused it.
  void Attach(PlayScript& script);
  bool Run(PlayScript& script, const Move& move);
  // The summary of the run so far, as the "summary" line prints it.
  std::string Summary();

 private:
  // One step per screen, for the page on top.
  Move Logo();
  Move StartScreen();
  Move Lobby();
  Move Loading();
  Move Race();
  Move Fade();
  Move RewardCentre();
  Move Treasure();
  Move DrawResult();
  Move Garage();
  Move Map();
  Move Win();
  Move Lose();
  Move FuelDialog();
  Move CrystalStore();
  Move CloseBox();
  Move BuyCarConfirm();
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
  // A move booked in the ledger as `kind`.
  Move Do(std::string command, Book kind);

  // The commands of the player's own steps: "garage buy", "garage work", "draws", "level C_I".
  void AddCommands(PlayScript& script);
  // The ledger row of the command that ran, and the restart check; counts races and wins.
  void AfterCommand(std::string_view line, CommandOutcome& outcome);
  // The career level to play next, and whether the career is done.
  const LevelRow* NextLevel();
  // Seconds of play left today, by the local clock.
  double PlayLeftToday();
  void Progress();

  PlaySession& m_session;
  AutoOptions m_options;
  std::string m_lastTop;
  int m_movesOnTop = 0;

  PlayLedger m_ledger;
  Book m_book = Book::Menu;  // of the move being run
  std::optional<Holdings> m_before;
  std::optional<Holdings> m_beforeRestart;  // what the player held when the game closed
  int m_day = 1;
  double m_dayStart = -1;  // the local clock, in seconds of the day count, when today's play began
  int m_races = 0;
  int m_wins = 0;
  std::string m_level;      // the level walked to last
  int m_lossStreak = 0;     // of m_level
  bool m_replay = false;    // the next race replays an earlier level (a loss streak or a lock)
  int m_replayCursor = 0;
  bool m_lobbyVisited = false;   // rewards and draws looked at in this lobby visit
  bool m_rewardsTapped = false;  // the reward button was taken in this lobby visit
  bool m_drawsTaken = false;
  double m_nextLobbyAt = 0;  // game clock: the garage goes back to the lobby from then on
  int m_rankedDay = 0;     // the day m_rankedToday counts
  int m_rankedToday = 0;   // ranked endless races begun today
  bool m_wantCrystals = false;   // an item was short of crystals
  bool m_crystalsBought = false;
  int m_storeMoves = 0;
  std::chrono::steady_clock::time_point m_lastProgress;
};

}  // namespace tarvik::headless
