#pragma once
// The garage's page tests on the strict page fixture: a player past every tutorial step, the
// garage opened as its callers open it, its controls tapped through the real touch path, and the
// fixture's scripted random source for the offers' chances.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "screens/garage/garage_page.h"
#include "support/page_test.h"

namespace tarvik::testing {

class GarageTest : public PageTest {
 public:
  using PageTest::Shown;
  using PageTest::Tap;

  GaragePage& garage() { return Script<GaragePage>("car_shop"); }
  Currency& currency() { return game().currency; }
  CarData& cars() { return game().car_data; }
  int Index(std::string_view car) { return *cars().GetCarIndex(car); }
  void Own(std::string_view car) { game().record_car.UnlockCar(car); }
  bool Owns(std::string_view car) { return game().record_car.IsUnlockCar(car); }

  // Opens the garage in a mode as the lobby, the result pages and the ranking page do.
  void OpenGarage(int mode = 0) {
    garage().SetMode(mode);
    OpenWindow("car_shop");
  }
  // The garage's own controls.
  platform::UiControl& Shop(std::string_view name) { return On("car_shop", name); }
  bool Shown(std::string_view name) { return Shown("car_shop", name); }
  // A player's tap on a control of the garage; the test fails when no control took it.
  void Tap(std::string_view name) { EXPECT_TRUE(Tap("car_shop", name)) << name << " took no tap"; }
  // A graph file for a test (the tutorial graphs are written with the tutorials).
  void AddGraph(std::string path) { platform().entities.graphs.AddFile(std::move(path), "<graph/>"); }

 protected:
  explicit GarageTest(std::string edition = "") : PageTest(std::move(edition)) {
    // Every tutorial step done: a visit is a plain visit.
    game().record_account.m_tutorial_step = 8;
  }
};

// A garage test per case of a table; each case names the edition its game runs.
template <class Case>
class GarageCaseTest : public GarageTest, public ::testing::WithParamInterface<Case> {
 protected:
  GarageCaseTest() : GarageTest(this->GetParam().edition) {}
};

}  // namespace tarvik::testing
