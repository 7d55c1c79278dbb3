#pragma once
// What the chapter map sets on the chapter unlock dialog "unlock_level" before opening it.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class UnlockLevelFace : public PageScript {
 public:
  static constexpr std::string_view kPage = "unlock_level";

  // The chapter offered, and its crystal price.
  virtual void SetMode(int chapter) = 0;

  int m_mode = 0;
  double m_price = 0;
};

}  // namespace tarvik
