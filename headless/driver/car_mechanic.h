#pragma once
// What the automatic player does next in the workshop with the car it drives, and the work done
// as a player does it: in the garage, through the part buttons, the upgrade dialog's automatic
// selection and upgrade button, or the evolve button and the evolution dialog, by taps through
// the real touch path, watching the count-up and the car show, and out again by the top bar.

#include <optional>
#include <string>
#include <vector>

namespace tarvik {
class Game;
}

namespace tarvik::headless {

class HeadlessPlatform;

struct WorkshopStep {
  enum class Kind { Upgrade, Evolve };
  Kind kind = Kind::Upgrade;
  int part = 0;  // 1 engine, 2 body, 3 nitro, for an upgrade
  bool operator==(const WorkshopStep&) const = default;
};

// The next piece of work on the car the player drives, when the player owns it (the garage offers
// its upgrade and evolve buttons for owned cars only):
// - an evolution, when the three parts stand at the rank's evolve level, the rank's kits are in
//   the bag and the balance covers its price (cash from rank 1, crystals from ranks 2 and 3);
// - else an upgrade of the first part, engine, body, then nitro, that does not stand at an evolve
//   level and for which the upgrade dialog's automatic selection reaches the next level's need at
//   a price the cash covers (the part the garage marks as ready to upgrade).
// Nothing when neither holds.
std::optional<WorkshopStep> NextWorkshopStep(Game& game);

// One piece of work done.
struct WorkshopDone {
  std::string car;
  std::string work;       // "engine", "body", "nos" or "evolve"
  int from = 0;           // the part's level before (the engine's for an evolution)
  int to = 0;             // and after
  double cash = 0;        // what it took from each balance
  double crystals = 0;
  int items = 0;          // part items or kits it used up
};

// The car the player drives and where its parts stand.
struct DrivenCar {
  std::string car;  // empty when no car is current
  int engine = 0;
  int body = 0;
  int nos = 0;
  int rank = 0;
  int grade = 0;
  bool owned = false;
};
DrivenCar DrivenCarOf(Game& game);

class CarMechanic {
 public:
  // Pieces of work a visit does at most, and how long it waits for a count-up or a car show.
  static constexpr int kMaxSteps = 200;
  static constexpr double kMaxWaitSeconds = 60;

  CarMechanic(HeadlessPlatform& platform, Game& game) : m_platform(platform), m_game(game) {}

  // One visit: opens the garage as the lobby's garage button does (unless it is open), does the
  // work NextWorkshopStep finds for as long as it finds any, and leaves by the top bar's back
  // button when it opened the garage (closing the lobby that button opens, so the pages stand as
  // before). The work done, in order.
  std::vector<WorkshopDone> Visit();
  // One piece of work through the dialogs; the garage must be open. Nothing when it did not go
  // through (see Problem).
  std::optional<WorkshopDone> Do(const WorkshopStep& step);

  // Why the last visit stopped short ("" when it did not).
  const std::string& Problem() const { return m_problem; }

 private:
  bool TapOn(std::string_view page, std::string_view control);
  // Frames while `busy` holds, up to kMaxWaitSeconds.
  template <class Busy>
  void WaitWhile(Busy busy);
  int BagParts() const;

  HeadlessPlatform& m_platform;
  Game& m_game;
  std::string m_problem;
};

}  // namespace tarvik::headless
