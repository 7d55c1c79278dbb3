#pragma once
// The level start dialogs, "lv_content" (page script `levelstart`) and its twin `use_item`, as
// other pages reach them: the fuel dialog re-arms the start button of "lv_content" when it
// closes, and the tutorial sets its back-key mode. `LevelStartPage` and `UseItemPage`
// (levelstart_page.h) are the pages.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class LevelStart : public PageScript {
 public:
  static constexpr std::string_view kPage = "lv_content";

  // Input on or off for the top bar.
  virtual void EnableBar(bool enable) = 0;
  // The back-key mode (the tutorial); "esc_back" again at every opening.
  virtual void SetEscFunc(std::string_view mode) = 0;
  virtual void ResetEscFunc() = 0;

  // The start button is armed: true at every opening, false once the fuel is paid; the fuel
  // dialog sets it true again when it closes.
  bool m_active = true;
};

}  // namespace tarvik
