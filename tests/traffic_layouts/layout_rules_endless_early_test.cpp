// The measures and rules of endless stages 1 to 7 on small layouts that show each fault.

#include <gtest/gtest.h>

#include <algorithm>

#include "layout_check/layout_rules_endless_early.h"

namespace tarvik::layout_check {
namespace {

CheckLayout Make(const std::string& name, const std::vector<std::array<std::string, 3>>& rows) {
  CheckLayout l{name, {}};
  for (std::array<std::string, 3> cells : rows) {
    for (std::string& c : cells) {
      if (c == "0") c.clear();
    }
    l.rows.push_back({cells, std::nullopt});
  }
  return l;
}

bool Names(const std::vector<Finding>& findings, const std::string& words) {
  return std::any_of(findings.begin(), findings.end(),
                     [&](const Finding& f) { return f.fact.find(words) != std::string::npos; });
}

TEST(EndlessEarlyMeasuresTest, StageComesFromTheName) {
  const std::pair<const char*, int> cases[] = {
      {"data_ed_1_1", 1}, {"data_ed_7_2", 7}, {"data_ed_13_1", 13}, {"data_level3index7", 0}, {"data_ed_x_1", 0}};
  for (const auto& [name, stage] : cases) EXPECT_EQ(EndlessStageOf(name), stage) << name;
}

// Nail rows and empty rows between car rows do not break a pair; a two-car row takes part in none.
TEST(EndlessEarlyMeasuresTest, SingleCarRowPairsSkipRowsWithoutCars) {
  const CheckLayout l = Make("t", {
                                      {"grp_all", "0", "0"},
                                      {"0", "0", "0"},
                                      {"11", "0", "0"},
                                      {"grp_all", "0", "0"},          // keeps cell 1
                                      {"0", "ai_jingche2", "0"},      // changes
                                      {"grp_all", "0", "grp_all"},    // two cars: no pair either side
                                      {"0", "0", "grp_all"},
                                      {"0", "0", "grp_all"},          // keeps cell 3
                                  });
  const CellChanges c = SingleCarRowPairs(l);
  EXPECT_EQ(c.pairs, 3);
  EXPECT_EQ(c.changes, 1);
}

TEST(EndlessEarlyMeasuresTest, ChestsAreBesideACarAloneOrSharing) {
  struct Case {
    std::array<std::string, 3> row;
    int beside, alone, other;
  };
  const Case cases[] = {
      {{"chest", "0", "0"}, 0, 1, 0},
      {{"grp_all", "chest_nos", "0"}, 1, 0, 0},
      {{"chest", "grp_all", "coin_5"}, 0, 0, 1},
      {{"chest", "chest", "0"}, 0, 0, 2},
      {{"grp_all", "chest", "grp_all"}, 0, 0, 1},
      {{"clear", "0", "chest"}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const ChestPlaces p = ChestPlacesOf(Make("t", {c.row}));
    EXPECT_EQ(p.besideCar, c.beside) << c.row[0] << " " << c.row[1] << " " << c.row[2];
    EXPECT_EQ(p.alone, c.alone) << c.row[0] << " " << c.row[1] << " " << c.row[2];
    EXPECT_EQ(p.other, c.other) << c.row[0] << " " << c.row[1] << " " << c.row[2];
  }
}

TEST(EndlessEarlyMeasuresTest, CoinRowsAndMagnetsBeforeCoins) {
  const CheckLayout l = Make("t", {
                                      {"item_magnet", "0", "0"},  // coins two rows later
                                      {"0", "0", "0"},
                                      {"coin_5", "0", "coin_5"},
                                      {"coin_5", "0", "coin_7"},
                                      {"item_magnet", "0", "0"},  // coins three rows later: too far
                                      {"0", "0", "0"},
                                      {"0", "0", "0"},
                                      {"coin_6", "coin_6", "coin_6"},
                                      {"coin_5", "item_magnet", "0"},  // on its own row
                                  });
  const CoinRows c = CoinRowsOf(l);
  EXPECT_EQ(c.two, 2);
  EXPECT_EQ(c.twoEqual, 1);
  EXPECT_EQ(c.three, 1);
  const MagnetRows m = MagnetRowsOf(l);
  EXPECT_EQ(m.rows, 3);
  EXPECT_EQ(m.beforeCoins, 2);
}

// Rows up to the last given one, with a nail strip on the given rows.
std::vector<std::array<std::string, 3>> NailRowsAt(std::initializer_list<int> rows) {
  std::vector<std::array<std::string, 3>> out(static_cast<std::size_t>(std::max(rows)), {"0", "0", "0"});
  for (int r : rows) out[r - 1] = {"11", "0", "0"};
  return out;
}

// The per-layout rules catch each fault on a layout of the stage that forbids it.
TEST(EndlessEarlyRulesTest, EachFaultIsNamed) {
  struct Case {
    const char* layout;
    std::vector<std::array<std::string, 3>> rows;
    const char* fact;
  };
  const Case cases[] = {
      {"data_ed_1_1", {{"0", "0", "0"}, {"grp_little1", "grp_little1", "0"}}, "cells 1 and 3"},
      {"data_ed_2_2", {{"0", "0", "0"}, {"grp_little1", "0", "11"}}, "both a car and a nail strip"},
      {"data_ed_1_2", {{"0", "0", "0"}, {"ai_jingche2", "0", "grp_little1"}}, "alone on its row"},
      {"data_ed_1_1", {{"0", "0", "0"}, {"item_magnet", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"coin_5", "0", "0"}},
       "\"item_magnet\" rows"},
      {"data_ed_3_1", {{"0", "0", "0"}, {"0", "clear", "0"}, {"11", "0", "0"}}, "stands in cell 1"},
      {"data_ed_4_1", {{"0", "0", "0"}, {"clear", "coin_5", "0"}, {"11", "0", "0"}}, "beside a \"clear\""},
      {"data_ed_5_2", {{"0", "0", "0"}, {"clear", "0", "0"}, {"0", "0", "0"}, {"11", "0", "0"}}, "row after a \"clear\""},
      {"data_ed_6_1", {{"0", "0", "0"}, {"item_platform", "plat_nos_1", "plat_coin_5"}}, "two side by side"},
      {"data_ed_7_2", {{"0", "0", "0"}, {"coin_5", "coin_6", "coin_7"}}, "three coin lines"},
      {"data_ed_5_2", {{"0", "0", "0"}, {"grp_little1", "0", "0"}, {"0", "0", "0"}}, "empty rows at the end"},
      {"data_ed_6_1", {{"0", "0", "0"}, {"item_magnet", "coin_5", "item_magnet"}}, "two magnets"},
      {"data_ed_7_1", NailRowsAt({113, 114}), "nail rows one to three rows apart"},
      {"data_ed_7_1", NailRowsAt({113, 118}), "nail rows one to three rows apart"},
      {"data_ed_7_1", NailRowsAt({59, 60}), "nail rows one to three rows apart"},
      {"data_ed_3_1", {{"0", "0", "0"}, {"grp_little1", "0", "0"}, {"0", "0", "0"}}, "empty rows at the end"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Names(CheckEndlessEarlyStages(Make(c.layout, c.rows)), c.fact)) << c.layout << ": " << c.fact;
  }
}

TEST(EndlessEarlyRulesTest, ExceptionsOfTheStagesHold) {
  // The "clear" of row 38 of stage 4 variant 1 stands in cell 3; stage 2 allows a "clear" in any cell.
  CheckLayout l = Make("data_ed_4_1", {});
  l.rows.resize(40);
  l.rows[37].cells = {"plat_magnet_1", "plat_nos_1", "clear"};
  l.rows[38].cells = {"11", "", "_1"};
  EXPECT_FALSE(Names(CheckEndlessEarlyStages(l), "stands in cell"));
  l.rows[4].cells = {"item_magnet", "", "item_magnet"};  // its row 5 holds the stages' one pair of magnets
  EXPECT_FALSE(Names(CheckEndlessEarlyStages(l), "two magnets"));
  const CheckLayout two = Make("data_ed_2_1", {{"0", "0", "0"}, {"plat_nos_1", "plat_coin_4", "clear"}, {"11", "0", "0"}});
  EXPECT_FALSE(Names(CheckEndlessEarlyStages(two), "stands in cell"));
  // Stages past 7 are not held to these rules.
  EXPECT_TRUE(CheckEndlessEarlyStages(Make("data_ed_8_1", {{"grp_all", "grp_all", "0"}})).empty());
}

// A run of nine rows that stands twice fails; the two stated runs of eight are the only ones allowed.
TEST(EndlessEarlyRulesTest, RepeatedRuns) {
  std::vector<CheckLayout> layouts;
  const char* names[] = {"data_ed_3_1", "data_ed_3_2", "data_ed_4_1", "data_ed_4_2", "data_ed_5_1",
                         "data_ed_5_2", "data_ed_6_1", "data_ed_6_2", "data_ed_7_1", "data_ed_7_2"};
  for (int i = 0; i < 10; ++i) {
    CheckLayout l{names[i], {}};
    for (int r = 0; r < 260; ++r) l.rows.push_back({{"coin_" + std::to_string(5 + (r % 10)), std::to_string(i), std::to_string(r)}, std::nullopt});
    layouts.push_back(std::move(l));
  }
  auto copy = [&](int to, int toRow, int from, int fromRow, int n) {
    for (int k = 0; k < n; ++k) layouts[to].rows[toRow - 1 + k] = layouts[from].rows[fromRow - 1 + k];
  };
  copy(9, 209, 7, 152, 8);  // the stated pair
  std::vector<const CheckLayout*> ten;
  for (const CheckLayout& l : layouts) ten.push_back(&l);
  EXPECT_TRUE(CheckEndlessStages3To7Runs(ten, {}).empty());
  CheckLayout career{"data_level3index1", {}};
  career.rows.assign(layouts[2].rows.begin() + 10, layouts[2].rows.begin() + 19);  // nine rows of stage 4
  const std::vector<Finding> found = CheckEndlessStages3To7Runs(ten, {&career});
  EXPECT_TRUE(Names(found, "no run of more than eight rows"));
  EXPECT_TRUE(Names(found, "runs of eight rows"));
}

}  // namespace
}  // namespace tarvik::layout_check
