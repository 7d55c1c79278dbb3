#pragma once
// The career played in order with the automatic driver, each race reached by taps from the
// chapter map through the level list and the level start dialog, which take the items its tasks
// call for and the fuel; a short fuel is waited for as a player would (the clock moves on in the
// menus). It ends when a level is lost three times, a level's layout is not written yet, a level
// stays locked, or the career is done.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "headless/driver/race_runner.h"

namespace tarvik {
struct LevelRow;
}

namespace tarvik::headless {

struct CareerRace {
  std::string level;  // "<chapter>_<index>"
  int attempt = 1;    // 1 to 3
  double fuelWait = 0;  // seconds waited for the race's fuel
  double fuelPaid = 0;  // on the level start dialog
  std::vector<std::string> taken;   // level items taken on the level start dialog
  std::vector<std::string> bought;  // items bought there
  std::vector<std::string> shortItems;  // items the balance did not cover
  RaceResult result;
};

struct CareerSummary {
  int races = 0;
  int levelsWon = 0;
  int stars = 0;     // of every career level, from the level record
  double cash = 0;   // the balance at the end
  std::string stop;  // why the career stopped: "done", "lost three times: 2_3", "not authored: 1_5",
                     // "locked: 1_6", "cannot start: 1_7"
};

class CareerRunner {
 public:
  static constexpr int kTries = 3;
  // Replays of earlier levels that lack stars, to open a level locked by its stars.
  static constexpr int kStarReplays = 10;

  CareerRunner(HeadlessPlatform& platform, Game& game) : m_platform(platform), m_game(game) {}
  // Plays from the first career level; `onRace` gets every race as it ends.
  CareerSummary Play(const std::function<void(const CareerRace&)>& onRace);

  // Called in the menus before each race with the level about to be played (the garage visit of
  // `tarvik career`).
  std::function<void(const std::string& level)> m_beforeRace;

 private:
  // Plays one race of the level, reached through the pages; false when it could not start (the
  // reason in the result's error), with `locked` set when the level is not open.
  bool PlayRace(const LevelRow& row, CareerRace& race, bool& locked);
  // Waits in the menus until the fuel covers `cost`; the seconds waited, or nothing when the fuel
  // never recovers that far.
  std::optional<double> WaitForFuel(double cost);
  // An earlier level with stars still to win, to replay for a locked one.
  const LevelRow* LevelToReplay(int beforeOrder) const;

  HeadlessPlatform& m_platform;
  Game& m_game;
};

}  // namespace tarvik::headless
