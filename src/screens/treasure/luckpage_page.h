#pragma once
// `luckpage`, the draw result page "luckpage": set up by the treasure page, it draws as it opens
// (pay, draw, show, put into the bag, save), offers the same draw again, and closes on "sure" or
// the back key.

#include <string_view>

#include "core/treasure_draw.h"
#include "ui/page.h"

namespace tarvik {

class LuckPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "luckpage";
  static constexpr std::string_view kGold = "gold";
  static constexpr std::string_view kDiamond = "diamond";

  explicit LuckPage(Game& game);

  // The draw the next opening makes: kind "gold" or "diamond", count 1 or 10, and whether the
  // single is free. Anything else is logged and leaves the set-up as it was.
  void SetDate(std::string_view type, int count, bool free);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  int Event_Again(std::string_view msg, int p0, int p1);
  int Event_Sure(std::string_view msg, int p0, int p1);

  std::string_view m_type = kGold;
  int m_count = 1;
  bool m_bfree = false;  // the next single is free; used up by it
  // What the last draw gave: the single's item, or the ten items by slot.
  std::string_view data_oneitem;
  TreasureDraw::TenResult data_tenitem{};
  double m_price = 0;  // the price of this kind of draw; 0 before the first

 private:
  // One draw as set up: false when the balance was short (the store opens; nothing changes).
  bool Draw();
  void ShowResult();
  void ShowCurrency();
  double PriceOf(std::string_view type, int count) const;

  TreasureDraw m_draw;

  PageControl m_again{*this, "win_oneorten_again"};
  PageControl m_currencyType{*this, "luck_currency_type"};
  PageControl m_currencyPrice{*this, "luck_currency_price"};
  PageControl m_luckani{*this, "luckani", {"ani_yq"}};
  PageControls<3> m_hits{*this, "luck_hit_phy_", "", {"ani_effect"}};
  PageControl m_itemBox{*this, "item_box", {"ani_oneitem"}};
  PageControl m_itemIcon{*this, m_itemBox, "luck_item_icon"};
  PageControl m_itemName{*this, m_itemBox, "item_name"};
  PageControl m_itemCount{*this, m_itemBox, "luck_item_count"};
  PageControl m_tenBox{*this, "ten_itembox", {"ani_item"}};
  PageControls<TreasureDraw::kTenCount> m_tenNames{*this, "item_name"};
  PageControls<TreasureDraw::kTenCount> m_tenIcons{*this, "item_icon_"};
  PageControls<TreasureDraw::kTenCount> m_tenCounts{*this, "luck_item_count"};
};

}  // namespace tarvik
