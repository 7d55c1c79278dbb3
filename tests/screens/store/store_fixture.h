#pragma once
// The store's page tests on the strict page fixture: a saving game entered into the menus, with
// a recording top bar, the store's answers and the rows of its lists reached as a player reaches
// them (the nth shown row, refused when greyed).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "game/game.h"
#include "support/page_test.h"
#include "support/recording_faces.h"

namespace tarvik::testing {

class StoreTest : public PageTest {
 public:
  static constexpr std::string_view kCarShow = "graph/car_show.xml";

  Currency& currency() { return game().currency; }
  headless::ScriptedPhoneBridge& phone() { return platform().phone; }

  // Every control of that name on the page that a finger could see (shown, with all its
  // ancestors), in the page's order: rows of a list share their names.
  std::vector<platform::UiControl*> ShownAll(std::string_view page, std::string_view name) {
    std::vector<platform::UiControl*> out;
    if (platform::UiControl* root = platform().ui.GetPage(page)) Collect(*root, name, out, false);
    return out;
  }
  std::size_t Count(std::string_view page, std::string_view name) { return ShownAll(page, name).size(); }
  // The nth shown control of that name (from 1); the test fails when there is none.
  platform::UiControl* At(std::string_view page, std::string_view name, int n = 1) {
    std::vector<platform::UiControl*> all = ShownAll(page, name);
    if (n < 1 || n > static_cast<int>(all.size())) {
      ADD_FAILURE() << page << ": no shown control " << name << " #" << n << " (" << all.size() << " shown)";
      return nullptr;
    }
    return all[static_cast<std::size_t>(n - 1)];
  }
  // A finger's tap on the nth shown control; false when it is greyed (input off on it or above)
  // or no control took the touch.
  bool TapAt(std::string_view page, std::string_view name, int n = 1) {
    platform::UiControl* c = At(page, name, n);
    if (!c) return false;
    for (platform::UiControl* p = c; p; p = p->Parent()) {
      if (!p->IsInputEnabled()) return false;
    }
    return platform().ui.Tap(*c) == 1;
  }
  std::string TextAt(std::string_view page, std::string_view name, int n = 1) {
    platform::UiControl* c = At(page, name, n);
    return c ? c->Text() : std::string();
  }
  bool ShownAt(std::string_view page, std::string_view name, int n = 1) {
    return static_cast<int>(Count(page, name)) >= n;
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
  std::string TopPage() {
    platform::UiControl* top = platform().ui.TopPage();
    return top ? top->Name() : std::string();
  }
  // The VIP level that the experience of its threshold gives.
  void SetVip(int level) {
    static constexpr double kThresholds[] = {0, 20, 100, 500, 1500, 4500};
    currency().m_vipexp = kThresholds[level];
    currency().UpdateVip();
  }
  // Quit and start again on the same save (saved first), back in the menus.
  void Restart(double away = 0) {
    SaveAndRestart(away);
    EnterMenus();
  }
  // Quit without a save of the test's own and start again `away` seconds later on strict pages,
  // back in the menus; what the game saved by itself is what the next run finds. The old run
  // must leave no strict-mode violation.
  void QuitAndStart(double away) {
    EXPECT_EQ(Violations(), 0);
    world.Restart(away);
    platform().ui.SetAcceptAllPages(false);
    world.BootSaving();
    EnterMenus();
  }
  // Start-up done, the game entered: the player is in the menus, the top bar recording.
  void EnterMenus() {
    game().EnterGame();
    game().currency.m_game_bar = bar;
    // A car pack's delivery starts the garage's car show; where that graph is not in the build,
    // an empty one stands in, so that the store's tests see only their own strict-mode faults.
    headless::GraphRuntime& graphs = platform().entities.graphs;
    if (!graphs.FileText(kCarShow)) graphs.AddFile(std::string(kCarShow), "<graph/>");
  }
  GameWorld& World() { return world; }

  std::shared_ptr<RecordingGameBar> bar = std::make_shared<RecordingGameBar>();

 protected:
  explicit StoreTest(std::string edition = "googleplay") : PageTest(std::move(edition)) { EnterMenus(); }

 private:
  static void Collect(platform::UiControl& c, std::string_view name, std::vector<platform::UiControl*>& out,
                      bool hidden_too) {
    if (!c.IsVisible() && !hidden_too) return;
    if (c.Name() == name) out.push_back(&c);
    for (int i = 0; i < c.ChildCount(); ++i) Collect(*c.Child(i), name, out, hidden_too);
  }
};

// A store test per case of a table; each case names the edition its game runs.
template <class Case>
class StoreCaseTest : public StoreTest, public ::testing::WithParamInterface<Case> {
 protected:
  StoreCaseTest() : StoreTest(this->GetParam().edition) {}
};

}  // namespace tarvik::testing
