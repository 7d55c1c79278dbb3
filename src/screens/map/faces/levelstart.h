#pragma once
// What other pages call of the level start dialog "lv_content" (page script `levelstart`): the
// fuel dialog re-arms its start button when it closes, and the tutorial sets its back-key mode.

#include <string_view>

#include "ui/esc_func.h"
#include "ui/page_script.h"

namespace tarvik {

class LevelStartFace : public PageScript, public EscModes {
 public:
  static constexpr std::string_view kPage = "lv_content";

  // Input on or off for the top bar.
  virtual void EnableBar(bool enable) = 0;

  // The start button is armed: true at every opening, false once the fuel is paid; the fuel
  // dialog sets it true again when it closes.
  bool m_active = true;
};

}  // namespace tarvik
