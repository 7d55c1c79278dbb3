// The ranking page "rank_page" with the phone's rank server answering whole, late, never, partly
// and malformed; the two steps, the fuel payment and the view toggle, all through taps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ranked_fixture.h"

namespace tarvik::testing {
namespace {

using RankPageTest = RankedPages;
using headless::RankServerMode;

TEST_F(RankPageTest, AListDeliveredWholeShowsAtOnceWithTheHeaderAndFiftyRows) {
  // Put on the server before the page opens, so the first reply already carries it.
  ServerBest(30000);
  OpenRank();
  EXPECT_EQ(server().ListRequests(), 1) << "the page asks for the list when it has none";
  // The list comes at once, but the page takes it over on a frame, not while opening.
  Frame();
  EXPECT_TRUE(page().IsListShown());
  EXPECT_EQ(Text("rank_page", "st_myscore"), "30000");
  EXPECT_EQ(Text("rank_page", "st_startdate"), "2026-12-28");
  EXPECT_EQ(Text("rank_page", "st_enddate"), "2027-01-03");
  EXPECT_EQ(Text("rank_page", "dt_ranklist_myname"), "me");
  EXPECT_EQ(Text("rank_page", "st_bestscore"), "30000") << "the server's score raises the best shown";
  EXPECT_EQ(game().record_level.GetRecordByName("0_1").score, 30000);
  ASSERT_EQ(Rows(), 50);
  // Rows are indexed from 0 and ranks shown from 1, so index 49 shows rank 50.
  EXPECT_EQ(RowPart("list_rank", 0, "st_ranking")->Text(), "1");
  EXPECT_EQ(RowPart("list_rank", 49, "st_ranking")->Text(), "50");
  EXPECT_EQ(RowPart("list_rank", 0, "sy_carpic")->Image().empty(), false);
  // The list view shows what is held; nothing more is asked for.
  EXPECT_FALSE(Shown("rank_page", "win_rankinfo"));
  EXPECT_TRUE(Tap("rank_page", "btn_rankinfo"));
  EXPECT_TRUE(Shown("rank_page", "list_rank"));
  EXPECT_FALSE(Shown("rank_page", "win_km_reward"));
  // One label serves both views: it reads w_rank_10 with the list and w_rank_04 after switching
  // back.
  EXPECT_EQ(Text("rank_page", "dt_rank_reward"), "w_rank_10");
  // The list is complete, so switching the view has nothing to wait for: no overlay and no second
  // request.
  EXPECT_FALSE(IsOpen("link_ready"));
  EXPECT_EQ(server().ListRequests(), 1);
  // A second opening with the list complete asks for nothing and shows it on its first frame.
  Close("rank_page");
  OpenRank();
  Frame();
  EXPECT_EQ(server().ListRequests(), 1);
  EXPECT_TRUE(page().IsListShown());
}

TEST_F(RankPageTest, ALateListIsShownWhenItArrivesWithinTheWait) {
  // In this mode the list is missing after 3 seconds and there after 5, well inside the ten-second
  // wait.
  server().SetMode(RankServerMode::Slow);
  OpenRank();
  Seconds(3);
  EXPECT_FALSE(page().IsListShown());
  Seconds(2);
  EXPECT_TRUE(page().IsListShown());
  EXPECT_EQ(Rows(), 50);
}

TEST_F(RankPageTest, NoAnswerShowsTheFailedPanelAfterTenSeconds) {
  server().SetMode(RankServerMode::None);
  OpenRank();
  EXPECT_TRUE(Tap("rank_page", "btn_rankinfo"));
  EXPECT_TRUE(IsOpen("link_ready")) << "the wait shows its overlay";
  // One request came from opening the page and one from switching to the list view while no list
  // was held.
  EXPECT_EQ(server().ListRequests(), 2);
  // The limit is bracketed: 9.5 seconds is still waiting, and one more makes 10.5, past the end.
  Seconds(9.5);
  EXPECT_FALSE(page().IsListShown());
  EXPECT_FALSE(Shown("rank_page", "win_getdatafailed"));
  Seconds(1);
  // `IsListShown` tells that the wait is over, also when nothing came; the failed panel is what
  // sets this case apart.
  EXPECT_TRUE(page().IsListShown());
  EXPECT_TRUE(Shown("rank_page", "win_getdatafailed"));
  EXPECT_FALSE(IsOpen("link_ready"));
  EXPECT_EQ(Text("rank_page", "st_myrank"), "-");
}

TEST_F(RankPageTest, TogglingBackClosesTheOverlayButTheWaitGoesOn) {
  server().SetMode(RankServerMode::None);
  OpenRank();
  Tap("rank_page", "btn_rankinfo");
  Tap("rank_page", "btn_rankinfo");
  EXPECT_FALSE(IsOpen("link_ready"));
  EXPECT_EQ(Text("rank_page", "dt_rank_reward"), "w_rank_04");
  // Past the ten seconds: the wait ends although its overlay was closed by the second tap.
  Seconds(10.5);
  EXPECT_TRUE(page().IsListShown());
}

TEST_F(RankPageTest, APartListIsShownAsFarAsItCameOnceTheWaitEnds) {
  ServerBest(30000);
  server().SetMode(RankServerMode::Partial);
  OpenRank();
  // A late but whole list is shown by this time, so it is the missing end of the reply that holds
  // this one back.
  Seconds(5);
  EXPECT_FALSE(page().IsListShown()) << "an incomplete list waits for the time-out";
  // 5 + 6 = 11 seconds, past the limit. The rows and the header that did arrive are used, not
  // thrown away.
  Seconds(6);
  EXPECT_TRUE(page().IsListShown());
  EXPECT_EQ(Rows(), headless::RankServer::kPartialRows);
  EXPECT_EQ(Text("rank_page", "st_myscore"), "30000");
}

TEST_F(RankPageTest, AMalformedListShowsPlaceholdersAndCleanNamesAndAtMostFiftyRows) {
  server().SetMode(RankServerMode::Bad);
  OpenRank();
  // The reply is malformed but whole, so one frame is enough and no time-out is involved.
  Frame();
  ASSERT_TRUE(page().IsListShown());
  EXPECT_EQ(Text("rank_page", "st_myrank"), "-");
  EXPECT_EQ(Text("rank_page", "st_myscore"), "-");
  // The name is cut to 16 characters, which is why it ends in an underscore.
  EXPECT_EQ(Text("rank_page", "dt_ranklist_myname"), "badname_that_is_");
  // Dates are shown as the server sent them; unlike ranks and scores they are not checked as
  // numbers.
  EXPECT_EQ(Text("rank_page", "st_enddate"), "yesterday");
  ASSERT_EQ(Rows(), 50);
  // The first two rows and the last one kept stand for the whole list.
  for (int i : {0, 1, 49}) {
    EXPECT_EQ(RowPart("list_rank", i, "st_drive")->Text(), "(row" + std::to_string(i)) << i;
    EXPECT_EQ(RowPart("list_rank", i, "sy_carpic")->Image(), "icon_car_unknown");
    EXPECT_EQ(RowPart("list_rank", i, "rank_car_level")->Symbol(), "lvtext_unknown");
    EXPECT_EQ(RowPart("list_rank", i, "dt_ranklist_car_power")->Text(), "-");
    EXPECT_EQ(RowPart("list_rank", i, "st_score")->Text(), "-");
  }
  EXPECT_TRUE(game().rank_manager.OnGetRankList().empty());
  // The refused score does not reach the record either.
  EXPECT_EQ(game().record_rank.m_curracescore, 0);
  EXPECT_TRUE(Logged("rank_manager: reward tiers refused"));
}

TEST_F(RankPageTest, TheGuideShowsOnceBeforeTheFirstEndlessRace) {
  // The fixture marks the guide as seen, so this test has to clear the flag before opening.
  game().record_account.m_bTagEndlessGuide = false;
  OpenRank();
  EXPECT_TRUE(IsOpen("ok_box"));
  EXPECT_EQ(Text("ok_box", "dt_ok_content"), "guide_endless");
  Close("ok_box");
  Close("rank_page");
  OpenRank();
  EXPECT_FALSE(IsOpen("ok_box"));
  // After an endless race the guide never shows, also on a save that never set the flag.
  game().record_account.m_bTagEndlessGuide = false;
  // One counted race is enough to keep the guide away while the flag is still false.
  game().record_level.GetRecordByName("0_1").playcount = 1;
  Close("rank_page");
  OpenRank();
  EXPECT_FALSE(IsOpen("ok_box"));
}

TEST_F(RankPageTest, ContinueShowsTheFuelCostThenPaysItOnceAndTheRaceLoads) {
  // Read from the level data, so the test holds whatever the level costs.
  const double cost = game().levelinfo.m_levelData->m_vitality;
  // Three more than the cost, so one payment leaves exactly 3 and any further charge would show.
  game().currency.m_vitality = cost + 3;
  OpenRank();
  // The first tap only moves to step two and shows the cost; the second one pays.
  EXPECT_TRUE(Tap("rank_page", "bt_continue"));
  EXPECT_EQ(page().Step(), 2);
  EXPECT_EQ(Text("rank_page", "st_vitality_level_rank"), std::to_string(static_cast<int>(cost)));
  EXPECT_EQ(Text("rank_page", "w_levelinfo_03_1"), "text_st");
  EXPECT_TRUE(Tap("rank_page", "bt_continue"));
  EXPECT_TRUE(page().IsPaying());
  // The fuel is taken at the tap, not when the clip ends, so the new balance shows while the page
  // is still open.
  EXPECT_EQ(game().currency.m_vitality, 3);
  EXPECT_EQ(Text("rank_page", "st_vit_public"), "-" + std::to_string(static_cast<int>(cost)));
  // While the fuel is being paid nothing leaves the page, resets it or pays again.
  EXPECT_FALSE(Tap("rank_page", "bt_continue"));
  // The tap was already refused; a simulated press takes another way to the button and must not
  // pay again either.
  game().ui.PressButton("rank_page", "bt_continue");
  Back();
  game().ui.PressButton("rank_page", "btn_garage_rankpage");
  // A size change in step two normally goes back to step one. During the payment it must not, or
  // the paid race would be lost.
  platform().ui.SetScreen(1024, 768);
  EXPECT_TRUE(IsOpen("rank_page"));
  EXPECT_EQ(page().Step(), 2);
  EXPECT_EQ(game().currency.m_vitality, 3);
  // At 30 frames a second this is 1.2 seconds, a little longer than the clip.
  Frames(36);  // the bar's fuel clip runs a second
  EXPECT_FALSE(IsOpen("rank_page"));
  EXPECT_FALSE(platform().showroom.Visible());
  EXPECT_EQ(Notices("0_1"), 1u);
  EXPECT_EQ(game().levelinfo.m_paidVitality, cost);
  // Enough frames for the race to load. The balance is checked again afterwards, since loading
  // must not charge a second time.
  Frames(200);
  EXPECT_EQ(game().levelinfo.GetPhase(), LevelInfo::Phase::Racing);
  EXPECT_EQ(game().currency.m_vitality, 3);
}

TEST_F(RankPageTest, ShortFuelOpensTheFuelBoxAndThePageStaysInStepTwo) {
  game().currency.m_vitality = 0;
  OpenRank();
  // The first tap needs no fuel, since it only shows the cost; the second one finds the tank
  // empty.
  Tap("rank_page", "bt_continue");
  Tap("rank_page", "bt_continue");
  EXPECT_TRUE(IsOpen("tili_box"));
  // The fuel dialog is a recording face; exactly one entry means it was opened once, with the type
  // "free".
  EXPECT_THAT(fuel->m_types, ::testing::ElementsAre("free"));
  EXPECT_EQ(page().Step(), 2);
  EXPECT_FALSE(page().IsPaying());
}

TEST_F(RankPageTest, BackLeadsFromStepTwoToStepOneAndThenToTheLobby) {
  OpenRank();
  Tap("rank_page", "bt_continue");
  // In step two the back key undoes the step and keeps the page open; it takes the return button
  // in step one to reach the lobby.
  Back();
  EXPECT_EQ(page().Step(), 1);
  EXPECT_EQ(Text("rank_page", "w_levelinfo_03_1"), "w_levelinfo_03");
  EXPECT_TRUE(IsOpen("rank_page"));
  EXPECT_TRUE(Tap("rank_page", "btn_return_bar"));
  EXPECT_FALSE(IsOpen("rank_page"));
  EXPECT_TRUE(IsOpen("gamemodel"));
}

TEST_F(RankPageTest, ASizeChangeInStepTwoRebuildsStepOne) {
  OpenRank();
  // The list is shown once first, so the false after the size change comes from the rebuild.
  Frame();
  Tap("rank_page", "bt_continue");
  platform().ui.SetScreen(1024, 768);
  EXPECT_EQ(page().Step(), 1);
  EXPECT_FALSE(page().IsListShown());
  // The list is still held, so the rebuilt page shows it again after one frame and does not wait.
  Frame();
  EXPECT_TRUE(page().IsListShown());
}

TEST_F(RankPageTest, TheMilestonesAndTheLevelItemsAreListed) {
  OpenRank();
  EXPECT_EQ(Rows("endless_item_list"), 7);
  EXPECT_FALSE(RowPart("endless_item_list", 0, "km_value")->Text().empty());
  // An assertion, because the lines below use the first row.
  ASSERT_GT(Rows("list_lv_item_rank"), 0);
  // The first row is a level item the player owns: a tap takes it for the race.
  platform::UiControl* first = List("list_lv_item_rank").Child(0);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(platform().ui.Tap(*first), 0);
  // The mark on the row shows that the tap chose the item.
  EXPECT_TRUE(RowPart("list_lv_item_rank", 0, "lvitem_icon_used_rank")->IsVisible());
}

}  // namespace
}  // namespace tarvik::testing

namespace tarvik::testing {
namespace {

TEST_F(RankPageTest, TheButtonsLeaveForTheGarageOrOpenTheStoreOrRenameThePlayer) {
  OpenRank();
  Tap("rank_page", "btn_rankinfo");  // the rename button is on the list view
  EXPECT_TRUE(Tap("rank_page", "btn_updatename"));
  EXPECT_EQ(Requests(SE_UPDATE_USERNAME), 1u);
  EXPECT_TRUE(Tap("rank_page", "btn_shop_rankpage"));
  // The store opens over the ranking page, which stays open, so its garage button can be tapped
  // after the store closes. The garage replaces the page.
  EXPECT_TRUE(IsOpen("iap_shop"));
  Close("iap_shop");
  EXPECT_TRUE(Tap("rank_page", "btn_garage_rankpage"));
  EXPECT_FALSE(IsOpen("rank_page"));
  EXPECT_TRUE(IsOpen("car_shop"));
}

// The same fixture in another edition. The edition has to be passed to the constructor, because
// the base builds and enters the game there.
class RankPageGooglePlay : public RankedPages {
 protected:
  RankPageGooglePlay() : RankedPages("googleplay") {}
};

TEST_F(RankPageGooglePlay, TheGameServicesBoardStandsInForTheServersAndANewRecordIsReportedAtEachOpening) {
  game().record_level.GetRecordByName("0_1").score = 2500;
  OpenRank();
  EXPECT_FALSE(Shown("rank_page", "btn_rankinfo"));
  EXPECT_FALSE(Shown("rank_page", "panel_score_server"));
  EXPECT_TRUE(Shown("rank_page", "panel_score_platform"));
  EXPECT_EQ(Text("rank_page", "st_bestscore_platform"), "2500");
  EXPECT_TRUE(Tap("rank_page", "btn_openrankover_platform"));
  // Opening the board sends one report, with -1 as its score. It counts toward the total of 3
  // below.
  ASSERT_EQ(platform().phone.LeaderboardReports().size(), 1u);
  EXPECT_EQ(platform().phone.LeaderboardReports().back().score, -1);
  Close("rank_page");
  // The endless result reports a new record at every opening and every size change.
  game().levelinfo.m_totalScore = 3000;
  game().levelinfo.m_bNewRecord = true;
  OpenWindow("gameover_endless");
  platform().ui.SetScreen(1024, 768);
  // 1 from opening the board, 1 from opening the result and 1 from the size change. Uploads to the
  // rank server differ: there a size change sends nothing more.
  EXPECT_EQ(platform().phone.LeaderboardReports().size(), 3u);
  EXPECT_EQ(platform().phone.LeaderboardReports().back().score, 3000);
  // The test sets only the total and the record mark, so the step from 2500 to 3000 is made by the
  // result page.
  EXPECT_EQ(game().record_level.GetRecordByName("0_1").score, 3000);
}

}  // namespace
}  // namespace tarvik::testing
