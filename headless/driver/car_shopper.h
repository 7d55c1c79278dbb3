#pragma once
// What a player buys next, and the purchase made as a player makes it: in the garage, by taps on
// its browse and unlock buttons through the real touch path, waiting out the car show, and out
// again by the top bar's back button.

#include <optional>
#include <string>
#include <vector>

namespace tarvik {
class Game;
}

namespace tarvik::headless {

class HeadlessPlatform;

// The car a player buys next: among the cars sold for cash that the player does not own, the
// cheapest whose price at the player's VIP level the cash covers and whose grade (at its recorded
// part levels) is above the grade of the car the player drives; the lower index on a tie. Nothing
// when no car qualifies. Crystals buy nothing here: the player keeps them for the races.
std::optional<int> NextCarToBuy(Game& game);

struct CarBought {
  std::string car;
  double cash = 0;  // what the purchase took from the balance
};

class CarShopper {
 public:
  // Taps and frames a purchase may take before it counts as stuck.
  static constexpr int kMaxTaps = 12;
  static constexpr double kMaxShowSeconds = 60;

  CarShopper(HeadlessPlatform& platform, Game& game) : m_platform(platform), m_game(game) {}

  // One visit: opens the garage as the lobby's garage button does (unless it is open), buys the
  // next car for as long as one qualifies, and leaves by the back button when it opened the
  // garage (the lobby the back button opens is closed again, so the pages stand as before).
  // The cars bought, in order.
  std::vector<CarBought> BuyBetterCars();
  // Shows the car at `index` with the browse buttons (the shorter way round) and taps its unlock
  // button; true when the player owns it afterwards. The garage must be open.
  bool Buy(int index);

  // Why the last visit stopped short, for a caller's log ("" when it did not).
  const std::string& Problem() const { return m_problem; }

 private:
  bool TapOnGarage(std::string_view control);
  void WaitForCarShow();

  HeadlessPlatform& m_platform;
  Game& m_game;
  std::string m_problem;
};

}  // namespace tarvik::headless
