/*
 * Lists the items offered before a race, takes or sells the one pressed, and collects the race's
 * fuel. Init gathers the catalogue rows, Fill draws them and Choose acts on a press, with a row's
 * id being its index in both m_itemData and m_shown plus one. Pay takes the fuel and hands control
 * to the start callback, usually once the bar's animation ends, and Done then closes the payment.
 * Done also zeroes the recorded amount, so GiveBack has something to return only before it.
 */
#include "screens/map/race_start_parts.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_item.h"
#include "core/vip_data.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/shop.h"
#include "ui/controls/list_box.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

void Show(platform::UiControl* control, bool show) {
  if (control) control->SetVisible(show);
}

}  // namespace

// ---- level item rows ----

LevelItemRows::LevelItemRows(PageBase& page, Game& game, std::string_view owner, std::string_view list,
                             std::string_view row, std::array<std::string_view, kRowParts> parts)
    : m_game(game), m_owner(owner), m_rows(page, list, row, parts) {}

void LevelItemRows::Init() {
  // The race items of the catalogue in its order: the level items (with a usage) first, then the
  // HUD's race items. Mended: the catalogue's order, so every run shows the same list.
  m_itemData.clear();
  // Pass 0 takes the rows with a usage (false == false), pass 1 those without (true == true), so
  // no row is listed twice.
  for (int pass = 0; pass < 2; ++pass) {
    for (const ExlItemRow& row : exl_item_data) {
      if (row.type == ITEM_TYPE_OTHER && row.usage.empty() == (pass == 1)) m_itemData.push_back(&row);
    }
  }
  m_shown.reserve(m_itemData.size());
}

// Needs Init first. m_shown is emptied before the rows are added again, otherwise ids would point
// at rows of the previous fill.
void LevelItemRows::Fill() {
  m_game.levelinfo.ResetLevelItem();
  m_shown.clear();
  m_rows.Fill(m_itemData.size(), [&](const Rows::Row& row, std::size_t i) {
    if (auto* button = dynamic_cast<ListButton*>(row.control->Script())) {
      if (m_rows.List()) button->SetListBox(*m_rows.List());
      // Ids start at 1 and Choose subtracts 1 again: the first row gets id 1 and is found at index
      // 0.
      button->SetID(static_cast<int>(i) + 1);
    }
    FillRow(row, *m_itemData[i]);
    m_shown.push_back(row);
  });
}

void LevelItemRows::FillRow(const Rows::Row& row, const ExlItemRow& item) {
  const bool levelItem = !item.usage.empty();
  const int owned = m_game.record_item.GetCount(item.name);
  if (row[kName]) row[kName]->SetTextKey(item.name);
  if (row[kIcon]) row[kIcon]->SetImage(item.icon);
  if (row[kCount]) row[kCount]->SetText(NumberText(owned));
  if (row[kInfo]) row[kInfo]->SetTextKey(item.info);
  if (row[kPrice]) row[kPrice]->SetText(NumberText(m_game.vip_data.ShopPrice(item.price_buy)));
  if (row[kPriceIcon]) row[kPriceIcon]->SetImage(item.price_type == "gold" ? "hbdot2" : "hbdot3");
  platform::UiControl* text = row[kButtonText];
  platform::UiControl* use = row[kUse];
  Show(row[kUsed], false);
  if (levelItem) {
    // An owned level item is taken without payment, so its price icon is hidden; with a count of 0
    // the icon shows and the button gets the same text as a race item's.
    Show(row[kPriceIcon], owned < 1);
    if (text) text->SetTextKey(owned >= 1 ? "w_storage_11" : "w_energy_06");
    // Choose hides this button and the bag label once an item is applied, so both have to be made
    // visible again here.
    if (use) {
      use->SetImage("hbc1");
      use->SetVisible(true);
    }
    Show(row[kBagLabel], true);
  } else {
    Show(row[kPriceIcon], true);
    if (text) text->SetTextKey("w_energy_06");
    if (use) use->SetImage("hbc3");
  }
}

void LevelItemRows::Choose(int p0) {
  m_game.audio.PlaySound("ui_confirm", false);
  // Checked against m_shown, which is empty until the first Fill: with 5 rows the ids 1 to 5 pass,
  // while 0 and 6 are only logged.
  if (p0 < 1 || static_cast<std::size_t>(p0) > m_shown.size()) {
    m_game.Log(std::string(m_owner) + ": no item row " + NumberText(p0));
    return;
  }
  const ExlItemRow& item = *m_itemData[static_cast<std::size_t>(p0 - 1)];
  const Rows::Row& row = m_shown[static_cast<std::size_t>(p0 - 1)];
  const bool levelItem = !item.usage.empty();
  const bool owned = m_game.record_item.GetCount(item.name) > 0;
  // Only an owned level item skips the payment; a race item is charged on every press, however
  // many the player has.
  bool paid = levelItem && owned;
  if (!paid) {
    const double price = m_game.vip_data.ShopPrice(item.price_buy);
    const bool cash = item.price_type == "gold";
    paid = cash ? m_game.currency.PayCash(price) : m_game.currency.PayCrystal(price);
    // The currency was short: the store opens on the matching tab, and the return leaves the item
    // neither applied nor bought.
    if (!paid) {
      if (auto* shop = m_game.ui.Script<Shop>("iap_shop")) shop->ChangeType(cash ? Shop::kGoldTab : Shop::kCrystalTab);
      OpenPageByName(m_game, "iap_shop", true);
      return;
    }
  }
  if (levelItem) {
    m_game.levelinfo.ApplyLevelItem(item.usage);
    Show(row[kUse], false);
    Show(row[kBagLabel], false);
    Show(row[kPriceIcon], false);
    Show(row[kUsed], true);
    if (!owned) m_game.item_data.BuyItem(item.name);
  } else {
    m_game.item_data.BuyItem(item.name);
    if (row[kCount]) row[kCount]->SetText(NumberText(m_game.record_item.GetCount(item.name)));
  }
}

// ---- fuel payment ----

void FuelPayment::FindBar() { m_bar = m_game.ui.FindControl("public_bar", "gamebar"); }

void FuelPayment::TakeBar(platform::UiControl* page) const {
  if (m_bar && page && m_bar->Parent() != page) m_bar->SetParent(*page);
}

// `start` must hold a callable, because the path without an animation calls it directly. Fuel
// equal to the cost is enough: 5 against a cost of 5 leaves 0, while 4 returns false before any
// state changes.
bool FuelPayment::Pay(double cost, std::string_view page, bool disableInput, std::function<void()> start) {
  LevelInfo& info = m_game.levelinfo;
  Currency& currency = m_game.currency;
  if (currency.m_vitality < cost) return false;
  m_paying = true;
  currency.m_vitality -= cost;
  m_paid = cost;
  // Mended: the fuel paid here is the race's paid fuel, so that a lost race refunds it.
  info.SetPaidVitality(cost);
  platform::UiControl* vit = m_bar ? m_game.ui.FindControl(*m_bar, "win_vit") : nullptr;
  if (m_bar) {
    Show(m_game.ui.FindControl(*m_bar, "tili_dh"), true);
    if (platform::UiControl* text = m_game.ui.FindControl(*m_bar, "st_vit_public")) text->SetText("-" + NumberText(cost));
    m_bar->PlayAnimation("ani_tili", false, true);
  }
  if (disableInput) {
    // EnablePage is given no page name, so `page` is made the current one first.
    m_game.ui.SetCurPage(page);
    m_game.ui.EnablePage(false, false);
  }
  // Tested after the bar's animation was started, since it asks what "win_vit" is playing now. If
  // that control is missing or idle, no end callback could be counted on and the race would never
  // start.
  if (vit && !vit->IsAnimationOver() && !vit->CurrentAnimation().empty()) {
    m_start = std::move(start);
    // The start removes this binding: it runs from a local copy, not from the binding.
    vit->SetAnimationEndCallback(this, [this](platform::UiControl&, std::string_view) {
      const std::function<void()> run = std::move(m_start);
      if (run) run();
    });
  } else {
    // No bar animation to wait for: the race starts at once.
    m_game.Log(std::string(page) + ": the top bar shows no fuel animation; loading at once");
    start();
  }
  return true;
}

void FuelPayment::Done() {
  if (m_bar) {
    // Removed under the same key, `this`, that Pay registered it with; left in place, it would run
    // again at a later end of the control's animation.
    if (platform::UiControl* vit = m_game.ui.FindControl(*m_bar, "win_vit")) vit->RemoveAnimationEndCallback(this);
  }
  m_paying = false;
  m_paid = 0;
}

// Both records of the payment are zeroed, so a second call adds 0. m_paying is left as it is; Done
// clears it.
void FuelPayment::GiveBack() {
  m_game.currency.AddVitality(m_paid);
  m_game.levelinfo.SetPaidVitality(0);
  m_paid = 0;
}

}  // namespace tarvik
