// The chapter map through taps: chapters open by stars, the next one leads to its unlock, the
// last chapter played runs its animation, and the back key in the tutorial's modes.

#include <gtest/gtest.h>

#include <string>

#include "map_fixture.h"
#include "race/levelinfo.h"
#include "screens/map/faces/levelpage.h"
#include "screens/map/faces/levelstart.h"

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
  EXPECT_TRUE(Enabled("lv_map", "btn_map2"));
  for (const char* locked : {"btn_map3", "btn_map4", "btn_map5"}) EXPECT_FALSE(Enabled("lv_map", locked)) << locked;
  // The chapter last played runs its animation; the others hold theirs.
  Frames(10);
  EXPECT_LT(On("lv_map", "btn_map2").AnimationTime(), 0.01);
  EXPECT_GT(On("lv_map", "btn_map1").AnimationTime(), 0);
  EXPECT_EQ(Text("lv_map", "dt_star_total"), "0");
  // A disabled chapter takes no tap; the next one leads to its unlock.
  EXPECT_FALSE(Tap("lv_map", "btn_map3"));
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  ASSERT_TRUE(IsOpen("unlock_level"));
  EXPECT_FALSE(IsOpen("lv_maplist"));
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
  EXPECT_TRUE(Enabled("lv_map", "btn_map3"));
  EXPECT_FALSE(Enabled("lv_map", "btn_map4"));
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  EXPECT_TRUE(IsOpen("lv_maplist"));
  EXPECT_EQ(game().levelinfo.GetType(), 2);
  ASSERT_TRUE(Tap("lv_map", "btn_map3"));  // the map is below the list: the list takes the tap
  EXPECT_FALSE(IsOpen("unlock_level"));
}

TEST_F(ChapterMap, ItsBackButtonOnTheTopBarLeadsToTheGarage) {
  OpenMap();
  EXPECT_EQ(BarPage(), "lv_map");
  ASSERT_TRUE(Tap("lv_map", "btn_return_bar"));
  EXPECT_FALSE(IsOpen("lv_map"));
  EXPECT_TRUE(IsOpen("car_shop"));
}

TEST_F(ChapterMap, BackKeysFollowTheTutorialModes) {
  OpenMap();
  auto& map = Script<StageMap>("lv_map");
  map.SetEscFunc("esc_type_1");
  Back();
  ASSERT_TRUE(IsOpen("lv_maplist"));
  auto& list = Script<LevelPage>("lv_maplist");
  list.SetEscFunc("esc_index");
  Back();
  EXPECT_TRUE(IsOpen("lv_content"));
  EXPECT_EQ(game().levelinfo.m_name, "1_2");
  Back();  // the level start's own back key closes it
  EXPECT_FALSE(IsOpen("lv_content"));
  list.ResetEscFunc();
  Back();
  EXPECT_FALSE(IsOpen("lv_maplist"));
  Back();  // the map keeps its mode until it fills again: chapter 1 once more
  EXPECT_TRUE(IsOpen("lv_maplist"));
  Close("lv_maplist");
  map.ResetEscFunc();
  Back();  // the map's back goes to the garage
  EXPECT_FALSE(IsOpen("lv_map"));
  EXPECT_TRUE(IsOpen("car_shop"));
}

}  // namespace
}  // namespace tarvik::testing
