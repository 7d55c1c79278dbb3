// The free-reward dialog "ad_sns": the like and the follow paid once, the rewarded video through
// the phone's answers, its cool-down, and the video mends (paid only for a video asked for, once,
// and never asked for while the cool-down runs).

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_task.h"
#include "rewards_fixture.h"
#include "screens/rewards/sns_video_page.h"

namespace tarvik::testing {
namespace {

class FreeRewards : public RewardsTest {
 protected:
  double cash() { return game().currency.m_cash; }
  // The phone plays the video to its end and answers; the answer arrives with the next frame.
  void VideoWatched() {
    platform().phone.QueueConsole("Video", "ok");
    Frame();
  }
  void Later(double seconds) {
    platform().clock.MoveLocalTime(seconds);
    Frame();
  }
};

TEST_F(FreeRewards, LikeAndFollowPayOnceEachAndShowTheirTicks) {
  OpenDialog("ad_sns");
  EXPECT_TRUE(Enabled("ad_sns", "btn_like"));
  EXPECT_FALSE(Shown("ad_sns", "st_like_check"));
  EXPECT_FALSE(Shown("ad_sns", "st_video"));
  const double before = cash();
  const int saves = Saves();
  ASSERT_TRUE(Tap("ad_sns", "btn_like"));
  EXPECT_EQ(cash(), before + 1000);
  EXPECT_TRUE(game().record_account.m_facebook);
  EXPECT_EQ(Saves(), saves + 1);
  EXPECT_EQ(Requests(SE_FACEBOOK), 1u);
  EXPECT_FALSE(Enabled("ad_sns", "btn_like"));
  EXPECT_TRUE(Shown("ad_sns", "st_like_check"));
  EXPECT_TRUE(Enabled("ad_sns", "btn_follow"));

  ASSERT_TRUE(Tap("ad_sns", "btn_follow"));
  EXPECT_EQ(cash(), before + 2000);
  EXPECT_EQ(Requests(SE_TWITTER), 1u);
  EXPECT_TRUE(Shown("ad_sns", "st_follow_check"));

  // Pressed again all the same: the request goes, the reward does not.
  game().ui.PressButton("ad_sns", "btn_like");
  EXPECT_EQ(Requests(SE_FACEBOOK), 2u);
  EXPECT_EQ(cash(), before + 2000);
  // And after a restart the ticks stay.
  SaveAndRestart();
  OpenDialog("ad_sns");
  EXPECT_TRUE(Shown("ad_sns", "st_follow_check"));
  EXPECT_FALSE(Enabled("ad_sns", "btn_follow"));
}

TEST_F(FreeRewards, NoVideoAvailableOpensTheHintAndAsksNone) {
  OpenDialog("ad_sns");
  EXPECT_TRUE(Enabled("ad_sns", "btn_watch"));
  EXPECT_FALSE(Shown("ad_sns", "st_time_sns"));
  ASSERT_TRUE(Tap("ad_sns", "btn_watch"));
  EXPECT_EQ(Requests(SE_VIDEO_AVAILABLE), 1u);
  EXPECT_EQ(Requests(SE_VIDEO), 0u);
  ASSERT_TRUE(IsOpen("rewardhint"));
  EXPECT_EQ(Text("rewardhint", "sy_text"), "notice_no_video");
}

TEST_F(FreeRewards, AWatchedVideoPaysOnceAndTheButtonWaitsForItsCoolDown) {
  platform().phone.SetAvailable(SE_VIDEO_AVAILABLE, true);
  OpenDialog("ad_sns");
  ASSERT_TRUE(Tap("ad_sns", "btn_watch"));
  EXPECT_EQ(Requests(SE_VIDEO), 1u);
  const double before = cash();
  const int saves = Saves();
  VideoWatched();
  EXPECT_EQ(cash(), before + 500);
  EXPECT_EQ(Saves(), saves + 1);
  ASSERT_TRUE(game().record_task.m_lastwatchvideotime.has_value());
  // Watched just now: the cool-down runs at once.
  EXPECT_FALSE(Enabled("ad_sns", "btn_watch"));
  EXPECT_TRUE(Shown("ad_sns", "st_time_sns"));
  EXPECT_EQ(Text("ad_sns", "st_time_sns"), "0:05:00");

  // A second answer for the same video, or one for none asked, pays nothing.
  VideoWatched();
  EXPECT_EQ(cash(), before + 500);

  // Pressed while greyed: no video is asked for.
  Script<SnsVideoPage>("ad_sns").Event_Watch("BN_CLICK", 0, 0);
  EXPECT_EQ(Requests(SE_VIDEO), 1u);

  Later(299);
  EXPECT_FALSE(Enabled("ad_sns", "btn_watch"));
  EXPECT_EQ(Text("ad_sns", "st_time_sns"), "0:00:01");
  Later(1);
  EXPECT_FALSE(Enabled("ad_sns", "btn_watch"));
  Later(1);
  EXPECT_TRUE(Enabled("ad_sns", "btn_watch"));
  EXPECT_FALSE(Shown("ad_sns", "st_time_sns"));
  ASSERT_TRUE(Tap("ad_sns", "btn_watch"));
  EXPECT_EQ(Requests(SE_VIDEO), 2u);
  VideoWatched();
  EXPECT_EQ(cash(), before + 1000);
}

TEST_F(FreeRewards, TheCoolDownOutlivesARestart) {
  platform().phone.SetAvailable(SE_VIDEO_AVAILABLE, true);
  OpenDialog("ad_sns");
  ASSERT_TRUE(Tap("ad_sns", "btn_watch"));
  VideoWatched();
  SaveAndRestart(100);
  OpenDialog("ad_sns");
  EXPECT_FALSE(Enabled("ad_sns", "btn_watch"));
  EXPECT_EQ(Text("ad_sns", "st_time_sns"), "0:03:20");
}

TEST_F(FreeRewards, TheCancelAndTheBackKeyClose) {
  OpenDialog("ad_sns");
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("ad_sns", "btn_cancel_sns"));
  EXPECT_FALSE(IsOpen("ad_sns"));
  EXPECT_TRUE(PlayedSince(sounds, "ui_close"));
  OpenDialog("ad_sns");
  Back();
  EXPECT_FALSE(IsOpen("ad_sns"));
}

}  // namespace
}  // namespace tarvik::testing
