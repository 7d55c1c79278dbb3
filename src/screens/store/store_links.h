#pragma once
// What the store group's pages share: the store on the tab of a short balance, the edition
// switches of every offer (price controls, buy label, ad-free badge, old price), tabs pressed as a
// tap presses them, and null-safe steps on controls that the strict lookup may not have found.

#include <string_view>

namespace tarvik {

class Game;
class SymbolButton;
namespace platform {
class UiControl;
}

namespace store_ui {

// A balance short: the store's next opening presses that tab (1 crystals, 2 cash) and it opens as
// a dialog; a store already open switches to the tab instead.
void OpenStore(Game& game, int tab);

// The button script of a control (button or list button); nothing for a control without one.
SymbolButton* ButtonOf(platform::UiControl* control);
void SetButtonId(platform::UiControl* button, int id);
// Input and tint through the button's own script, or the control's input when it carries none.
void EnableButton(platform::UiControl* button, bool enable);
// Lays a scrolling list out after its rows were replaced.
void CalcLayout(platform::UiControl* list);
// A tab's radio button checked, then made to send "BN_CLICK" (0, 0), so the tab's handler runs
// as on a tap.
void PressTab(platform::UiControl* radio);

void Show(platform::UiControl* control, bool show);
// A text id, or literal text; the control's text changes only when it differs.
void TextKey(platform::UiControl* control, std::string_view key);
void Literal(platform::UiControl* control, std::string_view text);
// A number in its shortest form (1000, 2.5); the control's text changes only when it differs.
void Number(platform::UiControl* control, double value);
void Image(platform::UiControl* control, std::string_view image);

// The edition switches of the offers. The price tag goes to the large-font control (the normal
// one's name followed by "_") in the publisher edition with the font-size promotion, else to the
// normal one; the other is hidden.
void ShowPrice(Game& game, platform::UiControl* normal, platform::UiControl* large, std::string_view tag);
// "w_getenergy_04" in the publisher edition with the keng promotion, else "w_energy_06".
void ShowBuyLabel(Game& game, platform::UiControl* label);
// The ad-free badge: shown at VIP level 0 in editions with the ad-free offer.
void ShowAdFree(Game& game, platform::UiControl* badge);
// The crossed-out old price, hidden in the publisher edition.
void ShowOldPrice(Game& game, platform::UiControl* control, std::string_view tag);

}  // namespace store_ui
}  // namespace tarvik
