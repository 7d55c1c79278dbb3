#pragma once
// The pack list page "giftpack", as far as the purchase handling needs it: the rows of the
// current tab, rebuilt by UpdateList.

#include <vector>

#include "ui/ui.h"

namespace tarvik {

class Game;

class GiftPack : public PageScript {
 public:
  static constexpr int kCarTab = 1;
  static constexpr int kItemTab = 2;
  static constexpr int kWelfareProduct = 50;

  explicit GiftPack(Game& game) : m_game(game) {}

  // Empties the list and adds the rows of the current tab: the car packs (and, in the publisher
  // edition while it is not bought, the welfare pack) or the item packs.
  virtual void UpdateList();

  int m_type = 0;  // remembered tab: 0 before the first opening, then 1 or 2
  std::vector<int> m_rows;  // product id of each row, in order

 protected:
  Game& m_game;
};

}  // namespace tarvik
