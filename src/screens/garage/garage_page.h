#pragma once
// `garage`, the garage page "car_shop", as far as it is built: the showroom it draws on, its mode,
// the post-race state, the shown car and the welfare button.

#include <optional>

#include "screens/garage/faces/garage.h"
#include "ui/page.h"

namespace tarvik {

class GaragePage final : public Page<Garage> {
 public:
  explicit GaragePage(Game& game);

  void SetMode(int mode) override;
  void SetCarByIndex(int index) override;
  void UpdateFuli() override;
  void SetState(int state) override { m_state = state; }
  void SetCarIndex(int index) override;
  void SetSpecificCar(int index) override { m_specific_car = index; }

  int m_state = GARAGE_NONE;
  bool m_bContinueVisible = false;
  bool m_bFuliVisible = false;
  std::optional<int> m_showCarIndex;
  std::optional<int> m_specific_car;
};

}  // namespace tarvik
