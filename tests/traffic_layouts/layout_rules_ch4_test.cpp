// The "in_cell" and "row_plan" facts and the rules of the described chapter-4 layouts, on small
// layouts made for each breach.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_rules_ch4.h"

namespace tarvik::layout_check {
namespace {

// Two strings in braces would pick the iterator-pair constructor.
using Args = std::vector<std::string>;

// Matches a fragment of the fact, which lets the cases below leave out the parts that vary.
bool Names(const std::vector<Finding>& findings, std::string_view fact) {
  return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.fact.find(fact) != std::string::npos; });
}

// Joins the facts with their actual values for the failure message, so a failed test shows what
// was reported instead. It gives an empty string when there are no findings.
std::string Facts(const std::vector<Finding>& findings) {
  std::string s;
  for (const Finding& f : findings) s += f.fact + " (" + f.actual + "); ";
  return s;
}

// `rows` empty rows, then the given cells set (row from 1).
struct Cells {
  int row;
  std::array<const char*, 3> cells;
};
// Long layouts are written by naming only the rows that hold something. A row number must lie
// between 1 and `rows`, since it is used as an index directly; a row given twice keeps the later
// cells.
CheckLayout Layout(std::string name, int rows, std::initializer_list<Cells> set) {
  CheckLayout l{std::move(name), std::vector<CheckRow>(rows)};
  for (const Cells& c : set) {
    // The cell is made a std::string first because comparing two char pointers would compare
    // addresses, not text.
    for (int i = 0; i < 3; ++i) l.rows[c.row - 1].cells[i] = std::string(c.cells[i]) == "0" ? "" : c.cells[i];
  }
  return l;
}

// A chapter-4 layout that keeps every rule: a nail patch after "clear", a magnet before its coin
// line, the chase after "clear", a two-car row and a last car row.
CheckLayout Sound(std::string name = "data_level4index10") {
  // The 150 rows are the shortest length allowed, so taking off one row is already a breach. The
  // magnet of row 10 stands two rows before the coin line of row 12, the widest gap allowed. The
  // breaches below reach these rows by index, so row 21 is rows[20].
  return Layout(std::move(name), 150,
                {{5, {"clear", "0", "0"}},
                 {6, {"1_", "0", "_1"}},
                 {7, {"0", "11", "0"}},
                 {10, {"item_magnet", "0", "0"}},
                 {12, {"0", "coin_5", "0"}},
                 {20, {"0", "clear", "0"}},
                 {21, {"0", "police_0.7_0.6_400", "0"}},
                 {30, {"grp_little1", "0", "grp_little1"}},
                 {150, {"0", "grp_little1", "0"}}});
}

TEST(Chapter4RulesTest, ASoundLayoutGivesNoFinding) {
  // The streamed text is built only when the expectation fails, so the second check costs nothing
  // in a passing run.
  EXPECT_TRUE(CheckChapter4Layout(Sound()).empty()) << Facts(CheckChapter4Layout(Sound()));
}

TEST(Chapter4RulesTest, EachBreachIsNamed) {
  struct Case {
    const char* fact;
    std::function<void(CheckLayout&)> breach;
  };
  // Several facts appear twice because they can break in two ways. Swapping rows[11] and rows[12]
  // moves the coin line to row 13, three rows after the magnet, while clearing its cell leaves the
  // magnet without a line. Swapping rows[18] and rows[19] leaves an empty row between "clear" and
  // the police cell; swapping cells of rows[19] keeps the row but puts "clear" in cell 1.
  const Case cases[] = {
      {"runs 150 to 200 rows", [](CheckLayout& l) { l.rows.resize(149); }},
      {"runs 150 to 200 rows", [](CheckLayout& l) { l.rows.resize(201, l.rows.back()); }},
      {"third cell free of obstacles", [](CheckLayout& l) { l.rows[29].cells[1] = "_1"; }},
      {"one or two rows before a coin line", [](CheckLayout& l) { std::swap(l.rows[11], l.rows[12]); }},
      {"one or two rows before a coin line", [](CheckLayout& l) { l.rows[11].cells[1].clear(); }},
      {"police cell stands alone in cell 2", [](CheckLayout& l) { l.rows[20].cells[0] = "coin_5"; }},
      {"the chase starts on the row after a \"clear\" row", [](CheckLayout& l) { std::swap(l.rows[19].cells[1], l.rows[19].cells[0]); }},
      {"the chase starts on the row after a \"clear\" row", [](CheckLayout& l) { std::swap(l.rows[18], l.rows[19]); }},
      {"ahead of the police", [](CheckLayout& l) { l.rows[20].cells[1] = "police_0.7_0.5_400"; }},
      {"followed at once by a nail patch or the police cell", [](CheckLayout& l) { l.rows[39].cells[0] = "clear"; }},
      {"nail patch begins on the row after \"clear\" alone in cell 1", [](CheckLayout& l) { l.rows[4].cells[2] = "coin_5"; }},
      {"nail patch begins on the row after \"clear\" alone in cell 1", [](CheckLayout& l) { std::swap(l.rows[4].cells[0], l.rows[4].cells[1]); }},
      {"no boss aircraft, warning banner or scenery switch", [](CheckLayout& l) { l.rows[50].cells[1] = "scene_town"; }},
      {"no boss aircraft, warning banner or scenery switch", [](CheckLayout& l) { l.rows[50].cells[1] = "helicopter_0.4"; }},
  };
  for (const Case& c : cases) {
    // A fresh layout for each case keeps one breach from hiding or causing the next.
    CheckLayout l = Sound();
    c.breach(l);
    const std::vector<Finding> f = CheckChapter4Layout(l);
    // A change can break more than one rule, such as the cut to 149 rows, which also takes away
    // the last car row. So the wanted fact only has to be among the findings.
    EXPECT_TRUE(Names(f, c.fact)) << c.fact << ": " << Facts(f);
  }
}

TEST(Chapter4RulesTest, OnlyTheSevenDescribedLayoutsAreHeldToThem) {
  CheckLayout l = Sound("data_level4index2");
  // Twenty rows are far below the 150 required, so silence here can only mean that race 4-2 is not
  // held to the rules. The loop then changes nothing but the name, and findings appear.
  l.rows.resize(20);
  EXPECT_TRUE(CheckChapter4Layout(l).empty());
  for (const char* name : {"data_level4index1", "data_level4index10", "data_level4index15"}) {
    l.name = name;
    EXPECT_FALSE(CheckChapter4Layout(l).empty()) << name;
  }
  // These names lie just outside the set: the races on either side of 10 to 15, a name with a
  // suffix after a valid number, and the right number in another chapter.
  for (const char* name : {"data_level4index9", "data_level4index16", "data_level4index1cn", "data_level3index10"}) {
    EXPECT_FALSE(IsDescribedChapter4(name)) << name;
  }
}

// Race 4-12 has two magnets further from their coin lines, each at its own distance.
TEST(Chapter4RulesTest, TheFarMagnetsOfRace12StandAtTheirOwnDistance) {
  // The magnet of row 14 is four rows before its line on row 18, and that of row 51 is six rows
  // before row 57. Both exceed the usual two rows and pass only under this race's name.
  CheckLayout l = Layout("data_level4index12", 150,
                         {{14, {"item_magnet", "0", "0"}},
                          {18, {"coin_9", "0", "0"}},
                          {51, {"0", "item_magnet", "0"}},
                          {57, {"coin_9", "0", "coin_9"}},
                          {150, {"grp_little1", "0", "0"}}});
  EXPECT_TRUE(CheckChapter4Layout(l).empty()) << Facts(CheckChapter4Layout(l));
  // The nearest line is now on row 17, three rows away. The exception asks for the exact distance,
  // so being closer is a breach too.
  l.rows[16].cells[1] = "coin_5";  // a line three rows after row 14
  EXPECT_TRUE(Names(CheckChapter4Layout(l), "rows from the magnet of row 14"));
  l.name = "data_level4index11";  // anywhere else four rows are too many
  EXPECT_TRUE(Names(CheckChapter4Layout(l), "one or two rows before a coin line"));
}

TEST(Chapter4RulesTest, AggregatesNameWhatDiffersFromTheSevenLayouts) {
  // The vector is filled before pointers into it are taken, because growing it afterwards could
  // leave them dangling. The cell edits further down do not move the layouts and are seen through
  // the pointers.
  std::vector<CheckLayout> seven;
  for (int race : {1, 10, 11, 12, 13, 14, 15}) seven.push_back(Layout("data_level4index" + std::to_string(race), 150, {}));
  std::vector<const CheckLayout*> plain;
  for (const CheckLayout& l : seven) plain.push_back(&l);
  seven[1].rows[20].cells[1] = "police_0.8_0.7_400";  // race 4-10: 600 m left, not 900
  seven[2].rows[30].cells = {"plat_magnet_1", "item_platform", "plat_coin_5"};  // race 4-11 row 31
  // Apart from two edited rows the layouts are empty, so figures that expect nails, chests or
  // dense traffic must differ. One police cell and one row of three ramps do not reach the
  // expected totals either.
  const std::vector<Finding> f = CheckChapter4Aggregates(plain);
  EXPECT_TRUE(Names(f, "nail patches of race 4-1")) << Facts(f);
  EXPECT_TRUE(Names(f, "chests of race 4-13"));
  EXPECT_TRUE(Names(f, "metres of chase track left to escape in race 4-10"));
  EXPECT_TRUE(Names(f, "layouts with a police chase"));
  EXPECT_TRUE(Names(f, "rows whose three cells are all ramps"));
  EXPECT_TRUE(Names(f, "the densest traffic"));
  const auto walls = std::find_if(f.begin(), f.end(), [](const Finding& x) { return x.fact.find("all hold obstacles") != std::string::npos; });
  // Stops the test before the iterator is used if the fact was not reported.
  ASSERT_NE(walls, f.end());
  EXPECT_EQ(walls->expected, "race 4-13 row 118");
  // No row of these layouts has obstacles in its three cells, so the expected place is set against
  // "none".
  EXPECT_EQ(walls->actual, "none");
  // Dropping race 4-15 leaves six layouts, and the incomplete set must itself be reported.
  plain.pop_back();
  EXPECT_TRUE(Names(CheckChapter4Aggregates(plain), "described layouts"));
}

TEST(Chapter4FactFormsTest, InCellCountsOneCellOfTheRows) {
  // "chests" takes in "chest" and "chest_coin", so cell 1 counts 2 over rows 2 and 3. The
  // "plat_nos_1" of row 3 is found both by the measure "ramps" and by its own code.
  const CheckLayout l = Layout("x", 6, {{2, {"chest", "0", "coin_5"}}, {3, {"chest_coin", "chest", "plat_nos_1"}}, {5, {"0", "0", "coin_10"}}});
  struct Case {
    std::vector<std::string> args;
    bool holds;
  };
  const Case cases[] = {
      {{"1-6", "1", "chests", "2"}, true},
      {{"1-6", "2", "chests", "1"}, true},
      {{"2-3", "3", "coin_lines", "1"}, true},
      {{"1-6", "3", "ramps", "1"}, true},
      {{"1-6", "3", "plat_nos_1", "1"}, true},
      {{"1-6", "1", "chests", "3"}, false},
      {{"4-6", "3", "coin_lines", "0"}, false},
  };
  for (const Case& c : cases) {
    const LayoutSections s{"x", {{"in_cell", c.args, ""}}};
    EXPECT_EQ(CheckSections(s, l).empty(), c.holds) << c.args[0] << " " << c.args[1] << " " << c.args[2];
  }
}

// "Two on one row on rows 3 and 5": those rows and no other of the span.
TEST(Chapter4FactFormsTest, RowsWithNamesEveryRowThatHoldsThatMany) {
  const CheckLayout l = Layout("x", 8, {{3, {"plat_nos_1", "0", "item_platform"}},
                                        {4, {"plat_coin_5", "0", "0"}},
                                        {5, {"chest", "plat_magnet_1", "plat_nos_2"}},
                                        {7, {"coin_5", "0", "coin_10"}}});
  struct Case {
    std::vector<std::string> args;
    bool holds;
  };
  // The arguments are span, measure, number and then the rows, or "none". The number is a lower
  // bound: with 1, rows 3 and 5 must be listed although they hold two ramps, and row 4 with its
  // single one joins them. "coins" adds up the row, so row 7 gives 5 + 10 = 15. The span 4-8
  // leaves row 3 out of the answer.
  const Case cases[] = {
      {{"1-8", "ramps", "2", "3", "5"}, true},
      {{"1-8", "ramps", "1", "3", "4", "5"}, true},
      {{"1-8", "coin_lines", "1", "7"}, true},
      {{"1-8", "coins", "15", "7"}, true},
      {{"4-8", "ramps", "2", "5"}, true},
      {{"1-8", "ramps", "3", "none"}, true},
      {{"1-8", "ramps", "2", "3"}, false},          // row 5 holds two as well
      {{"1-8", "ramps", "2", "3", "5", "6"}, false},  // row 6 holds none
      {{"1-8", "coin_lines", "2", "none"}, false},
  };
  for (const Case& c : cases) {
    const LayoutSections s{"x", {{"rows_with", c.args, ""}}};
    const std::vector<Finding> f = CheckSections(s, l);
    EXPECT_EQ(f.empty(), c.holds) << c.args[0] << " " << c.args[1] << " " << c.args[2] << ": " << Facts(f);
  }
  // "none" would look true for a measure that counts nothing, so an unknown one must be reported
  // as a bad fact.
  const LayoutSections bad{"x", {{"rows_with", {"1-8", "flying_cars", "1", "none"}, ""}}};
  EXPECT_TRUE(Names(CheckSections(bad, l), "the section fact"));
}

TEST(Chapter4FactFormsTest, ARowPlanCountsRowsAlikeWithCarsAsCars) {
  // Row 2 is alike because any car code stands for a car and the chest matches. Row 3 has a turn
  // against a car, and row 4 has the two different nail halves, so both differ. With the empty
  // rows 1 and 5 this makes three.
  const CheckLayout plan = Layout("plan", 5, {{2, {"grp_all", "0", "chest"}}, {3, {"turn_1", "0", "0"}}, {4, {"1_", "0", "0"}}});
  const CheckLayout l = Layout("x", 5, {{2, {"grp_little1", "0", "chest"}}, {3, {"grp_all", "0", "0"}}, {4, {"_1", "0", "0"}}});
  const auto lookup = [&](const std::string& n) -> const CheckLayout* { return n == "plan" ? &plan : nullptr; };
  // Collects the names of plans that the lookup does not find, kept apart from the findings.
  std::vector<std::string> missing;
  const LayoutSections s{"x", {{"row_plan", Args{"plan", "3"}, ""}}};
  EXPECT_TRUE(CheckRowPlans(s, l, lookup, missing).empty());  // rows 1, 2 and 5 alike
  EXPECT_TRUE(CheckSections(s, l).empty());                    // a relation, left to CheckRowPlans
  // Claims one row too many, so the finding must give the real count of 3.
  const LayoutSections four{"x", {{"row_plan", Args{"plan", "4"}, ""}}};
  const std::vector<Finding> f = CheckRowPlans(four, l, lookup, missing);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].actual, "3");
  EXPECT_TRUE(missing.empty());
  // A plan that cannot be found is no breach of this layout: the findings stay empty and only its
  // name goes into the list.
  const LayoutSections elsewhere{"x", {{"row_plan", Args{"unwritten", "3"}, ""}}};
  EXPECT_TRUE(CheckRowPlans(elsewhere, l, lookup, missing).empty());
  EXPECT_EQ(missing, std::vector<std::string>{"unwritten"});
}

}  // namespace
}  // namespace tarvik::layout_check
