// Counters from a save are bounded and never overflow when they grow; cool-downs never last past
// their length.

#include <gtest/gtest.h>

#include <limits>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_level.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Largest int as a named bound. One more play, start or purchase on top of it would be signed
// overflow, which C++ leaves undefined.
constexpr int kMaxInt = std::numeric_limits<int>::max();

class RecordBoundsTest : public ::testing::Test {
 protected:
  // Boots and saves once before each test, because StoredAccount and the level table are fetched
  // with at() and must already be in the store to be edited.
  RecordBoundsTest() {
    world.BootSaving();
    world.game().Save();
  }
  Game& game() { return world.game(); }
  Table& StoredAccount() { return world.stored().at("record_account"); }
  bool Logged(std::string_view line) { return world.platform().log.Contains(line); }

  testing::GameWorld world;
};

TEST_F(RecordBoundsTest, TheLargestCountsGrowNoFurther) {
  // Editing the store changes nothing in the running game; the values take effect when the
  // restarted game loads them.
  StoredAccount().Set("start_count", kMaxInt);
  StoredAccount().Set("times", kMaxInt);
  world.stored().at("record_level").Set("count", 1);
  world.stored().at("record_level").Set("lv1name", "1_1");
  world.stored().at("record_level").Set("lv1pc", kMaxInt);
  world.Restart();
  world.BootSaving();
  EXPECT_EQ(game().record_account.m_start_count, kMaxInt);
  game().record_level.PlayLevel("1_1");
  EXPECT_EQ(game().record_level.GetRecordByName("1_1").playcount, kMaxInt);
  game().OnPurchased(0);
  EXPECT_EQ(game().currency.m_times, kMaxInt);

  // Past an int they are not counts the game keeps: refused, the initial value stays.
  StoredAccount().Set("start_count", 2147483648.0);
  world.Restart();
  world.BootSaving();
  EXPECT_EQ(game().record_account.m_start_count, 1);
  EXPECT_TRUE(Logged("record_account: ignored key start_count"));
}

TEST_F(RecordBoundsTest, AchievementCountsStayFinite) {
  // Stays null if no entry has the name, so the ASSERT below ends the test before the pointer is
  // used.
  AchvEntry* entry = nullptr;
  for (AchvEntry& e : game().record_achv.m_achv) {
    if (e.name == "A_MILEAGE") entry = &e;
  }
  ASSERT_TRUE(entry);
  entry->curcount = std::numeric_limits<double>::max();
  // The largest double added to itself would give infinity; the count has to stay at the largest
  // finite value instead.
  game().record_achv.AddCount("A_MILEAGE", std::numeric_limits<double>::max());
  EXPECT_EQ(entry->curcount, std::numeric_limits<double>::max());
}

TEST_F(RecordBoundsTest, TreasureCooldownsAreBoundedByTheirLength) {
  struct Case {
    double gold;
    double crystal;
    double gold_loaded;
    double crystal_loaded;
  };
  // 600 s and 21600 s are the lengths; a cool-down may end a frame below 0.
  const Case cases[] = {
      {600, 21600, 600, 21600},
      {-0.02, 12.5, -0.02, 12.5},
      {601, 21601, 0, 0},
      {1e9, -1e9, 0, 0},
  };
  // A value outside the range loads as 0, not as the nearest bound: 601 is one second over 600 and
  // gives 0, while -0.02 is kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    StoredAccount().Set("m_treasure_gold_cd", c.gold);
    StoredAccount().Set("m_treasure_crystal_cd", c.crystal);
    world.Restart();
    world.Boot();
    EXPECT_EQ(game().currency.m_treasure_gold_cd, c.gold_loaded);
    EXPECT_EQ(game().currency.m_treasure_crystal_cd, c.crystal_loaded);
  }
}

}  // namespace
}  // namespace tarvik
