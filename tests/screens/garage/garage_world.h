#pragma once
// A started game on the headless platform with the real layouts, strict about every name, and a
// scripted random source, for the garage's pages: it opens the garage as its callers do, taps
// controls at their centres through the real touch path, presses keys and reads what is shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "screens/garage/garage_page.h"
#include "ui/ui.h"

namespace tarvik::testing {

class GarageWorld {
 public:
  explicit GarageWorld(std::string edition = "", GameOptions options = {}) {
    auto random = std::make_unique<headless::ScriptedRandom>(7);
    m_random = random.get();
    m_platform = std::make_unique<headless::HeadlessPlatform>(nullptr, std::move(random));
    m_platform->ui.SetEdition(std::move(edition));
    m_game = std::make_unique<Game>(m_platform->View(), options);
    headless::StartByHand(*m_game);
    // Every tutorial step done: a visit is a plain visit.
    m_game->record_account.m_tutorial_step = 8;
  }

  // Nothing is left to strict mode: every page, control, animation and graph the garage names.
  ~GarageWorld() {
    if (!m_allowViolations) {
      EXPECT_EQ(Violations(), 0);
    }
  }
  GarageWorld(const GarageWorld&) = delete;
  GarageWorld& operator=(const GarageWorld&) = delete;
  void AllowViolations() { m_allowViolations = true; }

  Game& game() { return *m_game; }
  headless::HeadlessPlatform& platform() { return *m_platform; }
  headless::ScriptedRandom& random() { return *m_random; }
  GaragePage& garage() { return *game().ui.Script<GaragePage>("car_shop"); }
  Currency& currency() { return game().currency; }
  CarData& cars() { return game().car_data; }
  int Index(std::string_view car) { return *cars().GetCarIndex(car); }
  void Own(std::string_view car) { game().record_car.UnlockCar(car); }
  bool Owns(std::string_view car) { return game().record_car.IsUnlockCar(car); }

  // Opens the garage in a mode as the lobby, the result pages and the ranking page do.
  void OpenGarage(int mode = 0) {
    garage().SetMode(mode);
    game().ui.OpenWindow("car_shop");
  }
  bool IsOpen(std::string_view page) { return game().ui.IsOpen(page); }

  platform::UiControl* Find(std::string_view page, std::string_view name) {
    platform::UiControl* p = m_platform->ui.GetPage(page);
    return p ? p->Find(name) : nullptr;
  }
  platform::UiControl& On(std::string_view page, std::string_view name) {
    platform::UiControl* c = Find(page, name);
    EXPECT_NE(c, nullptr) << page << " " << name;
    return *c;
  }
  platform::UiControl& Shop(std::string_view name) { return On("car_shop", name); }
  // Shown on screen: the control and every ancestor visible.
  bool Shown(std::string_view page, std::string_view name) {
    for (platform::UiControl* c = Find(page, name); c; c = c->Parent()) {
      if (!c->IsVisible()) return false;
    }
    return Find(page, name) != nullptr;
  }
  bool Shown(std::string_view name) { return Shown("car_shop", name); }
  // A tap at the control's centre; the control must be on screen.
  void Tap(std::string_view page, std::string_view name) {
    ASSERT_TRUE(Shown(page, name)) << page << " " << name << " is not on screen";
    m_platform->ui.Tap(On(page, name));
  }
  void Tap(std::string_view name) { Tap("car_shop", name); }
  void Key(int key) { m_platform->ui.KeyUp(key); }
  void Frame() { headless::RunFrame(*m_platform, *m_game); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(double s) { Frames(static_cast<int>(s / headless::kFrameTime) + 1); }
  bool Logged(std::string_view text) { return m_platform->log.Contains(text); }
  int Violations() { return m_platform->ui.Violations() + m_platform->entities.Violations(); }
  // A graph file for a test (the tutorial graphs are written with the tutorials).
  void AddGraph(std::string path) { m_platform->entities.graphs.AddFile(std::move(path), "<graph/>"); }

 private:
  std::unique_ptr<headless::HeadlessPlatform> m_platform;
  headless::ScriptedRandom* m_random = nullptr;
  std::unique_ptr<Game> m_game;
  bool m_allowViolations = false;
};

}  // namespace tarvik::testing
