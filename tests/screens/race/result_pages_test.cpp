// The career result pages and the score breakdown against real race results: a race of level
// 1_4 (main task: 3 s of nitro; then 4 and 10 knock-overs) closed by the race state's own end.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "end_pages_fixture.h"
#include "race/task_manager.h"
#include "screens/garage/garage_page.h"
#include "screens/race/lose_page.h"
#include "screens/race/score_list_page.h"
#include "screens/race/win_page.h"

namespace tarvik::testing {
namespace {

// The tests pick the outcome through the nitro seconds alone: 4 wins the race and 1 loses it,
// while the knock-overs decide only the two side tasks.
class ResultPages : public EndPages {
 protected:
  // A race of 1_4 ended with these counters.
  void End(double nitroSeconds, double knockOvers) {
    Race(1, 4);
    // The counters go in first, because CheckLevelTask judges the tasks by them and GameOver then
    // closes the race on that outcome.
    TaskManager& tasks = game().task_manager;
    tasks.Reset("R_NOS_TIME", nitroSeconds);
    // Zero knock-overs leaves the counter as the race had it instead of writing a 0 into it.
    if (knockOvers > 0) tasks.Reset("R_HIT_OVER_COUNT", knockOvers);
    tasks.CheckLevelTask();
    info().GameOver();
  }
  GaragePage& garage() { return *game().ui.Script<GaragePage>("car_shop"); }
  bool Visible(std::string_view page, std::string_view name) { return On(page, name).IsVisible(); }
};

// --- win ---

TEST_F(ResultPages, TheWinPageShowsTheTasksOfThisRaceAndChainsTheStarsOfTheLevel) {
  // Task 3 was done in an earlier race: its row is red, its star still lands.
  game().record_level.GetRecordByName("1_4").task3 = true;
  // 4 s of nitro meets the main task, and 5 knock-overs meets the goal of 4 but not that of 10, so
  // this race itself earns tasks 1 and 2 only.
  End(4, 5);
  ASSERT_TRUE(IsOpen("winlose_win"));
  EXPECT_FALSE(IsOpen("Battle"));
  // The colour of the first row serves as the reference, so no colour value is fixed here: row 2
  // must match it and row 3 must differ, although the record already holds task 3.
  const std::uint32_t green = On("winlose_win", "winlose_dt_task_title_1").FontTopColor();
  EXPECT_EQ(On("winlose_win", "winlose_dt_task_title_2").FontTopColor(), green);
  EXPECT_NE(On("winlose_win", "winlose_dt_task_title_3").FontTopColor(), green);
  EXPECT_TRUE(Visible("winlose_win", "winlose_task_star_2"));
  EXPECT_FALSE(Visible("winlose_win", "winlose_task_star_3"));
  EXPECT_EQ(On("winlose_win", "winlose_dt_task_title_1").Text(), "R_NOS_TIME");
  EXPECT_EQ(On("winlose_win", "winlose_dt_task_count_2").Text(), "5/4");
  EXPECT_EQ(On("winlose_win", "dt_win_score").Text(), NumberText(info().m_totalScore));
  EXPECT_EQ(Requests(SE_SHOW_INTER0), 1u);

  // The chains: the panels one after the other, the stars 1, 2 and 3 each with its hit effect.
  EXPECT_FALSE(Visible("winlose_win", "winlose_lable_gold"));
  // Star 1 flies at once and star 2 waits for it to land. After 0.7 s the first has hit and the
  // second is on its way, after 1.3 s the third is flying, and by 2.3 s the chain is over.
  EXPECT_EQ(On("winlose_win", "win_star_1").CurrentAnimation(), "ani_star");
  EXPECT_FALSE(Visible("winlose_win", "win_star_2"));
  Seconds(0.7);
  EXPECT_TRUE(Visible("winlose_win", "winlose_lable_gold"));
  EXPECT_TRUE(Visible("winlose_win", "hit_phy_1"));
  EXPECT_EQ(On("winlose_win", "win_star_2").CurrentAnimation(), "ani_star1");
  // The second advert waits for the end of the star chain, so it must not have been asked while
  // star 2 is still flying.
  EXPECT_EQ(Requests(SE_SHOW_INTER), 0u);
  Seconds(0.6);
  EXPECT_TRUE(Visible("winlose_win", "winlose_lable_item"));
  // The third star comes from the level's record, unlike the star in the third task row, which
  // stayed hidden because this race did not do that task.
  EXPECT_EQ(On("winlose_win", "win_star_3").CurrentAnimation(), "ani_star2");
  Seconds(1);
  EXPECT_EQ(Requests(SE_SHOW_INTER), 1u);
}

TEST_F(ResultPages, AWinWithOnlyTheMainTaskLandsOneStarThenAsksTheInterstitial) {
  End(4, 0);
  ASSERT_TRUE(IsOpen("winlose_win"));
  // Opening the page leaves the garage state alone; it is leaving by the continue button that sets
  // GARAGE_WIN_CONTINUE.
  EXPECT_EQ(garage().m_state, Garage::GARAGE_NONE);
  Seconds(0.7);
  EXPECT_TRUE(Visible("winlose_win", "hit_phy_1"));
  EXPECT_FALSE(Visible("winlose_win", "win_star_2"));
  EXPECT_FALSE(Visible("winlose_win", "win_star_3"));
  // With a single star the chain ends at the first landing, so the advert is already asked at 0.7
  // s, when the three-star race had not asked it yet.
  EXPECT_EQ(Requests(SE_SHOW_INTER), 1u);
}

// Each fill, a size change's included, asks its first advert; the hooks of an earlier fill go
// first, so only the last fill's star chain reaches its interstitial.
TEST_F(ResultPages, ASizeChangeFillsAgainWithItsFirstAdvertAndNoDoubledHooks) {
  End(4, 5);
  // Both size changes come while the stars are still landing. Hooks left over from an earlier fill
  // would run on beside the new ones and ask the interstitial more than once.
  Seconds(0.3);
  platform().ui.SetScreen(1920, 1080);
  EXPECT_EQ(Requests(SE_SHOW_INTER0), 2u);
  Seconds(0.3);
  platform().ui.SetScreen(1280, 720);
  EXPECT_EQ(Requests(SE_SHOW_INTER0), 3u);
  // Long enough for the last fill's chain to finish. Three fills have asked three first advert
  // requests but only one interstitial.
  Seconds(3);
  EXPECT_EQ(Requests(SE_SHOW_INTER0), 3u);
  EXPECT_EQ(Requests(SE_SHOW_INTER), 1u);
  EXPECT_TRUE(Visible("winlose_win", "winlose_lable_item"));
  EXPECT_TRUE(Visible("winlose_win", "win_star_2"));
}

TEST_F(ResultPages, TheGoldItemsAndVipNotesFollowTheRaceAndTheVipLevel) {
  struct Case {
    int vip;
    bool upgradeDone;
    bool vipButton;
    const char* goldFactor;
    const char* itemFactor;
    const char* count;
  };
  // The VIP button needs both VIP level 0 and a finished upgrade tutorial, for which step 5 counts
  // and step 3 does not. The item factor shows in the count as well: one item reads X2 at level 3
  // and X3 at level 4.
  for (const Case& c : {Case{0, true, true, "", "", "X1"}, Case{0, false, false, "", "", "X1"},
                        Case{3, true, false, "X 1.6", "X 2", "X2"}, Case{4, true, false, "X 1.8", "X 3", "X3"}}) {
    SCOPED_TRACE(c.vip);
    // The VIP level and the tutorial step must be in place before End, because the page is filled
    // from them when the race closes.
    game().currency.m_vip = c.vip;
    game().record_account.m_tutorial_step = c.upgradeDone ? 5 : 3;
    End(4, 0);
    ASSERT_TRUE(IsOpen("winlose_win"));
    EXPECT_EQ(Visible("winlose_win", "winlose_btn_vip"), c.vipButton);
    EXPECT_EQ(Visible("winlose_win", "winlose_lable_vip_item"), c.vip > 0);
    EXPECT_EQ(Visible("winlose_win", "winlose_dt_vip_mult"), c.vip > 0);
    if (c.vip > 0) {
      EXPECT_EQ(On("winlose_win", "winlose_dt_vip_mult").Text(), c.goldFactor);
      EXPECT_EQ(On("winlose_win", "winlose_dt_vip_item_mult").Text(), c.itemFactor);
      EXPECT_EQ(On("winlose_win", "winlose_dt_cur_vip_level_").Image(), "vipn" + NumberText(c.vip));
    }
    EXPECT_EQ(On("winlose_win", "winlose_dt_level_reward").Text(), NumberText(info().m_levelGold));
    EXPECT_EQ(On("winlose_win", "winlose_dt_total_reward").Text(), NumberText(info().m_levelGoldTotal));
    EXPECT_EQ(On("winlose_win", "winlose_dt_exp").Text(), NumberText(info().m_levelExp));
    const std::size_t won = info().m_levelItemReward.size();
    // Frames fill from the left without gaps: with two items won, frames 1 and 2 show and frames 3
    // to 5 are hidden.
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string frame = "winlose_item_" + std::to_string(i + 1);
      EXPECT_EQ(Visible("winlose_win", frame), i < won) << frame;
    }
    // A race may bring no item, and then there is no count to compare.
    if (won > 0) {
      EXPECT_EQ(On("winlose_win", "winlose_item_count_1").Text(), c.count);
    }
    // Continue takes the game out of the finished race, so the next case can load its own.
    Tap("winlose_win", "btn_win_continue");
  }
}

TEST_F(ResultPages, ContinueAndVipLeaveTheRaceForTheGarageAndRestartDoesNothing) {
  End(4, 0);
  Tap("winlose_win", "btn_win_restart");
  EXPECT_TRUE(IsOpen("winlose_win"));
  Tap("winlose_win", "btn_score_detail_win");
  EXPECT_TRUE(IsOpen("score_list"));
  // The dialog is closed first so that Back acts on the win page itself.
  game().ui.Close("score_list");
  Back();  // continue
  EXPECT_FALSE(IsOpen("winlose_win"));
  EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Idle);
  EXPECT_TRUE(IsOpen("car_shop"));
  EXPECT_EQ(garage().m_mode, 1);
  EXPECT_EQ(garage().m_state, Garage::GARAGE_WIN_CONTINUE);

  game().ui.Close("car_shop");
  // The state left by the first exit is cleared, so the last check can tell that the VIP exit does
  // not set GARAGE_WIN_CONTINUE.
  garage().SetState(Garage::GARAGE_NONE);
  // Step 5 counts as a finished upgrade, without which the VIP button would be hidden and could
  // not be tapped.
  game().record_account.m_tutorial_step = 5;
  End(4, 0);
  Tap("winlose_win", "winlose_btn_vip");
  EXPECT_TRUE(IsOpen("car_shop"));
  EXPECT_TRUE(IsOpen("vipbox"));
  EXPECT_EQ(garage().m_state, Garage::GARAGE_NONE);
}

// --- lose ---

TEST_F(ResultPages, TheLosePageShowsTheTasksTheMainTagAndNoScoreDetail) {
  // 1 s of nitro misses the main task and loses the race, yet 5 knock-overs still meets the second
  // task. That is why the two task titles must differ in colour.
  End(1, 5);
  ASSERT_TRUE(IsOpen("winlose_lose"));
  EXPECT_TRUE(Visible("winlose_lose", "lose_main_1"));
  EXPECT_FALSE(Visible("winlose_lose", "lose_main_2"));
  EXPECT_FALSE(Visible("winlose_lose", "btn_score_detail_lose"));
  EXPECT_FALSE(Visible("winlose_lose", "R_SCORE_1"));
  EXPECT_NE(On("winlose_lose", "st_losetask1").FontTopColor(), On("winlose_lose", "st_losetask2").FontTopColor());
  EXPECT_EQ(On("winlose_lose", "st_losetaskcount2").Text(), "5/4");
  EXPECT_EQ(Requests(SE_SHOW_INTER0), 1u);
  EXPECT_EQ(Requests(SE_SHOW_INTER), 0u);
  Seconds(2);  // the last button has come in
  EXPECT_EQ(Requests(SE_SHOW_INTER), 1u);
}

TEST_F(ResultPages, EachLoseExitEndsTheRaceAndLeadsOn) {
  // The page in opens replaces the lose page, and dialog names a second one expected to be open
  // along with it, as the shop is for btn_buyitem.
  struct Case {
    const char* button;
    const char* opens;
    const char* dialog;  // "" for none
    int state;
    bool restart;
  };
  const Case cases[] = {
      {"btn_lose_restart", "car_shop", "", Garage::GARAGE_LOSE_RESTART, true},
      {"btn_lose_exit", "gamemodel", "", Garage::GARAGE_NONE, false},
      {"btn_buyitem", "car_shop", "iap_shop", Garage::GARAGE_NONE, false},
      {"btn_upgradecar", "car_shop", "", Garage::GARAGE_NONE, false},
      {"btn_unlockcar", "car_shop", "", Garage::GARAGE_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // These values outlive a race. The restart case runs first and leaves GARAGE_LOSE_RESTART and
    // a set m_bRestart, which would fail the later cases that expect neither.
    garage().SetState(Garage::GARAGE_NONE);
    garage().SetMode(0);
    info().m_bRestart = false;
    End(1, 0);
    ASSERT_TRUE(IsOpen("winlose_lose"));
    Tap("winlose_lose", c.button);
    EXPECT_FALSE(IsOpen("winlose_lose"));
    EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Idle);
    EXPECT_TRUE(IsOpen(c.opens));
    if (*c.dialog) {
      EXPECT_TRUE(IsOpen(c.dialog));
    }
    EXPECT_EQ(garage().m_state, c.state);
    EXPECT_EQ(info().m_bRestart, c.restart);
    if (std::string_view(c.opens) == "car_shop" && !c.restart) {
      EXPECT_EQ(garage().m_mode, 1);
    }
    // Four of the five exits open car_shop, so a page left open here would let the next case pass
    // without its own tap having opened anything.
    for (const char* page : {"car_shop", "gamemodel", "iap_shop", "carbag", "itembagfour"}) {
      if (IsOpen(page)) game().ui.Close(page);
    }
  }
}

TEST_F(ResultPages, UnlockCarShowsALockedCarInTheShowroom) {
  End(1, 0);
  Tap("winlose_lose", "btn_unlockcar");
  ASSERT_TRUE(garage().m_showCarIndex.has_value());
  // Which car gets picked is not assumed. The test asks only that it is locked, then compares the
  // showroom with that car's own row and height.
  const int shown = *garage().m_showCarIndex;
  const std::string_view name = *game().car_data.GetCarName(shown);
  EXPECT_FALSE(game().record_car.IsUnlockCar(name));
  EXPECT_EQ(platform().showroom.Model(), game().car_data.GetCarRow(name)->file_show);
  EXPECT_EQ(platform().showroom.Height(), *game().car_data.GetHeightOffset(name));
  EXPECT_TRUE(platform().showroom.Visible());
}

TEST_F(ResultPages, WithEveryCarOwnedTheSearchGivesUpAfterOneTestPerCar) {
  // Car numbers start at 1, so the loop includes GetCarCount itself.
  for (int i = 1; i <= game().car_data.GetCarCount(); ++i) game().record_car.UnlockCar(*game().car_data.GetCarName(i));
  End(1, 0);
  auto& lose = *game().ui.Script<LosePage>("winlose_lose");
  // An empty result means that no locked car was found. The count of tests bounds the search, so
  // it ends even when nothing can match.
  EXPECT_FALSE(lose.RandomLockedCar().has_value());
  EXPECT_EQ(lose.m_count, game().car_data.GetCarCount());
}

TEST_F(ResultPages, TheThirdLossOffersAPackOnExitAndTheCountStartsAgain) {
  auto& lose = *game().ui.Script<LosePage>("winlose_lose");
  // The fourth loss is there to show the restart: m_popup_time reads 1, 2, 0 and then 1 again,
  // with an offer on the third loss only.
  for (int loss = 1; loss <= 4; ++loss) {
    SCOPED_TRACE(loss);
    End(1, 0);
    Tap("winlose_lose", "btn_lose_exit");
    // Either kind of pack may be offered, so one of the two pages being open is enough.
    const bool offered = IsOpen("carbag") || IsOpen("itembagfour");
    EXPECT_EQ(offered, loss == 3);
    EXPECT_EQ(lose.m_popup_time, loss == 3 ? 0 : loss % 3);
    if (offered) {
      // Level 1_4 is order 5: car pack 1 or four-item pack 2.
      EXPECT_TRUE(IsOpen("carbag") ? game().price_data.m_car_bag_data_index == 1 : game().price_data.m_item_gag_data_index == 2);
      EXPECT_EQ(platform().phone.CountNotices("ui_pack_out"), 1u);
    }
    for (const char* page : {"gamemodel", "carbag", "itembagfour"}) {
      if (IsOpen(page)) game().ui.Close(page);
    }
  }
}

TEST_F(ResultPages, TheOfferFollowsTheStretchOfTheCareer) {
  struct Case {
    int type, index;  // level orders 4, 5, 23, 24, 41, 42, 101
    int carPack;      // 0: nothing offered
  };
  auto& lose = *game().ui.Script<LosePage>("winlose_lose");
  // The cases sit on both sides of each change of pack: order 4 offers nothing and 5 offers pack
  // 1, 23 and 24 part packs 1 and 2, 41 and 42 part packs 2 and 3.
  for (const Case& c : {Case{1, 3, 0}, Case{1, 4, 1}, Case{2, 12, 1}, Case{2, 13, 2}, Case{3, 15, 2}, Case{3, 16, 3},
                        Case{5, 25, 3}}) {
    SCOPED_TRACE(std::to_string(c.type) + "_" + std::to_string(c.index));
    ASSERT_TRUE(info().SetLevel(c.type, c.index));
    // Both indexes start from 0, so a value other than 0 afterwards can only come from this call
    // of pop_up.
    game().price_data.Set_CarBag_Index(0);
    game().price_data.Set_ItemBag_Index(0);
    // Puts the count where a third loss would have it, so pop_up can be called directly without
    // playing three races for each case.
    lose.m_popup_time = 3;
    lose.pop_up();
    EXPECT_EQ(lose.m_popup_time, 0);  // reset also where nothing is offered
    const int car = game().price_data.m_car_bag_data_index;
    const int item = game().price_data.m_item_gag_data_index;
    if (c.carPack == 0) {
      EXPECT_EQ(car + item, 0);
    } else {
      // Item packs are numbered one above the car packs for the same stretch: where car pack 2 is
      // due, the other possible offer is item pack 3.
      EXPECT_TRUE(car == c.carPack || item == c.carPack + 1) << car << " " << item;
    }
    for (const char* page : {"carbag", "itembagfour"}) {
      if (IsOpen(page)) game().ui.Close(page);
    }
  }
}

TEST_F(ResultPages, ThePublisherEditionOffersNoPackAndSetsTheGaragesLoseState) {
  // With this flag set, three losses, enough for an offer in the normal edition, open no pack.
  game().channel.m_bTqLogo = true;
  for (int loss = 1; loss <= 3; ++loss) {
    End(1, 0);
    // Cleared after the race has ended and just before the tap, so the state checked below is the
    // work of the exit button.
    garage().SetState(Garage::GARAGE_NONE);
    Tap("winlose_lose", "btn_lose_exit");
    EXPECT_FALSE(IsOpen("carbag") || IsOpen("itembagfour"));
    EXPECT_EQ(garage().m_state, Garage::GARAGE_LOSE_RESTART);
    game().ui.Close("gamemodel");
  }
}

// --- score breakdown ---

TEST_F(ResultPages, TheBreakdownListsScoringCountersInOrderUpToTheFirstThatScoredNothing) {
  Race(1, 4);
  TaskManager& tasks = game().task_manager;
  // The overtakes are written before the mileage but must be listed after it, so the order of the
  // rows cannot come from the order of writing.
  tasks.Reset("R_OVERTAKE_COUNT", 12);
  tasks.Reset("R_MILEAGE", 850);
  tasks.Reset("R_FLY_TIME", 0);    // counted, scored nothing: the list ends here
  tasks.Reset("R_NOS_TIME", 4);    // scored, after the end
  tasks.CheckLevelTask();
  info().GameOver();
  Tap("winlose_win", "btn_score_detail_win");
  ASSERT_TRUE(IsOpen("score_list"));
  auto& dialog = *game().ui.Script<ScoreListPage>("score_list");
  platform::UiControl& list = *dialog.m_rows.List();
  ASSERT_EQ(list.ChildCount(), 3);
  struct Row {
    const char* title;
    const char* value;  // "" for a done-or-not counter: no value shown
  };
  // The race was perfect: its done-or-not counter sits between the distance and the overtakes.
  const Row rows[] = {{"R_MILEAGE", "850 M"}, {"R_STAGE_PERFECT", ""}, {"R_OVERTAKE_COUNT", "X 12"}};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(rows[r].title);
    platform::UiControl& row = *list.Child(r);
    EXPECT_EQ(row.Find("item_score_title")->Text(), rows[r].title);
    // A done-or-not counter has no number to show, so its value is hidden, while its points are
    // still compared below like those of the other rows.
    EXPECT_EQ(row.Find("item_score_value")->IsVisible(), *rows[r].value != 0);
    if (*rows[r].value) {
      EXPECT_EQ(row.Find("item_score_value")->Text(), rows[r].value);
    }
    EXPECT_EQ(row.Find("item_score_point")->Text(), NumberText(*tasks.GetScore(rows[r].title)));
  }
  // Opened again: the same rows, no more.
  Tap("score_list", "btn_close_score_list");
  EXPECT_FALSE(IsOpen("score_list"));
  Tap("winlose_win", "btn_score_detail_win");
  // Opening the dialog again refills the same list control; rows that were merely appended would
  // make it 6.
  EXPECT_EQ(list.ChildCount(), 3);
}

TEST_F(ResultPages, AShorterBreakdownLeavesNoRowOfTheLongerOneAndNoBreakdownIsLogged) {
  // Opened before any race has been played, the dialog has no breakdown to list and logs that
  // instead.
  game().ui.OpenDialog("score_list");
  EXPECT_TRUE(Logged("error!!!!!!!!!!!!!!!! achv list nil!!!!!!"));
  game().ui.Close("score_list");

  Race(1, 4);
  TaskManager& tasks = game().task_manager;
  tasks.Reset("R_MILEAGE", 850);
  tasks.Reset("R_OVERTAKE_COUNT", 12);
  tasks.Reset("R_NOS_TIME", 4);
  tasks.CheckLevelTask();
  info().GameOver();
  Tap("winlose_win", "btn_score_detail_win");
  auto& dialog = *game().ui.Script<ScoreListPage>("score_list");
  const int longer = dialog.m_rows.List()->ChildCount();
  // Four counters scored, the perfect race included, but the nitro lies past the first one without
  // a score and gets no row.
  EXPECT_EQ(longer, 3);
  game().ui.Close("score_list");
  Tap("winlose_win", "btn_win_continue");
  game().ui.Close("car_shop");

  Race(1, 4);
  game().task_manager.Reset("R_MILEAGE", 300);
  // Without a value, Reset clears the counter. It stands right after the mileage in the list, so
  // the breakdown now ends after one row.
  game().task_manager.Reset("R_STAGE_PERFECT");  // hurt on the way: no perfect race
  // The nitro adds no row, but the main task still needs it: without it the race would be lost and
  // the win page with its detail button would not open.
  game().task_manager.Reset("R_NOS_TIME", 4);
  game().task_manager.CheckLevelTask();
  info().GameOver();
  Tap("winlose_win", "btn_score_detail_win");
  ASSERT_EQ(dialog.m_rows.List()->ChildCount(), 1);
  EXPECT_EQ(dialog.m_rows.List()->Child(0)->Find("item_score_value")->Text(), "300 M");
  // Rows are reused: the second row control is the one made for the longer list.
  EXPECT_EQ(dialog.m_rows.Made(), static_cast<std::size_t>(longer));
}

}  // namespace
}  // namespace tarvik::testing
