// The dialogs that hand the player over to the phone: the game-services sign-in offer, the social
// login, the cloud save with the phone's answers, and the leaderboard chooser.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "rewards_fixture.h"
#include "screens/rewards/social_pages.h"

namespace tarvik::testing {
namespace {

using Social = RewardsTest;

// Takes the fixture by reference because it is a free function. The caller passes a SoundsPlayed()
// count taken before the act as from; when nothing has played since, the loop does not run and the
// result is false.
bool PlayedButtonSound(RewardsTest& t, std::size_t from) {
  const auto& played = t.platform().sound.Played();
  for (std::size_t i = from; i < played.size(); ++i) {
    if (played[i].file == "audio/ui/battle_ui_button.ogg") return true;
  }
  return false;
}

TEST_F(Social, TheSignInOfferAsksTheSignInOrGoesAway) {
  OpenDialog("google_plus");
  EXPECT_EQ(platform().ui.FindPage("google_plus")->CurrentAnimation(), "ani_gpbox");
  std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("google_plus", "btn_signin_gplus"));
  EXPECT_FALSE(IsOpen("google_plus"));
  // The request count runs on through the whole test: 1 after the tap, 2 after the enter key, and
  // still 2 once both ways of declining have been tried.
  EXPECT_EQ(Requests(SE_GOOGLEPLUS), 1u);
  EXPECT_TRUE(PlayedSince(sounds, "ui_confirm"));
  OpenDialog("google_plus");
  Key(kEnterKey);
  EXPECT_EQ(Requests(SE_GOOGLEPLUS), 2u);
  EXPECT_FALSE(IsOpen("google_plus"));

  for (bool by_key : {false, true}) {
    OpenDialog("google_plus");
    // Read again on each pass, so the back key's pass cannot succeed on the sounds left by the tap
    // on the later button.
    sounds = SoundsPlayed();
    if (by_key) {
      Back();
    } else {
      ASSERT_TRUE(Tap("google_plus", "btn_later_gplus"));
    }
    EXPECT_FALSE(IsOpen("google_plus"));
    EXPECT_TRUE(PlayedSince(sounds, "ui_close"));
    EXPECT_TRUE(PlayedButtonSound(*this, sounds));
  }
  EXPECT_EQ(Requests(SE_GOOGLEPLUS), 2u);
}

TEST_F(Social, TheSocialLoginFollowsTheLoginStateEveryFrame) {
  OpenDialog("facebook_login");
  EXPECT_FALSE(Enabled("facebook_login", "btn_invite_fb"));
  // The label names what the button will do, not the present state: fb_login while logged out,
  // fb_logout while logged in.
  EXPECT_EQ(Text("facebook_login", "st_login"), "fb_login");
  ASSERT_TRUE(Tap("facebook_login", "btn_login_fb"));
  EXPECT_EQ(Requests(SE_FACEBOOK_LOGIN), 1u);
  EXPECT_EQ(Requests(SE_FACEBOOK_LOGOUT), 0u);
  // The phone completes the login while the dialog stays open.
  platform().phone.SetAvailable(SE_FACEBOOK_AVAILABLE, true);
  // The dialog picks up the phone's state during a frame, so one must pass between changing the
  // state and checking the buttons.
  Frame();
  EXPECT_TRUE(Enabled("facebook_login", "btn_invite_fb"));
  EXPECT_EQ(Text("facebook_login", "st_login"), "fb_logout");
  ASSERT_TRUE(Tap("facebook_login", "btn_invite_fb"));
  EXPECT_EQ(Requests(SE_FACEBOOK_INVITE), 1u);
  ASSERT_TRUE(Tap("facebook_login", "btn_login_fb"));
  EXPECT_EQ(Requests(SE_FACEBOOK_LOGOUT), 1u);
  // The logout fails: the dialog shows the state the phone reports.
  Frame();
  // The logout was requested but the availability is still true, so the label must not change on
  // the request alone.
  EXPECT_EQ(Text("facebook_login", "st_login"), "fb_logout");
  platform().phone.SetAvailable(SE_FACEBOOK_AVAILABLE, false);
  Frame();
  EXPECT_FALSE(Enabled("facebook_login", "btn_invite_fb"));
  // Enter is no shortcut for closing here, unlike in the sign-in offer, where it accepts and
  // closes.
  Key(kEnterKey);
  EXPECT_TRUE(IsOpen("facebook_login"));
  ASSERT_TRUE(Tap("facebook_login", "btn_cancel_fb"));
  EXPECT_FALSE(IsOpen("facebook_login"));
  OpenDialog("facebook_login");
  Back();
  EXPECT_FALSE(IsOpen("facebook_login"));
}

TEST_F(Social, ACloudSaveThatSucceededIsTheOneOfTheRun) {
  OpenDialog("icloud");
  ASSERT_TRUE(Tap("icloud", "btn_icloud_save"));
  EXPECT_EQ(Requests(SE_CLOUD_SAVE), 1u);
  // Both buttons grey while one request is pending, because a save and a restore share the same
  // wait.
  EXPECT_FALSE(Enabled("icloud", "btn_icloud_save"));
  EXPECT_FALSE(Enabled("icloud", "btn_icloud_restore"));
  // Pressed while the phone works: nothing more is asked.
  game().ui.PressButton("icloud", "btn_icloud_restore");
  // PressButton reaches the button although it is greyed, so this zero shows that the handler
  // itself refuses, not just the disabled control.
  EXPECT_EQ(Requests(SE_CLOUD_RESTORE), 0u);
  platform().phone.QueueCloudAnswer(SE_CLOUD_SAVE, true);
  Frame();
  EXPECT_FALSE(Enabled("icloud", "btn_icloud_save"));
  Back();
  OpenDialog("icloud");
  // The page was closed and opened again in between, so the finished state outlives a single
  // opening.
  EXPECT_FALSE(Enabled("icloud", "btn_icloud_restore"));
  game().ui.PressButton("icloud", "btn_icloud_save");
  EXPECT_EQ(Requests(SE_CLOUD_SAVE), 1u);
  ASSERT_TRUE(Tap("icloud", "btn_close_icloud"));
  EXPECT_FALSE(IsOpen("icloud"));
}

TEST_F(Social, ACloudRequestThatFailedMayBeAskedAgain) {
  OpenDialog("icloud");
  ASSERT_TRUE(Tap("icloud", "btn_icloud_restore"));
  const double cash = game().currency.m_cash;
  // A marker value planted in the stored records: if the failed answer caused a load, the cash
  // would turn into 99999 and the comparison below would catch it.
  world.stored()["record_account"].Set("cash", 99999.0);
  platform().phone.QueueCloudAnswer(SE_CLOUD_RESTORE, false);
  Frame();
  EXPECT_TRUE(Enabled("icloud", "btn_icloud_save"));
  EXPECT_TRUE(Enabled("icloud", "btn_icloud_restore"));
  EXPECT_EQ(game().currency.m_cash, cash);  // nothing was restored, nothing loaded
  ASSERT_TRUE(Tap("icloud", "btn_icloud_save"));
  EXPECT_EQ(Requests(SE_CLOUD_SAVE), 1u);
  // The failed restore is not retried by itself; asking for the save leaves the restore count at
  // 1.
  EXPECT_EQ(Requests(SE_CLOUD_RESTORE), 1u);
}

TEST_F(Social, AfterARestoreTheGameHoldsTheRestoredRecordsAndSavesThemOn) {
  // The cloud holds an earlier save with more cash; the phone has the later one.
  Currency& money = game().currency;
  money.m_cash = 5000;
  game().Save();
  // A copy, not a reference: it must keep the 5000 while the next save writes 100 into the store.
  const auto cloud = world.stored();
  money.m_cash = 100;
  game().Save();

  OpenDialog("icloud");
  ASSERT_TRUE(Tap("icloud", "btn_icloud_restore"));
  // Has to come before the frame that delivers the answer, since the success answer is what makes
  // the game load the stored records.
  world.stored() = cloud;  // the phone restores the records
  platform().phone.QueueCloudAnswer(SE_CLOUD_RESTORE, true);
  Frame();
  // The reference was taken before the restore, so this also shows that the load fills the
  // existing currency object.
  EXPECT_EQ(money.m_cash, 5000);
  EXPECT_FALSE(Enabled("icloud", "btn_icloud_restore"));
  // Saves what the game now holds. If the old 100 were still in memory anywhere that is saved, it
  // would overwrite the restored 5000 and show after the restart.
  game().Save();
  SaveAndRestart();
  EXPECT_EQ(game().currency.m_cash, 5000);
}

TEST_F(Social, ACloudAnswerToNothingAskedChangesNothing) {
  Currency& money = game().currency;
  const double cash = money.m_cash;
  // No request is pending, so the answer queued next must not make the game load this value.
  world.stored()["record_account"].Set("cash", 99999.0);
  platform().phone.QueueCloudAnswer(SE_CLOUD_RESTORE, true);
  Frame();
  EXPECT_EQ(money.m_cash, cash);
  OpenDialog("icloud");
  ASSERT_TRUE(Tap("icloud", "btn_icloud_save"));
  platform().phone.QueueCloudAnswer(SE_CLOUD_RESTORE, true);  // the answer to another request
  Frame();
  EXPECT_EQ(money.m_cash, cash);
  // The unrelated answer does not end the wait either: the page still expects the answer to its
  // save.
  EXPECT_EQ(Script<ICloudPage>("icloud").Waiting(), SE_CLOUD_SAVE);
}

TEST_F(Social, EveryCityOfTheLeaderboardOpensTheRankedBoard) {
  OpenDialog("sns_rank");
  EXPECT_EQ(On("sns_rank", "pane_ranking").CurrentAnimation(), "ani_rankf");
  for (const char* city : {"tokyo", "macau", "hawaii", "paris", "chengdu", "chicago", "london", "cairo"}) {
    // Each tap needs the dialog still open from the one before, so this also shows that choosing a
    // city does not close it.
    ASSERT_TRUE(Tap("sns_rank", std::string("btn_") + city + "_ld")) << city;
  }
  const auto& reports = platform().phone.LeaderboardReports();
  // One report for each of the eight cities; the loop then requires the same board and score from
  // each, whichever city was tapped.
  ASSERT_EQ(reports.size(), 8u);
  for (const auto& r : reports) {
    EXPECT_EQ(r.board, "Rank");
    EXPECT_EQ(r.score, -1);
  }
  ASSERT_TRUE(Tap("sns_rank", "btn_cancel_ld"));
  EXPECT_FALSE(IsOpen("sns_rank"));
  OpenDialog("sns_rank");
  Back();
  EXPECT_FALSE(IsOpen("sns_rank"));
}

class GameServicesSocial : public RewardsTest {
 protected:
  // The edition has to go through the constructor, because the base fixture sets up its game with
  // it before the test body runs.
  GameServicesSocial() : RewardsTest("googleplay") {}
};

TEST_F(GameServicesSocial, TheLeaderboardOpensTheGameServicesBoard) {
  OpenDialog("sns_rank");
  ASSERT_TRUE(Tap("sns_rank", "btn_paris_ld"));
  // Checked with ASSERT because the next line indexes the first report, which would be out of
  // range if none had been made.
  ASSERT_EQ(platform().phone.LeaderboardReports().size(), 1u);
  // The same kind of tap reports "Rank" in the default fixture, so the board's name depends on the
  // edition.
  EXPECT_EQ(platform().phone.LeaderboardReports()[0].board, "tarvik_endless_best");
}

}  // namespace
}  // namespace tarvik::testing
