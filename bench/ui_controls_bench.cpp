// A frame of a vertical list of 50 rows while a fling runs: ns and heap allocations per frame
// (goal: none). Each fling is started by a flick on a row, whose button hands the touch to the
// list; a new one starts whenever the last has turned into its eased stop.

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "ui/controls/list_box.h"

namespace {

constexpr int kRows = 50;

void BM_ListFlingFrame(benchmark::State& state) {
  tarvik::headless::HeadlessPlatform platform;
  tarvik::Game game(platform.View());
  game.UiInit();
  platform.ui.LoadLayoutText("bench_list.zui", R"(<collection><page name="list_page">
      <control name="list" script="listboxv" w="400" h="600">
        <control name="row" script="listbutton" w="380" h="60"/>
      </control></page></collection>)");
  tarvik::platform::UiControl& list = *platform.ui.FindPage("list_page")->Find("list");
  tarvik::platform::UiControl& row = *list.Child(0);
  for (int i = 1; i < kRows; ++i) list.AddChild(*row.Clone());
  for (int i = 0; i < kRows; ++i) {
    auto& button = static_cast<tarvik::ListButton&>(*list.Child(i)->Script());
    button.SetListBox(list);
    button.SetID(i);
  }
  platform.ui.OpenWindow("list_page");
  auto& scroll = static_cast<tarvik::ScrollList&>(*list.Script());
  const tarvik::platform::Vec2 at = list.ScreenPos();
  const auto flick = [&] {
    scroll.ScrollToPos(0, 0);
    platform.ui.TouchBegin(1, at.x, at.y);
    platform.ui.TouchMove(1, at.x, at.y + 5);  // the row hands the touch over
    platform.ui.TouchMove(1, at.x, at.y + 45);
    platform.ui.TouchEnd(1, at.x, at.y + 45);
  };
  flick();
  platform.ui.RunFrame(tarvik::headless::kFrameTime);  // buffers reach their size
  long flings = 0;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    if (scroll.m_slide_state != tarvik::ScrollList::TAB_STATE_AUTO_SLIDE) {
      state.PauseTiming();
      flick();
      ++flings;
      state.ResumeTiming();
    }
    platform.ui.RunFrame(tarvik::headless::kFrameTime);
  }
  benchmark::DoNotOptimize(scroll.GetScrollPos());
  state.counters["flings"] = static_cast<double>(flings);
}
BENCHMARK(BM_ListFlingFrame);

}  // namespace
