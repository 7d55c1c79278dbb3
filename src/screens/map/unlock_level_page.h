#pragma once
// `unlock_level`, the chapter unlock dialog "unlock_level": opens the chapter after the highest
// open one for crystals, or the store on its crystal tab when they are short. The chapter map
// sets it up before opening it.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

class UnlockLevelPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "unlock_level";
  explicit UnlockLevelPage(Game& game);

  int EventActive(platform::UiControl& object) override;

  // The chapter offered, and its crystal price.
  void SetMode(int chapter);

  int Event_Unlock(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_mode = 0;
  double m_price = 0;

 private:
  // The dialog has no key handler: a key is left untaken.
  int OnKey(int /*key*/) override { return 0; }

  PageControl m_modeText{*this, "dt_unlock_mode"};
  PageControl m_priceText{*this, "dt_unlock_price"};
  PageControl m_starsText{*this, "dt_unlock_stars"};
  PageControl m_frame{*this, "frame_unlock_level", {"ani_pause"}};
};

}  // namespace tarvik
