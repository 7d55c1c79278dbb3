/*
 * Picks the next car worth buying and buys it by tapping the garage's own controls. BuyBetterCars
 * drives a visit: NextCarToBuy names a target from the current records and balance, Buy browses to
 * it and taps unlock, and the choice is then made afresh. Buy needs the garage page already open,
 * which BuyBetterCars sees to. The first step that fails leaves its reason in m_problem and ends
 * the buying.
 */
#include "headless/driver/car_shopper.h"

#include "core/currency.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "screens/garage/car_purchase.h"
#include "screens/garage/faces/garage.h"
#include "screens/garage/garage_links.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

constexpr std::string_view kGarage = "car_shop";

}  // namespace

std::optional<int> NextCarToBuy(Game& game) {
  CarData& cars = game.car_data;
  const std::optional<std::string_view> driven = cars.GetCarName(cars.GetCarIndex());
  // With no current car, or no grade for it, the bar is 0, so a car needs a grade of at least 1 to
  // qualify.
  const int driven_grade = driven ? cars.GetCarGrade(*driven).value_or(0) : 0;
  std::optional<int> best;
  double best_cost = 0;
  for (int index = 1; index <= cars.GetCarCount(); ++index) {
    const std::optional<std::string_view> car = cars.GetCarName(index);
    if (!car || game.record_car.IsUnlockCar(*car)) continue;
    const std::optional<CarCost> cost = CarPurchaseCost(game, *car);
    if (!cost || cost->listedCash <= 0 || cost->cash > game.currency.m_cash) continue;
    if (cars.GetCarGrade(*car).value_or(0) <= driven_grade) continue;
    if (!best || cost->cash < best_cost) {
      best = index;
      best_cost = cost->cash;
    }
  }
  return best;
}

bool CarShopper::TapOnGarage(std::string_view control) {
  platform::UiControl* page = m_platform.ui.GetPage(kGarage);
  platform::UiControl* c = page ? page->Find(control) : nullptr;
  if (!c) {
    m_problem = "the garage has no " + std::string(control);
    return false;
  }
  m_platform.ui.Tap(*c);
  return true;
}

void CarShopper::WaitForCarShow() {
  // The show hides the garage; a player watches it to its end.
  for (double waited = 0; m_game.platform.entities.IsGraphRunning(garage_ui::GRAPH_CAR_SHOW) && waited < kMaxShowSeconds;
       waited += kFrameTime) {
    RunFrame(m_platform, m_game);
  }
}

bool CarShopper::Buy(int index) {
  Garage* garage = m_game.ui.Script<Garage>(kGarage);
  const std::optional<std::string_view> car = m_game.car_data.GetCarName(index);
  if (!garage || !car) return false;
  // The remainder of a negative number is negative in C++, hence the added count. With 10 cars,
  // going from 9 to 2 gives -7, then 3: three taps right. From 2 to 9 gives 7, so three taps left.
  const int count = m_game.car_data.GetCarCount();
  // The shorter way round: right by `ahead` taps, or left by the rest.
  const int ahead = ((index - garage->m_car_index) % count + count) % count;
  const std::string_view button = ahead <= count - ahead ? "btn_switch_right" : "btn_switch_left";
  // The shown index is read again after each tap with no frame run between, so the tap must take
  // effect at once.
  for (int taps = 0; garage->m_car_index != index; ++taps) {
    if (taps >= kMaxTaps || !TapOnGarage(button)) {
      // Keeps the more exact reason TapOnGarage leaves when the button is missing.
      if (m_problem.empty()) m_problem = "browsing did not reach " + std::string(*car);
      return false;
    }
  }
  if (!TapOnGarage("btn_unlock_car")) return false;
  WaitForCarShow();
  // The record decides, not the tap. Without this failure BuyBetterCars could choose the same
  // unowned car again without end.
  if (!m_game.record_car.IsUnlockCar(*car)) {
    m_problem = "the unlock button did not buy " + std::string(*car);
    return false;
  }
  return true;
}

std::vector<CarBought> CarShopper::BuyBetterCars() {
  m_problem.clear();
  std::vector<CarBought> bought;
  std::optional<int> next = NextCarToBuy(m_game);
  if (!next) return bought;
  Ui& ui = m_game.ui;
  const bool opened = !ui.IsOpen(kGarage);
  if (opened) {
    // As the lobby's garage button does.
    if (Garage* garage = ui.Script<Garage>(kGarage)) garage->SetMode(0);
    ui.OpenWindow(kGarage);
  }
  while (next) {
    // Taken before the purchase, so the difference afterwards is what was really paid.
    const double cash = m_game.currency.m_cash;
    if (!Buy(*next)) break;
    bought.push_back({std::string(*m_game.car_data.GetCarName(*next)), cash - m_game.currency.m_cash});
    next = NextCarToBuy(m_game);
  }
  if (opened && ui.IsOpen(kGarage)) {
    // Out by the top bar's back button; the lobby it opens is left again.
    TapOnGarage("btn_return_bar");
    if (ui.IsOpen("gamemodel")) ui.Close("gamemodel");
  }
  return bought;
}

}  // namespace tarvik::headless
