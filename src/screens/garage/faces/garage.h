#pragma once
// The garage page "car_shop" as other layers reach it: the purchase handling shows a car pack's
// car, the result pages set the post-race state and the shown car, the race results name the
// trial car. `GaragePage` (garage_page.h) is the page.

#include <optional>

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

  platform::Showroom* m_garage = nullptr;  // the showroom; empty until first handed over
  int m_mode = 0;
};

}  // namespace tarvik
