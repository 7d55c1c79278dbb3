#pragma once
// The part upgrade dialog "item_upgrade" as the pages that open it call it: the garage, the
// evolution dialog and the hint dialog set the part for its next opening, the upgrade tutorial
// sets its back-key mode. `UpgradePage` (workshop/upgrade_page.h) is the page.

#include <string_view>

#include "ui/ui.h"

namespace tarvik {

class Upgrade : public PageScript {
 public:
  static constexpr int kEngine = 1;
  static constexpr int kBody = 2;
  static constexpr int kNos = 3;

  // Sets the part (1 engine, 2 body, 3 nitro) for the next opening; a change of part empties the
  // four item slots.
  virtual void SetType(int group) = 0;
  // The back-key mode: "esc_back", or the tutorial's "esc_auto_item", "esc_upgrade", "esc_quit".
  virtual void SetEscFunc(std::string_view mode) = 0;

  int m_type = 0;  // 0 before the first SetType
};

}  // namespace tarvik
