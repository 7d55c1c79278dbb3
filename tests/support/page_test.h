#pragma once
// The fixture of the page tests: a saving game on strict pages (every page and control name must
// exist in the loaded collections), driven as a player drives it and read back as a player sees
// it. Taps go through the real touch path, keys to the top page; what is read is what the pages
// show and what the game asked of the phone. A test that leaves a strict-mode violation fails
// (UI, graphs and road world alike), unless it says how many it provokes.
//
//   using PausePageTest = PageTest;
//   TEST_F(PausePageTest, BackContinues) {
//     OpenWindow("pause");
//     EXPECT_TRUE(Tap("pause", "btn_option_pause"));
//     EXPECT_TRUE(IsOpen("option"));
//     Back();
//   }

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "platform/system_event.h"
#include "support/game_fixture.h"
#include "ui/page.h"
#include "ui/ui.h"

namespace tarvik::testing {

class PageTest : public ::testing::Test {
 public:
  // Public, so that the lambdas of case tables can drive the fixture.

  Game& game() { return world.game(); }
  headless::HeadlessPlatform& platform() { return world.platform(); }

  // --- pages ---
  void OpenWindow(std::string_view page) { game().ui.OpenWindow(page); }
  void OpenDialog(std::string_view page) { game().ui.OpenDialog(page); }
  void Close(std::string_view page) { game().ui.Close(page); }
  bool IsOpen(std::string_view page) { return game().ui.IsOpen(page); }
  // The page's logic as T; the test fails (and stops) when the page has none of that kind.
  template <class T>
  T& Script(std::string_view page) {
    T* script = game().ui.Script<T>(page);
    if (!script) {
      ADD_FAILURE() << "page " << page << " has no logic of that kind";
      throw std::logic_error("no page logic");
    }
    return *script;
  }

  // --- controls ---
  // The control of that name on the page; the test fails when there is none (and a detached
  // stand-in is handed back, so the test can go on).
  platform::UiControl& On(std::string_view page, std::string_view control) {
    if (platform::UiControl* found = Find(page, control)) return *found;
    return platform().ui.NewControl(platform().ui.NextId(), "missing " + std::string(control));
  }
  // A player's tap: the finger goes down and up at the control's centre, through the touch routing
  // of the open pages. True when a control took both the touch and its end.
  bool Tap(std::string_view page, std::string_view control, int touch = 1) {
    platform::UiControl* found = Find(page, control);
    return found && platform().ui.Tap(*found, touch) != 0;
  }
  // A key released, heard by the top page; what its handler answered.
  int Key(int key) { return platform().ui.KeyUp(key); }
  int Back() { return Key(kBackKey); }

  // --- what is shown ---
  // The control and every control above it are visible, on an open page.
  bool Shown(std::string_view page, std::string_view control) {
    platform::UiControl* c = Find(page, control);
    if (!c || !IsOpen(page)) return false;
    for (; c; c = c->Parent()) {
      if (!c->IsVisible()) return false;
    }
    return true;
  }
  std::string Text(std::string_view page, std::string_view control) { return On(page, control).Text(); }
  std::string Image(std::string_view page, std::string_view control) { return On(page, control).Image(); }
  bool Enabled(std::string_view page, std::string_view control) { return On(page, control).IsInputEnabled(); }

  // --- what was asked of the phone ---
  std::size_t Requests(SystemEvent id) { return platform().phone.CountRequests(id); }
  std::size_t Notices(std::string_view name) { return platform().phone.CountNotices(name); }
  const std::vector<int>& Purchases() { return platform().phone.Purchases(); }

  // --- chance ---
  // The random source: a draw pushed here comes before the seeded ones, so a case can script the
  // chances it meets and check how many its rules drew (`Drawn`, `Remaining`).
  headless::ScriptedRandom& random() { return world.random(); }

  // --- time and the log ---
  void Frame(double dt = headless::kFrameTime) { world.Frame(dt); }
  void Frames(int n) { world.Frames(n); }
  void Seconds(double s) { Frames(static_cast<int>(s / headless::kFrameTime) + 1); }
  bool Logged(std::string_view text) { return platform().log.Contains(text); }

  // --- strict mode ---
  // Violations counted so far (the UI's, the graphs' and the road world's), over restarts too.
  int Violations() { return m_earlier + Counted(); }
  // A test that provokes violations on purpose says how many in all.
  void ExpectViolations(int n) { m_expected = n; }

  // Save, quit and start again on strict pages (saving on).
  void SaveAndRestart(double away = 0) {
    game().Save();
    m_earlier += Counted();
    world.Restart(away);
    Boot();
  }

 protected:
  explicit PageTest(std::string edition = "") : world(std::move(edition)) { Boot(); }

  // Every test ends with no more violations than it said.
  void TearDown() final {
    const int found = Violations();
    EXPECT_EQ(found, m_expected) << "strict-mode violations; the log's last:" << StrictLines();
  }

  GameWorld world;

 private:
  void Boot() {
    platform().ui.SetAcceptAllPages(false);
    world.BootSaving();
  }
  platform::UiControl* Find(std::string_view page, std::string_view control) {
    platform::UiControl* root = platform().ui.FindPage(page);
    platform::UiControl* found = root ? root->Find(control) : nullptr;
    if (!found) ADD_FAILURE() << "no control " << control << " on page " << page;
    return found;
  }
  int Counted() { return platform().ui.Violations() + platform().entities.Violations() + platform().world.Violations(); }
  std::string StrictLines() {
    std::string lines;
    for (const std::string& line : platform().log.Lines()) {
      if (line.starts_with("strict:")) lines += "\n  " + line;
    }
    return lines;
  }

  int m_earlier = 0;
  int m_expected = 0;
};

}  // namespace tarvik::testing
