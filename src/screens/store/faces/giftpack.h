#pragma once
// The pack list dialog "giftpack" as the purchase handling reaches it: its rows are rebuilt when
// the welfare pack is bought. `GiftPackPage` (giftpack_page.h) is the page.

#include "ui/ui.h"

namespace tarvik {

class GiftPack : public PageScript {
 public:
  static constexpr int kCarTab = 1;
  static constexpr int kItemTab = 2;
  static constexpr int kWelfareProduct = 50;

  // Empties the list and adds the rows of the current tab: the car packs (and, in the publisher
  // edition while it is not bought, the welfare pack) or the item packs.
  virtual void UpdateList() = 0;
};

}  // namespace tarvik
