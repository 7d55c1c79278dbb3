/*
 * Plays races with injected swipes, taps and keys and compares the HUD's controls with the state
 * of the car, the items and the race. The tests fall into three groups: what the player's input
 * does, what the readouts show frame by frame, and what the notices show when they are called
 * directly. Most of them start a race, change its state, let frames pass and only then read the
 * controls, because the readouts are refreshed by the frame step. Where a test swaps the level
 * data, it closes and reopens the "Battle" page so that the HUD takes up the new limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/records/record_config.h"
#include "core/tutorial.h"
#include "data/item_data.h"
#include "data/level_data.h"
#include "race/nodes/detectors.h"
#include "race_screens_fixture.h"
#include "screens/race/hud_control.h"

namespace tarvik::testing {
namespace {

class HudInput : public RaceScreens {
 protected:
  // The item buttons show once the item tutorial is done.
  HudInput() { game().tutorial.SetTutorialDone("TUTORIAL_STEP_ITEM"); }
  // The player's lane once a lane change under way is done.
  int LaneNow() {
    // Sixty frames are 2 s of race time, so every call also moves the race on by that much. A lane
    // read sooner could still belong to a change under way.
    Frames(60);
    return platform().world.Lane(info().m_player);
  }
};

TEST(HudGesture, ThresholdsAreStrictAndVerticalNeedsASteepDrag) {
  struct Case {
    double dx, dy;
    int code;
  };
  // Exactly 20 across or 25 down is not enough, while 21 and 26 are. Steepness counts as well: 20,
  // 30 has a ratio of 1.5 and gives nothing, 16, 25.5 has about 1.59 and gives 3, and 21, 31 with
  // about 1.48 is still a sideways swipe.
  for (const Case& c : {Case{20, 0, 0}, Case{21, 0, 2}, Case{-21, 0, 1}, Case{21, 31, 2}, Case{20, 30, 0}, Case{10, 26, 3},
                        Case{0, 25, 0}, Case{0, -26, 4}, Case{-20, -20, 0}, Case{16, 25.5, 3}}) {
    EXPECT_EQ(HudControl::Gesture(c.dx, c.dy), c.code) << c.dx << " " << c.dy;
  }
}

TEST_F(HudInput, SwipesChangeLaneAndNitroAndLockedDirectionsDoNothing) {
  Race();
  const int lane = LaneNow();
  // A swipe to the left raises the lane number. The lanes are compared with the one the car
  // started in, so the test does not depend on which lane that is.
  Swipe(-30, 0);
  EXPECT_EQ(LaneNow(), lane + 1);
  Swipe(30, 0);
  EXPECT_EQ(LaneNow(), lane);
  hud().ControlAllOff();
  Swipe(-30, 0);
  EXPECT_EQ(LaneNow(), lane);
  // The car gets nitro before the locked swipe, so only the lock can be the reason that nothing
  // happens. The same swipe works once the lock is off.
  car()->m_curNos = 50;
  Swipe(0, 40);
  EXPECT_FALSE(car()->m_bInNos);
  hud().ControlAllOn();
  Swipe(0, 40);
  EXPECT_TRUE(car()->m_bInNos);
  // Nitro off is never locked.
  hud().ControlAllOff();
  Swipe(0, -40);
  EXPECT_FALSE(car()->m_bInNos);
}

TEST_F(HudInput, OneGesturePerTouchAndASecondFingerIsIgnored) {
  Race();
  platform::UiControl& pane = Control("pane_control");
  auto& pad = *dynamic_cast<HudControl*>(pane.Script());
  pane.InjectTouch(1, platform::EVENT_TOUCHBEGIN, 1, 0, 0);
  // Finger 1 already holds the pane, so the touch of finger 2 is turned down with 0.
  EXPECT_EQ(pane.InjectTouch(1, platform::EVENT_TOUCHBEGIN, 2, 0, 0), 0);
  // A drag of 5, 30 is long and steep enough for a vertical gesture, so the touch has spent its
  // one gesture before the finger moves sideways.
  pane.InjectTouch(1, platform::EVENT_TOUCHMOVE, 1, 5, 30);
  Frame();
  EXPECT_EQ(pad.m_state, HudControl::TOUCH_MOVE);
  pane.InjectTouch(1, platform::EVENT_TOUCHMOVE, 1, -60, 30);
  const int lane = LaneNow();
  pane.InjectTouch(1, platform::EVENT_TOUCHEND, 1, -60, 30);
  EXPECT_EQ(LaneNow(), lane);
  EXPECT_EQ(pad.m_state, HudControl::TOUCH_UP);
}

TEST_F(HudInput, KeysFollowTheSwipesAndTheBackKeyFollowsItsMode) {
  Race();
  const int lane = LaneNow();
  Key(65);
  EXPECT_EQ(LaneNow(), lane + 1);
  Key(39);
  EXPECT_EQ(LaneNow(), lane);
  // The tutorial hint also changes what the back key does: in the mode "esc_left" it makes the
  // lane change the hint asks for. Hiding the hints sets the mode back to "esc_back".
  hud().ShowTutorialLeft();
  EXPECT_EQ(hud().EscFunc(), "esc_left");
  Back();
  EXPECT_EQ(LaneNow(), lane + 1);
  hud().HideAllTutorial();
  EXPECT_EQ(hud().EscFunc(), "esc_back");
  // "esc_back" (and any mode the page does not know) pauses.
  hud().SetEscFunc("esc_nothing_known");
  Back();
  EXPECT_TRUE(info().m_bPause);
  EXPECT_TRUE(IsOpen("pause"));
  EXPECT_FALSE(IsOpen("Battle"));
}

TEST_F(HudInput, AMissileItemIsUsedThenTheCooldownLocksBothButtons) {
  Race();
  ItemData& items = game().item_data;
  // Adding the difference sets the count to exactly 2, whatever the record held before. The frame
  // after it brings the new count to the button's label.
  items.AddItemCount("item_crush", 2 - items.GetItemCount("item_crush"));
  Frame();
  EXPECT_EQ(Text("Battle", "st_count2_hud"), "x2");
  Tap("Battle", "btn_item2_hud");
  EXPECT_EQ(items.GetItemCount("item_crush"), 1);
  EXPECT_TRUE(car()->m_bRampage);
  // The item record sends "use_item" and the HUD sends it once more for slots 1 and 2.
  const auto& notices = platform().phone.Notices();
  EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                          [](const auto& n) { return n.name == "use_item" && n.param == "item_crush"; }),
            2);
  EXPECT_TRUE(hud().m_bInCd);
  EXPECT_FALSE(Control("btn_item1_hud").IsInputEnabled());
  // A press during the cooldown does nothing, as a tap on the locked button.
  Tap("Battle", "btn_item2_hud");
  EXPECT_EQ(items.GetItemCount("item_crush"), 1);
  // The first use of a race is followed by 2 s.
  const double cd = info().GetItemCd();
  EXPECT_EQ(cd, 2);
  int frames = 0;
  // The limit of 1000 frames turns a cooldown that never ends into a failed check instead of an
  // endless loop.
  while (hud().m_bInCd && frames < 1000) {
    Frame();
    ++frames;
  }
  // The cooldown ends on a whole frame and the tap may take frames of its own, so the measured
  // time may differ from 2 s by up to three frames.
  EXPECT_NEAR(frames * headless::kFrameTime, 2, 3 * headless::kFrameTime);
  EXPECT_TRUE(Control("btn_item1_hud").IsInputEnabled());
  EXPECT_EQ(info().m_item_times, 2);
}

TEST_F(HudInput, AnEmptySlotOpensTheOfferAndPausesOnlyWhileTheRaceGoes) {
  Race();
  ItemData& items = game().item_data;
  items.AddItemCount("item_missile", -items.GetItemCount("item_missile"));
  // A revive under way stands here for a race that is not going. The slot is just as empty in both
  // taps, so this flag alone decides whether the offer opens and the race is paused.
  info().m_bReviving = true;
  Tap("Battle", "btn_item1_hud");
  EXPECT_FALSE(IsOpen("itembagfive"));
  EXPECT_FALSE(info().m_bPause);
  info().m_bReviving = false;
  Tap("Battle", "btn_item1_hud");
  EXPECT_TRUE(IsOpen("itembagfive"));
  EXPECT_TRUE(info().m_bPause);
}

TEST_F(HudInput, InputWithoutAPlayerCarDoesNothing) {
  // The HUD is opened by itself with no race behind it, so there is no player car. One missile is
  // in stock, so a tap that got past the missing car would show as a count of 0.
  game().ui.OpenWindow("Battle");
  ItemData& items = game().item_data;
  items.AddItemCount("item_missile", 1 - items.GetItemCount("item_missile"));
  // The key still counts as handled, with 1 as the answer, although there is no car to steer.
  EXPECT_EQ(Key(65), 1);
  Tap("Battle", "btn_item1_hud");
  Tap("Battle", "btn_pause");
  EXPECT_EQ(game().item_data.GetItemCount("item_missile"), 1);
  EXPECT_TRUE(IsOpen("Battle"));
  EXPECT_FALSE(IsOpen("itembagfive"));
  // The item counts do not depend on a car, so the frame step still has to fill in their labels.
  Frame();
  EXPECT_EQ(Control("st_count1_hud").Text(), "x1");
}

TEST_F(HudInput, TheCameraButtonCyclesTheSettingUnlessTheAircraftIsThere) {
  Race();
  // 3 is the last setting, so the tap wraps round to 1. The camera must take the new profile at
  // once.
  game().record_config.m_camera = 3;
  Tap("Battle", "btn_camera_hud");
  EXPECT_EQ(game().record_config.m_camera, 1);
  EXPECT_EQ(platform().camera.Profile(), game().record_config.GetCurCamera());
  EXPECT_EQ(platform().camera.Blend(), 1);
  // Any object that exists will do as the aircraft, so the player's own car is used. While it is
  // set, the tap leaves the setting at 1.
  info().m_helicopter = info().m_player;
  Tap("Battle", "btn_camera_hud");
  EXPECT_EQ(game().record_config.m_camera, 1);
}

TEST_F(HudInput, ThePauseButtonClosesTheHudPausesAndOpensThePausePage) {
  Race();
  Tap("Battle", "btn_pause");
  EXPECT_FALSE(IsOpen("Battle"));
  EXPECT_TRUE(info().m_bPause);
  EXPECT_TRUE(IsOpen("pause"));
}

TEST_F(HudInput, DeveloperKeysNeedTheOption) {
  Race();
  const int before = game().item_data.GetItemCount("item_missile");
  Key(49);
  EXPECT_EQ(game().item_data.GetItemCount("item_missile"), before);
  // The key is logged even when the option is off. The option decides only whether the key adds
  // its 10 missiles.
  EXPECT_TRUE(Logged("key:49"));
  game().options.developer_keys = true;
  Key(49);
  EXPECT_EQ(game().item_data.GetItemCount("item_missile"), before + 10);
}

using HudReadouts = RaceScreens;

TEST_F(HudReadouts, SpeedDistanceAndTimeFollowTheRaceFrameByFrame) {
  Race();
  for (int i = 0; i < 120; ++i) {
    Frame();
    // The speed is cut to a whole number and split from the right: at 137, st_speed1 shows "kmno7"
    // and all three places are visible, while at 7 only st_speed1 is.
    const int v = static_cast<int>(car()->GetUISpeed());
    EXPECT_EQ(Control("st_speed1").Image(), "kmno" + std::to_string(v % 10));
    EXPECT_EQ(Control("st_speed2").IsVisible(), v >= 10);
    EXPECT_EQ(Control("st_speed3").IsVisible(), v >= 100);
    EXPECT_EQ(Control("st_distance").Text(), std::string(car()->GetMileage()));
    EXPECT_EQ(Control("st_time").Text(), game().ui.TimeToString(info().GetGameTime()));
  }
}

TEST_F(HudReadouts, CoinsClimbToANewTotalInHalfASecondWithTheDigitsTheyNeed) {
  Race();
  world.platform().world.Stop(info().m_player);  // a standing car picks up no coins of its own
  car()->m_coinCount = 8;
  // This comes to 7 whole frames, about 0.23 s of the half second, so roughly 3.7 of the 8 coins
  // are shown. That is why the check allows half a coin around 4.
  Frames(static_cast<int>(0.25 / headless::kFrameTime));
  EXPECT_NEAR(hud().m_coin_temp, 4, 0.5);
  Frames(static_cast<int>(0.3 / headless::kFrameTime));
  EXPECT_EQ(hud().m_coin_temp, 8);
  EXPECT_EQ(Control("numg9_1").Image(), "numg8");
  EXPECT_FALSE(Control("numg9_2").IsVisible());
  car()->m_coinCount = 12345;
  Frames(40);
  const char* digits = "12345";
  // The coin places count from the left, unlike those of the speed: numg9_1 holds the 1 of 12345
  // and numg9_5 the 5.
  for (int i = 0; i < 5; ++i) {
    std::string place = "numg9_" + std::to_string(i + 1);
    EXPECT_TRUE(Control(place).IsVisible()) << place;
    EXPECT_EQ(Control(place).Image(), std::string("numg") + digits[i]) << place;
  }
  EXPECT_FALSE(Control("numg9_6").IsVisible());
}

TEST_F(HudReadouts, TheCountdownWarnsOnceBelow10SecondsAndAgainAfterAReopening) {
  Race();
  // The level row is copied before it is changed, so the limit of 5 s applies to this race only
  // and the level table keeps its own value.
  auto row = std::make_shared<LevelRow>(*info().m_levelData);
  row->m_timeLimit = 5;
  info().m_levelData = row;
  game().ui.Close("Battle");
  game().ui.OpenWindow("Battle");
  EXPECT_TRUE(Control("label_time_left").IsVisible());
  EXPECT_FALSE(Control("label_level_timer").IsVisible());
  // Only the warning's own file is counted, so other sounds of the race do not disturb the
  // numbers. Three frames below the limit must give one warning, not three.
  const auto warnings = [&] {
    const auto& played = platform().sound.Played();
    return std::count_if(played.begin(), played.end(), [](const auto& p) { return p.file == "audio/effect/time_near.ogg"; });
  };
  Frames(3);
  EXPECT_EQ(Control("label_time_left").CurrentAnimation(), "ani_time_left_warning");
  EXPECT_EQ(Control("dt_time_left").Text(), game().ui.TimeToString(info().GetTimeLeft()));
  EXPECT_EQ(warnings(), 1);
  game().ui.Close("Battle");
  game().ui.OpenWindow("Battle");
  Frame();
  EXPECT_EQ(warnings(), 2);
}

TEST_F(HudReadouts, ACareerRaceQueuesScorePopupsButNeverShowsThem) {
  Race();
  hud().ShowAddedScore("R_OVERTAKE_COUNT", 50);
  Frames(5);
  EXPECT_FALSE(Control("ani_score").IsVisible());
  // The popup stays in the queue because a career race never takes it out. Reopening the HUD
  // empties the queue, so old popups are not carried over.
  EXPECT_EQ(hud().m_ani_table.size(), 1u);
  game().ui.Close("Battle");
  game().ui.OpenWindow("Battle");
  EXPECT_TRUE(hud().m_ani_table.empty());
}

TEST_F(HudReadouts, AnEndlessRaceShowsEachPopupWithItsCounterAndSkipsANameThatIsNone) {
  Race(0, 1);
  hud().ShowAddedScore("R_OVERTAKE_COUNT", 50);
  // A name that is no race counter is logged and left out of the queue, so the size stays 1 and
  // the frame below shows the valid popup.
  hud().ShowAddedScore("NO_SUCH_COUNTER", 5);
  EXPECT_TRUE(Logged("hud:ShowAddedScore: no race counter NO_SUCH_COUNTER"));
  EXPECT_EQ(hud().m_ani_table.size(), 1u);
  Frame();
  EXPECT_TRUE(Control("ani_score").IsVisible());
  EXPECT_EQ(Control("ani_score").Text(), " +50");
  EXPECT_EQ(Control("ani_score_title").Text(), "R_OVERTAKE_COUNT");
  EXPECT_TRUE(hud().m_ani_table.empty());
}

using HudNotices = RaceScreens;

TEST_F(HudNotices, ChainsTimersAndBannersShowWhatTheyAreTold) {
  Race();
  hud().ShowHitChain(2);
  EXPECT_TRUE(Control("panel_hit_chain").IsVisible());
  EXPECT_EQ(Control("dt_hit_chain_value").Text(), "2");
  hud().HideHitChain();
  EXPECT_FALSE(Control("panel_hit_chain").IsVisible());
  // The timer shows one decimal only when there is one to show: 2.34 gives "2.3s" and 2 gives
  // "2s". The score is cut, not rounded, so 1234.9 gives "1234".
  hud().ResetTaskTimer("R_NOS_TIME", 2.34);
  EXPECT_EQ(Control("dt_task_timer").Text(), "2.3s");
  hud().ResetTaskTimer("R_NOS_TIME", 2);
  EXPECT_EQ(Control("dt_task_timer").Text(), "2s");
  hud().ShowItemEffect("wudi");
  EXPECT_EQ(Control("dt_item_effect").Text(), "item_effect_wudi");
  hud().ResetScore(1234.9);
  EXPECT_EQ(Control("dt_hud_score").Text(), "1234");
  hud().ShowMileageNumber(5000);
  EXPECT_EQ(Control("ani_hud_mileage").Text(), "5000M");
}

TEST_F(HudNotices, AChaseTakesOverTheProgressBarAndGivesItBack) {
  Race();
  // A career race with neither time nor distance limit: the bar shows the progress.
  auto row = std::make_shared<LevelRow>(*info().m_levelData);
  row->m_timeLimit = row->m_distLimit = 0;
  info().m_levelData = row;
  game().ui.Close("Battle");
  game().ui.OpenWindow("Battle");
  ASSERT_TRUE(info().IsStepBarShowed());
  EXPECT_TRUE(Control("panel_mileage_bar").IsVisible());
  EXPECT_FALSE(Control("icon_police").IsVisible());
  // The first value places the player's icon, the second the police icon, and the third is the
  // distance, cut from 312.7 to "312M".
  hud().PoliceComing(0.5, 0.25, 312.7);
  EXPECT_TRUE(Control("icon_police").IsVisible());
  EXPECT_EQ(Control("dt_chasing_dist").Text(), "312M");
  EXPECT_DOUBLE_EQ(Control("icon_police").AnimationTime(), 0.25);
  hud().ResetLevelStepInfo(0.9);  // the chase has the bar
  // The player's icon stays at the 0.5 set by the chase, not at the 0.9 of the race's progress.
  // The same call after PoliceGone moves it to 0.9.
  EXPECT_DOUBLE_EQ(Control("icon_player").AnimationTime(), 0.5);
  hud().ChasingWarning(true);
  EXPECT_EQ(Control("bar_mileage").CurrentAnimation(), "ani_warning");
  hud().PoliceGone();
  EXPECT_FALSE(Control("icon_police").IsVisible());
  EXPECT_TRUE(Control("panel_mileage_bar").IsVisible());
  EXPECT_EQ(Control("bar_mileage").CurrentAnimation(), "ani_none");
  hud().ResetLevelStepInfo(0.9);
  EXPECT_DOUBLE_EQ(Control("icon_player").AnimationTime(), 0.9);
}

TEST_F(HudNotices, MissilesShowAtMost30) {
  Race();
  // There are icons for 30 missiles, so 40 fills the row and goes no further. With 0 the list
  // itself stays visible and only its icons go.
  hud().ShowMissile(40);
  EXPECT_TRUE(Control("missile_30").IsVisible());
  hud().ShowMissile(0);
  EXPECT_TRUE(Control("win_missile_list").IsVisible());
  EXPECT_FALSE(Control("missile_1").IsVisible());
  hud().ShowMissile(3);
  EXPECT_TRUE(Control("missile_3").IsVisible());
  EXPECT_FALSE(Control("missile_4").IsVisible());
}

TEST_F(HudNotices, TheWarningBannerEndsAlsoWhenTheHudClosesFirst) {
  Race();
  hud().ShowWarningInfo();
  EXPECT_TRUE(Control("panel_warning").IsVisible());
  Frames(static_cast<int>(3 / headless::kFrameTime));
  EXPECT_FALSE(Control("panel_warning").IsVisible());
  EXPECT_FALSE(hud().m_bWarningPending);
  // The second and third banners are cut short, one by closing the page and one by hiding it.
  // Either way the pending flag has to be cleared at once, without waiting for the banner's time.
  hud().ShowWarningInfo();
  game().ui.Close("Battle");
  EXPECT_FALSE(hud().m_bWarningPending);
  game().ui.OpenWindow("Battle");
  hud().ShowWarningInfo();
  hud().SetVisible(false);
  EXPECT_FALSE(hud().m_bWarningPending);
}

TEST_F(HudNotices, TheTakeoverChainStaysHiddenInTheFirstTutorial) {
  Race();
  // The first tutorial step holds back the takeover chain only; the hit chain called after it
  // still shows.
  game().record_account.m_tutorial_step = 1;
  hud().ShowTakeoverChain(2);
  EXPECT_FALSE(Control("panel_takeover_chain").IsVisible());
  hud().ShowHitChain(2);
  EXPECT_TRUE(Control("panel_hit_chain").IsVisible());
}

// A cooldown that runs when the HUD reopens goes on, counted again from 0: the whole 2 s of the
// first use's cooldown follow the reopening.
TEST_F(HudNotices, AReopenedHudCountsARunningCooldownAgainFromZero) {
  // The fixture of this group does not unlock the item buttons, so the test does it before the
  // race starts.
  game().tutorial.SetTutorialDone("TUTORIAL_STEP_ITEM");
  Race();
  game().item_data.AddItemCount("item_crush", 1);
  Tap("Battle", "btn_item2_hud");
  Frames(30);
  ASSERT_GT(hud().m_cdTimer, 0.9);
  game().ui.Close("Battle");
  game().ui.OpenWindow("Battle");
  EXPECT_TRUE(hud().m_bInCd);
  EXPECT_EQ(hud().m_cdTimer, 0);
  EXPECT_DOUBLE_EQ(Control("cdbox").AnimationTime(), 1) << "the masks start empty";
  EXPECT_FALSE(Control("btn_item2_hud").IsInputEnabled());
  Frames(45);  // 1.5 s: the first cooldown would have ended by now
  EXPECT_TRUE(hud().m_bInCd);
  // 75 frames, or 2.5 s, have now passed since the reopening, which is more than the full 2 s
  // counted from zero.
  Frames(30);
  EXPECT_FALSE(hud().m_bInCd);
  EXPECT_TRUE(Control("btn_item2_hud").IsInputEnabled());
}

}  // namespace
}  // namespace tarvik::testing
