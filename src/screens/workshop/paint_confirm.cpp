/*
 * Confirms and charges for a new body colour on the current car. SetPaintInfo stores the colour
 * number and price and marks them as waiting, and Open shows the pane. The confirm button and the
 * end of a store purchase both lead to Pay, and the pane hides only when Pay succeeds. Closing it
 * hands control back to the garage.
 */
#include "screens/workshop/paint_confirm.h"

#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "screens/store/faces/shop.h"
#include "ui/text_buffer.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&PaintConfirm::Event_Confirm>("btn_confirm_paint"),
    Bind<&PaintConfirm::Event_Close>("btn_close_paint"),
};

constexpr PageSpec kSpec{.page = "penqi", .events = kEvents};

}  // namespace

PaintConfirm::PaintConfirm(Game& game) : PageBase(game, kSpec) {}

// Open and Hide do nothing until this has stored the pane's object.
void PaintConfirm::EventInit(platform::UiControl& object) {
  m_object = &object;
  FindParts(object);
}

int PaintConfirm::EventActive(platform::UiControl& /*object*/) {
  m_pane.Play("ani_pok");
  return 1;
}

// Needed before each payment: Pay refuses unless m_bPending is set, and a successful payment
// clears it.
void PaintConfirm::SetPaintInfo(int index, double price, Garage* garage) {
  m_index = index;
  m_price = price;
  m_garage = garage;
  m_bPending = true;
  TextBuffer<24> text;
  m_enter.SetText(text.Join(price));
}

void PaintConfirm::Open() {
  if (!m_object) return;
  m_object->SetVisible(true);
  EventActive(*m_object);
}

void PaintConfirm::Hide() {
  if (m_object) m_object->SetVisible(false);
}

// The car, the colour number and ownership are checked before any crystal is taken, and the record
// changes only after the payment succeeds.
bool PaintConfirm::Pay() {
  // Mend: the confirm button and the purchase completion each paid again for one colour; a
  // set-up is paid once.
  if (!m_bPending) {
    m_game.Log("paintconfirm: nothing waits to be paid");
    return false;
  }
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> car = cars.GetCarName(cars.GetCarIndex());
  CarRecord* record = car ? m_game.record_car.GetRecordByName(*car) : nullptr;
  const ExlCarColorRow* colours = car ? cars.GetCarColor(*car) : nullptr;
  if (!record || !colours || m_index < 1 || m_index > static_cast<int>(colours->colors.size())) {
    m_game.Log("paintconfirm: no colour ", m_index);
    return false;
  }
  // A car the player does not own is never saved: its paint would be paid for and lost.
  if (!record->unlock) {
    m_game.Log("paintconfirm: ", *car, " is not owned; nothing paid");
    return false;
  }
  if (!m_game.currency.PayCrystal(m_price)) {
    // m_bPending stays set, so OnFinishIap can complete this same set-up once a purchase has
    // finished.
    garage_ui::OpenStore(m_game, Shop::kCrystalTab);
    return false;
  }
  m_bPending = false;
  // The record keeps the colour itself, not its number in the list.
  const ExlCarColor& c = colours->colors[static_cast<std::size_t>(m_index - 1)];
  // Channels from 0 to 255 become 0 to 1, so 51 is stored as 0.2; a colour without a factor gets
  // 1.
  record->color = std::array<double, 4>{c.R / 255, c.G / 255, c.B / 255, c.factor.value_or(1)};
  // Zero means no painting: the evolution dialog shows a painting only for 1 to 3.
  record->paint = 0;
  m_game.SaveAfterFrame();
  m_game.audio.PlaySound("ui_confirm", false);
  return true;
}

int PaintConfirm::Event_Confirm(std::string_view, int, int) {
  if (Pay()) Hide();
  return 1;
}

// Tries the waiting payment again; if it still fails, the pane stays as it was.
void PaintConfirm::OnFinishIap() {
  if (Pay()) Hide();
}

int PaintConfirm::Event_Close(std::string_view, int, int) {
  Hide();
  m_game.audio.PlaySound("ui_close", false);
  // The garage given at set-up comes first; otherwise it is looked up by its page name, and
  // without one the pane just closes.
  Garage* garage = m_garage ? m_garage : m_game.ui.Script<Garage>("car_shop");
  if (garage) garage->Event_Return("BN_CLICK", 0, 1);
  return 1;
}

int PaintConfirm::EventKeyUp(int key) {
  if (key == kBackKey) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

}  // namespace tarvik
