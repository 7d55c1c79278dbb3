// The UI frame with the race HUD open and its animations running, and one notification delivered
// through three bindings: ns and heap allocations per frame (goal: none).

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "ui/page_script.h"

namespace {

using tarvik::headless::HeadlessControl;

// Walks the control tree depth first and starts the first clip of each control that has one. The
// empty check matters because front() on an empty vector is undefined; a control without clips is
// passed over, but its children are still visited.
void PlayAll(HeadlessControl& c) {
  if (!c.m_clips.empty()) c.PlayAnimation(c.m_clips.front().name, true, true);
  for (HeadlessControl* child : c.Children()) PlayAll(*child);
}

void BM_UiFrameRaceHud(benchmark::State& state) {
  tarvik::headless::HeadlessPlatform platform;
  tarvik::Game game(platform.View());
  tarvik::headless::StartUi(game);
  platform.ui.OpenWindow("Battle");
  PlayAll(*platform.ui.FindPage("Battle"));
  platform.ui.RunFrame(tarvik::headless::kFrameTime);  // buffers reach their size
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) platform.ui.RunFrame(tarvik::headless::kFrameTime);
}
BENCHMARK(BM_UiFrameRaceHud);

// A touch begun and ended on the HUD's swipe pane, as the automatic driver plays.
void BM_UiTouchOnHud(benchmark::State& state) {
  // The set-up matches the frame benchmark's, but no frame is run, so the loop times the touch
  // handling alone.
  tarvik::headless::HeadlessPlatform platform;
  tarvik::Game game(platform.View());
  tarvik::headless::StartUi(game);
  platform.ui.OpenWindow("Battle");
  const tarvik::platform::Vec2 at = platform.ui.FindPage("Battle")->Find("pane_control")->ScreenPos();
  platform.ui.TouchBegin(1, at.x, at.y);
  platform.ui.TouchEnd(1, at.x, at.y);
  tarvik::bench::AllocationCounter allocs(state);
  // Each pass is one whole swipe of 80 units to the right, with a move halfway. It ends touch 1
  // before the next pass begins it again.
  for (auto _ : state) {
    platform.ui.TouchBegin(1, at.x, at.y);
    platform.ui.TouchMove(1, at.x + 40, at.y);
    platform.ui.TouchEnd(1, at.x + 80, at.y);
  }
}
BENCHMARK(BM_UiTouchOnHud);

// One class serves as both page and control script. It binds by the control name "btn", so a
// listener need not be an ancestor of the button.
class Listener : public tarvik::ControlScript {
 public:
  int Heard(std::string_view, int p0, int) {
    sum += p0;
    return 0;
  }
  std::span<const tarvik::ControlEvent> ControlEvents() const override { return kEvents; }
  long sum = 0;

 private:
  // Static storage lets ControlEvents hand out a span that stays valid after the call and builds
  // no list.
  static constexpr tarvik::ControlEvent kEvents[] = {tarvik::Bind<&Listener::Heard>("btn")};
};

class Factory final : public tarvik::platform::UiScriptFactory {
 public:
  std::optional<tarvik::platform::ScriptRole> Role(std::string_view kind) const override {
    if (kind == "page") return tarvik::platform::ScriptRole::Page;
    if (kind == "listener") return tarvik::platform::ScriptRole::Control;
    return std::nullopt;
  }
  // The kind is ignored, so "page" and "listener" both yield a Listener; Role alone tells them
  // apart.
  std::shared_ptr<tarvik::platform::UiScript> Create(std::string_view) override { return std::make_shared<Listener>(); }
  std::span<const tarvik::platform::RequiredPage> RequiredPages(std::string_view) const override { return {}; }
};

// The group box, its page and a page elsewhere hear the button.
void BM_NotifyThroughThreeBindings(benchmark::State& state) {
  tarvik::headless::HeadlessLog log;
  tarvik::headless::HeadlessUiManager ui(log);
  Factory factory;
  ui.SetScriptFactory(&factory);
  ui.LoadLayoutText("bench.zui", R"(<collection>
    <page name="p" script="page"><control name="group" script="listener"><control name="btn"/></control></page>
    <page name="q"><control name="elsewhere" script="listener"/></page>
  </collection>)");
  tarvik::platform::UiControl& btn = *ui.FindPage("p")->Find("btn");
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) btn.Notify("BN_CLICK", 1, 0);
  // The cast holds because the factory makes nothing but Listeners. Each notification passes 1 as
  // p0, so a Listener that hears 1000 of them has a sum of 1000.
  benchmark::DoNotOptimize(static_cast<Listener*>(ui.FindPage("q")->Find("elsewhere")->Script())->sum);
}
BENCHMARK(BM_NotifyThroughThreeBindings);

}  // namespace
