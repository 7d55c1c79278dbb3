#pragma once
// The HUD page "Battle" as the race, traffic and tutorial code see it: every notice they push
// into it. These virtuals do nothing here, so race code and tests can run with a plain or a
// recording HUD; `HudPage` (hud_page.h) is the real page logic.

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
  // "repair", "missile", "time" or "wudi"; the spawner's chests give "coin" and "nos".
  virtual void ShowItemEffect(std::string_view /*item*/) {}
  virtual void ShowMileageNumber(double /*metres*/) {}
  // The page hidden or shown; it stays open.
  virtual void SetVisible(bool /*visible*/) {}
  // Locks or unlocks the left, right and nitro swipes and keys (race begin, first tutorial).
  virtual void ControlAllOff() {}
  virtual void ControlAllOn() {}

  // The police chase on the bar: both positions (shares of the track) and the gap in metres.
  virtual void PoliceComing(double /*playerRate*/, double /*policeRate*/, double /*dist*/) {}
  virtual void ResetMileageBar(double /*playerRate*/, double /*policeRate*/, double /*dist*/) {}
  virtual void ChasingWarning(bool /*warning*/) {}
  virtual void PoliceGone() {}
  virtual void ShowMileageBar(bool /*show*/) {}
  // The level progress on the bar and the warning banner before the boss aircraft.
  virtual void ResetLevelStepInfo(double /*playerRate*/) {}
  virtual void ShowWarningInfo() {}
  // The boss aircraft: missiles it has left, and reversed lane control.
  virtual void ShowMissile(int /*count*/) {}
  virtual void ReverseControl(bool /*reversed*/) {}

  // Tutorial hooks.
  virtual void FocusControlLeft() {}
  virtual void FocusControlRight() {}
  virtual void FocusControlUp() {}
  virtual void LockUp() {}
  virtual void ShowTutorialLeft() {}
  virtual void ShowTutorialRight() {}
  virtual void ShowTutorialUp() {}
  virtual void ShowTutorialTiltLeft() {}
  virtual void ShowTutorialTiltRight() {}
  virtual void ShowTutorialText(std::string_view /*text*/) {}
  virtual void HideAllTutorial() {}
  virtual void SetEscFunc(std::string_view /*mode*/) {}
  virtual void ResetEscFunc() {}

  // The coin flash "ani_start_hud", which every coin picked up restarts once its last flash is
  // over; nullptr until the page has found it.
  platform::UiControl* m_ani_start_hud = nullptr;
};

}  // namespace tarvik
