#pragma once
// An endless race as a player starts it: the ranking page opened on the endless level, its list
// waited for, continue tapped twice (the fuel paid there with the top bar's animation), the race
// played by the race runner, and the endless result read and left by its exit button. Every move
// on the pages is a tap.

#include <optional>
#include <string>

#include "headless/driver/race_runner.h"

namespace tarvik {
class Game;
}  // namespace tarvik

namespace tarvik::headless {

class HeadlessPlatform;

struct RankedRaceResult {
  RaceResult race;
  bool listShown = false;        // the ranking page showed a list (or its failed panel)
  std::string raceName;          // the ranked race the list named ("" for none)
  std::optional<int> rank;       // the player's rank in it, as the list said
  double fuelPaid = 0;
  bool newRecord = false;
  int uploads = 0;               // scores the result page sent to the rank server
  double uploadedScore = 0;      // the last of them
  double rankedBest = 0;         // the current ranked race's best the game keeps, after the race
};

// The ranking page's wait for its list is at most this long (its time-out and a little).
inline constexpr double kRankListWait = 11;

// The race in its three parts, for a caller that acts during the race.
class RankedRace {
 public:
  RankedRace(HeadlessPlatform& platform, Game& game) : m_platform(platform), m_game(game), m_runner(platform, game) {}
  // The ranking page to the race's start; false (with the reason in the result) when it did not
  // start.
  bool Start(const RaceOptions& options);
  // One race frame; false once the race closed or was given up.
  bool Step() { return m_runner.Step(m_out.race); }
  // Reads the result and leaves the race.
  RankedRaceResult Finish();

 private:
  HeadlessPlatform& m_platform;
  Game& m_game;
  RaceRunner m_runner;
  RankedRaceResult m_out;
  std::size_t m_uploadsBefore = 0;
};

RankedRaceResult RunRankedRace(HeadlessPlatform& platform, Game& game, const RaceOptions& options);

// The race's JSON (RaceResultJson) with the ranked race added: the server's mode, the list's race
// and rank, the fuel paid on the ranking page, the new record and the upload.
std::string RankedRaceJson(std::string_view level, const RankedRaceResult& result, std::string_view serverMode);

}  // namespace tarvik::headless
