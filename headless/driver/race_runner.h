#pragma once
// One career race played headless from the level choice to the result page: the runner does the
// loading page's part (StartLevel on the second frame, StartGame once the race is loaded), runs
// the automatic driver every frame through the player's inputs, and reads the result once the
// race has closed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/driver/driver.h"
#include "headless/driver/revive_answer.h"

namespace tarvik {
class Game;
class Car;
}  // namespace tarvik

namespace tarvik::headless {

class HeadlessPlatform;

// The player's inputs as the HUD would give them, onto the player car: the unit's lane change,
// nitro on, the three race item buttons with their counts and the shared cooldown.
class CarInputs final : public DriverInputs {
 public:
  static constexpr std::string_view kItemKeys[3] = {"item_missile", "item_crush", "item_bullettime"};

  explicit CarInputs(Game& game) : m_game(game) {}
  void ChangeLane(int direction) override;
  void UseNitro() override;
  void UseItem(int button) override;
  // A new race: no cooldown running.
  void Reset() {
    m_bInCd = false;
    m_cdTimer = 0;
  }
  // The cooldown step of a frame.
  void Update(double t);
  // What the HUD shows of the car and the item buttons.
  HudValues Hud() const;

 private:
  Car* TheCar() const;

  Game& m_game;
  bool m_bInCd = false;
  double m_cdTimer = 0;
};

// "<chapter>_<index>": the career level of that name.
struct LevelName {
  int type = 0;
  int index = 0;
};
std::optional<LevelName> ParseLevelName(std::string_view name);

// On a fresh save: the tutorial steps before and around the first races marked done, so that a
// race plays as a race and not as a tutorial.
void MarkRaceTutorialsDone(Game& game);

struct RaceOptions {
  LevelName level;
  DriverPolicy policy = DriverPolicy::Auto;
  // How the revive offer of a crash, a fall or an arrest is answered.
  ReviveChoice revive = ReviveChoice::Quit;
  // A race that has not closed after this much race time is given up.
  double maxSeconds = 1200;
};

struct RaceResult {
  bool started = false;
  std::string error;  // why the race did not start or did not close
  bool closed = false;
  bool win = false;
  int overType = 0;
  double score = 0;
  int stars = 0;  // earned: the tasks met in a race won
  double coins = 0;
  double cash = 0;
  double exp = 0;
  std::vector<std::pair<std::string, int>> items;
  double raceTime = 0;
  double mileage = 0;
  int frames = 0;
  int revives = 0;
  bool declinedRevive = false;
  bool crashed = false;  // the player car was wrecked
  std::vector<std::pair<std::string, double>> counters;
};

// "broken", "task_finished" …: the name of a race end type.
std::string_view OverTypeName(int overType);
// The result as one JSON object on one line.
std::string RaceResultJson(std::string_view level, const RaceResult& result);

class RaceRunner {
 public:
  RaceRunner(HeadlessPlatform& platform, Game& game)
      : m_platform(platform), m_game(game), m_inputs(game), m_reviver(platform, game) {}

  // The whole race: Begin, Step until it returns false, Finish.
  RaceResult Run(const RaceOptions& options);

  // Chooses, loads and begins the race; false (with the reason in `result.error`) when the
  // level does not exist or cannot start.
  bool Begin(const RaceOptions& options, RaceResult& result);
  // One race frame with the driver; false once the race has closed or is given up.
  bool Step(RaceResult& result);
  // Reads the result of the race and leaves it.
  void Finish(RaceResult& result);

 private:
  void Frame();
  // The revive page's offer answered as the options say.
  void AnswerRevive(RaceResult& result);
  void CloseResultPage();

  HeadlessPlatform& m_platform;
  Game& m_game;
  Driver m_driver{DriverPolicy::Auto};
  CarInputs m_inputs;
  ReviveAnswerer m_reviver;
  int m_maxFrames = 0;
};

}  // namespace tarvik::headless
