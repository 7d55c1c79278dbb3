// The HUD's frame during a race of 1_1 played through its real pages: the loading page starts
// it, the real player car drives and the real `hud` page shows speed, nitro, strength, distance,
// time, coins and the task readouts. A steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "screens/race/hud_page.h"

namespace {

using tarvik::Game;

struct HudRace {
  HudRace() {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 3;
    game->EnterGame();
    tarvik::LevelInfo& li = game->levelinfo;
    li.SetLevel(1, 1);
    li.StartLoading();
    for (int i = 0; i < 100 && li.GetPhase() != tarvik::LevelInfo::Phase::Racing; ++i) {
      tarvik::headless::RunFrame(platform, *game);
    }
    game->ui.OpenWindow("Battle");
    hud = game->ui.Script<tarvik::HudPage>("Battle");
    car = dynamic_cast<tarvik::Car*>(li.GetPlayerClass());
    // Warm-up: first answers logged, every text at its size.
    for (int i = 0; i < 30; ++i) tarvik::headless::RunFrame(platform, *game);
  }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
  tarvik::HudPage* hud = nullptr;
  tarvik::Car* car = nullptr;
};

// The HUD's own frame with the readouts changing: a coin and points every frame.
void BM_HudUpdate(benchmark::State& state) {
  HudRace r;
  if (!r.hud || !r.car) {
    state.SkipWithError("no race");
    return;
  }
  double score = 1000;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    ++r.car->m_coinCount;
    score += 7;
    r.hud->ResetScore(score);
    r.hud->ResetTaskTimer("R_NOS_TIME", score / 1000);
    r.hud->Update(tarvik::headless::kFrameTime);
  }
}
BENCHMARK(BM_HudUpdate);

// A whole racing frame with the HUD open (world, car, graphs, UI frame with the HUD).
void BM_HudRaceFrame(benchmark::State& state) {
  HudRace r;
  if (!r.hud || !r.car) {
    state.SkipWithError("no race");
    return;
  }
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) tarvik::headless::RunFrame(r.platform, *r.game);
}
BENCHMARK(BM_HudRaceFrame);

}  // namespace
