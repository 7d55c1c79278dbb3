#pragma once
// The garage page "car_shop", as far as the purchase handling needs it: the showroom it draws on,
// its mode, the shown car and the welfare button.

#include <optional>

#include "ui/ui.h"

namespace tarvik {

class Game;
namespace platform {
class Showroom;
}

class Garage : public PageScript {
 public:
  // Post-race states that the result pages set for the garage's next opening.
  static constexpr int GARAGE_NONE = 0;
  static constexpr int GARAGE_LOSE_RESTART = 1;
  static constexpr int GARAGE_WIN_CONTINUE = 2;

  explicit Garage(Game& game) : m_game(game) {}

  // Stores the mode; the continue button shows unless the mode is 0 (the plain garage).
  virtual void SetMode(int mode);
  // Shows that catalogue car in the showroom; when the player owns it, it becomes the current
  // car. An index no car has is logged and changes nothing.
  virtual void SetCarByIndex(int index);
  // "btn_fuli" shows while the publisher edition's welfare pack is not bought.
  virtual void UpdateFuli();
  // Stores the post-race state.
  virtual void SetState(int state) { m_state = state; }
  // Makes that car the shown one without touching the showroom (the caller loads the model).
  // An index no car has is logged and changes nothing.
  virtual void SetCarIndex(int index);
  // Remembers the car whose car pack the garage offers after the next win (the trial car).
  virtual void SetSpecificCar(int index) { m_specific_car = index; }

  platform::Showroom* m_garage = nullptr;  // the showroom; empty until first handed over
  int m_mode = 0;
  int m_state = GARAGE_NONE;
  bool m_bContinueVisible = false;
  bool m_bFuliVisible = false;
  std::optional<int> m_showCarIndex;
  std::optional<int> m_specific_car;

 protected:
  Game& m_game;
};

}  // namespace tarvik
