// The car team page and the three one-button text pages, driven by touches and keys; the online
// name as outside input.

#include <gmock/gmock.h>

#include "core/currency.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/tables/exl_upgrade_data.h"
#include "platform/system_event.h"
#include "screens/frontdoor/faces/message_boxes.h"
#include "screens/frontdoor/frontdoor_fixture.h"
#include "screens/frontdoor/online_name.h"
#include "support/recording_faces.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;

// ---------------------------------------------------------------- car team page

class TeamPage : public FrontDoor {
 protected:
  // The save is changed before the game runs, so the lobby opens with these values already in
  // place. The tests below rely on the lobby being the only open page.
  void SetUp() override {
    ChangeSave([](Game& g) {
      headless::MarkRaceTutorialsDone(g);
      // These three values describe a player whose sign-in reward for the day is already taken. A
      // fresh save would open the reward centre over the lobby and cover the team button.
      g.record_login.login_step = 1;
      g.record_login.login_getflag[0] = true;
      g.record_login.m_isnewday = false;
      g.record_car.m_sl_carTeamLevel = 3;
      g.record_car.m_sl_carTeamExp = 200;
    });
    ToLobby();
  }
  std::string Text(std::string_view name) { return Control("chedui_box", name).Text(); }
};

TEST_F(TeamPage, ShowsTheTeamLevelTheExperienceTowardsTheNextLevelAndTheVipBadge) {
  // The badge picture's name ends in the VIP level, so level 2 gives "vipn2".
  game().currency.m_vip = 2;
  Tap("btn_team");
  EXPECT_THAT(Pages(), ElementsAre("chedui_box", "gamemodel"));
  EXPECT_EQ(ui().FindPage("chedui_box")->CurrentAnimation(), "ani_clan");
  EXPECT_EQ(Text("st_carteamlevel"), "3");
  // The first threshold above 200 (0, 180, 350, ...).
  EXPECT_EQ(Text("st_carteamexp"), "200/350");
  EXPECT_EQ(Control("chedui_box", "sb_vip_carteam").Image(), "vipn2");
}

// The first visit writes "200/350" and the second finds no higher threshold to show, so the page
// leaves the label alone. Without the first visit there would be no known text to compare with.
TEST_F(TeamPage, AtTheLastThresholdTheExperienceTextStaysAsItWas) {
  Tap("btn_team");
  Key(27);
  // The value is taken from the end of the table, so the case stays at the limit if thresholds are
  // added or changed.
  game().record_car.m_sl_carTeamExp = exl_upgrade_data.exp_team.level.back();
  Tap("btn_team");
  EXPECT_EQ(Text("st_carteamexp"), "200/350");
}

TEST_F(TeamPage, ItsButtonsAndTheBackKey) {
  Tap("btn_team");
  Tap("btn_chanusername");
  EXPECT_EQ(platform().phone.CountRequests(SE_UPDATE_USERNAME), 1u);
  Tap("btn_vip_privilege");
  EXPECT_THAT(Pages(), ElementsAre("vipbox", "chedui_box", "gamemodel"));
  game().ui.Close("vipbox");
  Tap("btn_option_carteam");
  EXPECT_THAT(Pages(), ElementsAre("option", "chedui_box", "gamemodel"));
  game().ui.Close("option");
  // The sounds so far are counted just before the key, so that the difference of one belongs to
  // closing the page.
  const std::size_t sounds = platform().sound.Played().size();
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("gamemodel"));
  EXPECT_EQ(platform().sound.Played().size(), sounds + 1);
  Tap("btn_team");
  Tap("btn_close_clan");
  EXPECT_THAT(Pages(), ElementsAre("gamemodel"));
}

TEST_F(TeamPage, TheOnlineNameFollowsThePhoneEveryFrame) {
  platform().phone.SetOnlineName("Rider");
  Tap("btn_team");
  EXPECT_EQ(Text("sb_username"), "Rider");
  platform().phone.SetOnlineName("Nova");
  // The page stays open while the name changes, so one frame has to be enough to bring the label
  // up to date.
  Frames(1);
  EXPECT_EQ(Text("sb_username"), "Nova");
}

// Mend: whatever bytes the phone gives, the label shows valid UTF-8 that it holds.
TEST_F(TeamPage, ABadOnlineNameNeverBreaksThePage) {
  // The bytes are handled in turn: "Ni" is kept, FF becomes one replacement character, 01 is
  // dropped, "na" is kept and the line feed is dropped. E2 82 is the start of a three-byte
  // character that never ends, so each of its two bytes becomes a replacement character.
  platform().phone.SetOnlineName(std::string("Ni\xFF\x01na\n\xE2\x82", 9));
  Tap("btn_team");
  EXPECT_EQ(Text("sb_username"), "Ni\xEF\xBF\xBDna\xEF\xBF\xBD\xEF\xBF\xBD");
  // The page cuts the name to 16 characters, however long the phone's answer is.
  platform().phone.SetOnlineName(std::string(500, 'x'));
  Frames(1);
  EXPECT_EQ(Text("sb_username"), std::string(16, 'x'));
  // An empty name has to clear the label, not leave the previous name standing.
  platform().phone.SetOnlineName("");
  Frames(1);
  EXPECT_EQ(Text("sb_username"), "");
}

TEST(OnlineName, IsCleanedToValidUtf8WithoutControlCharactersAndCut) {
  struct Case {
    std::string raw;
    // The limit counts characters, not bytes: three characters of three bytes each, cut to 2,
    // leave 6 bytes.
    std::size_t chars;
    std::string shown;
  };
  // Two rules run through the table: control characters and the line separator vanish, while each
  // byte of a malformed sequence becomes its own replacement character, so a surrogate's three
  // bytes give three. The literal with the control characters is split because a hex escape takes
  // in every hex digit after it: the "c" and "d" that follow would otherwise become part of the
  // escapes.
  const Case cases[] = {
      {"Anna", 16, "Anna"},
      {"\xC3\xA9lise", 16, "\xC3\xA9lise"},                                     // é kept whole
      {"\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xB8\x80", 2, "\xE7\x8E\xA9\xE5\xAE\xB6"},  // cut by characters
      {"a\tb\x7F"
       "c\xC2\x85"
       "d",
       16, "abcd"},                                                                  // C0, DEL and C1 dropped
      {"x\xE2\x80\xA8y", 16, "xy"},                                                  // line separator
      {"\xC0\xAF", 16, "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong: two strays
      {"\xED\xA0\x80", 16, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
      {"\xF4\x90\x80\x80", 16, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
      {"ok\xF0\x9F\x98\x80", 16, "ok\xF0\x9F\x98\x80"},                              // an emoji
      {"\xE2\x82", 16, "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(CleanOnlineName(c.raw, c.chars), c.shown) << c.raw;
}

// ---------------------------------------------------------------- message boxes

TEST_F(FrontDoor, ATutorialCaptionClosesOnATapOrTheBackKeyOnlyWhenClickable) {
  ToStartScreen();
  // The caption's script can be reached while the page is closed, so its text is set before the
  // dialog opens.
  TutorialText& caption = *game().ui.Script<TutorialText>("tutorial_text");
  caption.SetText("tutorial_buy_car");
  game().ui.OpenDialog("tutorial_text");
  EXPECT_EQ(Control("tutorial_text", "label_tutorial_text").Text(), "tutorial_buy_car");
  Tap("button_tutorial_text");
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("tutorial_text", "mainpage"));
  // The change takes effect on the open caption without reopening it: the key that was ignored a
  // moment ago now closes it.
  caption.SetClickable(true);
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
  game().ui.OpenDialog("tutorial_text");
  Tap("button_tutorial_text");
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
  // The flag outlives closing, as the tap after the last reopening showed, so it has to be
  // switched off explicitly to get a fixed caption again.
  caption.SetClickable(false);
  game().ui.OpenDialog("tutorial_text");
  Tap("button_tutorial_text");
  EXPECT_THAT(Pages(), ElementsAre("tutorial_text", "mainpage"));
  EXPECT_EQ(platform().sound.Played().size(), 0u) << "no page plays a sound";
}

TEST_F(FrontDoor, TheMessageBoxShowsItsTextAndClosesOnOkOrTheBackKey) {
  ToStartScreen();
  OkBox& box = *game().ui.Script<OkBox>("ok_box");
  // PlayAnimation names a control but no page, so the current page has to be chosen first. Text
  // and animation are both set before the box opens, and both must still be there afterwards.
  game().ui.SetCurPage("ok_box");
  box.SetText("guide_endless");
  game().ui.PlayAnimation("ani_ok_box", "ani_stu", false);
  game().ui.OpenDialog("ok_box");
  EXPECT_EQ(Control("ok_box", "dt_ok_content").Text(), "guide_endless");
  EXPECT_EQ(Control("ok_box", "ani_ok_box").CurrentAnimation(), "ani_stu");
  Key(27);
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
  // The second round opens the box as a window, not as a dialog; the OK button must close it all
  // the same.
  game().ui.OpenWindow("ok_box");
  Tap("btn_ok");
  EXPECT_THAT(Pages(), ElementsAre("mainpage"));
}

class TrialNotice : public FrontDoor {
 protected:
  void SetUp() override {
    PastRaceTutorials();
    ToStartScreen();
    game().ui.OpenWindow("car_shop");
  }
  void AfterLaunch() override {
    garage = std::make_shared<RecordingGarage>();
    // The recorder takes the place of the car_shop script, so it has to be registered before SetUp
    // opens that page. The fixture keeps its own shared pointer to read back what the notice asked
    // for.
    game().ui.RegisterScript("car_shop", garage);
  }
  std::shared_ptr<RecordingGarage> garage;
};

TEST_F(TrialNotice, ShowsTheTestDriveCarsNameAndOnOkShowsThatCarInTheGarage) {
  game().car_data.SetTrialCarByName("f1");
  game().ui.OpenWindow("trial_ok_box");
  // The first car's index is kept because the test-drive car changes while the notice is open. The
  // garage must not end up with this older one.
  const int f1 = *game().car_data.GetCarIndex("f1");
  EXPECT_EQ(Control("trial_ok_box", "dt_ok_trial_car_name").Text(), game().car_data.GetCarRow("f1")->nametxt);
  // Whatever the test-drive car is when the notice closes is the one shown.
  game().car_data.SetTrialCarByName("porsche911");
  Key(27);
  EXPECT_FALSE(ui().IsOpen("trial_ok_box"));
  // The whole list is compared, so the notice must have asked for one car, once, and it must be
  // the second one.
  EXPECT_EQ(garage->m_shown, (std::vector<int>{*game().car_data.GetCarIndex("porsche911")}));
  EXPECT_NE(garage->m_car_index, f1);
  // The notice is opened again because the back key has closed it, and the OK button has to be
  // tried as well.
  game().ui.OpenWindow("trial_ok_box");
  Tap("btn_ok_trial");
  EXPECT_FALSE(ui().IsOpen("trial_ok_box"));
}

// Mend: without a test-drive car the notice's OK closes it and changes nothing else.
TEST_F(TrialNotice, AnOkWithNoTestDriveCarChangesNothingAndLogs) {
  // Index 0 stands for no test-drive car. The notice has to cope with it twice: on opening, where
  // the name label is left alone, and on OK, where the garage is not called.
  game().car_data.m_trailCarIndex = 0;
  game().ui.OpenWindow("trial_ok_box");
  EXPECT_TRUE(Logged("trial_ok_box: no test-drive car is set; the name stays as laid out"));
  // The current car is remembered so that the test can show that OK did not switch to car 0.
  const int current = game().car_data.GetCarIndex();
  Tap("btn_ok_trial");
  EXPECT_FALSE(ui().IsOpen("trial_ok_box"));
  EXPECT_TRUE(garage->m_shown.empty());
  EXPECT_EQ(game().car_data.GetCarIndex(), current);
  EXPECT_TRUE(Logged("trial_ok_box: no test-drive car is set; the garage keeps its car"));
}

}  // namespace
}  // namespace tarvik::testing
