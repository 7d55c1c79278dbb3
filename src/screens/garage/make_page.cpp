/*
 * Opening the dialog copies the garage's shown car, its fragment need and its price onto the page,
 * and the confirm button then works from the copied name and need. EventActive therefore has to
 * run before Event_Make. The confirm runs its tests in a fixed order: the car can be assembled, is
 * not owned, has enough fragments, and last the cash, because a successful payment already changes
 * the balance. Only after that are the car unlocked, the fragments taken and the game saved.
 */
#include "screens/garage/make_page.h"

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "game/game.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "screens/store/faces/shop.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&MakePage::Event_Make>("btn_make"),
    Bind<&MakePage::Event_Close>("btn_close_make"),
};

const platform::LayoutName kUses[] = {{"", "ani_hc"}};

constexpr PageSpec kSpec{
    .page = MakePage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&MakePage::Event_Close>()};

}  // namespace

MakePage::MakePage(Game& game) : Page(game, kSpec) {}

int MakePage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_hc", false, true);
  const Garage* garage = m_game.ui.Script<Garage>("car_shop");
  const int index = garage ? garage->m_car_index : 0;
  CarData& cars = m_game.car_data;
  const std::optional<std::string_view> car = cars.GetCarName(index);
  const ExlCarRow* row = car ? cars.GetCarRow(*car) : nullptr;
  // With no row the name and both counts are cleared, so nothing of a previously shown car stays
  // behind for Event_Make.
  if (!row) {
    m_carname.clear();
    m_curmakecount = m_makeneedcount = 0;
    return 1;
  }
  m_carname = std::string(*car);
  m_curmakecount = row->piece.empty() ? 0 : m_game.item_data.GetItemCount(row->piece);
  m_makeneedcount = row->pieceCount;
  if (m_picture) m_picture->SetSymbol("auto_" + NumberText(index));
  if (m_name) m_name->SetTextKey(row->nametxt);
  if (m_power) m_power->SetText(NumberText(cars.GetCarGrade(*car).value_or(0)));
  if (m_fragments) m_fragments->SetText(NumberText(m_curmakecount) + "/" + NumberText(m_makeneedcount));
  if (m_warning) m_warning->SetVisible(m_curmakecount < m_makeneedcount);
  if (m_icon) {
    const ExlItemRow* fragment = row->piece.empty() ? nullptr : m_game.item_data.GetItemRow(row->piece);
    m_icon->SetSymbol(fragment ? fragment->icon : std::string_view{});
  }
  if (m_price) m_price->SetText(NumberText(row->assemble));
  // The symbol number runs against the rank: rank 1, also the fallback, gives "lvtext4", and rank
  // 4 gives "lvtext1".
  const std::string rank = "lvtext" + NumberText(5 - cars.GetCarRank(*car).value_or(1));
  if (m_rank) m_rank->SetSymbol(rank);
  if (m_rank1) m_rank1->SetSymbol(rank);
  return 1;
}

int MakePage::Event_Make(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  Garage* garage = m_game.ui.Script<Garage>("car_shop");
  const ExlCarRow* row = m_game.car_data.GetCarRow(m_carname);
  if (!garage || !row) return 1;
  if (row->assemble <= 0 || row->piece.empty()) {
    m_game.Log("make: ", m_carname, " is bought, not assembled");
    return 1;
  }
  // Mend: the purchase never sold a car twice; an owned car is not assembled again.
  if (m_game.record_car.IsUnlockCar(m_carname)) {
    m_game.Log("make: ", m_carname, " is owned already; nothing paid");
    return 1;
  }
  // Mend: the count taken when the dialog opened could be stale (fragments spent or won since);
  // the bag is counted now, so the assembly never takes fragments the bag does not hold.
  m_curmakecount = m_game.item_data.GetItemCount(row->piece);
  if (m_curmakecount < m_makeneedcount) {
    // Nothing has been paid at this point. The garage script is used before "car_shop", the page
    // it belongs to, is closed.
    ClosePage();
    garage->SetCarByIndex(garage->m_car_index);
    m_game.ui.Close("car_shop");
    garage_ui::Open(m_game, "treasure", false);
    return 1;
  }
  // A refused payment leads to the store's gold tab; this dialog is not closed here, and no
  // fragment has been taken.
  if (!m_game.currency.PayCash(row->assemble)) {
    garage_ui::OpenStore(m_game, Shop::kGoldTab);
    return 1;
  }
  m_game.record_car.UnlockCar(m_carname);
  m_game.EventNotice("synthesis_car", m_carname);
  // If the name has no index, the garage's current one is used, so the selection below gets a
  // value either way.
  const int index = m_game.car_data.GetCarIndex(m_carname).value_or(garage->m_car_index);
  m_game.car_data.SetCarIndex(index);
  garage->m_lastcarindex = index;
  garage->UpdateInfo();
  m_game.item_data.SubItemCount(row->piece, m_makeneedcount);
  // Saved only after the car, the selection and the fragments have changed, so one save holds the
  // whole exchange.
  m_game.Save();
  ClosePage();
  garage_ui::StartCarShow(m_game);
  return 1;
}

int MakePage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

}  // namespace tarvik
