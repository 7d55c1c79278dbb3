// The level list through taps: every state of a level row (locks, stars, focus, goals), the
// chapter's full-star reward paid once, and the tutorial's hand.

#include <gtest/gtest.h>

#include <string>

#include "core/records/record_car.h"
#include "core/records/record_item.h"
#include "map_fixture.h"
#include "race/levelinfo.h"
#include "screens/map/faces/levelpage.h"
#include "screens/map/levelpage_page.h"

namespace tarvik::testing {
namespace {

using LevelList = MapPages;

// The chapter holds 3 + 2 + 1 = 6 stars, so row 4, which asks 7, is one star short. Stars are
// written before the map opens because the pages read the records when they fill.
TEST_F(LevelList, RowsShowLocksStarsFocusAndGoals) {
  Stars("1_1", 3);
  Stars("1_2", 2);
  Stars("1_3", 1);
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_EQ(Text("lv_maplist", "win_leveltype"), "career_title_1");
  ASSERT_EQ(On("lv_maplist", "list_level").ChildCount(), 10);
  struct Case {
    int level;
    bool open;
    int stars;
    bool focus;
    const char* goal;
  };
  // 6 stars: thresholds 0, 2, 4 open levels 1 to 3; level 4 asks 7. Level 1 is timed.
  const Case cases[] = {
      {1, true, 3, false, "w_levelname_01"},       {2, true, 2, false, "R_COIN_COUNT_TITLE"},
      {3, true, 1, false, "R_COIN_COUNT_TITLE"},   {4, false, 0, true, "R_NOS_TIME_TITLE"},
      {5, false, 0, false, "R_FLY_TIME_TITLE"},    {10, false, 0, false, "R_OVERTAKE_COUNT_TITLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Row already records a failure for an unknown id; the assertion stops the test before the
    // null pointer is used below.
    platform::UiControl* row = Row("lv_maplist", "list_level", c.level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find("st_level_score")->Text(), std::to_string(c.level));
    EXPECT_EQ(row->IsInputEnabled(), c.open);
    EXPECT_EQ(row->Find("panel_curstars")->IsVisible(), c.open);
    EXPECT_EQ(row->Find("panel_unlock_need")->IsVisible(), !c.open);
    // With 2 stars on level 2, li_star1 and li_star2 are visible and li_star3 is not. A locked row
    // expects none of the three.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(row->Find("li_star" + std::to_string(s))->IsVisible(), s <= c.stars);
    EXPECT_FALSE(row->Find("st_level_desc")->IsVisible());
    EXPECT_EQ(row->Find("st_score_goal")->Text(), c.goal);
  }
  EXPECT_EQ(Row("lv_maplist", "list_level", 4)->Find("dt_unlock_need")->Text(), "7");
  // The focus runs on the first level without a star, here a locked one; the others hold theirs.
  Frames(10);
  // The ten frames give a running animation time to move; read right after opening, running and
  // held rows could look alike.
  EXPECT_GT(Row("lv_maplist", "list_level", 4)->AnimationTime(), 0);
  for (int level : {1, 3, 5}) EXPECT_LT(Row("lv_maplist", "list_level", level)->AnimationTime(), 0.01) << level;
  // A locked row takes no tap; an open one opens the level start.
  TapRow("lv_maplist", "list_level", 4);
  EXPECT_FALSE(IsOpen("lv_content"));
  ASSERT_TRUE(TapRow("lv_maplist", "list_level", 3));
  EXPECT_TRUE(IsOpen("lv_content"));
  // The name joins chapter and level, so row 3 of chapter 1 must select 1_3.
  EXPECT_EQ(game().levelinfo.m_name, "1_3");
}

TEST_F(LevelList, ThirtyRowsAreMadeOnceAndAChapterShowsItsOwn) {
  // Step 3 is set before the map fills, so the tap on chapter 3 leads to its list and not to the
  // unlock dialog.
  game().record_account.m_unlock_level_step = 3;
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map3"));
  platform::UiControl* first = Row("lv_maplist", "list_level", 1);
  EXPECT_EQ(On("lv_maplist", "list_level").ChildCount(), 25);
  ASSERT_TRUE(Tap("lv_maplist", "btn_close_levelpage"));
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_EQ(On("lv_maplist", "list_level").ChildCount(), 10);
  // Comparing pointers shows that row 1 is the same control after going from 25 rows to 10, so a
  // chapter change must reuse the rows rather than rebuild them.
  EXPECT_EQ(Row("lv_maplist", "list_level", 1), first);
  // Index 29 is the thirtieth row. It exists although the chapters opened here list 25 and 10, so
  // child count and the number of rows made are separate things.
  EXPECT_NE(Script<LevelListPage>("lv_maplist").m_items[29], nullptr);
}

TEST_F(LevelList, TheFullStarRewardIsPaidOnceAlsoOnASecondPress) {
  // 15 levels with 3 stars give the full 45 of chapter 2. The 10 levels with 2 stars below give
  // 20, which is what chapter 2 asks before it opens.
  for (int i = 1; i <= 15; ++i) Stars("2_" + std::to_string(i), 3);
  for (int i = 1; i <= 10; ++i) Stars("1_" + std::to_string(i), 2);
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  EXPECT_TRUE(Shown("lv_maplist", "rewardpage"));
  EXPECT_EQ(Text("lv_maplist", "st_curtotal_star"), "45/45");
  EXPECT_EQ(Text("lv_maplist", "st_count_re"), "car_name_05");
  EXPECT_EQ(Text("lv_maplist", "st_count_re_x"), " x5");
  const int before = game().record_item.GetCount("frg_m6");
  ASSERT_TRUE(Tap("lv_maplist", "btn_reward_star"));
  EXPECT_EQ(game().record_item.GetCount("frg_m6"), before + 5);
  EXPECT_FALSE(Shown("lv_maplist", "rewardpage"));
  EXPECT_TRUE(game().record_level.IsChapterRewardTaken(2));
  // A second press (the hidden button pressed as a tutorial or the back key would).
  game().ui.PressButton("lv_maplist", "btn_reward_star");
  // The handler itself has to refuse a chapter already taken, since hiding the button does not
  // stop PressButton. A second payment would give before + 10.
  EXPECT_EQ(game().record_item.GetCount("frg_m6"), before + 5);
  EXPECT_EQ(Notices("get_chapter_reward"), 1u);
  // Chapter 1 at 20 of 30 stars: its button takes no tap.
  ASSERT_TRUE(Tap("lv_maplist", "btn_close_levelpage"));
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_EQ(Text("lv_maplist", "st_curtotal_star"), "20/30");
  EXPECT_FALSE(Tap("lv_maplist", "btn_reward_star"));
  EXPECT_FALSE(game().record_car.IsUnlockCar("r8"));
}

TEST_F(LevelList, AnOwnedRewardCarHidesThePane) {
  // The car is unlocked before the page fills. Chapter 1 has no stars here, so it is ownership
  // that hides the pane, not a reward already taken.
  game().record_car.UnlockCar("r8");
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_FALSE(Shown("lv_maplist", "rewardpage"));
}

TEST_F(LevelList, TheTutorialsHandLetsTheSecondRowTakeInput) {
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  // With no stars, row 2 is below its threshold of 2. Asserting this first ties the later change
  // to the tutorial's hand.
  ASSERT_FALSE(RowEnabled("lv_maplist", "list_level", 2));
  auto& list = Script<LevelPage>("lv_maplist");
  list.ShowTutorialHand(false);
  EXPECT_FALSE(RowEnabled("lv_maplist", "list_level", 2));
  list.ShowTutorialHand(true);
  EXPECT_TRUE(RowEnabled("lv_maplist", "list_level", 2));
  // The enabled row must also work: the tap has to reach its handler and select 1_2, although the
  // star threshold is still not met.
  ASSERT_TRUE(TapRow("lv_maplist", "list_level", 2));
  EXPECT_EQ(game().levelinfo.m_name, "1_2");
}

}  // namespace
}  // namespace tarvik::testing
