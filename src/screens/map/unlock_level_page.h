#pragma once
// `unlock_level`, the chapter unlock dialog: opens the chapter after the highest open one for
// crystals, or the store on its crystal tab when they are short.

#include <span>
#include <string_view>

#include "screens/map/faces/unlock_level.h"

namespace tarvik {

class Game;

class UnlockLevel final : public UnlockLevelFace {
 public:
  explicit UnlockLevel(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  void SetMode(int chapter) override;

  int Event_Unlock(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

 private:
  Game& m_game;
  platform::UiControl* m_modeText = nullptr;   // "dt_unlock_mode"
  platform::UiControl* m_priceText = nullptr;  // "dt_unlock_price"
  platform::UiControl* m_starsText = nullptr;  // "dt_unlock_stars"
  platform::UiControl* m_frame = nullptr;      // "frame_unlock_level"
};

}  // namespace tarvik
