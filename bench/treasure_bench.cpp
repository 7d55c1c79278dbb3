// The treasure draws: a ten-draw of the engine (its nine weighted picks and the slot shuffle) and
// one weighted pick alone, and the treasure page's frame with both countdowns running. ns and heap
// allocations per draw and per frame (goal: none).

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/treasure_draw.h"
#include "data/item_data.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "ui/ui.h"

namespace {

using tarvik::TreasureDraw;

struct Booted {
  Booted() {
    platform.ui.SetAcceptAllPages(true);
    platform.log.SetEnabled(false);
    game = std::make_unique<tarvik::Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 5;
  }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<tarvik::Game> game;
};

// Arg 0: a gold ten-draw at VIP 0 from its bag; 1: at VIP 1 with 30 frg_m6, the pool by odds;
// 2: a crystal ten-draw from its bag.
void BM_TreasureTenDraw(benchmark::State& state) {
  Booted b;
  const int kind = static_cast<int>(state.range(0));
  b.game->currency.m_vip = kind == 1 ? 1 : 0;
  if (kind == 1) b.game->item_data.AddItemCount("frg_m6", 30);
  TreasureDraw draw(*b.game);
  TreasureDraw::TenResult ten{};
  draw.GoldTen(ten);  // the daily task and the records are warm
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    if (kind == 2) {
      draw.CrystalTen(ten);
    } else {
      draw.GoldTen(ten);
    }
    benchmark::DoNotOptimize(ten);
  }
}
BENCHMARK(BM_TreasureTenDraw)->Arg(0)->Arg(1)->Arg(2);

// One per-item step of a ten-draw: a weighted pick from value1's crystal ten-draw pool.
void BM_TreasureWeightedPick(benchmark::State& state) {
  Booted b;
  TreasureDraw draw(*b.game);
  const auto& pool = tarvik::exl_treasure_data[0].diamond_ten.item;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) benchmark::DoNotOptimize(draw.WeightedPick(pool, TreasureDraw::kCrystalFragment));
}
BENCHMARK(BM_TreasureWeightedPick);

// The treasure page open with the cash and crystal countdowns running: each frame computes the
// free state; the countdown texts change once a second.
void BM_TreasurePageFrame(benchmark::State& state) {
  Booted b;
  tarvik::Currency& c = b.game->currency;
  c.m_treasure_gold_cd = 600;
  c.m_treasure_crystal_cd = 21600;
  b.game->ui.OpenDialog("treasure");
  for (int i = 0; i < 60; ++i) tarvik::headless::RunFrame(b.platform, *b.game);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    // Kept counting down, never reaching the free state.
    if (c.m_treasure_gold_cd < 10) c.m_treasure_gold_cd = 600;
    if (c.m_treasure_crystal_cd < 10) c.m_treasure_crystal_cd = 21600;
    tarvik::headless::RunFrame(b.platform, *b.game);
  }
}
BENCHMARK(BM_TreasurePageFrame);

}  // namespace
