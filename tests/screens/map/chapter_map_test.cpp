// The chapter map, the chapter unlock and the level list through taps: chapters by stars and by
// purchase, every state of a level row, and the full-star reward.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/records/record_car.h"
#include "core/records/record_item.h"
#include "map_fixture.h"
#include "race/levelinfo.h"
#include "screens/map/faces/levelpage.h"
#include "screens/map/faces/stagemap.h"

namespace tarvik::testing {
namespace {

using ChapterMap = MapPages;

TEST_F(ChapterMap, AFreshCareerOpensChapterOneAndOffersChapterTwoForCrystals) {
  OpenMap();
  EXPECT_EQ(Text("lv_map", "st_star_map1"), "0/30");
  EXPECT_FALSE(Shown("lv_map", "hplock_1"));
  EXPECT_TRUE(Shown("lv_map", "st_title_map1"));
  EXPECT_TRUE(Shown("lv_map", "hplock_2"));
  EXPECT_TRUE(Shown("lv_map", "label_star_unlock_2"));
  EXPECT_EQ(Text("lv_map", "dt_unlock_count_2"), "20");
  EXPECT_EQ(Text("lv_map", "st_star_map2"), "0/45");
  EXPECT_TRUE(Enabled(On("lv_map", "btn_map2")));
  for (const char* locked : {"btn_map3", "btn_map4", "btn_map5"}) EXPECT_FALSE(Enabled(On("lv_map", locked))) << locked;
  // The chapter last played runs its animation; the others hold theirs.
  Frames(10);
  EXPECT_LT(On("lv_map", "btn_map2")->AnimationTime(), 0.01);
  EXPECT_GT(On("lv_map", "btn_map1")->AnimationTime(), 0);
  EXPECT_EQ(Text("lv_map", "dt_star_total"), "0");
  // A disabled chapter takes no tap; the next one leads to its unlock.
  EXPECT_FALSE(Tap("lv_map", "btn_map3"));
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  ASSERT_TRUE(Open("unlock_level"));
  EXPECT_FALSE(Open("lv_maplist"));
  EXPECT_EQ(Text("unlock_level", "dt_unlock_price"), "30");
  EXPECT_EQ(Text("unlock_level", "dt_unlock_stars"), "0/20");
  EXPECT_EQ(Text("unlock_level", "dt_unlock_mode"), "career_title_2");
}

TEST_F(ChapterMap, TwentyStarsOpenChapterTwoAtTheNextFill) {
  for (int i = 1; i <= 6; ++i) Stars("1_" + std::to_string(i), 3);
  Stars("1_7", 2);
  OpenMap();
  EXPECT_EQ(game().record_account.m_unlock_level_step, 2);
  EXPECT_FALSE(Shown("lv_map", "hplock_2"));
  EXPECT_TRUE(Shown("lv_map", "label_star_lvmap_2"));
  EXPECT_EQ(Text("lv_map", "st_star_map1"), "20/30");
  EXPECT_TRUE(Enabled(On("lv_map", "btn_map3")));
  EXPECT_FALSE(Enabled(On("lv_map", "btn_map4")));
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  EXPECT_TRUE(Open("lv_maplist"));
  EXPECT_EQ(game().levelinfo.GetType(), 2);
  ASSERT_TRUE(Tap("lv_map", "btn_map3"));  // the map is below the list: the list takes the tap
  EXPECT_FALSE(Open("unlock_level"));
}

TEST_F(ChapterMap, UnlockShortOpensTheCrystalStoreAndPaidOpensTheWholeChapter) {
  Stars("1_1", 3);
  Stars("1_2", 2);
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  shop->m_type = 3;
  game().currency.m_crystal = 29;
  ASSERT_TRUE(Tap("unlock_level", "btn_unlock_level"));
  EXPECT_TRUE(Open("iap_shop"));
  EXPECT_EQ(shop->m_type, Shop::kCrystalTab);
  EXPECT_TRUE(Open("unlock_level"));
  EXPECT_EQ(game().currency.m_crystal, 29);
  EXPECT_EQ(game().record_account.m_unlock_level_step, 1);
  game().ui.Close("iap_shop");

  game().currency.m_crystal = 30;
  ASSERT_TRUE(Tap("unlock_level", "btn_unlock_level"));
  EXPECT_FALSE(Open("unlock_level"));
  EXPECT_EQ(game().currency.m_crystal, 0);
  EXPECT_EQ(game().record_account.m_unlock_level_step, 2);
  EXPECT_TRUE(game().record_account.m_bUnlockMode_2);
  EXPECT_EQ(Notices("purchase_level"), 1u);
  EXPECT_FALSE(Shown("lv_map", "hplock_2"));
  EXPECT_TRUE(Enabled(On("lv_map", "btn_map3")));
  // The recount after the purchase keeps the counts the list shows (5, not twice 5).
  EXPECT_EQ(game().ui.Script<StageMapFace>("lv_map")->m_curstar[0], 5);
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_EQ(Text("lv_maplist", "st_curtotal_star"), "5/30");
  ASSERT_TRUE(Tap("lv_maplist", "btn_close_levelpage"));
  // A bought chapter has every level open whatever its threshold.
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(Enabled(Row("lv_maplist", "list_level", i))) << i;
}

TEST_F(ChapterMap, LevelRowsShowLocksStarsFocusAndGoals) {
  Stars("1_1", 3);
  Stars("1_2", 2);
  Stars("1_3", 1);
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_EQ(Text("lv_maplist", "win_leveltype"), "career_title_1");
  ASSERT_EQ(On("lv_maplist", "list_level")->ChildCount(), 10);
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
    platform::UiControl* row = Row("lv_maplist", "list_level", c.level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Find("st_level_score")->Text(), std::to_string(c.level));
    EXPECT_EQ(Enabled(row), c.open);
    EXPECT_EQ(row->Find("panel_curstars")->IsVisible(), c.open);
    EXPECT_EQ(row->Find("panel_unlock_need")->IsVisible(), !c.open);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(row->Find("li_star" + std::to_string(s))->IsVisible(), s <= c.stars);
    EXPECT_FALSE(row->Find("st_level_desc")->IsVisible());
    EXPECT_EQ(row->Find("st_score_goal")->Text(), c.goal);
    row->ResumeAnimation();  // a held animation stays where it is
  }
  EXPECT_EQ(Row("lv_maplist", "list_level", 4)->Find("dt_unlock_need")->Text(), "7");
  // The focus runs on the first level without a star, here a locked one.
  Frames(10);
  EXPECT_GT(Row("lv_maplist", "list_level", 4)->AnimationTime(), 0);
  // A locked row takes no tap; an open one opens the level start.
  Tap(Row("lv_maplist", "list_level", 4));
  EXPECT_FALSE(Open("lv_content"));
  ASSERT_TRUE(Tap(Row("lv_maplist", "list_level", 3)));
  EXPECT_TRUE(Open("lv_content"));
  EXPECT_EQ(game().levelinfo.m_name, "1_3");
}

TEST_F(ChapterMap, TheFullStarRewardIsPaidOnceAlsoOnASecondPress) {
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
  EXPECT_EQ(game().record_item.GetCount("frg_m6"), before + 5);
  EXPECT_EQ(Notices("get_chapter_reward"), 1u);
  // Chapter 1 at 20 of 30 stars: its button takes no tap.
  ASSERT_TRUE(Tap("lv_maplist", "btn_close_levelpage"));
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_EQ(Text("lv_maplist", "st_curtotal_star"), "20/30");
  EXPECT_FALSE(Tap("lv_maplist", "btn_reward_star"));
  EXPECT_FALSE(game().record_car.IsUnlockCar("r8"));
}

TEST_F(ChapterMap, AnOwnedRewardCarHidesThePane) {
  game().record_car.UnlockCar("r8");
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_FALSE(Shown("lv_maplist", "rewardpage"));
}

TEST_F(ChapterMap, BackKeysFollowTheTutorialModes) {
  OpenMap();
  auto* map = game().ui.Script<StageMapFace>("lv_map");
  map->SetEscFunc("esc_type_1");
  Key(27);
  ASSERT_TRUE(Open("lv_maplist"));
  auto* list = game().ui.Script<LevelPageFace>("lv_maplist");
  list->SetEscFunc("esc_index");
  Key(27);
  EXPECT_TRUE(Open("lv_content"));
  EXPECT_EQ(game().levelinfo.m_name, "1_2");
  Key(27);  // the level start's own back key closes it
  EXPECT_FALSE(Open("lv_content"));
  list->ResetEscFunc();
  Key(27);
  EXPECT_FALSE(Open("lv_maplist"));
  Key(27);  // the map keeps its mode until it fills again: chapter 1 once more
  EXPECT_TRUE(Open("lv_maplist"));
  game().ui.Close("lv_maplist");
  map->ResetEscFunc();
  Key(27);  // the map's back goes to the garage
  EXPECT_FALSE(Open("lv_map"));
  EXPECT_TRUE(Open("car_shop"));
}

}  // namespace
}  // namespace tarvik::testing
