// A menu frame with the lobby open: reached through the logo pages and the start screen by a tap,
// on a save past the race tutorials. The whole frame runs (phone callbacks, the global update, the
// UI with the lobby, its showroom drag state and the top bar). A steady frame allocates nothing;
// neither does a frame whose readouts change.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/currency.h"
#include "core/records/record_login.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "headless/play/finger.h"
#include "screens/frontdoor/game_bar_control.h"

namespace {

using tarvik::Game;
using tarvik::headless::HeadlessPlatform;

struct LobbyOpen {
  LobbyOpen() {
    auto storage = std::make_shared<tarvik::headless::StoredRecords>();
    {
      HeadlessPlatform first(std::make_unique<tarvik::headless::MemoryRecordStore>(storage));
      Game saved(first.View());
      tarvik::headless::StartByHand(saved);
      tarvik::headless::MarkRaceTutorialsDone(saved);
      saved.record_login.login_step = 1;  // today's sign-in taken
      saved.record_login.login_getflag[0] = true;
      saved.record_login.m_isnewday = false;
      saved.SaveNow();
    }
    platform = std::make_unique<HeadlessPlatform>(std::make_unique<tarvik::headless::MemoryRecordStore>(storage));
    game = std::make_unique<Game>(platform->View());
    tarvik::headless::StartUi(*game);
    for (int i = 0; i < 200 && !platform->ui.IsOpen("mainpage"); ++i) Frame();
    tarvik::headless::Finger finger(platform->ui);
    ok = finger.Tap("btn_start").ok && platform->ui.IsOpen("gamemodel");
    // Warm-up: every text at its size.
    for (int i = 0; i < 30; ++i) Frame();
  }
  void Frame() { tarvik::headless::RunFrame(*platform, *game); }

  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  bool ok = false;
};

void BM_LobbyFrame(benchmark::State& state) {
  LobbyOpen l;
  if (!l.ok) {
    state.SkipWithError("the lobby did not open");
    return;
  }
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) l.Frame();
}
BENCHMARK(BM_LobbyFrame);

// The top bar at work: the fuel panel open with its countdown ticking, the free-fuel prompt
// replaying, and cash, crystals and fuel changing every frame.
void BM_LobbyFrameBarChanging(benchmark::State& state) {
  LobbyOpen l;
  if (!l.ok) {
    state.SkipWithError("the lobby did not open");
    return;
  }
  tarvik::Currency& money = l.game->currency;
  money.m_vitality = 3;
  money.m_vipbuyvitflag.noon = false;
  tarvik::headless::Finger finger(l.platform->ui);
  finger.Tap("btn_vitality");
  for (int i = 0; i < 30; ++i) l.Frame();
  auto* bar = dynamic_cast<tarvik::GameBarControl*>(l.platform->ui.FindPage("gamemodel")->Find("gamebar")->Script());
  int frame = 0;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    money.m_cash += 17;
    money.m_crystal += 1;
    money.m_vitality = 3 + (++frame % 3);
    // The panel stays open, as after a tap every few seconds.
    if (bar) bar->m_vitshowtime = tarvik::GameBarControl::kInfoSeconds;
    l.Frame();
  }
}
BENCHMARK(BM_LobbyFrameBarChanging);

}  // namespace
