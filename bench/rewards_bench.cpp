// The frames of the rewards group's pages in the menus: the reward centre open on each tab (the
// sign-in's item glows loop, the list eases), and the free-reward dialog with its video cool-down
// counting down (its text changes once a second). A steady frame allocates nothing. Beside them,
// what showing a tab again costs (a claim shows its tab again), which is no frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_task.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "screens/rewards/reward_page.h"

namespace {

using tarvik::Game;

struct Menus {
  Menus() {
    platform.log.SetEnabled(false);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 5;
    // Something due on every tab: tasks 1 and 4, three achievements, the first sign-in day.
    game->record_task.GetSlot(1)->step = 3;
    game->record_task.GetSlot(4)->step = 2;
    game->record_achv.AddCount("A_MILEAGE", 20);
    game->record_achv.AddCount("A_CAR_COUNT", 4);
    game->record_achv.AddCount("A_OVERTAKE_COUNT", 300);
  }
  void Frame() { tarvik::headless::RunFrame(platform, *game); }
  tarvik::RewardPage* Centre() { return game->ui.Script<tarvik::RewardPage>("reward"); }

  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

// The reward centre on tab state.range(0) (1 tasks, 2 achievements, 3 sign-in).
void BM_RewardCentreFrame(benchmark::State& state) {
  Menus m;
  tarvik::RewardPage* centre = m.Centre();
  if (!centre) {
    state.SkipWithError("no reward centre");
    return;
  }
  centre->m_state = static_cast<int>(state.range(0));
  m.game->ui.OpenDialog("reward");
  for (int i = 0; i < 60; ++i) m.Frame();
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) m.Frame();
}
BENCHMARK(BM_RewardCentreFrame)->Arg(1)->Arg(2)->Arg(3);

// The free-reward dialog five seconds into a video's cool-down, counting down.
void BM_FreeRewardCoolDownFrame(benchmark::State& state) {
  Menus m;
  m.platform.phone.SetAvailable(tarvik::SE_VIDEO_AVAILABLE, true);
  m.game->ui.OpenDialog("ad_sns");
  m.game->SystemRequest(tarvik::SE_VIDEO);
  m.platform.phone.QueueConsole("Video", "ok");
  for (int i = 0; i < 150; ++i) m.Frame();
  int frames = 0;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    // Kept within the cool-down: the clock steps back a minute now and then.
    if (++frames == 30 * 60) {
      frames = 0;
      m.platform.clock.MoveLocalTime(-60);
    }
    m.Frame();
  }
}
BENCHMARK(BM_FreeRewardCoolDownFrame);

// Showing a tab again, as every claim does: the rows are reused, their texts built anew.
void BM_RewardCentreShowTab(benchmark::State& state) {
  Menus m;
  tarvik::RewardPage* centre = m.Centre();
  if (!centre) {
    state.SkipWithError("no reward centre");
    return;
  }
  m.game->ui.OpenDialog("reward");
  const int tab = static_cast<int>(state.range(0));
  centre->ChangeState(tab);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) centre->ChangeState(tab);
}
BENCHMARK(BM_RewardCentreShowTab)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
