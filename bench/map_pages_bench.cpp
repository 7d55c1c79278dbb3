// The frames of the level start dialog "lv_content" over the chapter map and the level list:
// choosing (0: the dialog, its item list and the two lists below it update) and paying (1: the
// top bar's fuel animation runs, held short of its end so the race never loads). A steady frame
// allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "ui/ui.h"

namespace {

using tarvik::Game;

struct LevelStartScreen {
  LevelStartScreen() {
    platform.ui.SetAcceptAllPages(true);
    platform.log.SetEnabled(false);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 5;
    game->EnterGame();
    game->record_account.m_bUnlockMode_1 = true;
    game->ui.OpenWindow("lv_map");
    Tap("lv_map", "btn_map1");
    Tap("lv_maplist", "li_level");  // the first row: level 1_1
    for (int i = 0; i < 30; ++i) Frame();
  }
  tarvik::platform::UiControl* On(std::string_view page, std::string_view name) {
    tarvik::platform::UiControl* p = platform.ui.GetPage(page);
    return p ? p->Find(name) : nullptr;
  }
  void Tap(std::string_view page, std::string_view name) {
    if (tarvik::platform::UiControl* c = On(page, name)) platform.ui.Tap(*c);
  }
  void Frame() { tarvik::headless::RunFrame(platform, *game); }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

void BM_LevelStartFrame(benchmark::State& state) {
  LevelStartScreen s;
  if (!s.game->ui.IsOpen("lv_content")) {
    state.SkipWithError("no level start");
    return;
  }
  tarvik::platform::UiControl* vit = s.On("public_bar", "win_vit");
  if (!vit) vit = s.On("lv_content", "win_vit");
  if (state.range(0)) {
    s.game->currency.m_vitality = 100;
    s.Tap("lv_content", "btn_lv_continue");
    s.Tap("lv_content", "btn_start_level");
    if (!vit || s.game->ui.IsOpen("loading")) {
      state.SkipWithError("no payment");
      return;
    }
  }
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    if (vit && vit->AnimationTime() > 0.8) vit->SetAnimationTime(0);
    s.Frame();
  }
  if (s.game->ui.IsOpen("loading")) state.SkipWithError("the race started loading");
}
BENCHMARK(BM_LevelStartFrame)->Arg(0)->Arg(1);

}  // namespace
