#pragma once
// Stand-ins for the pages the front door opens and sets up that belong to other groups: they
// write down what the front door asked of them.

#include <optional>

#include "screens/garage/faces/garage.h"
#include "screens/store/faces/shop.h"

namespace tarvik::testing {

class RecordingGarage final : public Garage {
 public:
  void SetMode(int mode) override { m_mode = mode; }
  void SetCarByIndex(int index) override { m_shownCar = index; }
  void UpdateFuli() override {}
  void SetState(int) override {}
  void SetCarIndex(int index) override { m_shownCar = index; }
  void SetSpecificCar(int) override {}
  std::optional<int> m_shownCar;
};

class RecordingShop final : public Shop {
 public:
  void ChangeType(int index) override { m_type = index; }
  int m_type = 0;
};

}  // namespace tarvik::testing
