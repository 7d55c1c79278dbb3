/*
 * Gives the garage's pages shared helpers for opening pages and the store, starting the car show
 * and switching buttons.
 */
#include "screens/garage/garage_links.h"

#include "game/game.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/shop.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik::garage_ui {

void Open(Game& game, std::string_view page, bool dialog) { OpenPageByName(game, page, dialog); }

void OpenStore(Game& game, int tab) {
  // The tab is set before the store opens; without a shop script the open request still goes out.
  if (Shop* shop = game.ui.Script<Shop>("iap_shop")) shop->ChangeType(tab);
  Open(game, "iap_shop", true);
}

void StartCarShow(Game& game) {
  platform::EntitySystem& entities = game.platform.entities;
  if (entities.IsGraphRunning(GRAPH_CAR_SHOW)) {
    game.Log("garage: the car show runs already; not started again");
    return;
  }
  if (!entities.StartGraph(GRAPH_CAR_SHOW)) game.Log("garage: can not start ", GRAPH_CAR_SHOW);
}

void EnableButtonOf(platform::UiControl* control, bool enable) {
  if (!control) return;
  // The cast also gives null for a control without a script, which then takes the plain input
  // switch.
  if (auto* button = dynamic_cast<SymbolButton*>(control->Script())) {
    button->EnableButton(enable);
  } else {
    control->EnableInput(enable, true);
  }
}

}  // namespace tarvik::garage_ui
