#pragma once
// `vippage`, the dialog "vipbox": what each VIP level grants (a table of the five benefits by
// level 1 to 5), the player's level, the crystals the next level still needs, and a recharge
// towards it.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

class VipPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "vipbox";

  explicit VipPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Recharge(std::string_view msg, int p0, int p1);

 private:
  void BuildTable();
  // The player's level, the next one and what it still needs.
  void ShowState();
  // The VIP level, read within 0 to 5.
  int Level() const;

  PageRows<6> m_rows{*this,
                     "list_vip",
                     "li_vip",
                     {"li_name_vip", "li_value1_vip", "li_value2_vip", "li_value3_vip", "li_value4_vip",
                      "li_value5_vip"}};
  PageControl m_origin{*this, "st_origin_vip"};
  PageControl m_next{*this, "st_next_vip"};
  PageControl m_crystal{*this, "st_crystal_vip"};
  PageControl m_next_icon{*this, "gra_next_vip_icon"};
  PageControl m_next_arrow{*this, "gra_next_vip_arrow"};
  PageControl m_recharge{*this, "btn_recharge_vip"};
  PageControl m_recharge_text{*this, "dt_vip_recharge"};
  PageControl m_price{*this, "lable_vip_price"};
};

}  // namespace tarvik
