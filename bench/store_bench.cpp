// The store group's busiest frames: the store dialog on its crystal tab inside a double-crystal
// window (its mark and time text follow the window every frame), the double-crystal offer
// counting down, and the item bag with a plus button held down (a choice and the total cash
// written again every few frames). Each steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "data/item_data.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "ui/ui.h"

namespace {

using tarvik::Game;

struct Menus {
  Menus() {
    platform.log.SetEnabled(false);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 8;
    game->EnterGame();
    // Inside the first double-crystal window, with most of an hour left.
    game->record_account.m_gameTotalTime = 700;
    Frame();
  }
  void Frame() { tarvik::headless::RunFrame(platform, *game); }
  // Plays the time forward when the window nears its end, so that every frame stays inside it.
  void KeepWindowOpen() {
    if (game->record_account.m_gameTotalTime > 4000) game->record_account.m_gameTotalTime = 700;
  }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

void BM_StoreCrystalTabFrame(benchmark::State& state) {
  Menus m;
  m.game->ui.OpenDialog("iap_shop");
  for (int i = 0; i < 30; ++i) m.Frame();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    m.KeepWindowOpen();
    m.Frame();
  }
}
BENCHMARK(BM_StoreCrystalTabFrame);

void BM_DoubleCrystalOfferFrame(benchmark::State& state) {
  Menus m;
  m.game->ui.OpenDialog("iap_doublecry");
  for (int i = 0; i < 30; ++i) m.Frame();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    m.KeepWindowOpen();
    m.Frame();
  }
}
BENCHMARK(BM_DoubleCrystalOfferFrame);

void BM_ItemBagHoldFrame(benchmark::State& state) {
  Menus m;
  // One row of a million, so that the held button never runs out of items to choose.
  for (const tarvik::ExlItemRow& row : m.game->item_data.data) {
    m.game->item_data.SubItemCount(row.name, m.game->item_data.GetItemCount(row.name));
  }
  m.game->item_data.AddItemCount("oil_2", 1000000);
  m.game->ui.OpenDialog("item");
  m.game->ui.PressButton("item", "btn_sell");
  tarvik::platform::UiControl* add = m.platform.ui.GetPage("item")->Find("btn_addcount");
  if (!add || !add->IsVisible()) {
    state.SkipWithError("no plus button");
    return;
  }
  const tarvik::platform::Vec2 p = add->ScreenPos();
  m.platform.ui.TouchBegin(1, p.x, p.y);
  for (int i = 0; i < 30; ++i) m.Frame();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) m.Frame();
  m.platform.ui.TouchEnd(1, p.x, p.y);
}
BENCHMARK(BM_ItemBagHoldFrame);

}  // namespace
