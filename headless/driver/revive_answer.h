#pragma once
// How a headless race answers the revive offer: through the revive page's own buttons, as a
// player would tap them once the offer box is shown.

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {
class Game;
}

namespace tarvik::headless {

class HeadlessPlatform;

enum class ReviveChoice {
  Pay,    // crystals from the save; short of them, the store opens and the offer is refused
  Video,  // a rewarded video that the phone plays to its end; without one offered, refused
  Quit,   // the close button
};

// "pay", "video" or "quit"; nothing for any other text.
std::optional<ReviveChoice> ParseReviveChoice(std::string_view text);

class ReviveAnswerer {
 public:
  enum class Outcome { None, Paid, Video, Declined };

  ReviveAnswerer(HeadlessPlatform& platform, Game& game) : m_platform(platform), m_game(game) {}

  // A new race with this choice; a video choice makes the phone offer and finish its videos.
  void Reset(ReviveChoice choice);
  // Answers the offer the revive page shows, if any. A video revive lands when the phone's
  // answer arrives, at the next frame.
  Outcome Answer();
  // Why the last offer was declined.
  const std::string& DeclinedWhy() const { return m_why; }

 private:
  Outcome Decline(std::string why);

  HeadlessPlatform& m_platform;
  Game& m_game;
  ReviveChoice m_choice = ReviveChoice::Quit;
  std::string m_why;
};

}  // namespace tarvik::headless
