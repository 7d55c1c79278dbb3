// The lobby and the top bar, driven by touches and keys: every lobby button, the back key and its
// tutorial modes, the showroom and its drag, the reward marker, the double-crystal offer, and the
// top bar's readouts, fuel panel, free-fuel prompt and buttons on the pages that adopt it.

#include <gmock/gmock.h>

#include <algorithm>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_task.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"
#include "screens/frontdoor/frontdoor_fixture.h"
#include "screens/frontdoor/game_bar_control.h"
#include "screens/frontdoor/lobby_page.h"
#include "screens/rewards/faces/reward.h"
#include "support/recording_faces.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;

// Drives the lobby and the top bar by taps, keys and touches on a saved game that is past the
// tutorials, and checks which pages open, what is heard and what the controls show. SetUp only
// prepares the save. A test may alter it further with Change and then launches through ToLobby,
// which calls AfterLaunch to put in the garage recorder and a reward centre the test can read.
// Change restarts the game, so it has to come before ToLobby, while Reopen shows the lobby again
// within the same run. The top bar is one control that moves between pages, so it is looked up
// through Bar.
class Lobby : public FrontDoor {
 protected:
  void SetUp() override { PastRaceTutorials(); }
  template <class F>
  void Change(F change) {
    // The change is applied on top of the save SetUp made, then saved and loaded again, so just
    // what the save keeps will reach the test.
    ChangeSave(change);
  }
  void AfterLaunch() override {
    garage = std::make_shared<RecordingGarage>();
    game().ui.RegisterScript("car_shop", garage);
    // This is a real RewardCentre, not a recorder; the test holds it to read the tab in m_state.
    reward = std::make_shared<RewardCentre>();
    game().ui.RegisterScript("reward", reward);
  }
  GameLobby& lobby() { return *game().ui.Script<GameLobby>("gamemodel"); }
  // The top bar, wherever it is now.
  platform::UiControl& Bar() {
    // Looks through the open pages, as the bar sits on whichever page adopted it last. If none has
    // it, the test is marked as failed and the closed public_bar page serves as a valid reference
    // to return.
    for (headless::HeadlessControl* page : ui().Pages()) {
      if (platform::UiControl* bar = page->Find("gamebar")) return *bar;
    }
    ADD_FAILURE() << "no top bar";
    return *ui().FindPage("public_bar");
  }
  std::size_t Sounds() { return platform().sound.Played().size(); }
  // The lobby's own confirmation sound; the dialogs it opens play their own too.
  std::size_t Confirmations() {
    const auto& played = platform().sound.Played();
    return static_cast<std::size_t>(
        std::count_if(played.begin(), played.end(), [](const auto& p) { return p.file == "audio/ui/ui_confirm.ogg"; }));
  }
  // The lobby opened again, as another page opens it.
  void Reopen() {
    // Pages returns a copy with the top page first, so closing pages does not disturb the loop and
    // a dialog goes before the lobby below it.
    for (const std::string& page : Pages()) game().ui.Close(page);
    game().ui.OpenWindow("gamemodel");
  }

  std::shared_ptr<RecordingGarage> garage;
  std::shared_ptr<RewardCentre> reward;
};

// ---------------------------------------------------------------- the buttons

TEST_F(Lobby, EveryDialogButtonOpensItsDialogOverTheLobby) {
  ToLobby();
  struct Case {
    const char* button;
    const char* dialog;
    const char* notice;  // "" for none
    bool sound;
  };
  const Case cases[] = {
      {"btn_shop", "iap_shop", "", true},
      {"btn_item", "item", "", true},
      {"btn_team", "chedui_box", "", true},
      {"btn_reward", "reward", "", true},
      {"btn_treasure", "treasure", "", true},
      {"btn_vip", "vipbox", "ui_enter_vip", true},
      {"btn_giftpack", "giftpack", "ui_enter_pack", false},
  };
  for (const Case& c : cases) {
    // Sounds add up over the whole run, so each button is measured by the difference from the
    // count just before its tap.
    const std::size_t sounds = Confirmations();
    Tap(c.button);
    EXPECT_THAT(Pages(), ElementsAre(c.dialog, "gamemodel")) << c.button;
    EXPECT_EQ(Confirmations(), sounds + (c.sound ? 1 : 0)) << c.button;
    // An empty notice string has the terminating zero as its first character, which makes the
    // condition false.
    if (*c.notice) {
      EXPECT_EQ(platform().phone.CountNotices(c.notice), 1u) << c.button;
    }
    // Without closing it, the next dialog would lie on top of this one and the two-page stack
    // check would fail.
    game().ui.Close(c.dialog);
  }
}

TEST_F(Lobby, TheGarageStageAndEndlessButtonsLeaveTheLobbyInTheirMode) {
  ToLobby();
  Tap("btn_garage");
  EXPECT_THAT(Pages(), ElementsAre("car_shop"));
  // The three buttons are told apart by the mode handed to the garage: 0 for the garage, 1 for
  // stages, 2 for endless.
  EXPECT_EQ(garage->m_mode, 0);
  EXPECT_EQ(platform().phone.CountNotices("ui_enter_garage"), 1u);
  Reopen();
  Tap("btn_stage");
  EXPECT_THAT(Pages(), ElementsAre("car_shop"));
  EXPECT_EQ(garage->m_mode, 1);
  Reopen();
  // Set to true beforehand so that the check below proves the endless button clears it.
  game().levelinfo.m_bRestart = true;
  Tap("btn_endless");
  EXPECT_THAT(Pages(), ElementsAre("ok_box", "rank_page"));  // with the endless guide: no endless race yet
  // The garage gets its mode even though the page that opens here is rank_page.
  EXPECT_EQ(garage->m_mode, 2);
  EXPECT_EQ(game().levelinfo.m_name, "0_1");
  EXPECT_FALSE(game().levelinfo.m_bRestart);
}

TEST_F(Lobby, TheLeaderboardPkAndWantedButtonsDoNothing) {
  ToLobby();
  const std::size_t sounds = Sounds();
  // Tap expects each touch to land, so these buttons are enabled and simply have no effect; a
  // disabled one would fail the test here.
  for (const char* button : {"btn_leaderboard", "btn_pk", "btn_wanted"}) Tap(button);
  EXPECT_THAT(Pages(), ElementsAre("gamemodel"));
  EXPECT_EQ(Sounds(), sounds);
}

TEST_F(Lobby, TheEndlessButtonOpensOnlyOnceTheItemTutorialIsDone) {
  Change([](Game& g) { g.record_account.m_tutorial_step = 5; });  // the item step is current
  ToLobby();
  EXPECT_THAT(Refused("btn_endless"), ::testing::HasSubstr("disabled"));
  EXPECT_FALSE(Shown("gamemodel", "ani_hand_endless"));
  game().tutorial.SetTutorialDone("TUTORIAL_STEP_ITEM");
  // The finished tutorial step is followed by a new opening of the lobby, and the button is tried
  // on that one.
  Reopen();
  Tap("btn_endless");
  EXPECT_THAT(Pages(), ElementsAre("ok_box", "rank_page"));  // with the endless guide: no endless race yet
}

TEST(LobbyGooglePlay, TheTeamButtonIsGreyedAndTakesNoTap) {
  FrontDoorWorld w("googleplay");
  w.PastRaceTutorials();
  // Availability is switched on, so the grey button cannot be explained by a missing service. It
  // is set before the lobby opens.
  w.platform().phone.SetAvailable(SE_GOOGLEPLUS_AVAILABLE, true);
  w.ToLobby();
  EXPECT_THAT(w.Refused("btn_team"), ::testing::HasSubstr("disabled"));
  EXPECT_LT(w.Control("gamemodel", "btn_team").GetTint().r, 1);
  EXPECT_FALSE(w.ui().IsOpen("chedui_box"));
  // A plain TEST has no FrontDoor::TearDown, so the strict-mode check is made by hand.
  EXPECT_EQ(w.ui().Violations(), 0);
}

// ---------------------------------------------------------------- back key

TEST_F(Lobby, TheBackKeyReturnsToTheStartScreenOrPressesTheButtonItsModeNames) {
  ToLobby();
  // 27 is the Escape key code, which stands for the back key. The mode names the button that the
  // key presses in place of leaving the lobby.
  lobby().SetEscFunc("esc_reward");
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("reward", "gamemodel"));
  game().ui.Close("reward");
  Key(27);  // the key leaves the mode as it is
  EXPECT_THAT(Pages(), ElementsAre("reward", "gamemodel"));
  game().ui.Close("reward");
  lobby().SetEscFunc("esc_endless");
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("ok_box", "rank_page"));  // with the endless guide: no endless race yet
  Reopen();
  EXPECT_EQ(lobby().EscFunc(), "esc_back") << "every opening resets the mode";
  // The count is taken after Reopen, so just the sound of the key press itself is measured.
  const std::size_t sounds = Sounds();
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
  EXPECT_FALSE(platform().showroom.Visible());
  EXPECT_EQ(Sounds(), sounds + 1);
}

// ---------------------------------------------------------------- showroom

TEST_F(Lobby, TheShowroomShowsTheCurrentCarInItsColourAndAPaintedTopRankCarInItsPainting) {
  Change([](Game& g) {
    // An owned car: the save keeps the records of owned cars.
    const std::string_view car = *g.car_data.GetCarName(g.car_data.GetCarIndex());
    g.record_car.UnlockCar(car);
    // The fourth number scales the other three: 0.5, 0.25 and 1 times 0.8 give the 0.4, 0.2 and
    // 0.8 expected below.
    g.record_car.GetRecordByName(car)->color = std::array<double, 4>{0.5, 0.25, 1, 0.8};
  });
  ToLobby();
  CarData& cars = game().car_data;
  const std::string name(*cars.GetCarName(cars.GetCarIndex()));
  CarRecord& record = *game().record_car.GetRecordByName(name);
  const auto& room = platform().showroom;
  EXPECT_TRUE(room.Visible());
  EXPECT_EQ(room.Model(), cars.GetCarRow(name)->file_show);
  EXPECT_EQ(room.Body(), *cars.GetCarDataByName(name, "objNum"));
  EXPECT_EQ(room.Height(), *cars.GetHeightOffset(name));
  ASSERT_TRUE(room.Color());
  EXPECT_DOUBLE_EQ((*room.Color())[0], 0.4);
  EXPECT_DOUBLE_EQ((*room.Color())[1], 0.2);
  EXPECT_DOUBLE_EQ((*room.Color())[2], 0.8);

  // At the top rank with a painting chosen, the painting's body object and image.
  record.lv_engine = record.lv_body = record.lv_nos = 30;
  record.paint = 2;
  ASSERT_EQ(cars.GetCarRank(name), 4);
  // The record is changed in memory, and the showroom is read after a new opening of the lobby.
  Reopen();
  EXPECT_EQ(room.Body(), cars.GetCarRow(name)->paint_num);
  EXPECT_EQ(room.ImageObject(), cars.GetCarRow(name)->paint_num);
  // Paintings are numbered from 1 in the record and from 0 in the list, so paint 2 is painting[1].
  EXPECT_EQ(room.Image(), cars.GetCarColor(name)->painting[1].img);
  // A painting number the car does not have (a damaged save) shows the plain body.
  record.paint = 7;
  Reopen();
  EXPECT_EQ(room.Body(), *cars.GetCarDataByName(name, "objNum"));
}

TEST_F(Lobby, ADragOnTheLobbyTurnsAndTiltsTheCarByItsShareOfThePage) {
  ToLobby();
  const platform::Vec2 size = ui().FindPage("gamemodel")->ScreenSize();
  // An empty spot of the lobby: the middle, where the car stands.
  const double x = size.x / 2, y = size.y / 2;
  ui().TouchBegin(7, x, y);
  ui().TouchBegin(8, x, y);  // a second finger changes nothing
  // A quarter of the width to the left turns the car by +0.25, and a tenth of the height downwards
  // tilts it by −0.1: both signs are opposite to the screen movement.
  ui().TouchMove(7, x - size.x / 4, y + size.y / 10);
  // A full page width with the second finger would change the turn by 1 if it were counted, far
  // from the 0.25 expected.
  ui().TouchMove(8, x + size.x, y);
  ui().TouchEnd(7, x - size.x / 4, y + size.y / 10);
  EXPECT_DOUBLE_EQ(platform().showroom.TurnTotal(), 0.25);
  EXPECT_DOUBLE_EQ(platform().showroom.PitchTotal(), -0.1);
  ui().TouchEnd(8, x, y);
}

// ---------------------------------------------------------------- reward marker

TEST_F(Lobby, AClaimableSignInOpensTheRewardCentreOnItsTabOncePerRun) {
  // Undoes the claimed sign-in that SetUp stored, which otherwise keeps the reward centre from
  // opening by itself.
  Change([](Game& g) { g.record_login.m_isnewday = true; });
  ToLobby();
  EXPECT_THAT(Pages(), ElementsAre("reward", "gamemodel"));
  EXPECT_EQ(reward->m_state, RewardCentre::STATE_SIGNIN);
  EXPECT_TRUE(Shown("gamemodel", "reward_flag"));
  // Closing calls the marker again: it does not open by itself a second time.
  game().ui.Close("reward");
  // The direct call and the new opening both pass the place where it could open again, while the
  // sign-in is still unclaimed.
  lobby().UpdataRewardFlag();
  Reopen();
  EXPECT_THAT(Pages(), ElementsAre("gamemodel"));
}

TEST_F(Lobby, AClaimableTaskSetsTheTabButTheHintStaysShutWhileItsFlagIsUnset) {
  Change([](Game& g) { g.record_task.GetSlot(1)->step = 1000; });
  ToLobby();
  EXPECT_TRUE(Shown("gamemodel", "reward_flag"));
  // Cleared once so that the first Reopen has to set the tab again; a value left from ToLobby
  // would prove nothing.
  reward->m_state = 0;
  // The hint is a random draw that succeeds 30 times in 100. Thirty openings without one would
  // happen by chance about twice in 100,000 runs, so the closed hint is down to the flag.
  for (int i = 0; i < 30; ++i) {
    Reopen();
    EXPECT_EQ(reward->m_state, RewardCentre::STATE_TASK);
  }
  EXPECT_FALSE(ui().IsOpen("rewardhint"));
}

TEST_F(Lobby, WithItsFlagSetTheHintOpensForSomeDrawsAndNeverUnderADialog) {
  Change([](Game& g) {
    g.record_achv.GetRecordByIndex(1)->curcount = 1e6;  // an achievement step to claim
    g.record_account.m_bTagRewardGuide = true;
  });
  ToLobby();
  EXPECT_EQ(reward->m_state, RewardCentre::STATE_ACHV);
  int hints = 0;
  // Each opening makes a new draw. With 60 draws at 30% the spread is about 3.5 round 18, so the
  // limits leave more than three times that on either side.
  for (int i = 0; i < 60; ++i) {
    Reopen();
    if (ui().IsOpen("rewardhint")) ++hints;
  }
  EXPECT_GT(hints, 5);  // draws 71 to 100: about 18 of 60
  EXPECT_LT(hints, 35);
  Reopen();
  // This opening may have drawn the hint itself; it is closed so that the last check sees just the
  // calls made under the dialog.
  if (ui().IsOpen("rewardhint")) game().ui.Close("rewardhint");
  game().ui.OpenDialog("item");
  for (int i = 0; i < 30; ++i) lobby().UpdataRewardFlag();
  EXPECT_FALSE(ui().IsOpen("rewardhint"));
}

TEST_F(Lobby, NothingToClaimHidesTheMarker) {
  // The save from SetUp has today's sign-in claimed and no task or achievement ready, so nothing
  // calls for the marker.
  ToLobby();
  EXPECT_FALSE(Shown("gamemodel", "reward_flag"));
}

// ---------------------------------------------------------------- double crystal

TEST_F(Lobby, TheDoubleCrystalButtonShowsWithTheTimeLeftWhileAWindowIsOpen) {
  ToLobby();
  Frames(1);
  EXPECT_FALSE(Shown("gamemodel", "btn_opendoublecry"));
  const auto window = game().price_data.GetDoubleCrystalData()[0];
  // The offer windows are measured against m_gameTotalTime, so one second past the beginning is
  // inside the first window.
  game().record_account.m_gameTotalTime = window.begin_time + 1;
  // The button follows the window on the next frame, not at the moment the time changes.
  Frames(1);
  EXPECT_TRUE(Shown("gamemodel", "btn_opendoublecry"));
  EXPECT_EQ(Control("gamemodel", "st_RemainTime").Text(), game().DoubleCrystalRemainTime);
  Tap("btn_opendoublecry");
  EXPECT_THAT(Pages(), ElementsAre("iap_doublecry", "gamemodel"));
  EXPECT_EQ(platform().phone.CountNotices("ui_enter_pack"), 1u);
}

TEST(LobbyPublisher, TheDoubleCrystalButtonNeverShowsInThePublisherEdition) {
  FrontDoorWorld w("android_tq");
  w.PastRaceTutorials();
  w.ToLobby();
  // The same moment that shows the button in the test above, so the edition makes the difference.
  w.game().record_account.m_gameTotalTime = w.game().price_data.GetDoubleCrystalData()[0].begin_time + 1;
  w.Frames(3);
  EXPECT_FALSE(w.Shown("gamemodel", "btn_opendoublecry"));
  EXPECT_EQ(w.ui().Violations(), 0);
}

// ---------------------------------------------------------------- top bar

TEST_F(Lobby, TheBarsReadoutsFollowCashCrystalsAndFuelOnEveryPageThatAdoptsIt) {
  ToLobby();
  Currency& money = game().currency;
  // The reference stays good for the whole test, because the bar is moved to the next page and not
  // copied.
  platform::UiControl& bar = Bar();
  EXPECT_EQ(bar.Page(), ui().FindPage("gamemodel"));
  // Readouts are compared with the balance run through NumberText, so the test does not depend on
  // the starting amounts.
  EXPECT_EQ(bar.Find("st_cash")->Text(), NumberText(money.GetCash()));
  money.AddCash(1234.7);
  money.AddCrystal(8);
  money.m_vitality = 17;
  Frames(1);
  EXPECT_EQ(bar.Find("st_cash")->Text(), NumberText(money.GetCash()));
  EXPECT_EQ(bar.Find("st_crystal")->Text(), NumberText(money.GetCrystal()));
  EXPECT_EQ(bar.Find("st_vitality_gamebar")->Text(), "17");

  // Another page takes the bar; the lobby's copy is gone and the new page shows the balances.
  platform::UiControl& map = *ui().FindPage("lv_map");
  game().ui.Close("gamemodel");
  game().ui.OpenWindow("lv_map");
  // Opening a page does not bring the bar by itself here; this call takes it from the lobby's
  // control tree into that of the map.
  AdoptGameBar(map, bar);
  EXPECT_EQ(bar.Page(), &map);
  EXPECT_EQ(ui().FindPage("gamemodel")->Find("gamebar"), nullptr);
  money.m_vitality = 4;
  Frames(1);
  EXPECT_EQ(bar.Find("st_vitality_gamebar")->Text(), "4");
  Tap("btn_cash");
  EXPECT_TRUE(ui().IsOpen("iap_shop"));
}

TEST_F(Lobby, TheFuelPanelShowsTheHourWindowAndTheCountdownForFiveSeconds) {
  world.platform().clock.SetLocalTime(SystemTime{2026, 3, 10, 15, 30, 0});
  ToLobby();
  Currency& money = game().currency;
  // One below the cap, because the countdown is shown only while there is fuel to restore.
  money.m_vitality = money.m_maxvitality - 1;
  money.m_totaltime = 0;
  Tap("btn_vitality");
  platform::UiControl& bar = Bar();
  EXPECT_TRUE(bar.Find("noname_18")->IsVisible());
  money.m_totaltime = 0;  // the countdown as the global update leaves it
  // An update of zero seconds refreshes the texts without letting the countdown run, so it reads
  // exactly 02:00.
  bar.Script()->Update(0);
  EXPECT_EQ(bar.Find("showtimeframe")->Text(), "p_main_13");
  EXPECT_EQ(bar.Find("nextrestorevit")->Text(), "p_main_10");
  EXPECT_EQ(bar.Find("nextrestorevitsec")->Text(), "02:00");
  EXPECT_TRUE(bar.Find("nextrestorevitsec")->IsVisible());
  // At the cap the countdown hides.
  money.m_vitality = money.m_maxvitality;
  Frames(1);
  EXPECT_EQ(bar.Find("nextrestorevit")->Text(), "p_main_11");
  EXPECT_FALSE(bar.Find("nextrestorevitsec")->IsVisible());
  // A second tap restarts the five seconds.
  Frames(90);
  // At the next check 120 frames have passed since this tap, but 211 since the first. The panel is
  // gone 40 frames later, so it would already be hidden there had the tap not restarted its time.
  Tap("btn_vitality");
  Frames(120);
  EXPECT_TRUE(bar.Find("noname_18")->IsVisible());
  Frames(40);
  EXPECT_FALSE(bar.Find("noname_18")->IsVisible());
}

TEST_F(Lobby, TheHourWindowByLocalHour) {
  struct Case {
    int hour;
    const char* text;
    bool key;
  };
  ToLobby();
  platform::UiControl& bar = Bar();
  for (const Case& c :
       {Case{7, "", false}, Case{8, "p_main_12", true}, Case{13, "p_main_12", true}, Case{14, "p_main_13", true},
        Case{19, "p_main_13", true}, Case{20, "p_main_14", true}, Case{23, "p_main_14", true}, Case{0, "", false}}) {
    world.platform().clock.SetLocalTime(SystemTime{2026, 3, 10, c.hour, 0, 0});
    Tap("btn_vitality");
    // The text is read after a frame, once the bar has updated with the new hour.
    Frames(1);
    EXPECT_EQ(bar.Find("showtimeframe")->Text(), c.text) << c.hour;
    EXPECT_EQ(bar.Find("showtimeframe")->IsTextKey(), c.key) << c.hour;
  }
}

TEST_F(Lobby, TheFreeFuelPromptPlaysBackToBackWhileTodaysFreeFuelWaits) {
  ToLobby();
  Currency& money = game().currency;
  platform::UiControl& prompt = *Bar().Find("ani_add_vitality");
  // The prompt needs both an unclaimed free fuel and little fuel: 5 shows it, and 6 at the end of
  // the test does not.
  money.m_vitality = 5;
  money.m_vipbuyvitflag.noon = false;
  Frames(1);
  EXPECT_EQ(prompt.CurrentAnimation(), "ani_add_vitality");
  Frames(35);  // past its end: it started again
  EXPECT_EQ(prompt.CurrentAnimation(), "ani_add_vitality");
  // The name alone would also match an animation that had stopped on its last frame, so this shows
  // it is playing again.
  EXPECT_FALSE(prompt.IsAnimationOver());
  money.m_vipbuyvitflag.noon = true;  // claimed today
  Frames(1);
  EXPECT_EQ(prompt.CurrentAnimation(), "ani_none");
  money.m_vipbuyvitflag.noon = false;
  money.m_vitality = 6;
  Frames(1);
  EXPECT_EQ(prompt.CurrentAnimation(), "ani_none");
}

TEST_F(Lobby, TheBarsStoreButtonsOpenTheStoreOnTheirTabAndTheFuelButtonTheFuelDialog) {
  ToLobby();
  auto shop = std::make_shared<RecordingShop>();
  // The recorder is put in after the launch but before the first tap that opens the store.
  game().ui.RegisterScript("iap_shop", shop);
  Tap("btn_crystal");
  EXPECT_EQ(shop->m_tabs, (std::vector<int>{Shop::kCrystalTab}));
  EXPECT_THAT(Pages(), ElementsAre("iap_shop", "gamemodel"));
  game().ui.Close("iap_shop");
  Tap("btn_cash");
  // The list keeps growing over both openings, so it shows the order of the tabs and that each tap
  // asked for one.
  EXPECT_EQ(shop->m_tabs, (std::vector<int>{Shop::kCrystalTab, Shop::kGoldTab}));
  game().ui.Close("iap_shop");
  Tap("btn_vitality_add");
  EXPECT_THAT(Pages(), ElementsAre("tili_box", "gamemodel"));
}

TEST_F(Lobby, TheBarsBackButtonBelongsToThePageThatHoldsIt) {
  ToLobby();
  // A dialog over the lobby that takes the bar and has no back handler of its own.
  platform::UiControl& dialog = *ui().FindPage("luckpage");
  game().ui.OpenDialog("luckpage");
  // Bar is looked up while the lobby still holds it; from here on the dialog is its page.
  AdoptGameBar(dialog, Bar());
  Tap("btn_return_bar");
  EXPECT_THAT(Pages(), ElementsAre("luckpage", "gamemodel")) << "the lobby does not answer for another page";
}

TEST_F(Lobby, PurchasesPlayTheirAnimationOnTheBarOnceItHasBeenShown) {
  ToLobby();
  // The purchase is reported straight to the game. The lobby has already shown the bar, so the
  // animation has a control to play on.
  game().OnPurchased(game().price_data.GetCrystalIapData()[0].id, "tx-1");
  EXPECT_EQ(Bar().CurrentAnimation(), "ani_add_crystal");
}

// Mend: a store delivery at launch, before any page has shown the bar, credits and saves; only the
// animation is skipped.
TEST(TopBarMend, ADeliveryBeforeTheBarWasShownCreditsAndSavesWithoutTheAnimation) {
  FrontDoorWorld w;
  w.PastRaceTutorials();
  const int product = w.game().price_data.GetCrystalIapData()[0].id;
  // Queued before the launch, so start-up handles this delivery while no page holds the bar.
  w.platform().phone.QueuePurchase(product);
  w.ToStartScreen();  // start-up credits the delivery held since launch
  // Read after start-up, so the growth checked below comes from the second delivery alone.
  const double before = w.game().currency.m_crystal;
  w.platform().phone.QueuePurchase(product);
  w.Frames(1);
  EXPECT_GT(w.game().currency.m_crystal, before);
  EXPECT_TRUE(w.platform().phone.Ledger().pending.empty()) << "both deliveries are saved and acknowledged";
  EXPECT_TRUE(w.Logged("currency: no top bar for ani_add_crystal"));
  // The bar still sits on its own page public_bar, and no animation has been started on it.
  EXPECT_EQ(w.Control("public_bar", "gamebar").CurrentAnimation(), "");
  EXPECT_EQ(w.ui().Violations(), 0);
}

}  // namespace
}  // namespace tarvik::testing
