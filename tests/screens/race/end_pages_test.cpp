// The race's own end screens: the fades, the pause page and the revive offer, driven through
// injected taps and keys on a real race.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/channel.h"
#include "core/records/record_config.h"
#include "core/tutorial.h"
#include "end_pages_fixture.h"
#include "screens/race/faces/blackscreen.h"
#include "screens/race/faces/whitescreen.h"

namespace tarvik::testing {
namespace {

// --- fades ---

TEST_F(EndPages, EachFadeEndsAndClosesAsItShould) {
  // The lambdas capture nothing, so they convert to the plain function pointer in start. clip is
  // what the page must be playing right after the call, and closes tells whether the page must be
  // gone two seconds later.
  struct Case {
    const char* name;
    void (*start)(Game&);
    const char* page;
    const char* clip;
    bool closes;
  };
  const Case cases[] = {
      {"BlackOut", [](Game& g) { g.ui.Script<BlackScreen>("blackscreen")->BlackOut(); }, "blackscreen", "ani_blackout", true},
      {"Flash", [](Game& g) { g.ui.Script<BlackScreen>("blackscreen")->Flash(); }, "blackscreen", "ani_black", true},
      {"BlackIn", [](Game& g) { g.ui.Script<BlackScreen>("blackscreen")->BlackIn(); }, "blackscreen", "ani_blackin", false},
      {"White", [](Game& g) { g.ui.Script<WhiteScreen>("white_screen")->White(); }, "white_screen", "whitescreen", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(game());
    ASSERT_TRUE(IsOpen(c.page));
    EXPECT_EQ(platform().ui.GetPage(c.page)->CurrentAnimation(), c.clip);
    Seconds(2);
    EXPECT_EQ(IsOpen(c.page), !c.closes);
    // Only the BlackIn case leaves its page open, so it is closed by hand here and does not stay
    // over the next case.
    if (IsOpen(c.page)) game().ui.Close(c.page);
  }
}

TEST_F(EndPages, BlackInStaysUntilABlackOutAndAnEndedFadeNeverClosesALaterOne) {
  BlackScreen& black = *game().ui.Script<BlackScreen>("blackscreen");
  black.BlackIn();
  Seconds(5);
  EXPECT_TRUE(IsOpen("blackscreen"));
  black.BlackOut();
  Seconds(1);
  EXPECT_FALSE(IsOpen("blackscreen"));
  // The hook of the black-out went with it: a later black-in is not closed by it.
  black.BlackIn();
  // A second was enough for the black-out above to close the page, so a hook left over from it
  // would show within this wait.
  Seconds(1);
  EXPECT_TRUE(IsOpen("blackscreen"));
  // A flash cut short by a black-in leaves the screen black.
  game().ui.Close("blackscreen");
  // Left alone, a flash closes the page at its end, as the table above expects. The black-in that
  // follows in the same frame has to cancel that close as well as replace the clip.
  black.Flash();
  black.BlackIn();
  Seconds(1);
  EXPECT_TRUE(IsOpen("blackscreen"));
}

// --- pause ---

class PausePage : public EndPages {
 protected:
  // Starts a fresh race on every call and ends with the HUD closed and the pause page open. The
  // ASSERT lines leave only this helper when they fail, so a calling test runs on after such a
  // failure.
  void PauseRace() {
    Race(1, 4);
    Tap("Battle", "btn_pause");
    ASSERT_TRUE(IsOpen("pause"));
    ASSERT_TRUE(info().m_bPause);
  }
};

TEST_F(PausePage, ContinueByButtonOrBackKeyResumesTheRaceAndReopensTheHud) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "key 27" : "button");
    PauseRace();
    if (key) {
      Back();
    } else {
      Tap("pause", "btn_continue_pause");
    }
    EXPECT_FALSE(IsOpen("pause"));
    EXPECT_FALSE(info().m_bPause);
    EXPECT_TRUE(IsOpen("Battle"));
    // The resumed race is stopped and given a frame to end, so the second pass starts its own race
    // from scratch instead of on top of this one.
    info().Stop();
    Frame();
  }
}

TEST_F(PausePage, TheMusicGoesOnOnlyWhenTheSettingIsOnNow) {
  PauseRace();
  EXPECT_TRUE(platform().sound.MusicPaused());
  // The setting changes while the page is already open, so a value remembered at the moment of
  // pausing would wrongly start the music again. The setting has to be read when the race
  // continues.
  game().record_config.m_music = 0;  // the options dialog turned it off meanwhile
  Tap("pause", "btn_continue_pause");
  EXPECT_TRUE(platform().sound.MusicPaused());
  game().record_config.m_music = 1;
  // The first continue reopened the HUD, so its pause button is there again and the same race can
  // be paused a second time.
  Tap("Battle", "btn_pause");
  Tap("pause", "btn_continue_pause");
  EXPECT_FALSE(platform().sound.MusicPaused());
}

TEST_F(PausePage, ExitLeavesTheRaceForTheLobbyAndRestartForTheGarage) {
  PauseRace();
  Tap("pause", "btn_exit_pause");
  EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Idle);
  EXPECT_TRUE(IsOpen("gamemodel"));
  EXPECT_TRUE(Logged("ui: page gamemodel is not built yet"));
  EXPECT_FALSE(info().m_bRestart);
  EXPECT_EQ(Requests(SE_HIDE_BANNER), 1u);
  // Leaving from the pause page is reported as a failed level, with the level key as the name and
  // "failLevel" as the param. The search accepts it anywhere in the list, since other notices may
  // stand around it.
  const auto& notices = platform().phone.Notices();
  EXPECT_TRUE(std::any_of(notices.begin(), notices.end(),
                          [](const auto& n) { return n.name == "1_4" && n.param == "failLevel"; }));

  // The exit left the lobby page open. It is closed before the next race so that the restart is
  // checked from the same state as the exit was.
  game().ui.Close("gamemodel");
  PauseRace();
  Tap("pause", "btn_restart_pause");
  EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Idle);
  EXPECT_TRUE(IsOpen("car_shop"));
  EXPECT_TRUE(info().m_bRestart);  // a career race comes back to its start dialog
}

TEST_F(PausePage, OptionsOpenOverThePauseWithTheRaceStillHeld) {
  PauseRace();
  Tap("pause", "btn_option_pause");
  EXPECT_TRUE(IsOpen("option"));
  EXPECT_TRUE(IsOpen("pause"));
  EXPECT_TRUE(info().m_bPause);
}

TEST_F(PausePage, TheFirstTutorialStepGreysRestartAndExitsToTheStartScreen) {
  Race(1, 4);
  // The step is set after the race has started but before the pause button is tapped, so the pause
  // page finds it when it opens.
  game().record_account.m_tutorial_step = 1;
  Tap("Battle", "btn_pause");
  EXPECT_FALSE(On("pause", "btn_restart_pause").IsInputEnabled());
  EXPECT_EQ(On("pause", "btn_restart_pause").GetTint(), (platform::Tint{0.3, 0.3, 0.3, 1}));
  EXPECT_FALSE(On("pause", "btn_pause_team").IsVisible());
  Tap("pause", "btn_exit_pause");
  EXPECT_TRUE(IsOpen("mainpage"));
  EXPECT_FALSE(IsOpen("gamemodel"));
}

TEST_F(PausePage, TheAdvertPauseIsAskedOnlyAtVipZeroOutsideTheFirstLevels) {
  struct Case {
    int vip;
    int index;
    std::size_t pauses;
  };
  // Each refusal changes one thing from the first case: level 1_4 at VIP 0 asks for one pause, the
  // same level at VIP 2 asks for none, and level 1_3 at VIP 0 asks for none.
  for (const Case& c : {Case{0, 4, 1}, Case{2, 4, 0}, Case{0, 3, 0}}) {
    SCOPED_TRACE(c.index);
    game().currency.m_vip = c.vip;
    Race(1, c.index);
    // Requests made by earlier passes or by the start of the race must not count, so each case
    // compares with the numbers taken just before its tap.
    const std::size_t before = Requests(SE_GAME_PAUSE);
    const std::size_t resumes = Requests(SE_GAME_RESUME);
    Tap("Battle", "btn_pause");
    EXPECT_EQ(Requests(SE_GAME_PAUSE) - before, c.pauses);
    Seconds(1);  // the box has opened: the resume follows its pause
    EXPECT_EQ(Requests(SE_GAME_RESUME) - resumes, c.pauses);
    Tap("pause", "btn_exit_pause");
    game().ui.Close("gamemodel");
  }
}

// --- revive ---

class ReviveOffer : public EndPages {
 protected:
  // Each test starts with the car wrecked and the offer on screen. A failed ASSERT here keeps the
  // test body from running, so the tests can use the page without checking it again.
  void SetUp() override {
    Race(1, 4);
    Crash();
    ASSERT_TRUE(IsOpen("revive"));
    ASSERT_TRUE(Revive().IsOffering());
  }
};

TEST_F(ReviveOffer, PaidTheRaceGoesOnAndTheEndGraphClosesThePage) {
  game().currency.m_crystal = 12;
  EXPECT_EQ(On("revive", "st_revive_crystal").Text(), "5");
  EXPECT_EQ(On("revive", "dt_game_over_info").Text(), "p_result_broken");
  EXPECT_TRUE(On("revive", "ani_revive_box").IsVisible());
  Tap("revive", "btn_revive");
  // The first revive costs 5, so 12 crystals become 7. m_reviveTimes stands at 1 before any
  // revive, which is why a single one brings it to 2.
  EXPECT_EQ(game().currency.m_crystal, 7);
  EXPECT_EQ(info().m_reviveTimes, 2);
  EXPECT_FALSE(IsOpen("revive"));
  EXPECT_FALSE(info().m_bGameOver);
  EXPECT_FALSE(car()->m_bCrash);
}

TEST_F(ReviveOffer, ASecondTapOrTheBackKeyAfterARevivePaysNothingAndQuitsNothing) {
  game().currency.m_crystal = 100;
  Tap("revive", "btn_revive");
  Tap("revive", "btn_revive");
  Tap("revive", "btn_video_revive");
  Tap("revive", "btn_close_revive");
  // The handler is called on the page itself, so the key reaches it even though the revive has
  // closed the page. Of the five presses only the first may count: 100 - 5 = 95.
  Revive().EventKeyUp(27);
  EXPECT_EQ(game().currency.m_crystal, 95);
  EXPECT_EQ(info().m_reviveTimes, 2);
  EXPECT_EQ(Requests(SE_VIDEO_REVIVE), 0u);
  // A refusal that slipped through might take effect only when the end graph next runs, so some
  // frames pass before the race is checked again.
  Frames(10);
  EXPECT_FALSE(info().m_bGameOver);
  EXPECT_TRUE(info().IsRaceGoing());
}

TEST_F(ReviveOffer, ShortOfCrystalsTheStoreOpensTheCountdownWaitsAndALaterTapPays) {
  game().currency.m_crystal = 3;
  Tap("revive", "btn_revive");
  EXPECT_EQ(game().currency.m_crystal, 3);
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_TRUE(IsOpen("revive"));
  Seconds(RevivePage::kCountdownSeconds + 2);  // paused: no time over
  EXPECT_TRUE(Revive().IsOffering());
  game().ui.Close("iap_shop");
  // The balance is 3 before and after this purchase for different reasons: first 3 is short of the
  // price of 5 and nothing is taken, then 8 - 5 leaves 3.
  game().currency.m_crystal = 8;  // bought meanwhile
  Tap("revive", "btn_revive");
  EXPECT_EQ(game().currency.m_crystal, 3);
  EXPECT_EQ(info().m_reviveTimes, 2);
}

TEST_F(ReviveOffer, RefusedByButtonKeyOrTimeTheRaceGoesToItsResult) {
  struct Case {
    const char* how;
    void (*refuse)(ReviveOffer&);
  };
  const Case cases[] = {
      {"button", [](ReviveOffer& t) { t.Tap("revive", "btn_close_revive"); }},
      {"key", [](ReviveOffer& t) { t.Back(); }},
      {"time", [](ReviveOffer& t) { t.Seconds(RevivePage::kCountdownSeconds + 0.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // SetUp has already opened the offer for the first case. Each refusal ends its race, so the
    // later cases need a new race and a new crash.
    if (!IsOpen("revive")) {
      Race(1, 4);
      Crash();
    }
    // Still waiting just before the countdown runs out.
    if (std::string_view(c.how) == "time") {
      Seconds(RevivePage::kCountdownSeconds - 1);
      ASSERT_TRUE(Revive().IsOffering());
    }
    c.refuse(*this);
    Frame();
    EXPECT_FALSE(IsOpen("revive"));
    EXPECT_TRUE(info().m_bGameOver);
    EXPECT_TRUE(IsOpen("winlose_lose"));
    // A refusal uses up no revive, so the count keeps its starting value of 1.
    EXPECT_EQ(info().m_reviveTimes, 1);
    Tap("winlose_lose", "btn_lose_exit");
    game().ui.Close("gamemodel");
  }
}

TEST_F(ReviveOffer, PricesRiseWithEachReviveAndTheFifthCrashIsRefusedAtOnce) {
  game().currency.m_crystal = 1000;
  // SetUp made the first crash, and the Crash at the end of each pass opens the offer for the next
  // one. The crash of the fourth pass is therefore the fifth, and it gets no offer. The four
  // prices add up to 165, which leaves 835 of the 1000 crystals.
  for (double price : {5.0, 10.0, 50.0, 100.0}) {
    SCOPED_TRACE(price);
    ASSERT_TRUE(Revive().IsOffering());
    EXPECT_EQ(Revive().m_reviveNeedCrystal, price);
    Tap("revive", "btn_revive");
    Crash();
  }
  EXPECT_EQ(game().currency.m_crystal, 835);
  EXPECT_FALSE(IsOpen("revive"));
  EXPECT_TRUE(info().m_bGameOver);
  EXPECT_TRUE(Logged("revive: no revive left"));
}

class ReviveVideo : public EndPages {
 protected:
  // The phone's answer and the channel's flag are both set in the constructor, which runs before
  // SetUp, so they are in place when the crash opens the page.
  ReviveVideo() {
    platform().phone.SetAvailable(SE_VIDEO_AVAILABLE, true);
    game().channel.m_bVideo = true;
  }
  void SetUp() override {
    Race(1, 4);
    Crash();
  }
};

TEST_F(ReviveVideo, TheVideoIsOfferedOnTheFirstReviveOnlyAndRevivesWhenWatched) {
  EXPECT_TRUE(On("revive", "win_watchvideo").IsVisible());
  Tap("revive", "btn_video_revive");
  EXPECT_EQ(Requests(SE_VIDEO_REVIVE), 1u);
  EXPECT_TRUE(Revive().IsWaitingForVideo());
  Seconds(RevivePage::kCountdownSeconds + 1);  // the countdown waits for the video
  EXPECT_TRUE(IsOpen("revive"));
  // The answer comes in through the game's console entry, not by a call on the page, so the way
  // from there to the waiting page is tested too.
  game().OnConsole("Video", "revive");
  EXPECT_EQ(info().m_reviveTimes, 2);
  EXPECT_FALSE(IsOpen("revive"));
  // No crystals were ever given, so a balance still at 0 shows that the video paid for the revive.
  EXPECT_EQ(game().currency.m_crystal, 0);
  // The second offer has no video.
  Crash();
  EXPECT_FALSE(On("revive", "win_watchvideo").IsVisible());
}

TEST_F(ReviveVideo, AVideoAnswerActsOnlyWhileThePageWaitsForIt) {
  // Not asked for by this page: nothing.
  Revive().IsWatchVideo(true);
  EXPECT_EQ(info().m_reviveTimes, 1);
  // Asked for, then the offer refused: a late answer does nothing.
  Tap("revive", "btn_video_revive");
  Tap("revive", "btn_close_revive");
  ASSERT_TRUE(info().m_bGameOver);
  game().OnConsole("Video", "revive");
  EXPECT_EQ(info().m_reviveTimes, 1);
}

TEST_F(ReviveVideo, AVideoNotWatchedLetsTheCountdownRunOn) {
  Tap("revive", "btn_video_revive");
  // The answer ends the wait without a revive. The time that follows is longer than the whole
  // countdown, so it runs out wherever it had stopped.
  Revive().IsWatchVideo(false);
  EXPECT_FALSE(Revive().IsWaitingForVideo());
  Seconds(RevivePage::kCountdownSeconds + 0.5);
  EXPECT_FALSE(IsOpen("revive"));
  EXPECT_TRUE(info().m_bGameOver);
}

// The page's constant and the length of the clip in the layout are kept separately, and this test
// holds them together: change one and the other must follow. It needs no race, so it opens the
// window directly in a booted world.
TEST(ReviveLayout, TheCountdownClipLastsWhatThePageSays) {
  GameWorld world;
  world.Boot();
  world.game().ui.OpenWindow("revive");
  platform::UiControl* bar = world.platform().ui.GetPage("revive")->Find("ani_bar_mask");
  ASSERT_NE(bar, nullptr);
  bar->PlayAnimation("ani_line", false, true);
  bar->PauseAnimation();
  bar->SetAnimationTime(1);
  const double before = bar->AnimationTime();
  EXPECT_EQ(before, 1);
  // The clip's length: a frame short of it the clip still runs, past it it is over.
  bar->PlayAnimation("ani_line", false, true);
  // If the countdown is N frames long, the clip is checked after N - 1 frames, when it must still
  // run, and again after N + 1, when it must be over.
  world.Frames(static_cast<int>(RevivePage::kCountdownSeconds / headless::kFrameTime) - 1);
  EXPECT_FALSE(bar->IsAnimationOver());
  world.Frames(2);
  EXPECT_TRUE(bar->IsAnimationOver());
}

}  // namespace
}  // namespace tarvik::testing
