#pragma once
// `itemselect`, the upgrade item picker "item_select": one row per owned item of the part's own
// kind and of the universal kind, each with a minus and a plus button (held, they repeat), at most
// four kinds chosen, adding refused once the chosen experience reaches the part's need. Its
// confirm button "btn_itemselect" closes it and lets the click go on to the upgrade dialog, which
// takes `m_selects` into its slots.

#include <array>
#include <string_view>
#include <vector>

#include "screens/workshop/upgrade_rules.h"
#include "ui/page.h"
#include "ui/text_buffer.h"

namespace tarvik {

class SymbolButton;

class ItemSelectPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "item_select";
  static constexpr int MAX_SELECT = workshop::MAX_SELECT;
  // Holding a plus or minus button repeats it after this long, then at this pace.
  static constexpr double kHoldDelay = 0.5;    // s
  static constexpr double kHoldRepeat = 0.05;  // s

  explicit ItemSelectPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;

  // Set-up by the upgrade dialog: the part (its items' kind), the need, and after the opening the
  // four slots.
  void SetType(int type) { m_type = type; }
  void SetExpNeed(double need) { m_exp_need = need; }
  void InitSelect(const workshop::Slots& slots);

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_ItemSelect(std::string_view msg, int p0, int p1);
  int Event_ItemSub(std::string_view msg, int p0, int p1);
  int Event_ItemAdd(std::string_view msg, int p0, int p1);

  // One chosen row: its number from 1, its item key and the chosen count.
  struct Select {
    int index = 0;
    std::string_view name;
    int count = 0;
  };

  int m_type = 0;
  double m_exp_need = 0;
  double m_exp_total = 0;
  std::vector<Select> m_selects;  // in row order

 private:
  using Control = platform::UiControl;

  // A shown row: its item, the chosen and the owned count, its buttons and their hold timers.
  struct RowState {
    std::string_view name;
    int count = 0;
    int total = 0;
    SymbolButton* sub = nullptr;
    SymbolButton* add = nullptr;
    Control* countText = nullptr;
    Control* flag = nullptr;
    double subHeld = 0, subRepeat = 0, addHeld = 0, addRepeat = 0;  // s
  };

  void AppendList(int kind);
  void UpdateSelect();
  void ShowCount(RowState& row);
  RowState* RowOf(int index);
  // One hold step of a button: its timers, and a click when one is due.
  void Hold(bool held, double& held_for, double& repeat, double dt, int index, bool add);

  std::vector<RowState> m_rows;  // by row number from 1 (index 0)
  TextBuffer<32> m_text;

  PageRows<9> m_list{*this,
                     "list_items",
                     "li_item",
                     {"li_icon_select", "li_name_select", "li_count_select", "li_price_select", "li_desc_select",
                      "btn_sub_select", "btn_add_select", "st_count_select", "itemselect_flag"}};
  PageControl m_total{*this, "st_exp_select"};
};

}  // namespace tarvik
