#pragma once
// The automatic player's visit to the treasure draws: it opens the treasure page from the lobby
// and takes every free single that the page shows as ready (the cash one, then the crystal one),
// each by a tap on its button and a tap on the result page's "sure", then leaves by the top bar's
// back button. It reads only what the page shows; every move is a tap through `tap`.

#include <functional>
#include <string>
#include <string_view>

namespace tarvik {
class Game;
}

namespace tarvik::headless {

struct FreeDrawVisit {
  int gold = 0;     // free cash singles taken
  int crystal = 0;  // free crystal singles taken
  std::string error;  // why the visit stopped short; empty when it went through
};

// Taps the visible control of that name on the page on top that has one; false when there was
// none to tap or nothing took the tap.
using TapControl = std::function<bool(std::string_view control)>;
// Runs one frame (pages update, the free state is shown anew).
using RunOneFrame = std::function<void()>;

// A treasure page that is already open is used as it is; otherwise the lobby's treasure button
// opens it. The page is closed at the end (which opens the lobby).
FreeDrawVisit TakeFreeDraws(Game& game, const TapControl& tap, const RunOneFrame& frame);

}  // namespace tarvik::headless
