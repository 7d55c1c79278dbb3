// The automatic driver's touches on the HUD: swipes on the pane and taps on the item buttons go
// through the HUD's gestures, thresholds, locks and cooldown as a player's fingers do.

#include <gtest/gtest.h>

#include "core/tutorial.h"
#include "data/item_data.h"
#include "headless/driver/hud_touches.h"
#include "race_screens_fixture.h"

namespace tarvik::testing {
namespace {

class DriverTouches : public RaceScreens {
 protected:
  DriverTouches() { game().tutorial.SetTutorialDone("TUTORIAL_STEP_ITEM"); }
  void Begin() {
    Race(1, 4);
    hands.Reset();
    platform().world.SetLane(info().m_player, 0);
  }
  // A frame as the runner plays it: the last swipe's finger lifts first.
  void Play(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      hands.BeginFrame();
      Frame();
    }
  }
  int Lane() { return platform().world.Lane(info().m_player); }

  headless::HudTouches hands{world.platform()};
};

TEST_F(DriverTouches, ASwipeActsOnlyPastThePanesThresholds) {
  Begin();
  struct Case {
    double dx, dy;
    int lane;   // after the swipe, from lane 0
    bool nitro;
  };
  for (const Case& c : {Case{-21, 0, 1, false}, Case{-20, 0, 0, false}, Case{21, 0, -1, false}, Case{20, 0, 0, false},
                        Case{21, 31, -1, false}, Case{0, 26, 0, true}, Case{0, 25, 0, false}, Case{10, 26, 0, true}}) {
    platform().world.SetLane(info().m_player, 0);
    car()->m_curNos = car()->m_nosMax;
    ASSERT_TRUE(hands.Swipe(c.dx, c.dy));
    Play(20);
    EXPECT_EQ(Lane(), c.lane) << c.dx << " " << c.dy;
    EXPECT_EQ(car()->m_bInNos, c.nitro) << c.dx << " " << c.dy;
    car()->OnNos(false);
  }
}

TEST_F(DriverTouches, OneFingerAFrameAndTheHudsLocksHold) {
  Begin();
  car()->m_curNos = car()->m_nosMax;
  // A lane change and nitro in one frame: the finger is busy with the first.
  hands.ChangeLane(1);
  hands.UseNitro();
  Play(20);
  EXPECT_EQ(Lane(), 1);
  EXPECT_FALSE(car()->m_bInNos);
  hands.ChangeLane(-1);
  Play(20);
  EXPECT_EQ(Lane(), 0);
  hud().ControlAllOff();
  hands.ChangeLane(1);
  Play(20);
  hands.UseNitro();
  Play(2);
  EXPECT_EQ(Lane(), 0);
  EXPECT_FALSE(car()->m_bInNos);
  hud().ControlAllOn();
  hands.UseNitro();
  Play(2);
  EXPECT_TRUE(car()->m_bInNos);
}

// A flick reaches the car before the frame it was decided for, as the world steps after it: a
// swipe that waits for the pane's own frame starts the change a frame late.
TEST_F(DriverTouches, AFlickActsBeforeTheNextWorldStep) {
  Begin();
  car()->m_curNos = car()->m_nosMax;
  hands.ChangeLane(1);
  EXPECT_NE(platform().world.State(info().m_player) & platform::STATE_CHANGE, 0);
  Play();
  hands.UseNitro();
  EXPECT_TRUE(car()->m_bInNos);
}

TEST_F(DriverTouches, WhileTheCameraLooksBackTheSwipesAreMirroredAndTheCarStillGoesWhereMeant) {
  Begin();
  platform().camera.Activate("GameCamera_Reverse", 0);
  hud().ReverseControl(true);
  hands.ChangeLane(1);
  Play(20);
  EXPECT_EQ(Lane(), 1);
  hands.ChangeLane(-1);
  Play(20);
  EXPECT_EQ(Lane(), 0);
}

TEST_F(DriverTouches, TheDriverReadsTheHudAndTapsItsItemButtons) {
  Begin();
  ItemData& items = game().item_data;
  items.AddItemCount("item_missile", 3 - items.GetItemCount("item_missile"));
  items.AddItemCount("item_crush", 1 - items.GetItemCount("item_crush"));
  car()->m_curNos = car()->m_nosMax / 4;
  Play();
  headless::HudValues shown = hands.Hud();
  EXPECT_NEAR(shown.nitro, 0.25, 1e-9);
  EXPECT_EQ(shown.items[0], 3);
  EXPECT_EQ(shown.items[1], 1);
  hands.UseItem(1);
  EXPECT_EQ(items.GetItemCount("item_crush"), 0);
  EXPECT_TRUE(car()->m_bRampage);
  shown = hands.Hud();
  EXPECT_EQ(shown.items[0], 0) << "the cooldown covers both buttons";
  hands.UseItem(0);
  EXPECT_EQ(items.GetItemCount("item_missile"), 3);
  // The HUD closed (paused race): nothing to read, nothing to tap.
  game().ui.Close("Battle");
  EXPECT_EQ(hands.Hud().items[0], 0);
  EXPECT_FALSE(hands.Swipe(-40, 0));
}

// The game-over camera hides the HUD without closing it; the next race shows it again, so the
// player's touches reach it.
TEST_F(DriverTouches, TheNextRaceShowsTheHudTheLastRaceEndHid) {
  Begin();
  hud().SetVisible(false);
  hands.ChangeLane(1);
  Play(20);
  EXPECT_EQ(Lane(), 0) << "a hidden HUD takes no touch";
  info().Stop();
  Frame();
  Begin();
  EXPECT_TRUE(platform().ui.GetPage("Battle")->IsVisible());
  hands.ChangeLane(1);
  Play(20);
  EXPECT_EQ(Lane(), 1);
}

}  // namespace
}  // namespace tarvik::testing
