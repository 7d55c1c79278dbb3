#pragma once
// The workshop's page tests on the strict page fixture: a player past every tutorial who owns
// and drives a car at chosen part levels, with an empty bag to fill item by item, opening the
// dialogs as a player does (the garage's buttons) and touching their controls.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "headless/headless_platform.h"
#include "screens/garage/faces/garage.h"
#include "screens/workshop/evolve_page.h"
#include "screens/workshop/item_select_page.h"
#include "screens/workshop/upgrade_page.h"
#include "support/page_test.h"

namespace tarvik::testing {

class WorkshopTest : public PageTest {
 public:
  static constexpr std::array<std::string_view, 3> kPartButtons{"btn_upgrade_engine", "btn_upgrade_chassis",
                                                                "btn_upgrade_nos"};

  WorkshopTest() {
    game().record_account.m_tutorial_step = 8;
    // The evolution tutorial's graph is written with the tutorials; its start is tested apart.
    game().record_account.m_bTagEvolveGuide = true;
    for (const ExlItemRow& item : exl_item_data) SetItems(item.name, 0);
  }

  Currency& currency() { return game().currency; }
  CarRecord& Record(std::string_view car) { return *game().record_car.GetRecordByName(car); }

  // The player owns `car` and drives it, its parts at these levels with no experience gathered and
  // the score bonus that those levels give.
  CarRecord& Drive(std::string_view car, int engine, int body, int nos) {
    game().record_car.UnlockCar(car);
    game().car_data.SetCarIndex(*game().car_data.GetCarIndex(car));
    CarRecord& r = Record(car);
    r.lv_engine = engine;
    r.lv_body = body;
    r.lv_nos = nos;
    r.exp_engine = r.exp_body = r.exp_nos = 0;
    r.point = game().car_data.GetCarDataByName(car, "point").value_or(0);
    return r;
  }
  void SetItems(std::string_view item, int count) {
    game().item_data.AddItemCount(item, count - game().item_data.GetItemCount(item));
  }
  int Items(std::string_view item) { return game().item_data.GetItemCount(item); }

  // The garage as the lobby opens it, and its buttons.
  void OpenGarage() {
    Script<Garage>("car_shop").SetMode(0);
    OpenWindow("car_shop");
  }
  void OpenUpgrade(int part) {
    if (!IsOpen("car_shop")) OpenGarage();
    ASSERT_TRUE(Tap("car_shop", kPartButtons[static_cast<std::size_t>(part - 1)]));
    ASSERT_TRUE(IsOpen("item_upgrade"));
  }
  void OpenEvolve() {
    if (!IsOpen("car_shop")) OpenGarage();
    ASSERT_TRUE(Tap("car_shop", "btn_car_evolve"));
    ASSERT_TRUE(IsOpen("evolve"));
  }
  UpgradePage& Upgrade() { return Script<UpgradePage>("item_upgrade"); }
  ItemSelectPage& Picker() { return Script<ItemSelectPage>("item_select"); }
  EvolvePage& Evolve() { return Script<EvolvePage>("evolve"); }

  // A control of row `row` (from 0) of the picker's list.
  platform::UiControl& Row(std::size_t row, std::string_view control) {
    platform::UiControl& list = On("item_select", "list_items");
    platform::UiControl* r = static_cast<int>(row) < list.ChildCount() ? list.Child(static_cast<int>(row)) : nullptr;
    platform::UiControl* found = r ? r->Find(control) : nullptr;
    if (!found) {
      ADD_FAILURE() << "no " << control << " in row " << row;
      return list;
    }
    return *found;
  }
  int Rows() { return On("item_select", "list_items").ChildCount(); }
  bool TapRow(std::size_t row, std::string_view control) { return platform().ui.Tap(Row(row, control)) != 0; }

  // The parameters of the analytics notices of that name, in order.
  std::vector<std::string> NoticeParams(std::string_view name) {
    std::vector<std::string> params;
    for (const headless::RecordedNotice& n : platform().phone.Notices()) {
      if (n.name == name) params.push_back(n.param.value_or(""));
    }
    return params;
  }

  // A finger put down on a control and kept there, and lifted again.
  void Press(platform::UiControl& c, int touch = 1) {
    const platform::Vec2 p = c.ScreenPos();
    platform().ui.TouchBegin(touch, p.x, p.y);
  }
  void Lift(platform::UiControl& c, int touch = 1) {
    const platform::Vec2 p = c.ScreenPos();
    platform().ui.TouchEnd(touch, p.x, p.y);
  }

  // Frames until the upgrade dialog's count-up has reached the level the upgrade gave.
  void FinishCountUp() {
    for (int i = 0; i < 600 && (Upgrade().m_lvCurrent != Upgrade().m_lvUpgrade || Shown("item_upgrade", "win_up_ani"));
         ++i) {
      Frame();
    }
  }
};

}  // namespace tarvik::testing
