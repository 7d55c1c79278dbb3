#pragma once
// The store dialog "iap_shop" as the pages that find a balance short reach it: the tab that its
// next opening presses. The store page itself is not built yet.

#include "ui/ui.h"

namespace tarvik {

class Shop : public PageScript {
 public:
  static constexpr int kCrystalTab = 1;
  static constexpr int kGoldTab = 2;

  // Remembers the tab (1 crystals, 2 cash, 3 items) for the next opening; no rebuild.
  virtual void ChangeType(int index) = 0;
};

}  // namespace tarvik
