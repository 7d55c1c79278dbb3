// The endless result "gameover_endless": a race from the ranking page to the result uploads a
// better score once and marks a new record; its rows are reused; restart and exit leave the race.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/vip_data.h"
#include "data/car_data.h"
#include "headless/driver/ranked_race.h"
#include "race/level_manager.h"
#include "race/player_car.h"
#include "race/over_type.h"
#include "ranked_fixture.h"
#include "screens/ranked/faces/gameover_endless.h"

namespace tarvik::testing {
namespace {

using GameoverEndlessTest = RankedPages;

// Counts the controls below `c` at every depth, leaving `c` itself out. A control with two
// children, one of which has three of its own, gives 2 + 3 = 5, and a leaf gives 0.
int Descendants(const platform::UiControl& c) {
  int n = 0;
  for (int i = 0; i < c.ChildCount(); ++i) n += 1 + Descendants(*c.Child(i));
  return n;
}

TEST_F(GameoverEndlessTest, AnEndlessRaceFromTheRankingPageUploadsItsNewRecordOnce) {
  // The race is paid for in fuel, so the player gets some before the driver starts; `fuelPaid` is
  // compared with the level's own cost below.
  game().currency.m_vitality = 30;
  headless::RankedRace race(platform(), game());
  ASSERT_TRUE(race.Start({.level = {0, 1}, .policy = headless::DriverPolicy::Auto, .maxSeconds = 600}));
  // Each step has to report a running race, so an early end fails here and not in the later
  // checks. The distance driven also gives the score that has to be above 0.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(race.Step());  // ten seconds of the race
  // The car is wrecked; the revive offer is declined and the race closes.
  LevelInfo& info = game().levelinfo;
  ASSERT_NE(info.GetPlayerClass(), nullptr);
  // The crash is set by hand, so the race ends at a known step and does not depend on how the
  // driver steers.
  info.GetPlayerClass()->m_bCrash = true;
  // A borrowed pointer: `info` keeps the ownership. It is used once, before the loop below lets
  // the race end.
  LevelManager* timeline = info.m_levelManager.get();
  ASSERT_NE(timeline, nullptr);
  timeline->GameOver(OVER_TYPE_BROKEN);
  while (race.Step()) {
  }
  // The two window checks have to come before `Finish`, which leaves the result for the lobby;
  // after it both pages are closed.
  EXPECT_TRUE(IsOpen("gameover_endless"));
  EXPECT_TRUE(IsOpen("Battle")) << "the result stands over the race";
  const headless::RankedRaceResult run = race.Finish();
  ASSERT_TRUE(run.race.closed) << run.race.error;
  EXPECT_TRUE(run.listShown);
  EXPECT_EQ(run.raceName, "race_51");
  EXPECT_EQ(run.fuelPaid, game().levelinfo.m_levelData->m_vitality);
  // With a score of 0 the comparisons below would also hold if nothing had been recorded or
  // uploaded.
  ASSERT_GT(run.race.score, 0);
  EXPECT_TRUE(run.newRecord);
  EXPECT_EQ(run.uploads, 1);
  EXPECT_EQ(run.uploadedScore, run.race.score);
  EXPECT_EQ(run.rankedBest, run.race.score);
  // The same score is followed through the upload, the player's ranked best and the server's own
  // best, so a value lost between two of them shows up.
  EXPECT_EQ(server().BestScore(server().RaceIndex()), run.race.score);
  EXPECT_EQ(server().Uploads().back().car_name, *game().car_data.GetCarName(game().car_data.GetCarIndex()))
      << "the upload names the current car";
  EXPECT_FALSE(game().rank_manager.m_over) << "the next ranking page asks for a fresh list";
  // The exit led to the lobby with the race stopped.
  EXPECT_TRUE(IsOpen("gamemodel"));
  EXPECT_FALSE(IsOpen("Battle"));
  EXPECT_EQ(game().levelinfo.GetPhase(), LevelInfo::Phase::Idle);
  // The next visit asks again and shows the player's new standing.
  const int requests = server().ListRequests();
  // Opening sends the request, and the frame after it lets the page show the reply.
  OpenRank();
  Frame();
  EXPECT_EQ(server().ListRequests(), requests + 1);
  EXPECT_EQ(Text("rank_page", "st_myscore"), NumberText(run.race.score));
  EXPECT_NE(Text("rank_page", "st_myrank"), "0");
}

// Opens the result page on prepared values without running a race, so that a test can choose the
// total, the record mark and the used items freely.
class GameoverEndlessOpened : public RankedPages {
 protected:
  // The result of an endless race as the race end leaves it.
  void Result(double total, bool newRecord) {
    // The values are set before the page opens. Without `newRecord` the best under "0_1" stays as
    // it was: after `Result(7300, true)`, a `Result(100, false)` still leaves 7300 there.
    LevelInfo& li = game().levelinfo;
    li.m_totalScore = total;
    li.m_bNewRecord = newRecord;
    li.m_levelGoldVip = 40;
    if (newRecord) game().record_level.GetRecordByName("0_1").score = total;
    // A reference to the page's own list, so the assignment replaces the items of an earlier call
    // and a second `Result` still leaves three of them.
    auto& items = Script<GameoverEndless>("gameover_endless").m_itemList;
    items = {{"item_magnet_use", 2}, {"item_nos_use", 1}, {"item_missile", 3}};
  }
  std::size_t Uploads() { return server().Uploads().size(); }
};

TEST_F(GameoverEndlessOpened, AnEqualScoreUploadsNothingAndABetterOneOnceAlsoOverASizeChange) {
  // The total is measured against this score: 5000 against 5000 uploads nothing, 6000 against 5000
  // uploads once. The field then holds 6000, so at the size change the total is no longer the
  // better one.
  game().record_rank.m_curracescore = 5000;
  Result(5000, false);
  OpenWindow("gameover_endless");
  EXPECT_EQ(Uploads(), 0u);
  Close("gameover_endless");
  // Set to true first, so that the false below can only come from opening the result with a better
  // score.
  game().rank_manager.m_over = true;
  Result(6000, true);
  OpenWindow("gameover_endless");
  EXPECT_EQ(Uploads(), 1u);
  EXPECT_EQ(game().record_rank.m_curracescore, 6000);
  EXPECT_FALSE(game().rank_manager.m_over);
  platform().ui.SetScreen(1024, 768);
  EXPECT_EQ(Uploads(), 1u);
}

TEST_F(GameoverEndlessOpened, ItShowsTheTotalsTheItemsAndTheRecordMark) {
  Result(7300, true);
  OpenWindow("gameover_endless");
  EXPECT_EQ(Text("gameover_endless", "dt_total_score"), "7300");
  EXPECT_EQ(Text("gameover_endless", "lable_record_value"), "7300");
  EXPECT_EQ(Text("gameover_endless", "dt_gold_rewarded"), "40");
  EXPECT_TRUE(Shown("gameover_endless", "ani_new_record"));
  EXPECT_EQ(On("gameover_endless", "list_itembox").ChildCount(), 3);
  // `Result` sets totals and items but no result rows, so the page has to log this and still show
  // the rest.
  EXPECT_TRUE(Logged("gameover_endless: the race left no result rows; no breakdown"));
  Close("gameover_endless");
  // The same page is opened a second time, which shows that the mark of the earlier record does
  // not stay on it.
  Result(100, false);
  OpenWindow("gameover_endless");
  EXPECT_FALSE(Shown("gameover_endless", "ani_new_record"));
}

TEST_F(GameoverEndlessOpened, OpeningAgainOrResizingNeverGrowsTheTree) {
  Result(7300, true);
  OpenWindow("gameover_endless");
  // Taken after the first opening, when the item rows exist; a count from before it would make
  // normal filling look like growth.
  const int size = Descendants(*platform().ui.FindPage("gameover_endless"));
  for (int i = 0; i < 3; ++i) {
    // The width goes 1024, 1280, 1024, so each pass sets a size different from the pass before,
    // and then closes and reopens the page as well.
    platform().ui.SetScreen(i % 2 ? 1280 : 1024, 720);
    Close("gameover_endless");
    OpenWindow("gameover_endless");
  }
  EXPECT_EQ(Descendants(*platform().ui.FindPage("gameover_endless")), size);
  EXPECT_EQ(On("gameover_endless", "list_itembox").ChildCount(), 3);
}

TEST_F(GameoverEndlessOpened, InterstitialsOnlyAtVipZero) {
  for (int vip : {0, 1}) {
    game().currency.m_vip = vip;
    // Requests add up over both passes, so each pass compares with its own starting counts.
    const std::size_t before0 = Requests(SE_SHOW_INTER0);
    const std::size_t before = Requests(SE_SHOW_INTER);
    Result(10, false);
    OpenWindow("gameover_endless");
    Seconds(1);  // the box's clip ends
    // At VIP 0 both kinds of request rise by one; at VIP 1 neither does.
    EXPECT_EQ(Requests(SE_SHOW_INTER0) - before0, vip == 0 ? 1u : 0u) << vip;
    EXPECT_EQ(Requests(SE_SHOW_INTER) - before, vip == 0 ? 1u : 0u) << vip;
    Close("gameover_endless");
  }
}

// A button of the result page and the page that has to be open after it is tapped.
struct LeaveCase {
  const char* button;
  const char* next;
};

TEST_F(GameoverEndlessOpened, RestartAndExitCloseTheHudAndThisPage) {
  for (const LeaveCase c : {LeaveCase{"btn_restart", "rank_page"}, LeaveCase{"btn_exit", "gamemodel"}}) {
    // No race runs here, so the HUD is opened by hand; otherwise the check that it is closed would
    // hold without the button doing anything.
    OpenWindow("Battle");
    Result(10, false);
    OpenWindow("gameover_endless");
    EXPECT_TRUE(Tap("gameover_endless", c.button));
    EXPECT_FALSE(IsOpen("gameover_endless"));
    EXPECT_FALSE(IsOpen("Battle"));
    EXPECT_TRUE(IsOpen(c.next)) << c.button;
    Close(c.next);
  }
}

}  // namespace
}  // namespace tarvik::testing
