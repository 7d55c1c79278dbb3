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

  // What the player car tells the HUD.
  virtual void ShowTakeoverChain(int /*count*/) {}
  virtual void HideTakeoverChain() {}
  virtual void ShowHitChain(int /*count*/) {}
  virtual void HideHitChain() {}
  // The first task timer shows the rush, the second the flight.
  virtual void BeginTaskTimer() {}
  virtual void ResetTaskTimer(std::string_view /*name*/, double /*seconds*/) {}
  virtual void BeginTaskTimer2() {}
  virtual void ResetTaskTimer2(std::string_view /*name*/, double /*seconds*/) {}
  // "repair", "missile", "time" or "wudi".
  virtual void ShowItemEffect(std::string_view /*item*/) {}
  virtual void ShowMileageNumber(double /*metres*/) {}
  // The police chase: the chase bar shown with both positions (shares of the track) and the gap
  // in metres, moved, the warning on or off, and the bar gone.
  virtual void PoliceComing(double /*playerRate*/, double /*policeRate*/, double /*gap*/) {}
  virtual void ResetMileageBar(double /*playerRate*/, double /*policeRate*/, double /*gap*/) {}
  virtual void ChasingWarning(bool /*on*/) {}
  virtual void PoliceGone() {}
  // The boss aircraft: missiles still to come (no icons below 1), the swipe direction reversed.
  virtual void ShowMissile(int /*count*/) {}
  virtual void SetReverseControl(bool /*reversed*/) {}
  // The page hidden or shown; it stays open.
  virtual void SetVisible(bool /*visible*/) {}
  // Locks or unlocks the left, right and nitro swipes and keys (race begin, first tutorial).
  virtual void ControlAllOff() {}
  virtual void ControlAllOn() {}

  // What the traffic spawner tells the HUD: the layout's progress 0 to 1; its chest bursts show
  // the item effects "coin" and "nos".
  virtual void ResetLevelStepInfo(double /*progress*/) {}
  // The warning banner of the event "warning"; its end ends the timeline's clear wait.
  virtual void ShowWarningInfo() {}
};

}  // namespace tarvik
