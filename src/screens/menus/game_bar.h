#pragma once
// The top bar control "gamebar" (page "public_bar") as far as purchases need it: it registers
// itself with the currency state when activated, and purchases play its animations.

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

class GameBar {
 public:
  virtual ~GameBar() = default;

  // Plays a named animation of the bar once; `from_start` restarts it when it is running.
  virtual void PlayAnimation(std::string_view name, bool from_start) {
    m_played.push_back(std::string(name) + (from_start ? "" : " (continued)"));
  }

  // The animations played, in order.
  std::vector<std::string> m_played;
};

}  // namespace tarvik
