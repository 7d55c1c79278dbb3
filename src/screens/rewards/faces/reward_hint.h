#pragma once
// The hint dialog "rewardhint" as the pages that open it call it: the kind of hint (and the car
// a car hint names) for its next opening.

#include "ui/ui.h"

namespace tarvik {

class RewardHint : public PageScript {
 public:
  // Hint kinds.
  static constexpr int RewardHintKind = 1;
  static constexpr int UpgradeEngine = 2;
  static constexpr int UpgradeBody = 3;
  static constexpr int UpgradeNos = 4;
  static constexpr int LoseBuyCar = 5;
  static constexpr int WinBuyNewCar = 6;
  static constexpr int Color = 7;
  static constexpr int NO_Video = 8;
  static constexpr int LoginGetItem = 9;

  // Remembers the hint for the next opening; `car` is the car index of a car hint.
  virtual void SetType(int type, int car = 0) {
    m_type = type;
    m_car = car;
  }

  int m_type = 0;
  int m_car = 0;
};

}  // namespace tarvik
