// The garage's frames: the page open on an owned car with its looping marks and flags, and the
// same while a finger drags the car round (a touch move every frame turns and tilts it). A
// steady frame allocates nothing; browsing to the next car (a tap, then its frame) formats the
// new car's texts once and is measured beside them.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "ui/ui.h"

namespace {

using tarvik::Game;

struct InGarage {
  InGarage() {
    platform.log.SetEnabled(false);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 8;
    game->record_car.UnlockCar("scirocco");
    game->car_data.SetCarIndex(1);
    game->ui.OpenWindow("car_shop");
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame() { tarvik::headless::RunFrame(platform, *game); }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

void BM_GarageFrame(benchmark::State& state) {
  InGarage g;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) g.Frame();
}
BENCHMARK(BM_GarageFrame);

void BM_GarageDragFrame(benchmark::State& state) {
  InGarage g;
  tarvik::headless::HeadlessUiManager& ui = g.platform.ui;
  const double y = ui.ScreenHeight() * 0.5;
  double x = ui.ScreenWidth() * 0.6;
  ui.TouchBegin(1, x, y);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    x = x > 100 ? x - 1 : ui.ScreenWidth() * 0.9;
    ui.TouchMove(1, x, y);
    g.Frame();
  }
}
BENCHMARK(BM_GarageDragFrame);

void BM_GarageBrowse(benchmark::State& state) {
  InGarage g;
  tarvik::platform::UiControl* right = g.platform.ui.GetPage("car_shop")->Find("btn_switch_right");
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    g.platform.ui.Tap(*right);
    g.Frame();
  }
}
BENCHMARK(BM_GarageBrowse);

}  // namespace
