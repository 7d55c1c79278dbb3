// The logo pages and the start screen, driven by touches and keys: the splash order and the
// button matrix of every edition, start-up once per run, the way into the game, the quit flow,
// the social pane, the back key and the developer shortcuts.

#include <gmock/gmock.h>

#include "core/channel.h"
#include "core/currency.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"
#include "screens/frontdoor/frontdoor_fixture.h"
#include "screens/frontdoor/start_page.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;

// ---------------------------------------------------------------- splash order

struct SplashCase {
  const char* edition;
  std::vector<std::string> pages;  // the splash pages in order, then the start screen
};

class SplashOrder : public ::testing::TestWithParam<SplashCase>, public FrontDoorWorld {
 public:
  // The parameter is already set while the fixture is being built, so the edition reaches the
  // world before anything launches.
  SplashOrder() : FrontDoorWorld(GetParam().edition) {}
};

// The test samples the front window once a frame and records each change with the time at which it
// was seen. It sends no touch or key, so every step in the recorded order comes from the pages
// themselves.
TEST_P(SplashOrder, EachPageGivesWayToTheNextOnItsTimer) {
  // The login dialog test further down leaves this unset and finds google_plus on top of the start
  // screen. The stack check at the end of this test expects mainpage alone.
  platform().phone.SetAvailable(SE_GOOGLEPLUS_AVAILABLE, true);
  Launch();
  // The list starts with the page that is open right after launch, so it is always one longer than
  // the list of changes: changes[0] is the moment the first page gave way to the second.
  std::vector<std::string> seen{ui().Window()};
  double seconds = 0;
  std::vector<double> changes;
  // The limit of 300 frames makes a page that never gives way fail the comparison below instead of
  // hanging the run.
  for (int f = 0; f < 300 && ui().Window() != "mainpage"; ++f) {
    Frames(1);
    // Time is counted in simulated frames, not read from a clock, so the result does not depend on
    // the speed of the machine. A change is noticed only after the frame in which it happened,
    // which is one reason the checks below allow a tolerance.
    seconds += headless::kFrameTime;
    if (ui().Window() != seen.back()) {
      seen.push_back(ui().Window());
      changes.push_back(seconds);
    }
  }
  EXPECT_EQ(seen, GetParam().pages);
  // The publisher logo stays more than 1.8 s, the studio logo 3 s; each opens the next itself.
  if (seen.size() == 3) {
    // With three pages the first change comes at about 1.8 s and the second at about 4.8 s.
    // Subtracting them leaves the 3.0 s that belong to the studio logo alone.
    EXPECT_NEAR(changes[0], 1.8, 0.1);
    EXPECT_NEAR(changes[1] - changes[0], 3.0, 0.1);
  } else if (seen.size() == 2) {
    // Here the studio logo comes first, so its time runs from launch. An edition that opens
    // straight on the start screen has one page and no changes, and neither branch may index the
    // list.
    EXPECT_NEAR(changes[0], 3.0, 0.1);
  }
  // Window() names only the front page. The whole stack is compared as well, so that a splash page
  // left open underneath would be noticed.
  EXPECT_EQ(ui().Stack(), std::vector<std::string>{"mainpage"});
  EXPECT_TRUE(game().IsStarted()) << "the start screen ran start-up";
  EXPECT_EQ(ui().Violations(), 0);
}

// The edition becomes the last part of the test name, so it has to be unique in this list and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Editions, SplashOrder,
    ::testing::Values(SplashCase{"android_tq", {"tqbox", "vqlogo", "mainpage"}}, SplashCase{"googleplay", {"mainpage"}},
                      SplashCase{"ios", {"vqlogo", "mainpage"}}, SplashCase{"ios_tq", {"vqlogo", "mainpage"}},
                      SplashCase{"wp8", {"vqlogo", "mainpage"}}, SplashCase{"someone_elses", {"vqlogo", "mainpage"}}),
    [](const auto& param) { return std::string(param.param.edition); });

// The key takes the same step as the logo's timer. The 120 frames after it give a timer that is
// still running the chance to fire, and the page list must not change when they have passed.
TEST_F(FrontDoor, TheBackKeyOnTheStudioLogoGoesOnToTheStartScreenOnce) {
  Launch();
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
  Frames(120);
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
}

// ---------------------------------------------------------------- button matrix

struct MatrixCase {
  const char* edition;
  bool release;  // the store-release promotion value is above 0
  bool quit, restore, rate, gift, exchange, free, sns, logo;
  // This compares laid-out positions, so it can hold while the quit button itself is hidden, as in
  // the ios rows.
  bool restoreAtQuit;  // the restore button stands where the quit button is laid out
  // False makes no claim that the button is hidden; the test then leaves it unchecked.
  bool icloudShown;    // the cloud button is shown by the page (else as laid out)
  bool adgame;         // quitting with promoted games opens the studio's promotion dialog
};

class ButtonMatrix : public ::testing::TestWithParam<MatrixCase>, public FrontDoorWorld {
 public:
  ButtonMatrix() : FrontDoorWorld(GetParam().edition) {}
};

// Each row sets up the phone before launch, opens the start screen and compares the visible
// buttons with the row. It then presses the back key to see which way the edition quits. The
// expectations carry the edition's name because one body serves all the rows.
TEST_P(ButtonMatrix, TheEditionShowsItsButtonsAndQuitsItsWay) {
  const MatrixCase& c = GetParam();
  if (c.release) platform().phone.SetPromotionValue("release", "state", 1);
  // Promoted games have to exist for the last column to mean something: without them the quit flow
  // goes straight to the exit request, as the quit button test below shows. With two on offer,
  // googleplay still exits directly while the other editions open the dialog.
  platform().phone.SetPromotedGameCount(2);
  platform().phone.SetAvailable(SE_GOOGLEPLUS_AVAILABLE, true);
  ToStartScreen();
  EXPECT_EQ(Shown("mainpage", "btn_quitgame"), c.quit) << c.edition;
  EXPECT_EQ(Shown("mainpage", "btn_restore"), c.restore) << c.edition;
  EXPECT_EQ(Shown("mainpage", "btn_rate"), c.rate) << c.edition;
  // The gift picture and its text share one column, since they have to appear and disappear
  // together.
  EXPECT_EQ(Shown("mainpage", "st_rate_gift"), c.gift) << c.edition;
  EXPECT_EQ(Shown("mainpage", "st_rate_text"), c.gift) << c.edition;
  EXPECT_EQ(Shown("mainpage", "btn_exchange"), c.exchange) << c.edition;
  EXPECT_EQ(Shown("mainpage", "btn_free"), c.free) << c.edition;
  EXPECT_EQ(Shown("mainpage", "btn_sns"), c.sns) << c.edition;
  EXPECT_EQ(Shown("mainpage", "wy_logo_1"), c.logo) << c.edition;
  EXPECT_EQ(Control("mainpage", "btn_restore").LayoutPos() == Control("mainpage", "btn_quitgame").LayoutPos(),
            c.restoreAtQuit)
      << c.edition;
  if (c.icloudShown) {
    EXPECT_TRUE(Shown("mainpage", "btn_icloud")) << c.edition;
  }

  // The back key saves and runs the quit flow, with or without a quit button.
  Key(27);
  // While the dialog is open no exit request may have gone out yet. Without the dialog there must
  // be exactly one.
  if (c.adgame) {
    EXPECT_TRUE(ui().IsOpen("adgame")) << c.edition;
    EXPECT_EQ(platform().phone.CountRequests(SE_EXIT), 0u) << c.edition;
  } else {
    EXPECT_EQ(platform().phone.CountRequests(SE_EXIT), 1u) << c.edition;
  }
  EXPECT_EQ(ui().Violations(), 0) << c.edition;
}

// For ios and ios_tq the release value flips three columns: without it the gift shows and the rate
// and exchange buttons are hidden, and with it the reverse holds. Those editions therefore appear
// twice, and the "_release" suffix keeps the test names unique, which the framework requires.
INSTANTIATE_TEST_SUITE_P(
    Editions, ButtonMatrix,
    ::testing::Values(
        //          edition        release quit  restore rate  gift   exch   free   sns    logo  atQuit icloud adgame
        MatrixCase{"ios", false, false, true, false, true, false, false, false, true, true, true, true},
        MatrixCase{"ios", true, false, true, true, false, true, false, false, true, true, true, true},
        MatrixCase{"ios_tq", false, false, true, false, true, false, false, false, false, true, true, true},
        MatrixCase{"ios_tq", true, false, true, true, false, true, false, false, false, true, true, true},
        MatrixCase{"wp8", false, true, false, true, true, true, false, false, true, false, false, true},
        MatrixCase{"someone_elses", false, true, false, true, true, true, false, false, true, false, false, true},
        MatrixCase{"googleplay", false, true, false, false, true, false, true, true, true, false, false, false},
        MatrixCase{"android_tq", false, true, false, false, true, true, false, false, true, false, false, true}),
    [](const auto& param) { return std::string(param.param.edition) + (param.param.release ? "_release" : ""); });

TEST_F(FrontDoor, TheRatingGiftShowsUntilTheRewardIsTakenAndASecondRatingPaysNothing) {
  ToStartScreen();  // edition "": the rating button with its gift
  EXPECT_TRUE(Shown("mainpage", "st_rate_gift"));
  // The balance is kept so that the checks measure only what the rating adds: 5 for the first one
  // and nothing more for the second.
  const double crystals = game().currency.m_crystal;
  Tap("btn_rate");
  EXPECT_EQ(game().currency.m_crystal, crystals + 5);
  Tap("btn_givemescore");
  EXPECT_EQ(game().currency.m_crystal, crystals + 5);
  // The second rating pays nothing but is still passed on to the phone, hence two requests for one
  // reward.
  EXPECT_EQ(platform().phone.CountRequests(SE_RATE), 2u);
  // The next opening hides the gift.
  game().ui.Close("mainpage");
  game().ui.OpenWindow("mainpage");
  EXPECT_FALSE(Shown("mainpage", "st_rate_gift"));
  EXPECT_FALSE(Shown("mainpage", "st_rate_text"));
}

// ---------------------------------------------------------------- start-up and entering

TEST_F(FrontDoor, StartUpAndTheMusicRunOncePerRunAndTheLobbyComesBackToAStartScreen) {
  // With the race tutorials done the start tap leads to the lobby. A first player's tap would load
  // a race instead, and there would be no lobby to come back from.
  PastRaceTutorials();
  ToStartScreen();
  // This count and the length of the music history are checked again after the trip to the lobby
  // and back. Opening the start screen a second time must leave both as they are.
  EXPECT_EQ(game().record_account.m_start_count, 2);
  EXPECT_THAT(platform().sound.MusicHistory(), ::testing::SizeIs(1));
  Tap("btn_start");
  EXPECT_THAT(Pages(), ElementsAre("gamemodel"));
  EXPECT_TRUE(game().IsEntered());
  EXPECT_NE(platform().camera.Profiles(), nullptr) << "entering hands the camera profiles to the game camera";
  EXPECT_EQ(game().levelinfo.m_name, "0_1");
  Tap("btn_return_bar");
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
  Tap("btn_start");  // input is back on at the new opening
  EXPECT_THAT(Pages(), ElementsAre("gamemodel"));
  EXPECT_EQ(game().record_account.m_start_count, 2);
  EXPECT_THAT(platform().sound.MusicHistory(), ::testing::SizeIs(1));
  EXPECT_FALSE(Logged("called twice"));
}

TEST_F(FrontDoor, AFirstPlayersStartTapLoadsRaceOneOneInTheTestDriveCar) {
  ToStartScreen();
  // The tutorial step decides where the start tap leads, so the test stops here if the fresh save
  // is not at the first step.
  ASSERT_TRUE(game().tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE"));
  Tap("btn_start");
  EXPECT_THAT(Pages(), ElementsAre("loading"));
  EXPECT_EQ(game().levelinfo.m_name, "1_1");
  EXPECT_EQ(game().levelinfo.GetPhase(), LevelInfo::Phase::Loading);
  // The index is looked up by the car's name, so the check does not depend on the order of the car
  // table.
  EXPECT_EQ(game().car_data.m_trailCarIndex, *game().car_data.GetCarIndex("r8"));
  EXPECT_TRUE(game().car_data.m_bInTrail);
  EXPECT_FALSE(ui().IsOpen("gamemodel"));
  EXPECT_TRUE(game().IsEntered());
  // The race starts in the test-drive car.
  ASSERT_TRUE(FramesUntilOpen("Battle"));
  // The phase moves from Loading to Racing by the time the battle page is open, so it is read only
  // after that wait has succeeded.
  EXPECT_EQ(game().levelinfo.GetPhase(), LevelInfo::Phase::Racing);
}

TEST_F(FrontDoor, TheStartTapTurnsThePageDeafUntilItOpensAgain) {
  PastRaceTutorials();
  ToStartScreen();
  // The reference is taken before the tap and used again after the page has reopened, so both
  // checks look at the same page object.
  platform::UiControl& page = *ui().FindPage("mainpage");
  Tap("btn_start");
  // Both the page and its button stop taking input, so a second tap during the change of pages
  // cannot enter the game again. Opening the page has to switch both back on, or a player
  // returning from the lobby would find a dead start screen.
  EXPECT_FALSE(page.IsInputEnabled());
  EXPECT_FALSE(Control("mainpage", "btn_start").IsInputEnabled());
  game().ui.OpenWindow("mainpage");
  EXPECT_TRUE(page.IsInputEnabled());
  EXPECT_TRUE(Control("mainpage", "btn_start").IsInputEnabled());
}

// ---------------------------------------------------------------- quitting and the social pane

TEST_F(FrontDoor, TheQuitButtonSavesThenAsksThePhoneToExitWithoutPromotedGames) {
  // Saving on quit depends on tutorial progress: a player still before the buy-car step stores
  // nothing, as the next test checks.
  PastRaceTutorials();
  ToStartScreen();
  // The count is compared with this earlier value because getting this far may already have saved.
  const int saves = world.store().SaveCount();
  Tap("btn_quitgame");
  EXPECT_GT(world.store().SaveCount(), saves);
  EXPECT_EQ(platform().phone.CountRequests(SE_EXIT), 1u);
  EXPECT_FALSE(ui().IsOpen("adgame"));
}

TEST_F(FrontDoor, QuittingBeforeTheBuyCarStepStoresNothing) {
  ToStartScreen();
  Key(27);
  EXPECT_EQ(world.store().SaveCount(), 0);
  EXPECT_EQ(platform().phone.CountRequests(SE_EXIT), 1u);
}

TEST(FrontDoorGooglePlay, TheSocialPaneTogglesAndTheBackKeyClosesOnlyThePane) {
  FrontDoorWorld w("googleplay");
  w.platform().phone.SetAvailable(SE_GOOGLEPLUS_AVAILABLE, true);
  w.ToStartScreen();
  w.Tap("btn_sns");
  EXPECT_TRUE(w.Shown("mainpage", "pane_sns"));
  EXPECT_EQ(w.Control("mainpage", "pane_sns").CurrentAnimation(), "ani_fb");
  w.Tap("btn_fb_start");
  EXPECT_TRUE(w.ui().IsOpen("facebook_login"));
  // The login page is closed first so that the back key reaches the start screen beneath it.
  w.game().ui.Close("facebook_login");
  w.Key(27);
  EXPECT_FALSE(w.Shown("mainpage", "pane_sns"));
  EXPECT_EQ(w.platform().phone.CountRequests(SE_EXIT), 0u);
  // Unticked without a message: a tap ticks it again and shows the pane.
  w.Tap("btn_sns");
  EXPECT_TRUE(w.Shown("mainpage", "pane_sns"));
  w.Tap("btn_sns");
  EXPECT_FALSE(w.Shown("mainpage", "pane_sns"));
  // The same key now asks for the exit, because the pane is hidden. While the pane was open the
  // first press only closed it, and the request count stayed at 0.
  w.Key(27);
  EXPECT_EQ(w.platform().phone.CountRequests(SE_EXIT), 1u);
  EXPECT_EQ(w.ui().Violations(), 0);
}

TEST(FrontDoorGooglePlay, TheLoginDialogIsOfferedAtTheFirstOpeningOnly) {
  FrontDoorWorld w("googleplay");
  w.PastRaceTutorials();
  // This edition has no splash pages, so launching is enough to land on the start screen with the
  // dialog on top. The page list names the front page first.
  w.Launch();  // the start screen is the first page
  EXPECT_THAT(w.Pages(), ElementsAre("google_plus", "mainpage"));
  w.game().ui.Close("google_plus");
  w.Tap("btn_start");
  w.Tap("btn_return_bar");
  EXPECT_THAT(w.Pages(), ElementsAre("mainpage"));
  // One request over two openings shows that the second opening does not even ask about
  // availability again.
  EXPECT_EQ(w.platform().phone.CountRequests(SE_GOOGLEPLUS_AVAILABLE), 1u);
  EXPECT_EQ(w.ui().Violations(), 0);
}

// ---------------------------------------------------------------- the other buttons

TEST_F(FrontDoor, TheStartScreensButtonsOpenTheirDialogsAndAskThePhone) {
  ToStartScreen();
  struct Case {
    const char* button;
    const char* dialog;  // nullptr: a phone request instead
  };
  // Each dialog is closed before the next tap, because the next button is on the start screen
  // underneath.
  for (const Case& c :
       {Case{"btn_option", "option"}, Case{"btn_leaderboard", "sns_rank"}, Case{"btn_icloud", "icloud"}}) {
    Tap(c.button);
    EXPECT_TRUE(ui().IsOpen(c.dialog)) << c.button;
    game().ui.Close(c.dialog);
  }
  Tap("btn_exchange");
  EXPECT_EQ(platform().phone.CountRequests(SE_CHARGE), 1u);
  Tap("btn_racing1_start");
  Tap("btn_racing2_start");
  EXPECT_THAT(platform().phone.StorePages(), ElementsAre(game().options.sister_game_1, game().options.sister_game_2));
  const std::size_t purchases = platform().phone.Purchases().size();
  // The flag takes effect when the page opens, so the page is closed and opened again before the
  // restore button is tapped.
  game().channel.m_bRestoreBtn = true;  // shown in the app-store editions
  game().ui.Close("mainpage");
  game().ui.OpenWindow("mainpage");
  Tap("btn_restore");
  // The test must stop here if nothing was added, since back() on an empty list is undefined.
  ASSERT_EQ(platform().phone.Purchases().size(), purchases + 1);
  EXPECT_EQ(platform().phone.Purchases().back(), 0) << "product 0 asks for a restore";
}

// ---------------------------------------------------------------- developer shortcuts

TEST_F(FrontDoor, DeveloperKeysAndTheTutorialSkipDoNothingWithDeveloperKeysOff) {
  ToStartScreen();
  const double fuel = game().currency.m_vitality;
  Key(115);
  Key(116);
  EXPECT_EQ(game().currency.m_vitality, fuel);
  EXPECT_TRUE(game().tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE"));
  EXPECT_EQ(game().levelinfo.GetPhase(), LevelInfo::Phase::Idle);
  // Twelve taps go past the eleventh, which triggers the skip when developer keys are on. It is
  // therefore the option that blocks the skip here, not too low a count.
  for (int i = 0; i < 12; ++i) Tap("btn_skip_tutorial");
  EXPECT_TRUE(game().tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE"));
  EXPECT_TRUE(Logged("mainpage: key 115 is a developer key; developer keys are off"));
  EXPECT_TRUE(Logged("mainpage: the tutorial skip is a developer shortcut; developer keys are off"));
}

class DeveloperFrontDoor : public FrontDoor {
 protected:
  // The option is set in the constructor, before the test body launches the game.
  DeveloperFrontDoor() { game().options.developer_keys = true; }
};

TEST_F(DeveloperFrontDoor, Key115FinishesTheTutorialsWithThreeFuelAnd116LoadsTheTestLevel) {
  ToStartScreen();
  Key(115);
  EXPECT_TRUE(game().tutorial.IsTutorialStep("TUTORIAL_STEP_END"));
  EXPECT_EQ(game().currency.m_vitality, 3);
  Key(116);
  // The test level replaces the start screen, and it is level 1_2, not the 1_1 that a first
  // player's start tap loads.
  EXPECT_FALSE(ui().IsOpen("mainpage"));
  EXPECT_EQ(game().levelinfo.m_name, "1_2");
  EXPECT_EQ(game().levelinfo.GetPhase(), LevelInfo::Phase::Loading);
}

// The loop stops one tap short to pin the exact limit: ten taps leave the step at MOVE and one
// more changes it.
TEST_F(DeveloperFrontDoor, TenSkipTapsChangeNothingAndTheEleventhLeavesAPlayerWithoutACarWhoCanPlayOn) {
  ToStartScreen();
  for (int i = 0; i < 10; ++i) Tap("btn_skip_tutorial");
  EXPECT_TRUE(game().tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE"));
  Tap("btn_skip_tutorial");
  // The skip stops at the ITEM step, whereas key 115 goes all the way to END.
  EXPECT_TRUE(game().tutorial.IsTutorialStep("TUTORIAL_STEP_ITEM"));
  EXPECT_EQ(world.store().SaveCount(), 0) << "the tap saves nothing";
  // As designed the player owns no car; the lobby and its buttons still work.
  Tap("btn_start");
  // A fresh save's first sign-in day opens the reward centre over the lobby.
  EXPECT_THAT(Pages(), ElementsAre("reward", "gamemodel"));
  // The reward centre lies over the lobby and has to go before the lobby's buttons can be tapped.
  game().ui.Close("reward");
  Tap("btn_team");
  Key(27);
  Tap("btn_garage");
  // With no car to show, the garage button leads to the car shop.
  EXPECT_TRUE(ui().IsOpen("car_shop"));
}

}  // namespace
}  // namespace tarvik::testing
