#include "headless/driver/free_draws.h"

#include "game/game.h"
#include "screens/treasure/luckpage_page.h"
#include "screens/treasure/treasure_page.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

// The price label of a single shows the free symbol while that single is free.
bool ShowsFree(Game& game, std::string_view price_label) {
  platform::UiControl* page = game.platform.ui.GetPage(TreasurePage::kPage);
  const platform::UiControl* label = page ? page->Find(price_label) : nullptr;
  return label && label->IsVisible() && label->Symbol() == TreasurePage::kFreeSymbol;
}

// One free single: its button, then "sure" on the result it opened.
bool TakeOne(Game& game, const TapControl& tap, const RunOneFrame& frame, std::string_view button,
             std::string& error) {
  if (!tap(button) || !game.ui.IsOpen(LuckPage::kPage)) {
    error = "the free draw " + std::string(button) + " opened no result";
    return false;
  }
  if (!tap("btn_sure") || game.ui.IsOpen(LuckPage::kPage)) {
    error = "the result page did not close";
    return false;
  }
  frame();
  return true;
}

}  // namespace

FreeDrawVisit TakeFreeDraws(Game& game, const TapControl& tap, const RunOneFrame& frame) {
  FreeDrawVisit visit;
  if (!game.ui.IsOpen(TreasurePage::kPage)) {
    if (!game.ui.IsOpen("gamemodel") || !tap("btn_treasure") || !game.ui.IsOpen(TreasurePage::kPage)) {
      visit.error = "the lobby's treasure button opened no treasure page";
      return visit;
    }
  }
  // The page shows its free state at its next frame.
  frame();
  // A free cash single starts a 10-minute cooldown and a free crystal single one of 6 hours, so a
  // visit takes at most one of each; the bound only guards against a page that stays free.
  for (int i = 0; i < 2 * TreasurePage::kFreeGoldPerDay; ++i) {
    if (ShowsFree(game, "st_price_normal1")) {
      if (!TakeOne(game, tap, frame, "btn_normal1", visit.error)) return visit;
      ++visit.gold;
    } else if (ShowsFree(game, "st_price_luxury1")) {
      if (!TakeOne(game, tap, frame, "btn_luxury1", visit.error)) return visit;
      ++visit.crystal;
    } else {
      break;
    }
  }
  if (!tap("btn_return_bar") || game.ui.IsOpen(TreasurePage::kPage)) visit.error = "the treasure page did not close";
  return visit;
}

}  // namespace tarvik::headless
