#pragma once
// The HUD page "Battle", as far as the race counters and the race results need it: the score
// text, the achievement panel, the score pop-ups and the ends of the two task timers. The HUD
// page's own logic builds on this class; until then these notices show nothing.

#include <string_view>

#include "ui/ui.h"

namespace tarvik {

class Hud : public PageScript {
 public:
  // Shows floor(score) in the score text.
  virtual void ResetScore(double /*score*/) {}
  // The achievement panel with the counter name as its text key.
  virtual void ShowAchv(std::string_view /*name*/) {}
  // Queues a score pop-up titled with the counter name.
  virtual void ShowAddedScore(std::string_view /*name*/, double /*score*/) {}
  // End animation of the first task timer (rush) and of the second (flight).
  virtual void TaskTimerOver() {}
  virtual void TaskTimerOver2() {}

  // Locks or unlocks the left, right and nitro swipes and keys (race begin, first tutorial).
  virtual void ControlAllOff() {}
  virtual void ControlAllOn() {}

  // What the traffic spawner tells the HUD: the layout's progress 0 to 1, the warning banner, an
  // item effect ("coin", "nos").
  virtual void ResetLevelStepInfo(double /*progress*/) {}
  virtual void ShowWarningInfo() {}
  virtual void ShowItemEffect(std::string_view /*item*/) {}
};

}  // namespace tarvik
