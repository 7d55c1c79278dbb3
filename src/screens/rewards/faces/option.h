#pragma once
// The options dialog "option" as the settings record reaches it: applying the stored sound and
// music settings, which uses no state of the page. `OptionPage` (option_page.h) is the page.

#include "ui/ui.h"

namespace tarvik {

class Option : public PageScript {
 public:
  // Sound and music volumes from the settings record (each 1 or 0).
  virtual void UpdateSet() = 0;
};

}  // namespace tarvik
