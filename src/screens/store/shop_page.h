#pragma once
// `shop`, the store dialog "iap_shop": three tabs (real-money crystal products; the cash product
// and three crystal-to-cash exchanges; the five race items), the double-crystal mark of the
// crystal tab, and the way back to a tab when a balance is short. Real money is only requested
// here; `OnPurchased` of `currency` credits it.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "screens/garage/shop.h"

namespace tarvik {

class Game;

class ShopPage final : public Shop {
 public:
  static constexpr std::string_view kPage = "iap_shop";
  static constexpr int TYPE_CRYSTAL = 1;
  static constexpr int TYPE_GOLD = 2;
  static constexpr int TYPE_ITEM = 3;

  explicit ShopPage(Game& game);

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventDeactive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  void Update(double elapsed) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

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

  // The rows of each tab by position (0 is position 1, the template itself), kept for reuse.
  struct CrystalRow {
    platform::UiControl* row = nullptr;
    platform::UiControl* win_more = nullptr;
    platform::UiControl* append_count = nullptr;
    platform::UiControl* textnum = nullptr;
    platform::UiControl* vipexp = nullptr;
    platform::UiControl* count = nullptr;
    platform::UiControl* price = nullptr;
    platform::UiControl* buy = nullptr;
    platform::UiControl* mark = nullptr;       // "win_doublecrystal"
    platform::UiControl* mark_time = nullptr;  // "st_time_doublecry"
    platform::UiControl* adfree = nullptr;
    platform::UiControl* hat = nullptr;
  };
  struct GoldRow {
    platform::UiControl* row = nullptr;
    platform::UiControl* textnum = nullptr;
    platform::UiControl* vip_exp_win = nullptr;
    platform::UiControl* vipexp = nullptr;
    platform::UiControl* crystal_flag = nullptr;
    platform::UiControl* count = nullptr;
    platform::UiControl* price = nullptr;
    platform::UiControl* sale = nullptr;
    platform::UiControl* energy = nullptr;  // "w_energy_06_3"
    platform::UiControl* buy = nullptr;
  };
  struct ItemRow {
    platform::UiControl* row = nullptr;
    platform::UiControl* name = nullptr;
    platform::UiControl* icon = nullptr;
    platform::UiControl* have = nullptr;
    platform::UiControl* info = nullptr;
    platform::UiControl* price = nullptr;
    platform::UiControl* price_type = nullptr;
    platform::UiControl* count = nullptr;
    platform::UiControl* buy = nullptr;
  };

  std::vector<CrystalRow> m_items_crystal;
  std::vector<GoldRow> m_items_gold;
  std::vector<ItemRow> m_items_item;
  // The crystal row whose double-crystal mark shows (1-based), 0 for none.
  int m_shownMark = 0;

 private:
  CrystalRow& CrystalAt(std::size_t i);
  GoldRow& GoldAt(std::size_t i);
  ItemRow& ItemAt(std::size_t i);
  void FillCrystal(std::size_t i);
  void FillGold(std::size_t i);
  void FillItem(std::size_t i);
  // A balance short: the store shows the missing currency's tab.
  void ShowShort(int tab);
  platform::UiControl* Find(platform::UiControl& scope, std::string_view name);
  // The row template's clone (first use of a position) or the template itself (position 1).
  platform::UiControl* RowControl(platform::UiControl* tmpl, std::size_t i);

  Game& m_game;
  platform::UiControl* m_list = nullptr;
  platform::UiControl* m_li_crytal = nullptr;
  platform::UiControl* m_li_gold = nullptr;
  platform::UiControl* m_li_item = nullptr;
  std::array<platform::UiControl*, 4> m_btn_type{};  // by tab number 1 to 3
  bool m_bOpen = false;  // opened and not closed since
};

}  // namespace tarvik
