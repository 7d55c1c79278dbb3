#pragma once
// `vitalitypage`, the fuel dialog "tili_box": a window that sells fuel for crystals and one that
// hands out the daily free fuel of the player's VIP level. Which window shows is set by the
// opener (`SetType`); closing re-arms the level start dialog's start button.

#include <string>
#include <string_view>

#include "screens/store/faces/vitality_page.h"
#include "ui/page.h"

namespace tarvik {

class FuelPage final : public Page<VitalityPage> {
 public:
  explicit FuelPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  // "buy" shows the purchase window at the next opening; any other value the free-fuel window.
  void SetType(std::string_view type) override { m_type.assign(type); }
  // Fills the dialog: the chosen window, the purchase and the free fuel of this level and the next.
  void UpdateInfo();

  std::string m_type = "buy";  // the window to show; the last choice stands for the whole run

  int Event_Close(std::string_view msg, int p0, int p1);
  int Evnet_BuyVitality(std::string_view msg, int p0, int p1);
  int Event_GetVitality(std::string_view msg, int p0, int p1);

 private:
  // The daily free fuel of a VIP level (0 to 5).
  double FreeFuel(int level) const;
  int Level() const;

  PageControl m_free{*this, "win_freefuel", {"ani_calltl"}};
  PageControl m_buy{*this, "win_buyfuel", {"ani_calltl"}};
  PageControl m_getvit{*this, "btn_getvit"};
  PageControl m_count_vit{*this, "st_count_vit"};
  PageControl m_count_cash{*this, "st_count_cash"};
  PageControl m_vip3{*this, "st_vip3"};
  PageControl m_vip4{*this, "st_vip4"};
  PageControl m_vipgetvit{*this, "st_vipgetvit"};
  PageControl m_nextvipgetvit{*this, "st_nextvipgetvit"};
};

}  // namespace tarvik
