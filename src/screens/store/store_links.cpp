/*
 * Wraps the store pages' control writes so that a null control is skipped and text or images are
 * set only when they change. The button, list and tab helpers find the script behind a control by
 * dynamic_cast, while the offer switches build on TextKey and Show and read the channel flags at
 * each call. Nothing is remembered here, so a page has to call again when the flags or the VIP
 * level change.
 */
#include "screens/store/store_links.h"

#include <cmath>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/currency.h"
#include "game/game.h"
#include "screens/store/faces/shop.h"
#include "ui/controls/buttons.h"
#include "ui/controls/list_box.h"
#include "ui/controls/radio_buttons.h"
#include "ui/text_buffer.h"
#include "ui/ui.h"

namespace tarvik::store_ui {

// The tab goes in before the dialog opens, because the opening reads the remembered tab. Without a
// store script the dialog is still requested, on whatever tab it had.
void OpenStore(Game& game, int tab) {
  if (Shop* shop = game.ui.Script<Shop>("iap_shop")) shop->ChangeType(tab);
  // An open store takes the second opening as a tab switch; it never stacks a second store.
  game.ui.OpenDialog("iap_shop");
}

SymbolButton* ButtonOf(platform::UiControl* control) {
  return control ? dynamic_cast<SymbolButton*>(control->Script()) : nullptr;
}

void SetButtonId(platform::UiControl* button, int id) {
  if (SymbolButton* b = ButtonOf(button)) b->SetID(id);
}

void EnableButton(platform::UiControl* button, bool enable) {
  if (!button) return;
  // ListButton is tried first so that a list button gets its own EnableButton even if it would
  // also match SymbolButton.
  if (auto* list_button = dynamic_cast<ListButton*>(button->Script())) {
    list_button->EnableButton(enable);
  } else if (SymbolButton* b = ButtonOf(button)) {
    b->EnableButton(enable);
  } else {
    button->EnableInput(enable, true);
  }
}

void CalcLayout(platform::UiControl* list) {
  if (auto* l = list ? dynamic_cast<ScrollList*>(list->Script()) : nullptr) l->CalcLayout();
}

void PressTab(platform::UiControl* radio) {
  if (!radio) return;
  // Checked before the click is sent, so the handler already finds the tab selected; the click
  // goes out even without a RadioButton script.
  if (auto* r = dynamic_cast<RadioButton*>(radio->Script())) r->SetCheck(true, false);
  radio->Notify("BN_CLICK", 0, 0);
}

void Show(platform::UiControl* control, bool show) {
  if (control) control->SetVisible(show);
}

void TextKey(platform::UiControl* control, std::string_view key) {
  // The kind is compared as well as the string: a literal "MAX" and a text id "MAX" are different
  // contents.
  if (control && (!control->IsTextKey() || control->Text() != key)) control->SetTextKey(key);
}

void Literal(platform::UiControl* control, std::string_view text) {
  if (control && (control->IsTextKey() || control->Text() != text)) control->SetText(text);
}

void Number(platform::UiControl* control, double value) {
  // 1000.0 equals its floor and is joined as 1000; 2.5 does not and goes to NumberText, as do NaN
  // and infinity. The 1e15 bound keeps the cast in range and the digits within the 24-character
  // buffer.
  if (!control) return;
  // Whole numbers (every count and price) are written without the heap; others as NumberText.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    TextBuffer<24> text;
    Literal(control, text.Join(static_cast<long long>(value)));
  } else {
    Literal(control, NumberText(value));
  }
}

void Image(platform::UiControl* control, std::string_view image) {
  if (control && control->Image() != image) control->SetImage(image);
}

void ShowPrice(Game& game, platform::UiControl* normal, platform::UiControl* large, std::string_view tag) {
  const bool big = game.channel.m_bTqLogo && game.channel.m_bFontSize;
  // Only the control about to be visible gets the tag; the hidden one keeps its old text.
  TextKey(big ? large : normal, tag);
  Show(normal, !big);
  Show(large, big);
}

void ShowBuyLabel(Game& game, platform::UiControl* label) {
  TextKey(label, game.channel.m_bTqLogo && game.channel.m_bKeng ? "w_getenergy_04" : "w_energy_06");
}

void ShowAdFree(Game& game, platform::UiControl* badge) {
  Show(badge, game.channel.m_bAdFree && game.currency.m_vip == 0);
}

void ShowOldPrice(Game& game, platform::UiControl* control, std::string_view tag) {
  TextKey(control, tag);
  Show(control, !game.channel.m_bTqLogo);
}

}  // namespace tarvik::store_ui
