#pragma once
// The hint dialog "rewardhint" as the pages that open it call it: the kind of hint, and the
// subject a car hint or an item hint names, for its next opening. A subject not given keeps the
// one given last.

#include <string_view>

#include "ui/page_script.h"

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

  // The kind alone; the subject stays.
  virtual void SetType(int type) = 0;
  // A car hint: the kind and the car's catalogue index.
  virtual void SetType(int type, int car) = 0;
  // An item hint: the kind, the item key and the count text shown after it ("x2").
  virtual void SetType(int type, std::string_view item, std::string_view count) = 0;
};

}  // namespace tarvik
