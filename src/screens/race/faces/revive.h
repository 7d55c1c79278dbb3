#pragma once
// The revive page "revive" as the race UI node, the game-over camera and the platform's video
// callback reach it. These virtuals do nothing here; `RevivePage` (revive_page.h) is the page.

#include "ui/ui.h"

namespace tarvik {

class Revive : public PageScript {
 public:
  // The revive video was watched (true) or not (false).
  virtual void IsWatchVideo(bool /*watched*/) {}
  // Shows the revive offer and its countdown.
  virtual void ShowReviveBox() {}
};

}  // namespace tarvik
