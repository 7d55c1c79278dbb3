// The ranking page "rank_page": its busiest frame (1: the ranked race list of 50 players arrives
// from the phone and the page fills its header and rows) and its steady frame (0: the list shown,
// nothing changes), with the heap allocations of the frame ("allocs/frame"). The steady frame
// allocates nothing; the busiest allocates only what the reply's texts need.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "screens/ranked/rank_manager.h"
#include "screens/ranked/rank_page.h"
#include "ui/ui.h"

namespace {

using tarvik::Game;

struct RankScreen {
  RankScreen() {
    platform.ui.SetAcceptAllPages(true);
    platform.log.SetEnabled(false);
    platform.clock.SetLocalTime({2026, 12, 28, 12, 0, 0});
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    tarvik::headless::MarkRaceTutorialsDone(*game);
    game->EnterGame();
    game->record_account.m_bTagEndlessGuide = true;
    game->levelinfo.SetLevel(0, 1);
    platform.rankServer.OnUpload({.board = "Rank", .score = 30000, .car_name = "r8", .car_rank = 1, .car_power = 100});
    platform.rankServer.BuildReply(50, header, rows);
    // The page's own requests go unanswered: the benchmark delivers the replies.
    platform.rankServer.SetMode(tarvik::headless::RankServerMode::None);
    game->ui.OpenWindow("rank_page");
    Tap("btn_rankinfo");  // the list view
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Tap(std::string_view name) {
    tarvik::platform::UiControl* p = platform.ui.GetPage("rank_page");
    if (tarvik::platform::UiControl* c = p ? p->Find(name) : nullptr) platform.ui.Tap(*c);
  }
  void Frame() { tarvik::headless::RunFrame(platform, *game); }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
  tarvik::platform::RankHeader header;
  std::vector<tarvik::platform::RankRow> rows;
};

void BM_RankPageFrame(benchmark::State& state) {
  RankScreen s;
  auto* page = s.game->ui.Script<tarvik::RankPage>("rank_page");
  if (!page) {
    state.SkipWithError("no ranking page");
    return;
  }
  const bool arriving = state.range(0) == 1;
  std::uint64_t allocs = 0;
  for (auto _ : state) {
    if (arriving) {
      state.PauseTiming();
      // Back to waiting: the view toggled away and back asks again and restarts the wait.
      s.game->rank_manager.m_over = false;
      s.Tap("btn_rankinfo");
      s.Tap("btn_rankinfo");
      s.platform.rankServer.QueueReply(s.header, s.rows, true);
      state.ResumeTiming();
    }
    const std::uint64_t before = tarvik::bench::AllocationCount();
    s.Frame();
    allocs += tarvik::bench::AllocationCount() - before;
    if (arriving && !page->IsListShown()) state.SkipWithError("the list was not shown");
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RankPageFrame)->Arg(0)->Arg(1);

}  // namespace
