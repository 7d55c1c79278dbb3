#pragma once
// The top bar control "gamebar" (page "public_bar") as purchases reach it: it registers itself
// with the currency state when activated, and purchases play its animations. The bar's control
// script is not built yet.

#include <string_view>

namespace tarvik {

class GameBar {
 public:
  virtual ~GameBar() = default;

  // Plays a named animation of the bar once; `from_start` restarts it when it is running.
  virtual void PlayAnimation(std::string_view name, bool from_start) = 0;
};

}  // namespace tarvik
