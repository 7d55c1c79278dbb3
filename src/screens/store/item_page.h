#pragma once
// `itempage`, the item bag "item": the items the player owns in three tabs (parts; money items,
// fragments and evolve kits; race items) and the sale of a chosen number of them for cash. The
// first press of "btn_sell" lets the player choose, the second sells.

#include <array>
#include <string_view>
#include <vector>

#include "ui/page.h"

namespace tarvik {

class Game;
class SymbolButton;
struct ExlItemRow;

class ItemPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "item";
  static constexpr int STATE_COLLECT = 1;
  static constexpr int STATE_RESOURCE = 2;
  static constexpr int STATE_USABLE = 3;
  // Holding a plus or minus button repeats it after this long, then at this pace.
  static constexpr double kHoldDelay = 0.5;   // s
  static constexpr double kHoldRepeat = 0.05;  // s

  static constexpr std::array<std::string_view, 3> kTabButtons = {"btn_collect", "btn_resource", "btn_usable"};

  explicit ItemPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  void Update(double elapsed) override;

  // Remembers the tab when it differs and rebuilds it.
  void ChangeState(int state);
  // Back to browsing, then the rows of every kind of the tab.
  void UpdateState();
  // Browsing, with nothing chosen to sell.
  void Restore();

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Collect(std::string_view msg, int p0, int p1);
  int Event_Resource(std::string_view msg, int p0, int p1);
  int Event_Usable(std::string_view msg, int p0, int p1);
  int Event_AddCount(std::string_view msg, int p0, int p1);
  int Event_SubCount(std::string_view msg, int p0, int p1);
  int Event_Sell(std::string_view msg, int p0, int p1);

  // One list row: the item it shows, its count when built (less what was sold since), the number
  // chosen for sale, its controls and the hold timers of its buttons.
  struct Row {
    platform::UiControl* row = nullptr;
    platform::UiControl *icon = nullptr, *name = nullptr, *info = nullptr, *value = nullptr, *price = nullptr,
                        *count = nullptr, *current = nullptr, *sellflag = nullptr, *add = nullptr, *sub = nullptr;
    SymbolButton* addButton = nullptr;
    SymbolButton* subButton = nullptr;
    std::string_view item;
    int total = 0;
    int choice = 0;
    double sellPrice = 0;  // cash per item sold
    double addHeld = 0, addRepeat = 0, subHeld = 0, subRepeat = 0;  // s
  };

  int m_state = 0;  // the tab; 0 before the first opening
  bool m_sellstate = false;
  double m_totalpirce = 0;
  std::vector<Row> m_items;  // by list position from 1 (index 0)
  int m_clonecounts = 1;      // rows in the list + 1

 private:
  void ShowChoice(Row& r);
  // One hold step of a button: its held and repeat timers, and a click when due.
  void Hold(bool held, double& held_for, double& repeat, double dt, int position, bool add);
  Row* RowOf(int position);

  std::vector<const ExlItemRow*> m_shown;  // the tab's owned items, kinds in order (reused)
  PageRows<10> m_list{*this,
                      "list_bag",
                      "li_bag",
                      {"li_icon_item", "li_name_item", "li_item_info", "li_value_item", "st_price_item",
                       "st_count_item", "win_currentcount", "win_sellflag", "btn_addcount", "btn_subcount"}};
  PageControl m_totalprice{*this, "st_totalprice"};
  PageControl m_goldflag{*this, "win_goldflag"};
  PageControl m_sellLabel{*this, "win_sellstate"};
  PageControls<3> m_tabs{*this, std::span<const std::string_view, 3>(kTabButtons)};
};

}  // namespace tarvik
