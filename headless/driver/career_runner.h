#pragma once
// The career played in order with the automatic driver, paying each race's fuel and waiting for
// it as a player would (the clock moves on in the menus), until a level is lost three times, a
// level's layout is not written yet, or the career is done.

#include <functional>
#include <string>

#include "headless/driver/race_runner.h"

namespace tarvik::headless {

struct CareerRace {
  std::string level;  // "<chapter>_<index>"
  int attempt = 1;    // 1 to 3
  double fuelWait = 0;  // seconds waited for the race's fuel
  RaceResult result;
};

struct CareerSummary {
  int races = 0;
  int levelsWon = 0;
  int stars = 0;     // of every career level, from the level record
  double cash = 0;   // the balance at the end
  std::string stop;  // why the career stopped: "done", "lost three times: 2_3", "not authored: 1_5"
};

class CareerRunner {
 public:
  static constexpr int kTries = 3;

  CareerRunner(HeadlessPlatform& platform, Game& game) : m_platform(platform), m_game(game) {}
  // Plays from the first career level; `onRace` gets every race as it ends.
  CareerSummary Play(const std::function<void(const CareerRace&)>& onRace);

  // Called in the menus before each race with the level about to be played (the garage visit of
  // `tarvik career`).
  std::function<void(const std::string& level)> m_beforeRace;

 private:
  // Pays `cost` fuel, first waiting in the menus for as long as it takes to recover; the seconds
  // waited.
  double PayFuel(double cost);

  HeadlessPlatform& m_platform;
  Game& m_game;
};

}  // namespace tarvik::headless
