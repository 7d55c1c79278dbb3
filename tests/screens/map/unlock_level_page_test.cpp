// The chapter unlock through taps: short of crystals it opens the store on its crystal tab and
// changes nothing; paid, it opens the whole chapter and the map and the list show it.

#include <gtest/gtest.h>

#include "map_fixture.h"
#include "screens/map/faces/stagemap.h"

namespace tarvik::testing {
namespace {

using ChapterUnlock = MapPages;

TEST_F(ChapterUnlock, ShortOpensTheCrystalStoreAndPaidOpensTheWholeChapter) {
  Stars("1_1", 3);
  Stars("1_2", 2);
  OpenMap();
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  game().currency.m_crystal = 29;
  ASSERT_TRUE(Tap("unlock_level", "btn_unlock_level"));
  EXPECT_TRUE(IsOpen("iap_shop"));
  EXPECT_EQ(StoreTab(), Shop::kCrystalTab);
  EXPECT_TRUE(IsOpen("unlock_level"));
  EXPECT_EQ(game().currency.m_crystal, 29);
  EXPECT_EQ(game().record_account.m_unlock_level_step, 1);
  Close("iap_shop");

  game().currency.m_crystal = 30;
  ASSERT_TRUE(Tap("unlock_level", "btn_unlock_level"));
  EXPECT_FALSE(IsOpen("unlock_level"));
  EXPECT_EQ(game().currency.m_crystal, 0);
  EXPECT_EQ(game().record_account.m_unlock_level_step, 2);
  EXPECT_TRUE(game().record_account.m_bUnlockMode_2);
  EXPECT_EQ(Notices("purchase_level"), 1u);
  EXPECT_FALSE(Shown("lv_map", "hplock_2"));
  EXPECT_TRUE(Enabled("lv_map", "btn_map3"));
  // The recount after the purchase keeps the counts the list shows (5, not twice 5).
  EXPECT_EQ(Script<StageMap>("lv_map").m_curstar[0], 5);
  ASSERT_TRUE(Tap("lv_map", "btn_map1"));
  EXPECT_EQ(Text("lv_maplist", "st_curtotal_star"), "5/30");
  ASSERT_TRUE(Tap("lv_maplist", "btn_close_levelpage"));
  // A bought chapter has every level open whatever its threshold.
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(RowEnabled("lv_maplist", "list_level", i)) << i;
}

TEST_F(ChapterUnlock, ItsCloseButtonLeavesTheChapterLocked) {
  OpenMap();
  game().currency.m_crystal = 100;
  ASSERT_TRUE(Tap("lv_map", "btn_map2"));
  ASSERT_TRUE(Tap("unlock_level", "btn_close_unlock_lv"));
  EXPECT_FALSE(IsOpen("unlock_level"));
  EXPECT_EQ(game().currency.m_crystal, 100);
  EXPECT_EQ(game().record_account.m_unlock_level_step, 1);
  EXPECT_TRUE(Shown("lv_map", "hplock_2"));
}

}  // namespace
}  // namespace tarvik::testing
