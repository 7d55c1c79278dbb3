#include <gtest/gtest.h>

#include "layout_check/layout_stats.h"

namespace tarvik::layout_check {
namespace {

// Builds a layout from rows written as three codes ("0" for an empty cell) and an optional dif.
CheckLayout Make(std::initializer_list<CheckRow> rows) {
  CheckLayout l{"test", {}};
  for (CheckRow row : rows) {
    for (std::string& c : row.cells) {
      if (c == "0") c.clear();
    }
    l.rows.push_back(std::move(row));
  }
  return l;
}

TEST(LayoutStatsTest, FamiliesFollowTheCellCodes) {
  const std::pair<std::string_view, CellFamily> cases[] = {
      {"", CellFamily::Empty},           {"0", CellFamily::Empty},
      {"grp_little1", CellFamily::Car},  {"ai_jingche2", CellFamily::Car},
      {"11", CellFamily::Nail},          {"_1", CellFamily::Nail},
      {"1_", CellFamily::Nail},          {"coin_5", CellFamily::Coin},
      {"item_nos", CellFamily::Item},    {"item_magnet", CellFamily::Item},
      {"chest", CellFamily::Chest},      {"chest_wudi", CellFamily::Chest},
      {"item_platform", CellFamily::Ramp}, {"plat_nos_30_3", CellFamily::Ramp},
      {"plat_magnet", CellFamily::Other}, {"police_0.3_0.2_300", CellFamily::Event},
      {"helicopter_1", CellFamily::Event}, {"turn_2", CellFamily::Event},
      {"scene_town", CellFamily::Event}, {"clear", CellFamily::Event},
      {"warning", CellFamily::Event},    {"turnip", CellFamily::Other},
  };
  for (const auto& [code, family] : cases) {
    EXPECT_EQ(FamilyOf(code), family) << code;
  }
  EXPECT_EQ(CoinsOf("coin_13"), 13);
  EXPECT_EQ(CoinsOf("coin_x"), 0);
  EXPECT_EQ(CoinsOf("plat_coin_5"), 0);
  EXPECT_EQ(RampParts("plat_coin_5"), 3);
  EXPECT_EQ(RampParts("plat_nos_30_3"), 4);
  EXPECT_EQ(RampParts("plat_magnet"), 2);
  EXPECT_EQ(EventFamily("police_0.3_0.2_300"), "police");
  EXPECT_EQ(EventFamily("coin_5"), "");
}

TEST(LayoutStatsTest, CountsShapeWallsTwoCarRowsEventsAndDifs) {
  const CheckLayout l = Make({
      {{"0", "0", "0"}, 10},
      {{"grp_little1", "coin_5", "grp_big"}, std::nullopt},
      {{"_1", "1_", "11"}, 12},
      {{"clear", "0", "0"}, std::nullopt},
      {{"grp_all", "coin_10", "0"}, std::nullopt},
      {{"0", "helicopter_0.4", "0"}, std::nullopt},
  });
  const LayoutStats s = ComputeStats(l);
  EXPECT_EQ(s.rows, 6);
  EXPECT_EQ(s.coinLines, 2);
  EXPECT_EQ(s.coins, 15);
  EXPECT_EQ(s.shape, (std::array<int, 4>{3, 1, 1, 1}));
  EXPECT_EQ(s.emptyRows, std::vector<int>{1});
  EXPECT_EQ(s.fullWalls, std::vector<int>{3});
  EXPECT_EQ(s.twoCarRows, std::vector<int>{2});
  EXPECT_EQ(s.twoCarCells.at(2), (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(s.carsPerCell, (std::array<int, 3>{2, 0, 1}));
  EXPECT_EQ(s.events, (std::vector<CellAt>{{4, 1, "clear"}, {6, 2, "helicopter_0.4"}}));
  EXPECT_EQ(s.difs, (std::vector<std::optional<int>>{10, {}, 12, {}, {}, {}}));
  EXPECT_EQ(s.CountOf("11"), 1);
  EXPECT_EQ(s.CountOf("grp_none"), 0);
  EXPECT_EQ(s.Family(CellFamily::Nail), 3);
  EXPECT_EQ(s.Family(CellFamily::Car), 3);
}

// Rows of a nail section: a "clear", nails, a rest row, a second "clear" and nails, then a car.
CheckLayout TwoPatchesSplitByClear() {
  return Make({
      {{"grp_little1", "0", "0"}, {}},  // 1
      {{"clear", "0", "0"}, {}},        // 2
      {{"_1", "0", "1_"}, {}},          // 3
      {{"0", "0", "0"}, {}},            // 4
      {{"0", "11", "0"}, {}},           // 5
      {{"clear", "0", "0"}, {}},        // 6
      {{"11", "11", "0"}, {}},          // 7
      {{"0", "grp_little1", "0"}, {}},  // 8
      {{"_1", "0", "0"}, {}},           // 9: no clear since the car of row 8
  });
}

TEST(LayoutStatsTest, CareerNailPatchesRunFromFirstToLastNailRowBetweenCars) {
  const std::vector<NailPatch> p = NailPatchesCareer(TwoPatchesSplitByClear());
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].span, (RowSpan{3, 7}));
  EXPECT_EQ(p[0].nailCells, 5);
  EXPECT_EQ(p[0].clearRow, 2);
  EXPECT_EQ(p[1].span, (RowSpan{9, 9}));
  EXPECT_EQ(p[1].clearRow, 0);
}

TEST(LayoutStatsTest, ChapterThreeNailPatchesEndAtTheNextClearRow) {
  const std::vector<NailPatch> p = NailPatchesChapter3(TwoPatchesSplitByClear());
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].span, (RowSpan{3, 5}));
  EXPECT_EQ(p[0].clearRow, 2);
  EXPECT_EQ(p[1].span, (RowSpan{7, 7}));
  EXPECT_EQ(p[1].clearRow, 6);
  EXPECT_EQ(p[2].clearRow, 0);
}

TEST(LayoutStatsTest, EndlessNailPatchesLookForTheirClearAtMostTwoRowsBack) {
  const CheckLayout l = Make({
      {{"clear", "0", "0"}, {}},
      {{"chest", "0", "0"}, {}},
      {{"0", "0", "0"}, {}},
      {{"_1", "0", "0"}, {}},  // clear three rows back: too far
      {{"grp_all", "0", "0"}, {}},
      {{"clear", "0", "0"}, {}},
      {{"coin_5", "0", "0"}, {}},
      {{"1_", "_1", "0"}, {}},  // clear two rows back
  });
  const std::vector<NailPatch> p = NailPatchesEndless(l);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].clearRow, 0);
  EXPECT_EQ(p[1].clearRow, 6);
  EXPECT_EQ(p[1].nailCells, 2);
}

// Cars: 1, 1 (direct repeat), empty row, 2, two-car row, 3, 3 after an empty row, nail row, 1.
CheckLayout CarSequence() {
  return Make({
      {{"grp_little1", "0", "0"}, {}},       // 1
      {{"grp_little1", "coin_5", "0"}, {}},  // 2: same cell as row 1
      {{"0", "0", "0"}, {}},                 // 3
      {{"0", "grp_little1", "0"}, {}},       // 4
      {{"grp_little1", "0", "grp_big"}, {}}, // 5: two cars
      {{"0", "0", "grp_little1"}, {}},       // 6
      {{"coin_5", "0", "0"}, {}},            // 7
      {{"0", "0", "grp_little1"}, {}},       // 8: same cell as row 6, a row between
      {{"11", "0", "0"}, {}},                // 9
      {{"grp_little1", "0", "0"}, {}},       // 10
  });
}

TEST(LayoutStatsTest, TheThreeCellChangeMeasuresCountTheirOwnPairs) {
  const CheckLayout l = CarSequence();
  // Only neighbouring single-car rows: (1,2) repeat.
  const CellChanges direct = DirectSingleCarPairs(l);
  EXPECT_EQ(direct.pairs, 1);
  EXPECT_EQ(direct.Repeats(), 1);
  // Stretches of single-car rows across rows without obstacles: (1,2) repeat, (2,4) change; the
  // two-car row ends that stretch; (6,8) repeat; the nail row ends that one.
  const CellChanges stretch = SingleCarStretchChanges(l);
  EXPECT_EQ(stretch.pairs, 3);
  EXPECT_EQ(stretch.changes, 1);
  // Every car row against the car row before it: (1,2) reuse, (2,4) no, (4,5) no, (5,6) reuse,
  // (6,8) reuse, (8,10) no.
  const CellChanges reuse = CarRowCellReuse(l);
  EXPECT_EQ(reuse.pairs, 6);
  EXPECT_EQ(reuse.changes, 3);
}

// A pair forces a lane change when no lane is free in both rows: a two-car row and a car in the
// lane it leaves free, or nail rows whose open lanes differ; an empty row or two free lanes that
// meet break it.
TEST(LayoutStatsTest, RowsThatForceALaneChangeShareNoFreeLane) {
  struct Case {
    const char* what;
    CheckLayout layout;
    int pairs;
  };
  const Case cases[] = {
      {"a two-car row, then a car in its free lane, then cars beside it",
       Make({{{"grp_all", "0", "grp_all"}, {}}, {{"0", "grp_little1", "0"}, {}}, {{"grp_all", "coin_5", "0"}, {}}}), 1},
      {"a car in the middle on both sides of a two-car row",
       Make({{{"0", "grp_all", "0"}, {}}, {{"grp_all", "chest", "grp_all"}, {}}, {{"0", "grp_all", "0"}, {}}}), 2},
      {"single cars never force", Make({{{"grp_all", "0", "0"}, {}}, {{"0", "grp_all", "0"}, {}}, {{"0", "0", "grp_all"}, {}}}), 0},
      {"nail rows whose open lanes differ, then meet",
       Make({{{"1_", "0", "_1"}, {}}, {{"11", "_1", "0"}, {}}, {{"0", "1_", "0"}, {}}}), 1},
      {"an empty row between", Make({{{"grp_all", "0", "grp_all"}, {}}, {{"0", "0", "0"}, {}}, {{"0", "grp_all", "0"}, {}}}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ForcingPairs(c.layout), c.pairs) << c.what;
}

TEST(LayoutStatsTest, RepeatedRunsWithinAndAcrossLayouts) {
  const CheckLayout a = Make({
      {{"grp_little1", "0", "0"}, {}},
      {{"0", "grp_little1", "0"}, {}},
      {{"0", "0", "coin_5"}, {}},
      {{"grp_little1", "0", "0"}, {}},
      {{"0", "grp_little1", "0"}, {}},
      {{"0", "0", "coin_5"}, 10},  // differs by its dif
  });
  const RepeatedRun within = LongestRepeatWithin(a);
  EXPECT_EQ(within.length, 2);
  EXPECT_EQ(within.firstA, 1);
  EXPECT_EQ(within.firstB, 4);
  const CheckLayout b = Make({
      {{"0", "0", "0"}, {}},
      {{"0", "grp_little1", "0"}, {}},
      {{"0", "0", "coin_5"}, 10},
  });
  const RepeatedRun shared = LongestSharedRun(a, b);
  EXPECT_EQ(shared.length, 2);
  EXPECT_EQ(shared.firstA, 5);
  EXPECT_EQ(shared.firstB, 2);
  // A run of equal rows does not overlap itself.
  const CheckLayout empties = Make({{{"0", "0", "0"}, {}}, {{"0", "0", "0"}, {}}, {{"0", "0", "0"}, {}}});
  EXPECT_EQ(LongestRepeatWithin(empties).length, 1);
}

}  // namespace
}  // namespace tarvik::layout_check
