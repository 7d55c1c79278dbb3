#pragma once
// `vitalitypage`, the fuel dialog "tili_box": a window that sells fuel for crystals and one that
// hands out the daily free fuel of the player's VIP level. Which window shows is set by the
// opener (`SetType`); closing re-arms the level start dialog's start button.

#include <span>
#include <string_view>

#include "screens/store/faces/vitality_page.h"

namespace tarvik {

class Game;

class FuelPage final : public VitalityPage {
 public:
  explicit FuelPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  // Fills the dialog: the chosen window, the purchase and the free fuel of this level and the next.
  void UpdateInfo();

  int Event_Close(std::string_view msg, int p0, int p1);
  int Evnet_BuyVitality(std::string_view msg, int p0, int p1);
  int Event_GetVitality(std::string_view msg, int p0, int p1);

 private:
  // The daily free fuel of a VIP level (0 to 5).
  double FreeFuel(int level) const;
  int Level() const;

  Game& m_game;
  platform::UiControl* m_free = nullptr;  // "win_freefuel"
  platform::UiControl* m_buy = nullptr;   // "win_buyfuel"
  platform::UiControl* m_getvit = nullptr;
  platform::UiControl* m_count_vit = nullptr;
  platform::UiControl* m_count_cash = nullptr;
  platform::UiControl* m_vip3 = nullptr;
  platform::UiControl* m_vip4 = nullptr;
  platform::UiControl* m_vipgetvit = nullptr;
  platform::UiControl* m_nextvipgetvit = nullptr;
};

}  // namespace tarvik
