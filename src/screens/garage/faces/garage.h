#pragma once
// The garage page "car_shop" as other layers reach it: the purchase handling shows a car pack's
// car, the result pages set the post-race state and the shown car, the race results name the
// trial car, the workshop and hint dialogs read the shown car and refresh the panels, the
// tutorials set the back-key mode. `GaragePage` (garage_page.h) is the page.

#include <string_view>

#include "ui/ui.h"

namespace tarvik {

namespace platform {
class Showroom;
}

class Garage : public PageScript {
 public:
  // Post-race states that the result pages set for the garage's next opening.
  static constexpr int GARAGE_NONE = 0;
  static constexpr int GARAGE_LOSE_RESTART = 1;
  static constexpr int GARAGE_WIN_CONTINUE = 2;
  // What the locked panel offers for the shown car (`m_symbol`).
  static constexpr int kSymbolBuy = 1;
  static constexpr int kSymbolAssemble = 2;

  // Stores the mode; the continue button shows unless the mode is 0 (the plain garage).
  virtual void SetMode(int mode) = 0;
  // Shows that catalogue car in the showroom; when the player owns it, it becomes the current
  // car. An index no car has is logged and changes nothing.
  virtual void SetCarByIndex(int index) = 0;
  // "btn_fuli" shows while the publisher edition's welfare pack is not bought.
  virtual void UpdateFuli() = 0;
  // Stores the post-race state.
  virtual void SetState(int state) = 0;
  // Makes that car the shown one without touching the showroom (the caller loads the model).
  // An index no car has is logged and changes nothing.
  virtual void SetCarIndex(int index) = 0;
  // Remembers the car whose car pack the garage offers after the next win (the trial car).
  virtual void SetSpecificCar(int index) = 0;
  // Refreshes the panels of the shown car (after a purchase, an upgrade or an evolution).
  virtual void UpdateInfo() = 0;
  // The paint button's action: opens the paint pane, or asks it to close when it is shown.
  virtual int Event_Paint(std::string_view msg, int p0, int p1) = 0;
  // The back action of the top bar's return button (the paint confirmation hands its close to it).
  virtual int Event_Return(std::string_view msg, int p0, int p1) = 0;
  // Input of the adopted top bar, and of its back button.
  virtual void EnableBar(bool flag) = 0;
  virtual void EnableBackBtn(bool flag) = 0;
  // The back-key mode that the tutorials set, and back to "esc_back".
  virtual void SetEscFunc(std::string_view mode) = 0;
  virtual void ResetEscFunc() = 0;
  // The publisher edition's promoted pack; 1 when it opened the welfare pack dialog.
  virtual int PosCarPack() = 0;

  platform::Showroom* m_garage = nullptr;  // the showroom; empty until first handed over
  int m_mode = 0;
  int m_car_index = 1;     // the car shown (catalogue index), which the dialogs act on
  int m_lastcarindex = 0;  // the last owned car shown; 0 before any
  int m_symbol = kSymbolBuy;
  platform::UiControl* m_pane_upgrade = nullptr;  // the upgrade panel; the upgrade tutorial shows it
};

}  // namespace tarvik
