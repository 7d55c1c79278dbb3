#pragma once
// The game's control scripts on a small page of their own, driven by touches through the headless
// UI, with a listener that writes down every notification it hears and a frame that moves the
// clock as the game's frame loop does.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "ui/page_script.h"

namespace tarvik::testing {

// Writes "MESSAGE p0 p1" for each notification of the names it is told to hear.
class Heard : public PageScript {
 public:
  static int Note(platform::UiScript& self, std::string_view message, int p0, int p1) {
    auto& heard = static_cast<Heard&>(self);
    heard.lines.push_back(std::string(message) + " " + std::to_string(p0) + " " + std::to_string(p1));
    if (heard.on_note) heard.on_note();
    return 0;
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  std::function<void()> on_note;  // runs inside the delivery
};

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() { world.game().UiInit(); }

  // Loads a collection of one page "ctl" holding `controls`, and opens it.
  void LoadPage(std::string_view controls) {
    const std::string xml = "<collection name=\"controls\"><page name=\"ctl\">" + std::string(controls) +
                            "</page></collection>";
    ASSERT_TRUE(ui().LoadLayoutText("controls.zui", xml)) << ui().LastError();
    ui().OpenWindow("ctl");
  }
  // The page hears every control of this name.
  void Hear(std::string_view name) { Page().Listen(name, heard, &Heard::Note); }

  headless::HeadlessUiManager& ui() { return world.platform().ui; }
  headless::HeadlessControl& Page() { return *ui().FindPage("ctl"); }
  platform::UiControl& Find(std::string_view name) {
    platform::UiControl* found = Page().Find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  template <class T>
  T& ScriptOf(std::string_view name) {
    T* script = dynamic_cast<T*>(Find(name).Script());
    EXPECT_NE(script, nullptr) << name;
    return *script;
  }

  // Touch 1 at a point relative to a control's centre on screen.
  platform::Vec2 At(std::string_view name, double dx = 0, double dy = 0) {
    const platform::Vec2 c = Find(name).ScreenPos();
    return {c.x + dx, c.y + dy};
  }
  int Begin(platform::Vec2 p, int touch = 1) { return ui().TouchBegin(touch, p.x, p.y); }
  int Move(platform::Vec2 p, int touch = 1) { return ui().TouchMove(touch, p.x, p.y); }
  int End(platform::Vec2 p, int touch = 1) { return ui().TouchEnd(touch, p.x, p.y); }

  // The UI frame, then the clock, as in the game's frame loop.
  void Frame(double dt = headless::kFrameTime) {
    ui().RunFrame(dt);
    world.platform().clock.Advance(dt);
  }
  void Frames(int n, double dt = headless::kFrameTime) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  std::vector<std::string> Sounds() {
    std::vector<std::string> files;
    for (const auto& s : world.platform().sound.Played()) files.emplace_back(s.file);
    return files;
  }

  void TearDown() override { EXPECT_EQ(ui().Violations(), expected_violations) << "strict mode"; }

  int expected_violations = 0;
  Heard heard;  // outlives the UI that calls it
  GameWorld world;
};

}  // namespace tarvik::testing
