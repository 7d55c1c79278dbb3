// The level rows of the career were written against career_layout_holds.h; once a race's layout
// is authored, that file's line must be what the layout holds, or the level-row tests prove
// nothing about the real race.

#include <gtest/gtest.h>

#include <string>

#include "career_layout_holds.h"
#include "data/level_data.h"
#include "layout_check/layout_counts.h"
#include "support/game_fixture.h"
#include "traffic/layouts/layout_format.h"
#include "traffic/layouts/layout_library.h"

namespace tarvik {
namespace {

// "data_level<N>index<M>" of race "<N>_<M>".
std::string LayoutOfRace(std::string_view race) {
  const std::size_t sep = race.find('_');
  return "data_level" + std::string(race.substr(0, sep)) + "index" + std::string(race.substr(sep + 1));
}

struct Held {
  int coin_chests = 0;
  int bosses = 0;
};

Held CountChestsAndBosses(const Layout& layout) {
  Held h;
  for (const LayoutRow& row : layout.rows) {
    for (const LayoutCell& cell : row.cells) {
      const CellCode code = ReadCell(cell);
      if (code.rule == CellRule::Police || code.rule == CellRule::Helicopter) ++h.bosses;
      if (cell.IsCode() && cell.code == "chest_coin") ++h.coin_chests;
    }
  }
  return h;
}

TEST(CareerLayoutHoldsTest, StatedCountsAreThoseOfTheAuthoredLayouts) {
  const LayoutLibrary library = LoadEmbeddedLayoutLibrary();
  for (const testing::LayoutHolds& stated : testing::kStatedLayouts) {
    const std::string name = LayoutOfRace(stated.race);
    const Layout* layout = library.Find(name);
    // Chapters 1 and 2 are written; the later chapters join as their layouts do.
    const bool due = stated.race.starts_with("1_") || stated.race.starts_with("2_");
    if (layout == nullptr) {
      EXPECT_FALSE(due) << name << " is not authored";
      continue;
    }
    const LayoutCounts counts = CountLayout(*layout);
    const Held held = CountChestsAndBosses(*layout);
    EXPECT_EQ(layout->RowCount(), stated.rows) << name;
    EXPECT_EQ(counts.cars, stated.cars) << name;
    EXPECT_EQ(counts.coins, stated.coins) << name;
    EXPECT_EQ(counts.ramps, stated.ramps) << name;
    EXPECT_EQ(held.coin_chests, stated.coin_chests) << name;
    EXPECT_EQ(held.bosses, stated.bosses) << name;
  }
}

// The layouts we design hold at least what their level rows were written against, over exactly
// the rows that a timed race reaches by its row count; every one of them is written.
TEST(CareerLayoutHoldsTest, PlannedLayoutsHoldAtLeastTheirLeast) {
  const LayoutLibrary library = LoadEmbeddedLayoutLibrary();
  for (const testing::LayoutHolds& least : testing::kPlannedLayouts) {
    const std::string name = LayoutOfRace(least.race);
    const Layout* layout = library.Find(name);
    ASSERT_NE(layout, nullptr) << name << " is not authored";
    const LayoutCounts counts = CountLayout(*layout);
    const Held held = CountChestsAndBosses(*layout);
    EXPECT_EQ(layout->RowCount(), least.rows) << name;
    EXPECT_GE(counts.cars, least.cars) << name;
    EXPECT_GE(counts.coins, least.coins) << name;
    EXPECT_GE(counts.ramps, least.ramps) << name;
    EXPECT_GE(held.coin_chests, least.coin_chests) << name;
    EXPECT_GE(held.bosses, least.bosses) << name;
  }
}

// Races 1_4 to 1_10 and 2_1 to 2_15 reach their layouts through step 0 of their level rows; the
// regional edition plays the twins of chapter 1 and the plain layouts of chapter 2.
TEST(CareerLayoutHoldsTest, ChapterOneAndTwoRowsNameAuthoredLayouts) {
  for (const char* edition : {"googleplay", "android_tq"}) {
    testing::GameWorld world(edition);
    world.Boot();
    const LevelData& levels = world.game().level_data;
    const bool regional = std::string_view(edition) == "android_tq";
    for (int chapter = 1; chapter <= 2; ++chapter) {
      for (int race = chapter == 1 ? 4 : 1; race <= (chapter == 1 ? 10 : 15); ++race) {
        const std::string level = std::to_string(chapter) + "_" + std::to_string(race);
        auto row = levels.GetLevelDataByName(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_TRUE(levels.GetMissingLayouts(*row).empty()) << edition << " " << level;
        const std::string* event = row->GetEvent(0) ? row->GetEvent(0)->AsString() : nullptr;
        ASSERT_NE(event, nullptr) << level;
        const auto layout = levels.GetLayoutForEvent(*event);
        ASSERT_NE(layout, nullptr) << edition << " " << *event;
        const std::string plain = LayoutOfRace(level);
        EXPECT_EQ(layout->name, regional && chapter == 1 ? plain + "cn" : plain) << edition << " " << level;
      }
    }
  }
}

}  // namespace
}  // namespace tarvik
