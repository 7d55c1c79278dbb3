#pragma once
// One race played headless from the level choice to the result page: the loading page resets and
// starts it, the automatic driver plays it every frame through touches on the HUD, and the runner
// reads the result once the race has closed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless/driver/driver.h"
#include "headless/driver/revive_answer.h"
#include "headless/driver/hud_touches.h"

namespace tarvik {
class Game;
}  // namespace tarvik

namespace tarvik::headless {

class HeadlessPlatform;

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
  bool crashed = false;  // the player car was wrecked at the end
  bool everCrashed = false;  // the player car was wrecked at some time in the race
  // Each revive offer as it was answered: "paid", "video" or "declined", and why it was declined.
  struct ReviveOffer {
    std::string answer;
    std::string why;
  };
  std::vector<ReviveOffer> reviveOffers;
  // What an option asked for that the race gave no room for ("--driver crash" on a race it never
  // crashed in).
  std::vector<std::string> notes;
  std::vector<std::pair<std::string, double>> counters;
  // Endless races: the block of the timeline reached (60 steps a block), the police chases that
  // ended with the player still racing, and the boss aircraft that left with the player racing.
  bool endless = false;
  int block = 0;
  int chasesEscaped = 0;
  int bossesSurvived = 0;
};

// "broken", "task_finished" …: the name of a race end type.
std::string_view OverTypeName(int overType);
// The result as one JSON object on one line.
std::string RaceResultJson(std::string_view level, const RaceResult& result);

class RaceRunner {
 public:
  // Frames the loading page may take before the race counts as not started.
  static constexpr int kMaxLoadingFrames = 600;

  RaceRunner(HeadlessPlatform& platform, Game& game)
      : m_platform(platform), m_game(game), m_inputs(platform), m_reviver(platform, game) {}

  // The whole race: Begin, Step until it returns false, Finish.
  RaceResult Run(const RaceOptions& options);

  // Chooses, loads and begins the race; false (with the reason in `result.error`) when the
  // level does not exist or cannot start.
  bool Begin(const RaceOptions& options, RaceResult& result);
  // Takes over the race that is loading or running (the level chosen on the pages): waits for
  // the loading page to start it, then plays it with Step; false (with the reason) when no race
  // is loading or running, or the loading page does not start it.
  bool Join(const RaceOptions& options, RaceResult& result);
  // One race frame with the driver; false once the race has closed or is given up.
  bool Step(RaceResult& result);
  // Reads the result of the race; the race and its result page stay as they are.
  void ReadResult(RaceResult& result);
  // Reads the result of the race and leaves it.
  void Finish(RaceResult& result);

  // Told around the updates of each race frame of Step, the driver's decision and what runs after
  // the frame (a save) outside: what benchmarks time.
  struct FrameWatch {
    virtual ~FrameWatch() = default;
    virtual void Before() = 0;
    virtual void After() = 0;
  };
  void SetFrameWatch(FrameWatch* watch) { m_watch = watch; }

 private:
  void Frame();
  void WatchedFrame();
  // The revive page's offer answered as the options say.
  void AnswerRevive(RaceResult& result);
  void CloseResultPage();
  // The loading page's frames, until it has started the race; false when it did not.
  bool Load();
  // The driver, the fingers and the revive answer for a race that has started.
  void BeginDriving(const RaceOptions& options, RaceResult& result);
  // The endless figures: what ran before the frame, and what ended in it.
  void BeforeEndlessFrame();
  void AfterEndlessFrame(RaceResult& result);

  HeadlessPlatform& m_platform;
  Game& m_game;
  Driver m_driver{DriverPolicy::Auto};
  DriverPolicy m_policy = DriverPolicy::Auto;
  HudTouches m_inputs;
  ReviveAnswerer m_reviver;
  int m_maxFrames = 0;
  bool m_chaseRan = false;
  bool m_bossRan = false;
  FrameWatch* m_watch = nullptr;
};

}  // namespace tarvik::headless
