#pragma once
// The front door as a player meets it: the phone starts the game on strict pages (every page and
// control it names must exist), the logo pages lead to the start screen, which runs start-up.
// The page fixture (support/page_test.h) starts the game by hand, past these pages; here the
// pages themselves are the way in. Taps go through the real touch path (tarvik play's finger,
// which also refuses what a player could not tap); every test ends with no strict-mode violation.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/records/record_account.h"
#include "core/records/record_login.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/play/finger.h"
#include "support/game_fixture.h"

namespace tarvik::testing {

class FrontDoorWorld {
 public:
  explicit FrontDoorWorld(std::string edition = "", std::uint64_t seed = 1) : world(std::move(edition), seed) {
    Strict();
  }
  virtual ~FrontDoorWorld() = default;

  Game& game() { return world.game(); }
  headless::HeadlessPlatform& platform() { return world.platform(); }
  headless::HeadlessUiManager& ui() { return world.platform().ui; }

  // The phone starts the game: the first page the edition shows.
  void Launch() {
    world.StartUi();
    AfterLaunch();
  }
  // Once the layouts are loaded: a test binds its own page logic here.
  virtual void AfterLaunch() {}
  // Frames until `page` is open; false when it did not open within `most` frames.
  bool FramesUntilOpen(std::string_view page, int most = 300) {
    for (int i = 0; i < most && !ui().IsOpen(page); ++i) world.Frame();
    return ui().IsOpen(page);
  }
  // Launched and through the logo pages to the start screen.
  void ToStartScreen() {
    Launch();
    ASSERT_TRUE(FramesUntilOpen("mainpage"));
  }
  // The save changed by `change` on a game started by hand, then the phone starts the game again
  // on it.
  template <class Change>
  void ChangeSave(Change change) {
    world.Boot();
    change(game());
    game().SaveNow();
    world.Restart();
    Strict();
  }
  // A save past the race tutorials (and so past the buy-car step: saving is on) whose player took
  // today's sign-in.
  void PastRaceTutorials() {
    ChangeSave([](Game& g) {
      headless::MarkRaceTutorialsDone(g);
      // Day 1 of the sign-in claimed today.
      g.record_login.login_step = 1;
      g.record_login.login_getflag[0] = true;
      g.record_login.m_isnewday = false;
    });
  }
  // Through the start screen's start button into the lobby.
  void ToLobby() {
    ToStartScreen();
    Tap("btn_start");
    ASSERT_TRUE(ui().IsOpen("gamemodel"));
  }

  // A tap that must land.
  void Tap(std::string_view name, int nth = 1) {
    headless::Finger finger(ui());
    const headless::TapOutcome out = finger.Tap(name, nth);
    EXPECT_TRUE(out.ok) << name << ": " << out.error;
  }
  // A tap that must be refused; the reason.
  std::string Refused(std::string_view name, int nth = 1) {
    headless::Finger finger(ui());
    const headless::TapOutcome out = finger.Tap(name, nth);
    EXPECT_FALSE(out.ok) << name;
    return out.error;
  }
  void Key(int key) { ui().KeyUp(key); }
  void Frames(int n) { world.Frames(n); }

  platform::UiControl& Control(std::string_view page, std::string_view name) {
    platform::UiControl* c = ui().FindPage(page)->Find(name);
    EXPECT_NE(c, nullptr) << page << "." << name;
    return *c;
  }
  bool Shown(std::string_view page, std::string_view name) { return Control(page, name).IsVisible(); }
  bool Logged(std::string_view text) { return platform().log.Contains(text); }
  // The log's lines that report a strict-mode violation.
  std::string ViolationLines() {
    std::string out;
    for (const std::string& line : platform().log.Lines()) {
      if (line.find("strict") != std::string::npos) out += line + "\n";
    }
    return out;
  }
  // The open pages, top first.
  std::vector<std::string> Pages() {
    std::vector<std::string> stack = ui().Stack();
    return {stack.rbegin(), stack.rend()};
  }

  GameWorld world;

 private:
  void Strict() { world.platform().ui.SetAcceptAllPages(false); }
};

class FrontDoor : public ::testing::Test, public FrontDoorWorld {
 protected:
  void TearDown() override {
    const int found = ui().Violations() + platform().entities.Violations() + platform().world.Violations();
    EXPECT_EQ(found, m_expectedViolations) << "strict-mode violations:\n" << ViolationLines();
  }
  int m_expectedViolations = 0;  // a test that knows of one says so
};

}  // namespace tarvik::testing
