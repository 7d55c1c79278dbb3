#pragma once
// What the garage's pages share: opening pages by name, the store on the tab of a short balance,
// and the car show.

#include <string_view>

namespace tarvik {

class Game;
namespace platform {
class UiControl;
}

namespace garage_ui {

inline constexpr std::string_view GRAPH_CAR_SHOW = "graph/car_show.xml";

// Opens a page by name as a window or a dialog (OpenPageByName).
void Open(Game& game, std::string_view page, bool dialog);
// A balance that does not cover a price: the store opens as a dialog on that currency's tab.
void OpenStore(Game& game, int tab);
// The car show of a new car. One already running goes on (it shows the car the showroom holds);
// a second one is not started over it.
void StartCarShow(Game& game);
// Greys a button through its own script (input and tint), or switches the input of a control that
// carries none; nothing for a missing control.
void EnableButtonOf(platform::UiControl* control, bool enable);

}  // namespace garage_ui
}  // namespace tarvik
