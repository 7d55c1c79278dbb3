#pragma once
// A game entered on the headless platform that plays a career race through its real pages: the
// loading page resets and starts it, the real player car drives, and the HUD "Battle" is the
// real `hud` page, opened as the start graph's race UI node would. Strict pages: see PageTest.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/game.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "screens/race/hud_page.h"
#include "support/page_test.h"

namespace tarvik::testing {

class RaceScreens : public PageTest {
 public:
  RaceScreens() { game().EnterGame(); }

  LevelInfo& info() { return game().levelinfo; }
  HudPage& hud() { return Script<HudPage>(HudPage::kPage); }
  Car* car() { return dynamic_cast<Car*>(info().GetPlayerClass()); }
  // A control of the HUD.
  platform::UiControl& Control(std::string_view name) { return On(HudPage::kPage, name); }

  // Frames until the loading page has started the race; how many it took.
  int Load(double firstFrame = headless::kFrameTime) {
    int frames = 0;
    while (info().GetPhase() != LevelInfo::Phase::Racing && frames < 200) {
      Frame(frames == 0 ? firstFrame : headless::kFrameTime);
      ++frames;
    }
    return frames;
  }
  // A race of that level through the loading page, with the HUD open.
  void Race(int type = 1, int index = 1) {
    info().SetLevel(type, index);
    ASSERT_TRUE(info().StartLoading());
    Load();
    ASSERT_EQ(info().GetPhase(), LevelInfo::Phase::Racing);
    Frame();  // the start graph's entry pulse: the race UI node opens the HUD
    ASSERT_TRUE(IsOpen(HudPage::kPage));
  }
  // A swipe on the pane from its centre by (dx, dy), the touch ended at once.
  void Swipe(double dx, double dy, int touch = 1) {
    platform::UiControl& pane = Control("pane_control");
    pane.InjectTouch(1, platform::EVENT_TOUCHBEGIN, touch, 0, 0);
    pane.InjectTouch(1, platform::EVENT_TOUCHMOVE, touch, dx, dy);
    pane.InjectTouch(1, platform::EVENT_TOUCHEND, touch, dx, dy);
  }
};

}  // namespace tarvik::testing
