#pragma once
// What every page that starts a race from the menus shares: the level item rows (take an owned
// level item, buy one or a race item at the VIP price, the store on the short currency's tab)
// and the fuel payment with the top bar's animation. The level start dialogs and the ranking
// page each keep one of both; the ranking page's rows carry its own control names.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "ui/page.h"

namespace tarvik {

struct ExlItemRow;

class LevelItemRows {
 public:
  enum RowPart { kName, kIcon, kCount, kInfo, kPrice, kPriceIcon, kButtonText, kUse, kUsed, kBagLabel, kRowParts };
  using Rows = PageRows<kRowParts>;

  // `owner` names the page in log lines.
  LevelItemRows(PageBase& page, Game& game, std::string_view owner, std::string_view list, std::string_view row,
                std::array<std::string_view, kRowParts> parts);

  // Once, after the page found its controls.
  void Init();
  // Clears the race's level item flags and lists every level item, then every race item.
  void Fill();
  // The row with id `p0` (from 1) was pressed: takes or buys its item.
  void Choose(int p0);

 private:
  void FillRow(const Rows::Row& row, const ExlItemRow& item);

  Game& m_game;
  std::string_view m_owner;
  Rows m_rows;
  std::vector<const ExlItemRow*> m_itemData;  // the catalogue row of each item row, by id - 1
  std::vector<Rows::Row> m_shown;
};

// The race's fuel taken with the top bar's animation: the bar shows "-cost", plays "ani_tili",
// and the end of its "win_vit" animation runs the start.
class FuelPayment {
 public:
  explicit FuelPayment(Game& game) : m_game(game) {}

  // Once: the top bar "gamebar" of "public_bar".
  void FindBar();
  platform::UiControl* Bar() const { return m_bar; }
  // Moves the bar into the page.
  void TakeBar(platform::UiControl* page) const;

  // Pays `cost` when the fuel covers it, disables `page`'s input when asked and calls `start` when
  // the bar's animation ends (at once when there is none); false when the fuel is short (nothing
  // paid).
  bool Pay(double cost, std::string_view page, bool disableInput, std::function<void()> start);
  // The start began: the animation's binding removed, the payment over.
  void Done();
  // The race did not load: the fuel comes back.
  void GiveBack();
  bool IsPaying() const { return m_paying; }

 private:
  Game& m_game;
  platform::UiControl* m_bar = nullptr;
  bool m_paying = false;
  double m_paid = 0;  // the fuel taken for the coming race
  std::function<void()> m_start;
};

}  // namespace tarvik
