// The frames of the race's end pages on a race of 1_4: the revive offer counting down, and the
// win page's two animation chains (panels and stars), started again by a size change once they
// have run. Each runs with the race world going on behind the page (0) and held (1); the pages
// themselves allocate nothing in a steady frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/over_type.h"
#include "race/task_manager.h"
#include "screens/race/revive_page.h"

namespace {

using tarvik::Game;

struct EndRace {
  EndRace() {
    platform.ui.SetAcceptAllPages(true);
    platform.log.SetEnabled(false);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 5;
    game->EnterGame();
    tarvik::LevelInfo& li = game->levelinfo;
    li.SetLevel(1, 4);
    li.StartLoading();
    for (int i = 0; i < 200 && li.GetPhase() != tarvik::LevelInfo::Phase::Racing; ++i) Frame();
    Frame();
  }
  void Frame() { tarvik::headless::RunFrame(platform, *game); }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

// The revive offer waiting for an answer: the countdown bar runs (held short of its end).
void BM_ReviveCountdownFrame(benchmark::State& state) {
  EndRace r;
  tarvik::LevelInfo& li = r.game->levelinfo;
  if (auto* car = li.GetPlayerClass()) car->m_bCrash = true;
  tarvik::LevelManager* timeline = li.m_levelManager.get();
  if (!timeline) {
    state.SkipWithError("no race");
    return;
  }
  timeline->GameOver(tarvik::OVER_TYPE_BROKEN);
  r.Frame();
  auto* page = r.game->ui.Script<tarvik::RevivePage>("revive");
  tarvik::platform::UiControl* bar = r.platform.ui.GetPage("revive")->Find("ani_bar_mask");
  if (!page || !page->IsOffering() || !bar) {
    state.SkipWithError("no revive offer");
    return;
  }
  for (int i = 0; i < 30; ++i) r.Frame();
  // With state.range(0) the race world is held, so that the frame is the pages' alone.
  if (state.range(0)) li.Pause();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    if (bar->AnimationTime() > 0.9) bar->SetAnimationTime(0);
    r.Frame();
  }
  if (!page->IsOffering()) state.SkipWithError("the offer ended");
}
BENCHMARK(BM_ReviveCountdownFrame)->Arg(0)->Arg(1);

// The win page with three stars to land: its panel and star chains run, and start again by a
// size change each time they are done.
void BM_WinPageChainFrame(benchmark::State& state) {
  EndRace r;
  tarvik::LevelInfo& li = r.game->levelinfo;
  r.game->record_level.GetRecordByName("1_4").task3 = true;
  tarvik::TaskManager& tasks = r.game->task_manager;
  tasks.Reset("R_NOS_TIME", 4);
  tasks.Reset("R_HIT_OVER_COUNT", 5);
  tasks.CheckLevelTask();
  li.GameOver();
  if (!r.game->ui.IsOpen("winlose_win")) {
    state.SkipWithError("no win page");
    return;
  }
  tarvik::platform::UiControl* page = r.platform.ui.GetPage("winlose_win");
  // One whole round first: every hook list and text at its size.
  for (int i = 0; i < 120; ++i) r.Frame();
  page->Script()->EventSizeChanged();
  if (state.range(0)) li.Pause();
  int frame = 0;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    if (++frame == 100) {
      frame = 0;
      page->Script()->EventSizeChanged();
    }
    r.Frame();
  }
}
BENCHMARK(BM_WinPageChainFrame)->Arg(0)->Arg(1);

}  // namespace
