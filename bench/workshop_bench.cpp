// The workshop's frames: the upgrade dialog open over the garage with a selection in its slots;
// the same while it counts the shown level up after an upgrade (each step's end refreshes the
// whole dialog); and the item picker while a finger holds a plus button (a repeat every third
// frame rewrites the row and the total). Every one of them allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "screens/workshop/item_select_page.h"
#include "screens/workshop/upgrade_page.h"
#include "ui/ui.h"

namespace {

using tarvik::Game;

struct InWorkshop {
  InWorkshop() {
    platform.log.SetEnabled(false);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 8;
    game->record_car.UnlockCar("scirocco");
    game->car_data.SetCarIndex(1);
    game->item_data.AddItemCount("eg_eg_1", 400);
    game->item_data.AddItemCount("oil_1", 10);
    game->currency.m_cash = 1e9;
    game->ui.OpenWindow("car_shop");
    Tap("car_shop", "btn_upgrade_engine");
    Tap("item_upgrade", "btn_auto_select");
    // Past the opening clips, so that the frames measured are steady ones.
    for (int i = 0; i < 60; ++i) Frame();
  }
  void Frame() { tarvik::headless::RunFrame(platform, *game); }
  void Tap(std::string_view page, std::string_view control) {
    platform.ui.Tap(*platform.ui.GetPage(page)->Find(control));
  }
  tarvik::UpgradePage& Upgrade() { return *game->ui.Script<tarvik::UpgradePage>("item_upgrade"); }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

void BM_UpgradeDialogFrame(benchmark::State& state) {
  InWorkshop w;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) w.Frame();
}
BENCHMARK(BM_UpgradeDialogFrame);

void BM_UpgradeCountUpFrame(benchmark::State& state) {
  InWorkshop w;
  tarvik::UpgradePage& upgrade = w.Upgrade();
  // A long climb to count up: the shown level goes back to 1 whenever it has reached the top.
  upgrade.m_lvCurrent = 1;
  upgrade.m_lvUpgrade = 5;
  upgrade.UpdateInfo();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    w.Frame();
    if (upgrade.m_lvCurrent == upgrade.m_lvUpgrade) {
      upgrade.m_lvCurrent = 1;
      upgrade.UpdateInfo();
    }
  }
}
BENCHMARK(BM_UpgradeCountUpFrame);

void BM_PickerHoldFrame(benchmark::State& state) {
  InWorkshop w;
  w.game->record_car.GetRecordByName("scirocco")->lv_engine = 11;  // a need of 41000: 273 items
  w.Tap("item_upgrade", "btn_close_upgrade");
  w.Tap("car_shop", "btn_upgrade_engine");
  w.Tap("item_upgrade", "btn_item1");
  tarvik::ItemSelectPage& picker = *w.game->ui.Script<tarvik::ItemSelectPage>("item_select");
  tarvik::platform::UiControl& plus = *w.platform.ui.GetPage("item_select")->Find("btn_add_select");
  const tarvik::platform::Vec2 at = plus.ScreenPos();
  w.platform.ui.TouchBegin(1, at.x, at.y);
  const auto step = [&] {
    w.Frame();
    // Taken back down now and then, so that every frame stays one of a running repeat.
    if (!picker.m_selects.empty() && picker.m_selects[0].count >= 200) {
      for (int i = 0; i < 200; ++i) picker.Event_ItemSub("BN_CLICK", 1, 0);
    }
  };
  // Past the half second before the first repeat, and past the headless sound recorder's filling
  // of its bounded history (each step plays a sound).
  for (int i = 0; i < 4000; ++i) step();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) step();
  w.platform.ui.TouchEnd(1, at.x, at.y);
}
BENCHMARK(BM_PickerHoldFrame);

}  // namespace
