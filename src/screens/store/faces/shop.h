#pragma once
// The store dialog "iap_shop" as the pages that find a balance short reach it: the tab that its
// next opening presses. `ShopPage` (shop_page.h) is the page.

#include "ui/ui.h"

namespace tarvik {

class Shop : public PageScript {
 public:
  static constexpr int kCrystalTab = 1;
  static constexpr int kGoldTab = 2;
  static constexpr int kItemTab = 3;

  // Remembers the tab (1 crystals, 2 cash, 3 items) for the next opening; no rebuild. A store
  // already open takes its next opening as a switch to that tab.
  virtual void ChangeType(int index) = 0;
};

}  // namespace tarvik
