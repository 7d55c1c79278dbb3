// The level catalogue: lookups, shared rows, regional values, stars and unlocks.

#include <gtest/gtest.h>

#include "core/records/record_level.h"
#include "data/level_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Boots in the constructor instead of SetUp, because the edition is handed to the world when it is
// built. A derived fixture picks another edition through the constructor argument.
class LevelDataTest : public ::testing::Test {
 protected:
  explicit LevelDataTest(std::string edition = "") : world(std::move(edition)) { world.Boot(); }
  LevelData& levels() { return world.game().level_data; }
  RecordLevel& record() { return world.game().record_level; }
  // Gives `stars` stars, three per level in order from 1_1.
  void GiveStars(int stars) {
    // Starts at order 2 because order 1 is the endless level, whose stars do not count. Each flag
    // tests the number before lowering it: 20 stars fill 1_1 to 1_6 with 18, then 1_7 gets its
    // first two and its third stays false.
    for (int order = 2; stars > 0; ++order) {
      LevelEntry& e = record().GetRecordByName(levels().GetLevelDataByOrder(order)->m_name);
      e.task1 = stars-- > 0;
      e.task2 = stars-- > 0;
      e.task3 = stars-- > 0;
    }
  }
  testing::GameWorld world;
};

TEST_F(LevelDataTest, LooksUpByTypeIndexNameAndOrder) {
  EXPECT_EQ(levels().GetLevelData(1, 1)->levelOrder, 2);
  EXPECT_EQ(levels().GetLevelData(1, 1)->m_name, "1_1");
  EXPECT_EQ(levels().GetLevelData(0, 1)->m_name, "0_1");
  EXPECT_EQ(levels().GetLevelData(2, 1)->levelOrder, 12);
  EXPECT_EQ(levels().GetLevelData(5, 25)->levelOrder, 101);
  // The counts add up to 101 rows, and their running sum gives each chapter's first order: 2, 12,
  // 27, 52 and 77.
  const int counts[] = {1, 10, 15, 25, 25, 25};
  for (int type = 0; type <= 5; ++type) EXPECT_EQ(levels().GetLevelCount(type), counts[type]) << type;
  EXPECT_EQ(levels().GetLevelCount(6), 0);
  // The endless type 0 has a row but is no career chapter.
  EXPECT_EQ(levels().GetCareerTypeCount(), 5);

  EXPECT_EQ(levels().GetLevelDataByName("3_12"), levels().GetLevelData(3, 12));
  EXPECT_EQ(levels().GetLevelDataByName("1_10")->levelOrder, 11);
  EXPECT_EQ(levels().GetLevelDataByOrder(27), levels().GetLevelData(3, 1));
}

TEST_F(LevelDataTest, ChapterTitlesAreTheirTextIds) {
  for (int c = 1; c <= 5; ++c) {
    EXPECT_EQ(levels().GetCareerTitle(c), std::optional<std::string_view>("career_title_" + std::to_string(c))) << c;
  }
  // Type 0 is a valid level type and still has no title.
  for (int type : {0, 6, -1}) EXPECT_FALSE(levels().GetCareerTitle(type)) << type;
  EXPECT_TRUE(world.platform().log.Contains("level_data: no career title for type 6"));
}

TEST_F(LevelDataTest, MissesLogAndYieldNothing) {
  struct Miss {
    int type;
    int index;
  };
  // Indexes start at 1, so 0 and one past the last are misses, as are types outside 0 to 5.
  for (Miss m : {Miss{1, 0}, Miss{1, 11}, Miss{0, 2}, Miss{6, 1}, Miss{-1, 1}}) {
    EXPECT_FALSE(levels().GetLevelData(m.type, m.index)) << m.type << "_" << m.index;
  }
  // Only the exact spelling of a name counts: "1_01" and "01_1" would read as level 1_1 if merely
  // turned into numbers. "1_11" and "6_1" are well formed but name no row, and the last one has a
  // number too large for a 32-bit int.
  for (const char* name : {"", "1", "1_", "_1", "1_01", "01_1", "1_1_1", "x_1", "1_x", "1_11", "6_1", "99999999999_1"}) {
    EXPECT_FALSE(levels().GetLevelDataByName(name)) << name;
  }
  EXPECT_FALSE(levels().GetLevelDataByOrder(0));
  EXPECT_FALSE(levels().GetLevelDataByOrder(102));
  EXPECT_TRUE(world.platform().log.Contains("level_data: can not find level:1_11"));
  EXPECT_FALSE(levels().GetItemGrp(1));
  EXPECT_FALSE(levels().GetItemGrp(102));
}

TEST_F(LevelDataTest, RowsAreSharedAndBuiltOnce) {
  auto a = levels().GetLevelData(2, 3);
  auto b = levels().GetLevelDataByName("2_3");
  ASSERT_EQ(a, b);
  a->m_vitality = 5;  // what the race state does at selection
  // Level 2_3 has order 14, two after 2_1 at 12. Reading the 5 here shows that all lookups lead to
  // one row, so a write through one of them is seen by the others.
  EXPECT_EQ(levels().GetLevelDataByOrder(14)->m_vitality, 5);

  auto endless = levels().GetLevelData(0, 1);
  endless->SetEvent(7, Value("turn_2"));
  levels().Init();  // a second build is refused: the rows and their writes stay
  EXPECT_TRUE(world.platform().log.Contains("level_data:Init called twice; ignored"));
  EXPECT_EQ(levels().GetLevelData(0, 1), endless);
  ASSERT_TRUE(endless->GetEvent(7));
  EXPECT_EQ(*endless->GetEvent(7)->AsString(), "turn_2");
  // The added event 7 must leave the original event 0 in place.
  EXPECT_EQ(*endless->GetEvent(0)->AsString(), "endless_auto");
  EXPECT_EQ(levels().GetLevelCount(1), 10);
}

TEST_F(LevelDataTest, PlainEditionKeepsThePlainTasks) {
  auto row = levels().GetLevelDataByName("1_4");
  EXPECT_EQ(row->m_timeLimit, 0);
  EXPECT_EQ(row->m_task1, "R_NOS_TIME");
  EXPECT_EQ(row->m_task1_goal, 3);
  EXPECT_EQ(row->m_task3, "R_HIT_OVER_COUNT");
  EXPECT_EQ(row->m_task3_goal, 10);
  EXPECT_FALSE(world.platform().log.Contains("level_data:Init:chanaviersion"));
}

class RegionalLevelDataTest : public LevelDataTest {
 protected:
  RegionalLevelDataTest() : LevelDataTest("android_tq") {}
};

TEST_F(RegionalLevelDataTest, RegionalEditionTakesTheReplacements) {
  auto r14 = levels().GetLevelDataByName("1_4");
  EXPECT_EQ(r14->m_timeLimit, 60);
  EXPECT_EQ(r14->m_task1, "R_MILEAGE");
  EXPECT_EQ(r14->m_task1_goal, 4800);
  EXPECT_EQ(r14->m_task2, "R_HIT_OVER_COUNT");
  EXPECT_EQ(r14->m_task2_goal, 4);
  // Task 3 has no replacement, so it keeps the values that the plain edition has.
  EXPECT_EQ(r14->m_task3, "R_HIT_OVER_COUNT");
  EXPECT_EQ(r14->m_task3_goal, 10);

  auto r17 = levels().GetLevelDataByName("1_7");
  // No replacement time is given for this row, so the limit stays at 0 while the tasks change.
  EXPECT_EQ(r17->m_timeLimit, 0);
  EXPECT_EQ(r17->m_task1, "R_FLY_TIME");
  EXPECT_EQ(r17->m_task1_goal, 3);
  EXPECT_EQ(r17->m_task2, "R_OVERTAKE_COUNT");
  EXPECT_EQ(r17->m_task2_goal, 6);

  auto r18 = levels().GetLevelDataByName("1_8");
  EXPECT_EQ(r18->m_timeLimit, 50);
  EXPECT_EQ(r18->m_task1, "R_MILEAGE");
  EXPECT_EQ(r18->m_task1_goal, 4200);
  EXPECT_EQ(r18->m_task2, "R_FLY_SHOW");
  EXPECT_EQ(r18->m_task2_goal, 4);
  EXPECT_EQ(r18->m_task3, "R_STAGE_PERFECT");

  // One line per task replaced: tasks 1 and 2 in each of the three rows.
  for (int order : {5, 8, 9}) {
    EXPECT_EQ(world.platform().log.Count("level_data:Init:chanaviersion:" + std::to_string(order)), 2u) << order;
  }
  // Order 5 is also the beginning of orders 50 to 59, so the text searched above could match their
  // lines too. The total of 6, which is 3 rows with 2 tasks each, rules out lines for any other
  // row.
  EXPECT_EQ(world.platform().log.Count("level_data:Init:chanaviersion:"), 6u);
  // Rows without replacements are untouched.
  EXPECT_EQ(levels().GetLevelDataByName("1_5")->m_task1, "R_FLY_TIME");
  // These 60 seconds are the row's plain value, not a replacement.
  EXPECT_EQ(levels().GetLevelDataByName("4_1")->m_timeLimit, 60);
}

TEST_F(LevelDataTest, StarsOpenLevelsByTotalNotByOrder) {
  EXPECT_EQ(levels().GetCurStars(), 0);
  EXPECT_TRUE(levels().IsLevelUnlocked(1, 1));  // needs 0 stars
  EXPECT_TRUE(levels().IsLevelUnlocked(0, 1));
  EXPECT_FALSE(levels().IsLevelUnlocked(1, 2));
  EXPECT_FALSE(levels().IsLevelUnlocked(1, 11));  // no such level

  GiveStars(20);
  EXPECT_EQ(levels().GetCurStars(), 20);
  // Level 2_1 comes after 1_10 in order but needs one star less, so with 20 stars the later level
  // is open and the earlier one is not.
  EXPECT_TRUE(levels().IsLevelUnlocked(2, 1));    // 20 stars
  EXPECT_FALSE(levels().IsLevelUnlocked(1, 10));  // 21 stars
}

TEST_F(LevelDataTest, EndlessStarsNeverCount) {
  LevelEntry& endless = record().GetRecordByName("0_1");
  endless.task1 = endless.task2 = endless.task3 = true;
  EXPECT_EQ(levels().GetCurStars(), 0);
  // The last career level must be part of the sum, so one star there gives 1.
  record().GetRecordByName("5_25").task2 = true;
  EXPECT_EQ(levels().GetCurStars(), 1);
}

}  // namespace
}  // namespace tarvik
