#pragma once
// The fuel dialog "tili_box", as far as the pages that find the fuel short need it: the window
// that its next opening shows.

#include <string>
#include <string_view>

#include "ui/ui.h"

namespace tarvik {

class VitalityPage : public PageScript {
 public:
  static constexpr std::string_view kPage = "tili_box";

  // "buy" shows the purchase window at the next opening; any other value the free-fuel window.
  virtual void SetType(std::string_view type) { m_type.assign(type); }

  std::string m_type = "buy";
};

}  // namespace tarvik
