/*
 * Asks the player to confirm the offer for the car that the garage shows. Opening the dialog
 * copies the garage's offer into m_symbol, and Event_BuyCar acts on that copy: it buys through
 * BuyShownCar, or closes and opens the "make" dialog.
 */
#include "screens/garage/buycar_confirm_page.h"

#include "core/audio.h"
#include "game/game.h"
#include "screens/garage/car_purchase.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&BuyCarConfirmPage::Event_BuyCar>("btn_unlock_buycar"),
    Bind<&BuyCarConfirmPage::Event_Close>("btn_close_unlock"),
};

const platform::LayoutName kUses[] = {{"", "ani_pause"}};

constexpr PageSpec kSpec{.page = BuyCarConfirmPage::kPage,
                         .events = kEvents,
                         .uses = kUses,
                         .back = BackTo<&BuyCarConfirmPage::Event_Close>()};

}  // namespace

BuyCarConfirmPage::BuyCarConfirmPage(Game& game) : Page(game, kSpec) {}

int BuyCarConfirmPage::EventActive(platform::UiControl& object) {
  // Without a garage script the earlier value stays, which is 1 (buy) on a new page.
  if (const Garage* garage = m_game.ui.Script<Garage>("car_shop")) m_symbol = garage->m_symbol;
  object.PlayAnimation("ani_pause", false, true);
  return 1;
}

int BuyCarConfirmPage::Event_BuyCar(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  Garage* garage = m_game.ui.Script<Garage>("car_shop");
  if (!garage) return 1;
  if (m_symbol == Garage::kSymbolBuy) {
    // Any result but Bought keeps the dialog open; on Short the store has been opened as well.
    if (BuyShownCar(m_game, *garage) == PurchaseResult::Bought) ClosePage();
    return 1;
  }
  ClosePage();
  garage_ui::Open(m_game, "make", true);
  return 1;
}

int BuyCarConfirmPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

}  // namespace tarvik
