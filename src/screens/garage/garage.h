#pragma once
// The garage page "car_shop" as the other layers call it: the showroom it draws on, its mode and
// post-race state, the shown car, and the operations other pages call. The page itself is
// `GaragePage` (garage_page.h); these defaults only keep the state, for callers' tests.

#include <string_view>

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
  // What the locked panel offers for the shown car.
  static constexpr int kSymbolBuy = 1;
  static constexpr int kSymbolAssemble = 2;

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
  // Refreshes the panels of the shown car.
  virtual void UpdateInfo() {}
  // The paint button's action: opens the paint pane, or closes it when it is shown.
  virtual int Event_Paint(std::string_view /*msg*/, int /*p0*/, int /*p1*/) { return 1; }
  // Input of the adopted top bar, and its back button.
  virtual void EnableBar(bool /*flag*/) {}
  virtual void EnableBackBtn(bool /*flag*/) {}
  // The back-key mode that tutorials set.
  virtual void SetEscFunc(std::string_view /*mode*/) {}
  virtual void ResetEscFunc() {}
  // The publisher edition's promoted pack; 1 when it opened the welfare pack dialog.
  virtual int PosCarPack() { return 0; }

  platform::Showroom* m_garage = nullptr;  // the showroom; empty until first handed over
  int m_mode = 0;
  int m_state = GARAGE_NONE;
  int m_car_index = 1;      // the car shown (catalogue index)
  int m_lastcarindex = 0;   // the last owned car shown; 0 before any
  int m_symbol = kSymbolBuy;
  int m_specific_car = 0;   // 0: no car pack to offer after the next win
  platform::UiControl* m_pane_upgrade = nullptr;  // the upgrade panel; the upgrade tutorial shows it
  bool m_bContinueVisible = false;
  bool m_bFuliVisible = false;

 protected:
  Game& m_game;
};

}  // namespace tarvik
