/*
 * Improves the driven car as a player would: it picks the next step the player can pay for, then
 * carries it out by tapping the buttons of the garage and its dialogs, running frames while their
 * animations play. Visit alternates NextWorkshopStep and Do until nothing more can be done, a step
 * fails or the step limit is reached. Do compares money, parts and levels before and after, so its
 * report shows what really changed, and a failure leaves its reason in m_problem.
 */
#include "headless/driver/car_mechanic.h"

#include <array>

#include "core/currency.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "screens/workshop/upgrade_rules.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

constexpr std::string_view kGarage = "car_shop";
constexpr std::string_view kUpgrade = "item_upgrade";
constexpr std::string_view kEvolve = "evolve";
// Indexed by part number minus one, so the order must follow the part numbers.
constexpr std::array<std::string_view, 3> kPartButtons{"btn_upgrade_engine", "btn_upgrade_chassis", "btn_upgrade_nos"};

CarRecord* DrivenRecord(Game& game) {
  const std::optional<std::string_view> car = game.car_data.GetCarName(game.car_data.GetCarIndex());
  return car ? game.record_car.GetRecordByName(*car) : nullptr;
}

}  // namespace

// Without a record for the driven car the result keeps its default values.
DrivenCar DrivenCarOf(Game& game) {
  DrivenCar out;
  const CarRecord* record = DrivenRecord(game);
  if (!record) return out;
  out.car = record->name;
  out.engine = record->lv_engine;
  out.body = record->lv_body;
  out.nos = record->lv_nos;
  out.rank = game.car_data.GetCarRank(record->name).value_or(0);
  out.grade = game.car_data.GetCarGrade(record->name).value_or(0);
  out.owned = record->unlock;
  return out;
}

// Evolution comes first, but a car that could evolve and lacks the kits or the money still falls
// through to its parts. Those are tried in number order, and the first that can gain a whole level
// wins.
std::optional<WorkshopStep> NextWorkshopStep(Game& game) {
  const CarRecord* record = DrivenRecord(game);
  if (!record || !record->unlock) return std::nullopt;
  CarData& cars = game.car_data;
  const std::string_view car = record->name;
  if (cars.IsEvolvable(car)) {
    const int rank = cars.GetCarRank(car).value_or(0);
    const std::optional<std::string_view> kit = cars.GetCarEvolveItem(car, rank);
    const int kits = cars.GetCarEvolveItemCount(car, rank).value_or(0);
    // The rank check also guards the price table, which is indexed by rank minus one.
    if (kit && rank >= 1 && rank <= 3 && game.item_data.GetItemCount(*kit) >= kits) {
      const ExlEvolutionPrice& price =
          exl_simple_value_data.simple_value.evolution_gold[static_cast<std::size_t>(rank - 1)];
      // Any price type other than "gold" is paid in crystals.
      const double balance = price.type == "gold" ? game.currency.m_cash : game.currency.m_crystal;
      if (price.price <= balance) return WorkshopStep{WorkshopStep::Kind::Evolve, 0};
    }
  }
  for (int part = 1; part <= workshop::kParts; ++part) {
    const int level = workshop::PartLevel(*record, part);
    if (!cars.IsUpgradable(car, level)) continue;
    const std::optional<double> table = cars.GetUpgradeExp(*workshop::PartName(part), level + 1);
    if (!table || !(*table > 0)) continue;
    // Only the experience still missing counts: if the level takes 100 and the part has 30, the
    // need is 70, and a selection worth 60 is passed over.
    const double need = *table - workshop::PartExp(*record, part);
    const double fed = workshop::SelectedExp(workshop::AutoSelect(game, part, need));
    // The price follows the experience actually fed, which may be more than the need.
    if (fed >= need && workshop::UpgradePrice(fed) <= game.currency.m_cash) {
      return WorkshopStep{WorkshopStep::Kind::Upgrade, part};
    }
  }
  return std::nullopt;
}

bool CarMechanic::TapOn(std::string_view page, std::string_view control) {
  platform::UiControl* root = m_platform.ui.GetPage(page);
  platform::UiControl* c = root ? root->Find(control) : nullptr;
  if (!c) {
    m_problem = std::string(page) + " has no " + std::string(control);
    return false;
  }
  m_platform.ui.Tap(*c);
  return true;
}

template <class Busy>
void CarMechanic::WaitWhile(Busy busy) {
  // The limit is counted in frame time, not real time. Running out of it is no error: the caller
  // simply goes on.
  for (double waited = 0; busy() && waited < kMaxWaitSeconds; waited += kFrameTime) RunFrame(m_platform, m_game);
}

// Sums the bag over the item types in the range plus ITEM_TYPE_INVO. Do takes this before and
// after a step to find how many parts were used.
int CarMechanic::BagParts() const {
  int count = 0;
  for (const ExlItemRow& item : exl_item_data) {
    if ((item.type >= ITEM_TYPE_EG && item.type <= ITEM_TYPE_UNIV) || item.type == ITEM_TYPE_INVO) {
      count += m_game.item_data.GetItemCount(item.name);
    }
  }
  return count;
}

std::optional<WorkshopDone> CarMechanic::Do(const WorkshopStep& step) {
  Ui& ui = m_game.ui;
  CarRecord* record = DrivenRecord(m_game);
  if (!record) {
    m_problem = "no car is driven";
    return std::nullopt;
  }
  WorkshopDone done;
  done.car = record->name;
  // These must be read before the first tap, since the report is the difference from them.
  const double cash = m_game.currency.m_cash;
  const double crystals = m_game.currency.m_crystal;
  const int items = BagParts();
  if (step.kind == WorkshopStep::Kind::Evolve) {
    done.work = "evolve";
    done.from = record->lv_engine;
    if (!TapOn(kGarage, "btn_car_evolve")) return std::nullopt;
    if (!ui.IsOpen(kEvolve)) {
      m_problem = "the evolve button did not open the evolution dialog";
      return std::nullopt;
    }
    TapOn(kEvolve, "btn_evolve");
    if (ui.IsOpen("iap_shop")) ui.Close("iap_shop");
    // A dialog still open is the sign of failure. It is closed here so that it does not stay open
    // over the garage.
    if (ui.IsOpen(kEvolve)) {
      TapOn(kEvolve, "btn_close_evolve");
      m_problem = "the evolution of " + done.car + " did not go through";
      return std::nullopt;
    }
    // The show of the evolved car, watched to its end.
    WaitWhile([&] { return m_game.platform.entities.IsGraphRunning(garage_ui::GRAPH_CAR_SHOW); });
    done.to = record->lv_engine;
  } else {
    const std::optional<std::string_view> part = workshop::PartName(step.part);
    // Must come before the button lookup below, which uses the part number as an index.
    if (!part) {
      m_problem = "no part " + std::to_string(step.part);
      return std::nullopt;
    }
    done.work = std::string(*part);
    done.from = workshop::PartLevel(*record, step.part);
    if (!TapOn(kGarage, kPartButtons[static_cast<std::size_t>(step.part - 1)])) return std::nullopt;
    if (!ui.IsOpen(kUpgrade)) {
      m_problem = "the " + done.work + " button did not open the upgrade dialog";
      return std::nullopt;
    }
    TapOn(kUpgrade, "btn_auto_select");
    if (ui.IsOpen("itembagfour")) ui.Close("itembagfour");
    TapOn(kUpgrade, "btn_upgrade");
    if (ui.IsOpen("iap_shop")) ui.Close("iap_shop");
    // The count-up of the levels gained, watched to its end.
    platform::UiControl* page = m_platform.ui.GetPage(kUpgrade);
    platform::UiControl* rising = page ? page->Find("win_up_ani") : nullptr;
    // The dialog is checked first, so the control is not touched once the page has closed. Without
    // the control there is no wait.
    WaitWhile([&] { return ui.IsOpen(kUpgrade) && rising && rising->IsVisible(); });
    if (ui.IsOpen(kUpgrade)) TapOn(kUpgrade, "btn_close_upgrade");
    done.to = workshop::PartLevel(*record, step.part);
    // Success is judged by the level, not by the dialog: going from 4 to 6 in one step is fine,
    // staying at 4 is a failure.
    if (done.to <= done.from) {
      m_problem = "the " + done.work + " upgrade of " + done.car + " gained no level";
      return std::nullopt;
    }
  }
  // Positive numbers are amounts spent.
  done.cash = cash - m_game.currency.m_cash;
  done.crystals = crystals - m_game.currency.m_crystal;
  done.items = items - BagParts();
  return done;
}

std::vector<WorkshopDone> CarMechanic::Visit() {
  m_problem.clear();
  std::vector<WorkshopDone> done;
  std::optional<WorkshopStep> next = NextWorkshopStep(m_game);
  // With nothing to do, the garage is not opened at all.
  if (!next) return done;
  Ui& ui = m_game.ui;
  // Remembered so that a garage that was already open is left open at the end.
  const bool opened = !ui.IsOpen(kGarage);
  if (opened) {
    // As the lobby's garage button does.
    if (Garage* garage = ui.Script<Garage>(kGarage)) garage->SetMode(0);
    ui.OpenWindow(kGarage);
  }
  for (int steps = 0; next && steps < kMaxSteps; ++steps) {
    const std::optional<WorkshopDone> work = Do(*next);
    // Steps finished before a failure are still returned.
    if (!work) break;
    done.push_back(*work);
    // Asked afresh each time, because the last step changed the money, the parts and the levels.
    next = NextWorkshopStep(m_game);
  }
  if (opened && ui.IsOpen(kGarage)) {
    // Out by the top bar's back button; the lobby it opens is left again.
    TapOn(kGarage, "btn_return_bar");
    if (ui.IsOpen("gamemodel")) ui.Close("gamemodel");
  }
  return done;
}

}  // namespace tarvik::headless
