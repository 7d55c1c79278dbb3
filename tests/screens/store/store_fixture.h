#pragma once
// A saving game in the menus with strict pages, driven as a player drives it: pages opened by
// name as their callers open them, controls tapped at their centre through the real touch path,
// keys, frames, and the store's answers. Every test ends without a strict-mode violation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "support/game_fixture.h"
#include "support/recording_faces.h"
#include "ui/ui.h"

namespace tarvik::testing {

// The game's pages with their names, for the store tests.
class StoreWorld {
 public:
  explicit StoreWorld(std::string edition = "googleplay") : world(std::move(edition)) { Start(); }

  Game& game() { return world.game(); }
  headless::HeadlessPlatform& platform() { return world.platform(); }
  headless::ScriptedPhoneBridge& phone() { return world.platform().phone; }
  Currency& currency() { return world.game().currency; }

  // Every control of that name on an open page that a finger could touch (shown, with all its
  // ancestors), in the page's order.
  std::vector<platform::UiControl*> Shown(std::string_view page, std::string_view name) {
    std::vector<platform::UiControl*> out;
    platform::UiControl* root = platform().ui.GetPage(page);
    if (root) Collect(*root, name, out);
    return out;
  }
  // The nth shown control of that name (1-based); fails the test when there is none.
  platform::UiControl* At(std::string_view page, std::string_view name, int n = 1) {
    std::vector<platform::UiControl*> all = Shown(page, name);
    if (n < 1 || n > static_cast<int>(all.size())) {
      ADD_FAILURE() << page << ": no shown control " << name << " #" << n << " (" << all.size() << " shown)";
      return nullptr;
    }
    return all[static_cast<std::size_t>(n - 1)];
  }
  // A finger's tap at the control's centre, refused (false) when the page is not the top page or
  // the control is hidden or takes no input.
  bool Tap(std::string_view page, std::string_view name, int n = 1) {
    platform::UiControl* c = At(page, name, n);
    if (!c) return false;
    platform::UiControl* top = platform().ui.TopPage();
    if (!top || top->Name() != page) {
      ADD_FAILURE() << "tap " << name << ": " << page << " is not the top page";
      return false;
    }
    for (platform::UiControl* p = c; p; p = p->Parent()) {
      if (!p->IsInputEnabled()) return false;
    }
    return platform().ui.Tap(*c) == 1;
  }
  // What a control shows: its text (text id or literal).
  std::string Text(std::string_view page, std::string_view name, int n = 1) {
    platform::UiControl* c = At(page, name, n);
    return c ? c->Text() : std::string();
  }
  // What the nth control of that name holds, shown or not (a text set on a hidden window).
  std::string HeldText(std::string_view page, std::string_view name, int n = 1) {
    std::vector<platform::UiControl*> all;
    if (platform::UiControl* root = platform().ui.GetPage(page)) Collect(*root, name, all, true);
    if (n < 1 || n > static_cast<int>(all.size())) {
      ADD_FAILURE() << page << ": no control " << name << " #" << n;
      return {};
    }
    return all[static_cast<std::size_t>(n - 1)]->Text();
  }
  bool IsShown(std::string_view page, std::string_view name, int n = 1) {
    return static_cast<int>(Shown(page, name).size()) >= n;
  }
  void Key(int key) { platform().ui.KeyUp(key); }
  void Frame() { world.Frame(); }
  void Frames(int n) { world.Frames(n); }
  bool Open(std::string_view page) { return game().ui.IsOpen(page); }
  std::vector<std::string> Stack() { return platform().ui.Stack(); }
  std::size_t Notices(std::string_view name) { return phone().CountNotices(name); }
  bool Logged(std::string_view text) { return platform().log.Contains(text); }
  // Sets the VIP level as the experience of its threshold gives it.
  void SetVip(int level) {
    static constexpr double kThresholds[] = {0, 20, 100, 500, 1500, 4500};
    currency().m_vipexp = kThresholds[level];
    currency().UpdateVip();
  }

  GameWorld world;
  std::shared_ptr<RecordingGameBar> bar = std::make_shared<RecordingGameBar>();

 private:
  void Start() {
    world.platform().ui.SetAcceptAllPages(false);
    world.BootSaving();
    world.game().EnterGame();
    world.game().currency.m_game_bar = bar;
  }
  static void Collect(platform::UiControl& c, std::string_view name, std::vector<platform::UiControl*>& out,
                      bool hidden_too = false) {
    if (!c.IsVisible() && !hidden_too) return;
    if (c.Name() == name) out.push_back(&c);
    for (int i = 0; i < c.ChildCount(); ++i) Collect(*c.Child(i), name, out, hidden_too);
  }
};

// A test on one edition's store; fails on any strict-mode violation.
class StoreTest : public ::testing::Test {
 protected:
  explicit StoreTest(std::string edition = "googleplay") : w(std::move(edition)) {}
  void TearDown() override { EXPECT_EQ(w.platform().ui.Violations(), 0); }
  StoreWorld w;
};

}  // namespace tarvik::testing
