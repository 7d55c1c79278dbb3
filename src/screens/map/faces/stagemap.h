#pragma once
// The chapter map "lv_map" (page script `stagemap`) as other pages reach it: the recount after a
// chapter purchase, the top bar's way back from the level start dialogs, the tutorial's back-key
// mode and the star counts per chapter that the level list shows. `StageMapPage`
// (stagemap_page.h) is the page.

#include <array>
#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class StageMap : public PageScript {
 public:
  static constexpr std::string_view kPage = "lv_map";
  static constexpr int kChapters = 5;

  // Recounts the stars and locks of every chapter (the unlock dialog after a purchase).
  virtual void ResetModes() = 0;
  // Moves the top bar onto the map (the level start dialogs when they close).
  virtual void AddGamebar() = 0;
  // Input on or off for the top bar.
  virtual void EnableBar(bool enable) = 0;
  // The back-key mode (the tutorial); "esc_back" again.
  virtual void SetEscFunc(std::string_view mode) = 0;
  virtual void ResetEscFunc() = 0;

  // Stars of chapters 1 to 5 (index 0 to 4) as counted at the last recount.
  std::array<int, kChapters> m_curstar{};
};

}  // namespace tarvik
