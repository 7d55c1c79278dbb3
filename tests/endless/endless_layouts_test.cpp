// The reward and boss layouts that the endless scheduler names: authored, coins growing with the
// block, the magnet twins, and the boss fight on a cleared road.

#include <gtest/gtest.h>

#include <string>

#include "data/level_data.h"
#include "layout_check/layout_counts.h"
#include "support/game_fixture.h"
#include "traffic/layouts/layout_format.h"

namespace tarvik {
namespace {

// The tests look up authored layouts by the keys the scheduler writes into its blocks and check
// their contents without playing a race. The fixture boots a game world so that the level data is
// there for Find. Reward layouts are counted with CountLayout, while boss layouts are walked row
// by row, since the position of the aircraft's cell relative to the row before it matters.
class EndlessLayoutsTest : public ::testing::Test {
 protected:
  EndlessLayoutsTest() { world.Boot(); }
  const Layout* Find(const std::string& key) { return world.game().level_data.m_traffic_data.Find(key); }
  testing::GameWorld world;
};

TEST_F(EndlessLayoutsTest, RewardLayoutsGrowWithTheBlockAndTheirTwinsLeadWithAMagnet) {
  int last = 0;
  for (int n : {30, 50, 60, 70}) {
    const std::string key = "data_coin" + std::to_string(n);
    const Layout* plain = Find(key);
    const Layout* mag = Find(key + "mag");
    ASSERT_TRUE(plain && mag) << key;
    // The number in the key is the promised coin count, so data_coin50 must hold exactly 50, and
    // its twin the same.
    const LayoutCounts counts = CountLayout(*plain, 2);
    EXPECT_EQ(counts.coins, n) << key;
    EXPECT_GT(counts.coins, last);
    EXPECT_EQ(counts.cars, 0) << "a reward stretch holds no traffic";
    last = counts.coins;
    const LayoutCounts magCounts = CountLayout(*mag, 2);
    EXPECT_EQ(magCounts.coins, n);
    // The row count is asserted before the second row is indexed.
    ASSERT_GE(mag->rows.size(), 2u);
    EXPECT_EQ(mag->rows[1].cells[1].code, "item_magnet");
  }
}

TEST_F(EndlessLayoutsTest, BossLayoutsCallTheAircraftOnAClearedRoad) {
  for (int d : {6, 9, 10}) {
    const Layout* layout = Find("data_helicopter" + std::to_string(d));
    ASSERT_TRUE(layout) << d;
    // Full difficulty is written as 1, so 10 needs its own case: 6 gives helicopter_0.6, but 10
    // would give helicopter_0.10.
    const std::string code = d == 10 ? "helicopter_1" : "helicopter_0." + std::to_string(d);
    int found = 0;
    for (std::size_t r = 0; r < layout->rows.size(); ++r) {
      for (const LayoutCell& cell : layout->rows[r].cells) {
        if (cell.code.rfind("helicopter_", 0) != 0) continue;
        ++found;
        EXPECT_EQ(cell.code, code);
        // The aircraft may not stand in the first row: there would be no row before it to hold
        // clear, and r - 1 would wrap around.
        ASSERT_GT(r, 0u);
        bool cleared = false;
        for (const LayoutCell& before : layout->rows[r - 1].cells) cleared = cleared || before.code == "clear";
        EXPECT_TRUE(cleared) << "the row before the aircraft holds clear";
      }
    }
    // Also catches a layout without an aircraft, where the checks inside the loop never run.
    EXPECT_EQ(found, 1) << d;
    // Every row leaves at least one lane free of cars and nails to dodge into.
    for (const LayoutRow& row : layout->rows) {
      int blocked = 0;
      for (const LayoutCell& cell : row.cells) {
        // A cell adds at most 1 whichever of the three tests it meets, so the sum is the number of
        // blocked cells in the row.
        blocked += cell.code.rfind("grp_", 0) == 0 || cell.code.rfind("ai_", 0) == 0 || cell.code == "11";
      }
      EXPECT_LE(blocked, 1) << "row " << row.number;
    }
  }
}

}  // namespace
}  // namespace tarvik
