#pragma once
// The fuel dialog "tili_box" (page script `vitalitypage`) as the pages that find the fuel short
// reach it: the window that its next opening shows. `FuelPage` (fuel_page.h) is the dialog.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class VitalityPage : public PageScript {
 public:
  static constexpr std::string_view kPage = "tili_box";

  // "buy" shows the purchase window at the next opening; any other value the free-fuel window.
  virtual void SetType(std::string_view type) = 0;
};

}  // namespace tarvik
