// The options dialog "option" (settings saved on change, the help pages, the scrolling credits),
// the help list, and the small dialogs: the rating offer "sendsj" and the pages no page opens.

#include <gtest/gtest.h>

#include "core/channel.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_config.h"
#include "rewards_fixture.h"
#include "screens/rewards/option_page.h"

namespace tarvik::testing {
namespace {

class Options : public RewardsTest {
 public:
  // The tab pane shown: the one control in the holder.
  std::string ShownPane() {
    platform::UiControl& holder = On("option", "pane_option");
    return holder.ChildCount() == 1 ? holder.Child(0)->Name() : "(" + std::to_string(holder.ChildCount()) + " panes)";
  }
  bool BoxOn(std::string_view box) { return On("option", box).Symbol() == "cb_on"; }
  double CreditsAt(std::string_view pane) { return On("option", pane).ScrollPos().y; }
};

TEST_F(Options, OpeningShowsTheSettingsAsStoredAndAClosedUntouchedDialogSavesNothing) {
  game().record_config.m_music = 0;
  OpenDialog("option");
  EXPECT_EQ(platform().ui.FindPage("option")->CurrentAnimation(), "ani_option");
  EXPECT_EQ(ShownPane(), "pane_set");
  EXPECT_TRUE(BoxOn("cb_sound"));
  EXPECT_FALSE(BoxOn("cb_music"));
  EXPECT_EQ(platform().sound.MusicVolume(), 0);
  EXPECT_FALSE(Shown("option", "btn_moregame"));
  const int saves = Saves();
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("option", "btn_close_option"));
  EXPECT_FALSE(IsOpen("option"));
  EXPECT_EQ(Saves(), saves);
  EXPECT_TRUE(PlayedSince(sounds, "ui_close"));
}

TEST_F(Options, AToggleAppliesAtOnceAndSavesOnceAtTheClose) {
  OpenDialog("option");
  const int saves = Saves();
  const std::size_t sounds = SoundsPlayed();
  // A check box toggles as the finger comes down and leaves the lift to no one.
  Tap("option", "cb_sound");
  EXPECT_EQ(game().record_config.m_sound, 0);
  EXPECT_EQ(platform().sound.SoundVolume(), 0);
  EXPECT_TRUE(PlayedSince(sounds, "ui_confirm"));
  Tap("option", "cb_music");
  Tap("option", "cb_music");
  EXPECT_EQ(game().record_config.m_music, 1);
  EXPECT_EQ(Saves(), saves);
  Back();
  EXPECT_EQ(Saves(), saves + 1);
  // Stored: the next start takes the setting, and the dialog shows it.
  SaveAndRestart();
  EXPECT_EQ(game().record_config.m_sound, 0);
  EXPECT_EQ(platform().sound.SoundVolume(), 0);
  OpenDialog("option");
  EXPECT_FALSE(BoxOn("cb_sound"));
  EXPECT_TRUE(BoxOn("cb_music"));
}

TEST_F(Options, TheTabsShowOnePaneEachInThePlaceOfTheSettings) {
  OpenDialog("option");
  const platform::Vec2 at = On("option", "pane_set").LayoutPos();
  ASSERT_TRUE(Tap("option", "rbtn_help"));
  EXPECT_EQ(ShownPane(), "pane_help");
  EXPECT_EQ(On("option", "pane_help").LayoutPos(), at);
  ASSERT_TRUE(Tap("option", "rbtn_about"));
  EXPECT_EQ(ShownPane(), "pane_about");
  ASSERT_TRUE(Tap("option", "rbtn_option"));
  EXPECT_EQ(ShownPane(), "pane_set");
  // The publisher's credits, and its more-games button.
  Back();
  game().channel.m_bZIRE = true;
  OpenDialog("option");
  EXPECT_EQ(ShownPane(), "pane_set");
  ASSERT_TRUE(Tap("option", "rbtn_about"));
  EXPECT_EQ(ShownPane(), "pane_about2");
  ASSERT_TRUE(Tap("option", "btn_moregame"));
  EXPECT_EQ(Requests(SE_MOREGAME), 1u);
}

TEST_F(Options, TheHelpPagesWrapAtSixAndStartAtOneAtEveryOpening) {
  OpenDialog("option");
  ASSERT_TRUE(Tap("option", "rbtn_help"));
  EXPECT_EQ(Text("option", "win_help_text"), "help_ctrl_01");
  EXPECT_EQ(Image("option", "win_help_pic"), "help_pic6");
  ASSERT_TRUE(Tap("option", "btn_prev"));
  EXPECT_EQ(Script<OptionPage>("option").m_help_index, 6);
  EXPECT_EQ(Text("option", "win_help_text"), "help_ctrl_04");
  EXPECT_EQ(Image("option", "win_help_pic"), "help_pic4");
  ASSERT_TRUE(Tap("option", "btn_next"));
  EXPECT_EQ(Image("option", "win_help_pic"), "help_pic6");
  ASSERT_TRUE(Tap("option", "btn_next"));
  ASSERT_TRUE(Tap("option", "btn_next"));
  EXPECT_EQ(Image("option", "win_help_pic"), "help_pic1");
  EXPECT_EQ(Text("option", "win_help_text"), "help_ctrl_02");
  Back();
  OpenDialog("option");
  EXPECT_EQ(Script<OptionPage>("option").m_help_index, 1);
}

TEST_F(Options, TheCreditsScrollOnStartOverPastTheirEndAndFollowADrag) {
  OpenDialog("option");
  ASSERT_TRUE(Tap("option", "rbtn_about"));
  auto& credits = *dynamic_cast<AboutPane*>(On("option", "pane_about").Script());
  // A pane 500 high and a text 1400 high: from 20 - 500 to 1400 + 16.
  EXPECT_EQ(credits.m_start, -480);
  EXPECT_EQ(credits.m_max, 1416);
  EXPECT_EQ(CreditsAt("pane_about"), -480);
  Frames(30);
  EXPECT_NEAR(CreditsAt("pane_about"), -440, 1e-6);
  Seconds(47.5);
  EXPECT_LT(credits.m_offset, -400);  // started over

  // A drag upwards moves the text on; downwards it stops at the start.
  platform::UiControl& pane = On("option", "pane_about");
  const platform::Vec2 c = pane.ScreenPos();
  const double before = credits.m_offset;
  platform().ui.TouchBegin(7, c.x, c.y);
  platform().ui.TouchMove(7, c.x, c.y + 100);
  EXPECT_NEAR(credits.m_offset, before + 100, 1e-6);
  platform().ui.TouchMove(7, c.x, c.y - 5000);
  EXPECT_EQ(credits.m_offset, -480);
  platform().ui.TouchEnd(7, c.x, c.y - 5000);

  // The next opening of the tab starts again from the start.
  Frames(30);
  ASSERT_TRUE(Tap("option", "rbtn_option"));
  ASSERT_TRUE(Tap("option", "rbtn_about"));
  EXPECT_EQ(CreditsAt("pane_about"), -480);
}

TEST_F(Options, TheHelpListFillsOneRowPerEntryOnce) {
  OpenDialog("option");
  platform::UiControl& list = On("option", "list_help");
  ASSERT_EQ(list.ChildCount(), 5);
  EXPECT_EQ(list.Child(0)->Find("st_title_help")->Text(), "help_title_01");
  EXPECT_EQ(list.Child(4)->Find("st_desc_help")->Text(), "help_ctrl_05");
  EXPECT_EQ(list.Child(0)->LayoutSize().y, 40 + 60 + 20);
  EXPECT_TRUE(list.Child(0)->IsVisible());
  Back();
  OpenDialog("option");
  EXPECT_EQ(list.ChildCount(), 5);
}

// --- the small dialogs ---

using SmallDialogs = RewardsTest;

TEST_F(SmallDialogs, TheRatingOfferPaysFiveCrystalsTheFirstTimeOnly) {
  const double crystal = game().currency.m_crystal;
  OpenDialog("sendsj");
  Back();  // the page has no key handler
  EXPECT_TRUE(IsOpen("sendsj"));
  ASSERT_TRUE(Tap("sendsj", "btn_gotorate"));
  EXPECT_FALSE(IsOpen("sendsj"));
  EXPECT_EQ(Requests(SE_RATE), 1u);
  EXPECT_EQ(game().currency.m_crystal, crystal + 5);
  EXPECT_TRUE(game().record_account.IsRate());
  OpenDialog("sendsj");
  ASSERT_TRUE(Tap("sendsj", "btn_gotorate"));
  EXPECT_EQ(Requests(SE_RATE), 2u);
  EXPECT_EQ(game().currency.m_crystal, crystal + 5);
  OpenDialog("sendsj");
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("sendsj", "btn_close_ratefcry"));
  EXPECT_FALSE(IsOpen("sendsj"));
  EXPECT_EQ(SoundsPlayed(), sounds);
}

TEST_F(SmallDialogs, TheUnusedPagesPlayTheirClipAndCloseOrAsk) {
  struct Case {
    const char* page;
    const char* clip;
    const char* act;     // the button that acts
    SystemEvent request;
    bool closes;         // the act closes the page
    const char* close;   // the button that only closes
  };
  const Case cases[] = {
      {"quitgame", "ani_clan", "btn_sure_quitgame", SE_EXIT, false, "btn_close_quitgame"},
      {"rate", "ani_send", "btn_rate_rate", SE_RATE, true, "btn_later_rate"},
      {"recordpage", "ani_record", nullptr, SE_EXIT, true, "btn_close_record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    OpenDialog(c.page);
    EXPECT_EQ(platform().ui.FindPage(c.page)->CurrentAnimation(), c.clip);
    if (c.act) {
      const std::size_t asked = Requests(c.request);
      ASSERT_TRUE(Tap(c.page, c.act));
      EXPECT_EQ(Requests(c.request), asked + 1);
      EXPECT_EQ(IsOpen(c.page), !c.closes);
      if (IsOpen(c.page)) Close(c.page);
      OpenDialog(c.page);
    }
    ASSERT_TRUE(Tap(c.page, c.close));
    EXPECT_FALSE(IsOpen(c.page));
    OpenDialog(c.page);
    EXPECT_EQ(Back(), 1);
    EXPECT_FALSE(IsOpen(c.page));
  }
  // The older rating dialog pays as the offer does, once.
  EXPECT_TRUE(game().record_account.IsRate());
}

}  // namespace
}  // namespace tarvik::testing
