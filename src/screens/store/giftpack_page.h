#pragma once
// `giftpack`, the pack list dialog "giftpack", as far as it is built: the rows of the current tab,
// rebuilt by UpdateList.

#include <vector>

#include "screens/store/faces/giftpack.h"
#include "ui/page.h"

namespace tarvik {

class GiftPackPage final : public Page<GiftPack> {
 public:
  explicit GiftPackPage(Game& game);

  void UpdateList() override;

  int m_type = 0;           // remembered tab: 0 before the first opening, then 1 or 2
  std::vector<int> m_rows;  // product id of each row, in order
};

}  // namespace tarvik
