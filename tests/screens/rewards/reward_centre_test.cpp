// The reward centre "reward" through taps: the three tabs, each claim with its record, balance,
// notice and save, the claims refused when not due, already taken or pressed twice, the sign-in
// across days with a missed day, and the completion text.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_achv.h"
#include "core/records/record_item.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "rewards_fixture.h"
#include "screens/rewards/reward_hint_page.h"
#include "screens/rewards/reward_page.h"

namespace tarvik::testing {
namespace {

class RewardCentre : public RewardsTest {
 protected:
  RewardPage& page() { return Script<RewardPage>("reward"); }
  // Opens the centre on a tab, as the lobby does.
  void OpenOn(int tab) {
    // The tab is set before the opening because the page reads m_state as it opens. The value
    // stays in the script afterwards, so a plain OpenDialog comes back to the last tab.
    page().m_state = tab;
    OpenDialog("reward");
  }
  // Finds the button by the name its row shows, not by position, because a claim reorders the
  // list. The result is null when no row shows the name. Look it up again after each claim instead
  // of keeping the pointer.
  platform::UiControl* TaskButton(std::string_view task) {
    platform::UiControl* row = RowShowing("reward", "list_reward", "st_taskname", task);
    return row ? row->Find("btn_getreward") : nullptr;
  }
  platform::UiControl* AchvButton(std::string_view achv) {
    platform::UiControl* row = RowShowing("reward", "list_reward", "st_achvname", achv);
    return row ? row->Find("btn_achvget") : nullptr;
  }
  // Writes the progress straight into the slot, without the counting that play does. The tests
  // call it before OpenOn, so the list is built from the new values.
  void Reach(int slot, int progress) { game().record_task.GetSlot(slot)->step = progress; }
  Currency& money() { return game().currency; }
};

// --- daily tasks ---

TEST_F(RewardCentre, TheTaskTabPutsClaimableSlotsFirstLastOneOnTop) {
  Reach(2, 5);  // task_count_career, goal 5
  Reach(4, 2);  // task_item_use, goal 2
  Reach(1, 1);  // task_count_endless, 1 of 3
  OpenOn(RewardPage::STATE_TASK);
  // Slots 4 and 2 have reached their goals and come first, the higher slot on top. Slots 1, 3 and
  // 5 follow in their own order.
  EXPECT_EQ(RowTexts("reward", "list_reward", "st_taskname"),
            (std::vector<std::string>{"task_item_use", "task_count_career", "task_count_endless", "task_upgrade",
                                      "task_evolve_b"}));
  EXPECT_EQ(RowTexts("reward", "list_reward", "st_condition"),
            (std::vector<std::string>{"2/2", "5/5", "1/3", "0/2", "0/1"}));
  EXPECT_EQ(RowTexts("reward", "list_reward", "st_reward"), (std::vector<std::string>{"500", "100", "100", "100", "1"}));
  EXPECT_TRUE(TaskButton("task_item_use")->IsInputEnabled());
  EXPECT_FALSE(TaskButton("task_count_endless")->IsInputEnabled());
  // Cash rewards show the cash dot; the crystal task keeps the template's crystal dot.
  EXPECT_EQ(RowShowing("reward", "list_reward", "st_taskname", "task_upgrade")->Find("currency_type")->Image(), "gold_dot");
  EXPECT_EQ(RowShowing("reward", "list_reward", "st_taskname", "task_evolve_b")->Find("currency_type")->Image(), "sj_dot");
  EXPECT_TRUE(Shown("reward", "win_task_flag"));
  EXPECT_FALSE(Shown("reward", "win_achv"));
  EXPECT_FALSE(Shown("reward", "wd_signin"));
}

TEST_F(RewardCentre, ATaskClaimPaysOnceMarksTheSlotSavesAndTells) {
  Reach(4, 2);
  Reach(5, 1);
  OpenOn(RewardPage::STATE_TASK);
  const double cash = money().m_cash;
  const double crystal = money().m_crystal;
  const int saves = Saves();
  const std::size_t sounds = SoundsPlayed();

  platform::UiControl* item_use = TaskButton("task_item_use");
  ASSERT_TRUE(TapControl(item_use));
  EXPECT_EQ(money().m_cash, cash + 500);
  EXPECT_TRUE(game().record_task.GetSlot(4)->flag);
  // Each claim saves at once, unlike a setting that waits for its dialog to close.
  EXPECT_EQ(Saves(), saves + 1);
  // The notice carries the slot number, not the name of the task.
  EXPECT_EQ(LastNoticeParam("task_reward"), "4");
  EXPECT_TRUE(PlayedSince(sounds, "ui_confirm"));
  // The list is shown again: the paid slot goes back to its place, greyed.
  EXPECT_FALSE(TaskButton("task_item_use")->IsInputEnabled());
  // Slot 5 is now the only one with a claim due, so it leads the list.
  EXPECT_EQ(RowTexts("reward", "list_reward", "st_taskname").front(), "task_evolve_b");

  // The crystal task pays crystals.
  ASSERT_TRUE(TapControl(TaskButton("task_evolve_b")));
  EXPECT_EQ(money().m_crystal, crystal + 1);
  EXPECT_FALSE(Shown("reward", "win_task_flag"));

  // A second tap on a greyed claim, and its click pressed all the same, pay nothing.
  TapControl(TaskButton("task_item_use"));
  // These two calls go past the greyed button and reach the handler, which must itself refuse a
  // slot already paid. The notice count stays at 2, one for each real claim.
  game().ui.PressButton("reward", "btn_getreward");
  page().Event_GetReward("BN_CLICK", 4, 0);
  EXPECT_EQ(money().m_cash, cash + 500);
  EXPECT_EQ(money().m_crystal, crystal + 1);
  EXPECT_EQ(Notices("task_reward"), 2u);
}

TEST_F(RewardCentre, TaskClaimsNotReachedOrBeyondTheActiveSlotsPayNothing) {
  Reach(1, 2);  // 2 of 3
  Reach(5, 1);
  // Slot 5 has reached its goal, but with max_task at 4 it is no longer active, so it gets no row
  // and must not pay.
  game().record_task.max_task = 4;  // the evolution chain is finished
  OpenOn(RewardPage::STATE_TASK);
  EXPECT_EQ(On("reward", "list_reward").ChildCount(), 4);
  const double cash = money().m_cash;
  const double crystal = money().m_crystal;
  // Slot 1 is one short of its goal, slot 5 lies beyond max_task, and 0 and 6 fall just outside
  // the five slots.
  for (int slot : {1, 5, 0, 6}) page().Event_GetReward("BN_CLICK", slot, 0);
  EXPECT_EQ(money().m_cash, cash);
  EXPECT_EQ(money().m_crystal, crystal);
  EXPECT_EQ(Notices("task_reward"), 0u);
}

// --- achievements ---

TEST_F(RewardCentre, AnAchievementPaysItsStepsOneClaimAtATime) {
  // A count of 10 passes the goals 1, 3 and 8 but not 15, so exactly three claims are due.
  game().record_achv.AddCount("A_CAR_COUNT", 10);  // goals 1, 3, 8, 15, 20
  OpenOn(RewardPage::STATE_ACHV);
  EXPECT_TRUE(Shown("reward", "win_achv"));
  EXPECT_TRUE(Shown("reward", "win_achv_flag"));
  EXPECT_EQ(RowTexts("reward", "list_reward", "st_achvname").front(), "A_CAR_COUNT");
  EXPECT_EQ(RowTexts("reward", "list_reward", "st_achvname").size(), 10u);
  const double crystal = money().m_crystal;

  for (int step = 1; step <= 3; ++step) {
    // The row is looked up afresh in each pass, since the claim before it has shown the list
    // again.
    platform::UiControl* row = RowShowing("reward", "list_reward", "st_achvname", "A_CAR_COUNT");
    ASSERT_NE(row, nullptr);
    // The count stays at 10 while the goal moves on with the step: 10/1, then 10/3, then 10/8.
    EXPECT_EQ(row->Find("st_achvcondition")->Text(), "10/" + std::string(step == 1 ? "1" : step == 2 ? "3" : "8"));
    ASSERT_TRUE(TapControl(row->Find("btn_achvget"))) << step;
    // The step is part of the notice's name, so there is no parameter. A missing parameter alone
    // could also mean that no notice was sent, so the next check counts it.
    EXPECT_EQ(LastNoticeParam("achv_reward  A_CAR_COUNT_" + std::to_string(step)), std::nullopt);
    EXPECT_EQ(Notices("achv_reward  A_CAR_COUNT_" + std::to_string(step)), 1u);
  }
  // Steps 1 to 3 pay 1, 3 and 6 crystals, 10 in all, which is the sum checked again after the
  // refused claim.
  EXPECT_EQ(money().m_crystal, crystal + 1 + 3 + 6);
  platform::UiControl* row = RowShowing("reward", "list_reward", "st_achvname", "A_CAR_COUNT");
  EXPECT_EQ(row->Find("st_achvcondition")->Text(), "10/15");
  EXPECT_EQ(row->Find("st_achvreward")->Text(), "10");
  EXPECT_TRUE(row->Find("achv_star_3")->IsVisible());
  EXPECT_FALSE(row->Find("achv_star_4")->IsVisible());
  EXPECT_FALSE(row->Find("btn_achvget")->IsInputEnabled());
  // Three steps claimed out of fifty make 3 * 100 / 50 = 6.
  EXPECT_EQ(Text("reward", "st_achv_step"), "6%");
  EXPECT_FALSE(Shown("reward", "win_achv_flag"));

  // Pressed again while step 4 is not reached: nothing.
  page().Event_GetAchv("BN_CLICK", 10, 0);
  EXPECT_EQ(money().m_crystal, crystal + 10);
  EXPECT_EQ(game().record_achv.m_achv_step, 3);
}

TEST_F(RewardCentre, AFinishedAchievementShowsItsLastStepAndHasNothingMoreToPay) {
  game().record_achv.AddCount("A_STARS", 5000);
  OpenOn(RewardPage::STATE_ACHV);
  // 5000 is past every goal of this achievement, yet each tap pays one step only, so five taps are
  // needed.
  for (int step = 1; step <= 5; ++step) ASSERT_TRUE(TapControl(AchvButton("A_STARS"))) << step;
  // After the fifth claim curstep stands one past the last step. The page must then show the
  // values of step 5 and not look for a sixth.
  EXPECT_EQ(game().record_achv.GetRecordByIndex(2)->curstep, 6);
  platform::UiControl* row = RowShowing("reward", "list_reward", "st_achvname", "A_STARS");
  for (int j = 1; j <= 5; ++j) EXPECT_TRUE(row->Find("achv_star_" + std::to_string(j))->IsVisible()) << j;
  // The count is shown as it is, not cut down to the last goal of 1000.
  EXPECT_EQ(row->Find("st_achvcondition")->Text(), "5000/1000");
  EXPECT_EQ(row->Find("st_achvreward")->Text(), "15");
  EXPECT_FALSE(row->Find("btn_achvget")->IsInputEnabled());
  const double crystal = money().m_crystal;
  page().Event_GetAchv("BN_CLICK", 2, 0);
  EXPECT_EQ(money().m_crystal, crystal);
  EXPECT_EQ(game().record_achv.m_achv_step, 5);
}

TEST_F(RewardCentre, TheCompletionTextIsTheShareOfAllFiftySteps) {
  struct Case {
    int claimed;
    const char* shown;
  };
  // The total of claimed steps is set directly, without touching the achievements, because the
  // text depends on that total alone: 7 of 50 gives 14 and 33 of 50 gives 66.
  for (const Case& c : {Case{0, "0%"}, Case{7, "14%"}, Case{33, "66%"}, Case{50, "100%"}}) {
    game().record_achv.m_achv_step = c.claimed;
    OpenOn(RewardPage::STATE_ACHV);
    EXPECT_EQ(Text("reward", "st_achv_step"), c.shown) << c.claimed;
    Close("reward");
  }
}

// --- tabs, markers and the close ---

TEST_F(RewardCentre, TabsShowTheirPaneAndTheCentreReopensOnTheLastTab) {
  OpenOn(RewardPage::STATE_TASK);
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("reward", "btn_signin"));
  EXPECT_TRUE(Shown("reward", "wd_signin"));
  // Tasks and achievements share list_reward, so it is hidden for the sign-in and must return when
  // the achievements tab is tapped.
  EXPECT_FALSE(Shown("reward", "list_reward"));
  EXPECT_TRUE(PlayedSince(sounds, "ui_tag"));
  ASSERT_TRUE(Tap("reward", "btn_achv"));
  EXPECT_TRUE(Shown("reward", "list_reward"));
  EXPECT_TRUE(Shown("reward", "win_achv"));
  EXPECT_FALSE(Shown("reward", "wd_signin"));
  Back();
  EXPECT_FALSE(IsOpen("reward"));
  OpenDialog("reward");
  EXPECT_TRUE(Shown("reward", "win_achv"));
  // A tab the centre does not have shows the tasks.
  Close("reward");
  page().m_state = 7;
  OpenDialog("reward");
  EXPECT_EQ(page().m_state, RewardPage::STATE_TASK);
  EXPECT_FALSE(Shown("reward", "win_achv"));
}

TEST_F(RewardCentre, WithNothingToClaimNoMarkerShowsAndTheCloseRefreshesTheLobby) {
  // The sign-in is due before the flag is cleared by hand, which shows that the missing marker
  // below follows from the flag and not from a day that never opened.
  ASSERT_TRUE(game().record_login.CheckLoginFlag());
  game().record_login.m_isnewday = false;  // today's sign-in is taken
  OpenOn(RewardPage::STATE_TASK);
  EXPECT_FALSE(Shown("reward", "win_task_flag"));
  EXPECT_FALSE(Shown("reward", "win_achv_flag"));
  EXPECT_FALSE(Shown("reward", "win_loginday_flag"));
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("reward", "btn_close_reward"));
  EXPECT_FALSE(IsOpen("reward"));
  EXPECT_TRUE(PlayedSince(sounds, "ui_close"));
  // The lobby refreshes once, at the close, so that its own markers can follow what was claimed.
  EXPECT_EQ(lobby->m_refreshed, 1);
}

TEST_F(RewardCentre, TheDeveloperStarsKeyActsOnlyWithDeveloperKeysOn) {
  OpenOn(RewardPage::STATE_ACHV);
  Key(187);
  // With the option off the key leaves the star count alone, and the page stays open.
  EXPECT_EQ(game().record_achv.GetRecordByIndex(2)->curcount, 0);
  EXPECT_TRUE(IsOpen("reward"));
  // The option is switched while the page is open and the next key press obeys it, so it is read
  // at each press and not at the opening.
  game().options.developer_keys = true;
  Key(187);
  EXPECT_EQ(game().record_achv.GetRecordByIndex(2)->curcount, 60);
  // Shown again: steps 1 and 2 of the stars (goals 3 and 30) are open now.
  EXPECT_TRUE(AchvButton("A_STARS")->IsInputEnabled());
  EXPECT_EQ(RowTexts("reward", "list_reward", "st_achvname").front(), "A_STARS");
}

// --- sign-in ---

TEST_F(RewardCentre, TheFirstStartOpensDayOneAndTheGridShowsEveryDay) {
  OpenOn(RewardPage::STATE_SIGNIN);
  EXPECT_TRUE(Shown("reward", "wd_signin"));
  EXPECT_TRUE(Shown("reward", "win_loginday_flag"));
  EXPECT_EQ(On("reward", "wd_signin").LayoutPos(), (platform::Vec2{0, 0}));
  EXPECT_TRUE(Enabled("reward", "btn_day1"));
  EXPECT_TRUE(Shown("reward", "login_day1"));
  for (int day = 2; day <= 9; ++day) {
    const std::string n = std::to_string(day);
    EXPECT_FALSE(Enabled("reward", "btn_day" + n)) << day;
    EXPECT_FALSE(Shown("reward", "login_day" + n)) << day;
  }
  // Days 1, 5 and 9 pay cash, days 3 and 7 crystals, and the even days 1 to 4 pieces of an item.
  const char* amounts[] = {"1000", "1", "6", "2", "8000", "3", "20", "4", "30000"};
  for (int day = 1; day <= 9; ++day) EXPECT_EQ(Text("reward", "st_day" + std::to_string(day)), amounts[day - 1]);
  // Cash keeps the template's image, crystals show theirs, items their icon with a glow.
  EXPECT_EQ(Image("reward", "sigin_icon1"), "gold_dot");
  EXPECT_EQ(Image("reward", "sigin_icon3"), "sj_dot");
  EXPECT_EQ(Image("reward", "sigin_icon2"), "icon_kit_m6");
  EXPECT_TRUE(Shown("reward", "bg_light2"));
  EXPECT_EQ(On("reward", "bg_light2").CurrentAnimation(), "ani_guang");
  EXPECT_FALSE(Shown("reward", "bg_light1"));
}

TEST_F(RewardCentre, ADayClaimPaysMarksTheDaySavesAndCannotBeTakenTwice) {
  OpenOn(RewardPage::STATE_SIGNIN);
  const double cash = money().m_cash;
  const int saves = Saves();
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("reward", "btn_day1"));
  EXPECT_EQ(money().m_cash, cash + 1000);
  EXPECT_TRUE(PlayedSince(sounds, "ui_deal"));
  EXPECT_EQ(LastNoticeParam("check_in"), "1");
  EXPECT_EQ(Saves(), saves + 1);
  // A reference to the live record, so the checks after the refused claims below see any change
  // those calls made.
  const RecordLogin& login = game().record_login;
  // login_step counts the days taken, so the day that can open next is login_step + 1.
  EXPECT_EQ(login.login_step, 1);
  EXPECT_TRUE(login.IsDayClaimed(1));
  EXPECT_FALSE(login.m_isnewday);
  EXPECT_EQ(Text("reward", "login_day1"), "w_reward_05");
  EXPECT_FALSE(Enabled("reward", "btn_day1"));
  EXPECT_FALSE(Enabled("reward", "btn_day2"));
  EXPECT_FALSE(Shown("reward", "win_loginday_flag"));

  // Twice, the next day early, or a day ahead: nothing.
  for (int day : {1, 2, 3, 0, 10}) page().Event_DayGet("BN_CLICK", day, 0);
  EXPECT_EQ(money().m_cash, cash + 1000);
  EXPECT_EQ(login.login_step, 1);
  EXPECT_EQ(Notices("check_in"), 1u);

  // The same day again: nothing opens.
  LaterDay(0);
  EXPECT_FALSE(game().record_login.CheckLoginFlag());
}

TEST_F(RewardCentre, AnItemDayOpensTheHintWithTheItemOverTheCentre) {
  OpenOn(RewardPage::STATE_SIGNIN);
  // Day 2 opens only once day 1 is taken and a later day has come, so both steps are needed before
  // an item day can be tapped.
  ASSERT_TRUE(Tap("reward", "btn_day1"));
  LaterDay();
  OpenOn(RewardPage::STATE_SIGNIN);
  const int owned = game().record_item.GetCount("frg_m6");
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("reward", "btn_day2"));
  EXPECT_EQ(game().record_item.GetCount("frg_m6"), owned + 1);
  EXPECT_TRUE(PlayedSince(sounds, "ui_confirm"));
  ASSERT_TRUE(IsOpen("rewardhint"));
  EXPECT_TRUE(IsOpen("reward"));
  // The hint lies over the centre, which stays open beneath it and is in front again once the hint
  // closes.
  EXPECT_EQ(platform().ui.TopPage()->Name(), "rewardhint");
  EXPECT_EQ(Text("rewardhint", "sy_text"), "{key:huode} {glyph:frg_m6} x1");
  ASSERT_TRUE(Tap("rewardhint", "btn_sure_rewardhint"));
  EXPECT_FALSE(IsOpen("rewardhint"));
  EXPECT_TRUE(IsOpen("reward"));
}

TEST_F(RewardCentre, TheSignInOpensOneDayPerStartDayAndAMissedDaySkipsNothing) {
  const double cash0 = money().m_cash;
  const double crystal0 = money().m_crystal;
  // Nine days of starts, with three days away after day 4: each start opens the next day only.
  for (int day = 1; day <= 9; ++day) {
    ASSERT_TRUE(game().record_login.CheckLoginFlag()) << day;
    // The day due follows from the days taken, not from the calendar, so it still matches after
    // the gap.
    EXPECT_EQ(game().record_login.login_step + 1, day);
    OpenOn(RewardPage::STATE_SIGNIN);
    ASSERT_TRUE(Tap("reward", "btn_day" + std::to_string(day))) << day;
    // An item day leaves the hint on top, and the first back key closes that. The second then
    // closes the centre, so each day starts with neither page open.
    if (IsOpen("rewardhint")) Back();
    Back();
    // After day 4 the next start is three days on, and day 5 is still the one that opens.
    LaterDay(day == 4 ? 3 : 1);
  }
  EXPECT_EQ(game().record_login.login_step, 9);
  // With all nine days taken, a new day opens nothing more and the grid does not start over.
  EXPECT_FALSE(game().record_login.CheckLoginFlag());
  EXPECT_EQ(game().currency.m_cash, cash0 + 1000 + 8000 + 30000);
  EXPECT_EQ(game().currency.m_crystal, crystal0 + 6 + 20);
  // Days 2, 4, 6 and 8 give 1, 2, 3 and 4 pieces, 10 together, counted from an empty stock.
  EXPECT_EQ(game().record_item.GetCount("frg_m6"), 1 + 2 + 3 + 4);
  OpenOn(RewardPage::STATE_SIGNIN);
  for (int day = 1; day <= 9; ++day) {
    EXPECT_FALSE(Enabled("reward", "btn_day" + std::to_string(day)));
    EXPECT_EQ(Text("reward", "login_day" + std::to_string(day)), "w_reward_05");
  }
}

}  // namespace
}  // namespace tarvik::testing
