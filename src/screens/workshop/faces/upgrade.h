#pragma once
// The part upgrade dialog "item_upgrade" as the pages that open it call it: the part it works on
// at its next opening.

#include "ui/ui.h"

namespace tarvik {

class Upgrade : public PageScript {
 public:
  static constexpr int kEngine = 1;
  static constexpr int kBody = 2;
  static constexpr int kNos = 3;

  // Sets the part (1 engine, 2 body, 3 nitro) for the next opening.
  virtual void SetType(int group) { m_type = group; }

  int m_type = 0;  // 0 before the first SetType
};

}  // namespace tarvik
