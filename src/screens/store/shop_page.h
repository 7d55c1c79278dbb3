#pragma once
// `shop`, the store dialog "iap_shop": three tabs (real-money crystal products; the cash product
// and three crystal-to-cash exchanges; the five race items), the double-crystal mark of the
// crystal tab, and the way back to a tab when a balance is short. Real money is only requested
// here; `OnPurchased` of `currency` credits it.

#include <array>
#include <string_view>
#include <vector>

#include "screens/store/faces/shop.h"
#include "ui/page.h"

namespace tarvik {

class ShopPage final : public Page<Shop> {
 public:
  static constexpr std::string_view kPage = "iap_shop";
  static constexpr int TYPE_CRYSTAL = 1;
  static constexpr int TYPE_GOLD = 2;
  static constexpr int TYPE_ITEM = 3;
  static constexpr std::array<std::string_view, 3> kTabButtons = {"btn_crystal_shop", "btn_gold_shop",
                                                                  "btn_item_shop"};

  explicit ShopPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventDeactive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  void Update(double elapsed) override;

  // Remembers the tab when it differs; no rebuild (the next opening presses it).
  void ChangeType(int index) override;
  // The tab buttons' form: remembers the tab when it differs and rebuilds the list then.
  void ChangeType1(int index);
  // Empties "list_shop", adds the rows of the remembered tab and lays the list out.
  void UpdateList();

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Crystal(std::string_view msg, int p0, int p1);
  int Event_Gold(std::string_view msg, int p0, int p1);
  int Event_Item(std::string_view msg, int p0, int p1);
  int Event_CrystalBuy(std::string_view msg, int p0, int p1);
  int Event_GoldBuy(std::string_view msg, int p0, int p1);
  int Event_ItemBuy(std::string_view msg, int p0, int p1);

  int m_type = 0;  // the remembered tab: 0 until the first opening, which makes it 1
  // Per crystal row, its double-crystal mark and the mark's time text (remembered at each fill).
  std::vector<platform::UiControl*> m_win_doublecrystal;
  std::vector<platform::UiControl*> m_st_time_doublecry;

 private:
  // A balance short: the store shows the missing currency's tab.
  void ShowShort(int tab);
  void FillCrystal(const auto& row, std::size_t i);
  void FillGold(const auto& row, std::size_t i);
  void FillItem(const auto& row, std::size_t i);

  bool m_bOpen = false;  // opened and not closed since
  // Per item row, the row and its owned count (remembered at each fill).
  std::vector<platform::UiControl*> m_itemRows;
  std::vector<platform::UiControl*> m_itemHave;

  PageControls<3> m_btn_type{*this, std::span<const std::string_view, 3>(kTabButtons)};
  PageRows<11> m_items_crystal{*this,
                               "list_shop",
                               "li_crystal_shop",
                               {"win_more", "append_count", "textnum1_7", "st_vipexp_cry", "li_count_crystal",
                                "li_price_crystal", "btn_crystal_buy", "win_doublecrystal", "st_time_doublecry",
                                "adfree_crystal", "win_hat"}};
  PageRows<9> m_items_gold{*this,
                           "list_shop",
                           "li_gold_shop",
                           {"textnum1_6", "vip_exp_win", "st_vipexp_gold", "win_crystal_flag", "li_count_gold",
                            "li_price_gold", "win_sale", "w_energy_06_3", "btn_gold_buy"}};
  PageRows<8> m_items_item{*this,
                           "list_shop",
                           "li_item_shop",
                           {"shop_itemname", "shop_itemicon", "shop_itemhavecount", "shop_item_info", "li_price_item",
                            "li_price_type", "li_count_item", "btn_item_buy"}};
};

}  // namespace tarvik
