/*
 * Builds small traffic layouts in memory, runs the layout checks on them and looks at the list of
 * findings that comes back. An empty list means that the layout keeps the rules. Most tests start
 * from a layout that holds, change a row or two, and then look for the fact that the change
 * breaks. The layouts come from Make, which turns the readable "0" into the empty string the
 * checks take as an empty cell. Rows and cells count from 1 in facts and findings, but from 0 when
 * a test edits the vectors directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_rules.h"
#include "layout_check/layout_rules_ch3_late.h"

namespace tarvik::layout_check {
namespace {

// The elements of an initializer_list are const, so the loop takes each row by value, clears its
// "0" cells and then moves the copy into the layout. A cell written without this helper must be ""
// to count as empty.
CheckLayout Make(std::string name, std::initializer_list<CheckRow> rows) {
  CheckLayout l{std::move(name), {}};
  for (CheckRow row : rows) {
    for (std::string& c : row.cells) {
      if (c == "0") c.clear();
    }
    l.rows.push_back(std::move(row));
  }
  return l;
}

// Looks for a part of the fact text, so a test can give a short fragment and ignore the rest. An
// empty list gives false.
bool Names(const std::vector<Finding>& findings, std::string_view fact) {
  return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.fact.find(fact) != std::string::npos; });
}

// A small chapter-1 layout: a dif on row 1, cars, a nail half, a coin line, a "clear" and a turn.
CheckLayout ChapterOne() {
  return Make("data_level1index4", {
                                        {{"item_nos", "0", "0"}, 8},
                                        {{"grp_little1", "0", "coin_5"}, {}},
                                        {{"0", "turn_1", "0"}, {}},
                                        {{"clear", "0", "0"}, 9},
                                        {{"1_", "0", "grp_little1"}, {}},
                                    });
}

// The facts of ChapterOne counted by hand; a change to one needs the same change in the other. The
// two "grp_little1" cells on rows 2 and 5 give carCells 2, the "coin_5" gives one line and 5
// coins, and "turn_1" and "clear" count as events with their row from 1.
LayoutSummary ChapterOneSummary() {
  LayoutSummary s;
  s.name = "data_level1index4";
  s.rows = 5;
  // One entry for each of the five rows, with an empty optional where the row sets no gap level.
  s.difs = std::vector<std::optional<int>>{8, {}, {}, 9, {}};
  s.carCells = 2;
  s.cars = std::map<std::string, int>{{"grp_little1", 2}};
  s.nailCells = 1;
  s.nails = std::map<std::string, int>{{"1_", 1}};
  s.coinLines = 1;
  s.coins = 5;
  s.pickups = std::map<std::string, int>{{"item_nos", 1}};
  s.events = std::vector<EventFact>{{3, "turn_1"}, {4, "clear"}};
  return s;
}

TEST(LayoutChecksTest, ASummaryThatHoldsGivesNoFinding) {
  // The last argument is the layout that identical rows are compared with. This summary names
  // none, so null is enough.
  EXPECT_TRUE(CheckSummary(ChapterOneSummary(), ChapterOne(), nullptr).empty());
}

TEST(LayoutChecksTest, EachSummaryFactNamesItsExpectedAndActualValue) {
  CheckLayout l = ChapterOne();
  l.rows[1].cells[2] = "coin_10";   // coins 10, not 5
  l.rows[3].dif.reset();            // gap level of row 4 missing
  l.rows[4].cells[0] = "_1";        // the wrong half strip
  l.rows[2].cells[1] = "turn_2";    // another curve
  // All four changes are checked in one call, which shows that the check goes on after the first
  // difference.
  const std::vector<Finding> f = CheckSummary(ChapterOneSummary(), l, nullptr);
  // Compares the whole fact text, unlike Names, and hands back the finding itself, so it may only
  // be asked for a fact that is in the list.
  auto find = [&](std::string_view fact) {
    return *std::find_if(f.begin(), f.end(), [&](const Finding& x) { return x.fact == fact; });
  };
  EXPECT_EQ(find("coins").expected, "5");
  EXPECT_EQ(find("coins").actual, "10");
  EXPECT_EQ(find("gap level of row 4").expected, "9");
  EXPECT_EQ(find("gap level of row 4").actual, "none");
  // Swapping "1_" for "_1" gives two findings: the expected code is counted 0 times instead of 1,
  // and the code that the summary does not list is held to 0.
  EXPECT_EQ(find("\"1_\" nail cells").actual, "0");
  EXPECT_EQ(find("\"_1\" nail cells").expected, "0");
  EXPECT_TRUE(Names(f, "event on row 3"));
  for (const Finding& x : f) EXPECT_EQ(x.layout, "data_level1index4");
}

TEST(LayoutChecksTest, IdenticalRowsAreComparedRowByRow) {
  LayoutSummary twin;
  twin.name = "data_level1index4cn";
  // With sameRowsAs set, the twin states no counts of its own. They keep their defaults, and the
  // faithful copy still gives no finding.
  twin.sameRowsAs = "data_level1index4";
  const CheckLayout plain = ChapterOne();
  CheckLayout copy = plain;
  copy.name = twin.name;
  EXPECT_TRUE(CheckSummary(twin, copy, &plain).empty());
  // Only the gap level of row 3 changes while its cells stay alike, so the comparison has to cover
  // the level too.
  copy.rows[2].dif = 10;
  EXPECT_TRUE(Names(CheckSummary(twin, copy, &plain), "row 3 as in data_level1index4"));
  // Without the other layout the claim cannot be confirmed, and that is reported instead of
  // passing in silence.
  EXPECT_TRUE(Names(CheckSummary(twin, copy, nullptr), "identical rows"));
}

TEST(LayoutChecksTest, SectionFactsOfEveryForm) {
  LayoutSections s{"data_level1index4", {}};
  // Arguments are strings even where they stand for numbers or row spans; the third member stays
  // empty in these tests.
  auto add = [&](std::string kind, std::vector<std::string> args) { s.facts.push_back({std::move(kind), std::move(args), ""}); };
  add("shape", {"3", "1", "1", "0"});
  add("full_walls", {"none"});
  add("two_car_rows", {"none"});
  add("row", {"3", "0", "turn_1", "0"});
  add("cell", {"4", "1", "clear"});
  // Rows 2 to 5 hold one car on row 2 and one on row 5. The next fact shows that a single row can
  // replace the span and a plain cell code can replace the measure.
  add("count", {"2-5", "cars", "2"});
  add("count", {"2", "coin_5", "1"});
  add("cars_in_cell", {"1-5", "3", "1"});
  add("last_row_empty_run", {"0"});
  const CheckLayout l = ChapterOne();
  EXPECT_TRUE(CheckSections(s, l).empty());
  CheckLayout moved = l;
  // The move keeps two cars on rows 2 to 5, so the "count" fact still holds. Only the count for
  // cell 3 drops from 1 to 0, which is why exactly one finding is expected.
  std::swap(moved.rows[4].cells[1], moved.rows[4].cells[2]);  // the car of row 5 to cell 2
  const std::vector<Finding> f = CheckSections(s, moved);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].fact, "cars in cell 3 on rows 1-5");
  // A measure that the check does not know has to give a finding, or a misspelt fact would pass
  // unnoticed. The layout here is the unmoved one, which kept the other facts.
  add("count", {"1-2", "flying_cars", "1"});
  EXPECT_TRUE(Names(CheckSections(s, l), "the measure of"));
}

TEST(LayoutChecksTest, RepeatAndAsLayoutCompareRowsWithOtherRows) {
  // "repeat" says that rows 4-5 equal the rows from row 1 on; "as_layout" says that rows 1-2 equal
  // those of "base" from its row 2 on.
  LayoutSections s{"x", {{"repeat", {"4-5", "1"}, ""}, {"as_layout", {"1-2", "base", "2"}, ""}}};
  const CheckLayout base = Make("base", {{{"0", "0", "0"}, {}}, {{"a", "b", "c"}, 10}, {{"d", "0", "0"}, {}}});
  // Row 4 has no gap level while row 1 has 10, yet "repeat" must hold, so it compares cells only.
  const CheckLayout l = Make("x", {{{"a", "b", "c"}, 10}, {{"d", "0", "0"}, {}}, {{"0", "0", "0"}, {}}, {{"a", "b", "c"}, {}},
                                   {{"d", "0", "0"}, {}}});
  const auto lookup = [&](const std::string& n) -> const CheckLayout* { return n == "base" ? &base : nullptr; };
  EXPECT_TRUE(CheckSections(s, l, lookup).empty());
  EXPECT_TRUE(Names(CheckSections(s, l), "as base"));  // no lookup: the other layout is missing
}

TEST(LayoutChecksTest, CareerConventionsCatchTheirBreaches) {
  EXPECT_TRUE(CheckCareerConventions(ChapterOne()).empty());
  // The chapter in the name decides which rules apply: gap level 9 is fine in ChapterOne but a
  // breach in "data_level3index1". A layout this small may break further rules as well, so the
  // test asks only for the fact beside it.
  const std::pair<const char*, CheckLayout> cases[] = {
      {"row 1 never holds an event cell", Make("data_level1index4", {{{"clear", "0", "0"}, 8}, {{"grp_big", "0", "0"}, {}}})},
      {"no row holds three car cells", Make("data_level1index4", {{{"0", "0", "0"}, 8}, {{"grp_big", "grp_big", "grp_big"}, {}}})},
      {"a full wall holds at least two nail cells", Make("data_level1index4", {{{"0", "0", "0"}, 8}, {{"grp_big", "11", "grp_big"}, {}}})},
      {"a police cell has a \"clear\"", Make("data_level2index1", {{{"0", "0", "0"}, 10}, {{"0", "police_0.3_0.2_300", "0"}, 10}, {{"0", "0", "0"}, 10}})},
      {"the police rate lies 0.1 to 0.3", Make("data_level2index1", {{{"0", "0", "0"}, 10}, {{"clear", "police_0.3_0.25_300", "0"}, 10}, {{"0", "0", "0"}, 10}})},
      {"gap levels occur only in chapters 1 and 2", Make("data_level3index1", {{{"0", "0", "0"}, {}}, {{"grp_all", "0", "0"}, 9}})},
      {"car codes of chapter 4", Make("data_level4index1", {{{"0", "0", "0"}, {}}, {{"grp_big", "0", "0"}, {}}})},
      {"a chapter-2 layout ends with 1 to 5 empty rows", Make("data_level2index1", {{{"0", "0", "0"}, 10}, {{"grp_little1", "0", "0"}, 10}})},
      {"coin lines hold 5 to 14 coins", Make("data_level1index4", {{{"0", "0", "0"}, 8}, {{"coin_6", "0", "grp_big"}, {}}})},
      {"every cell holds 0 or a cell code", Make("data_level1index4", {{{"0", "0", "0"}, 8}, {{"car", "0", "grp_big"}, {}}})},
  };
  for (const auto& [fact, layout] : cases) {
    EXPECT_TRUE(Names(CheckCareerConventions(layout), fact)) << fact;
  }
}

TEST(LayoutChecksTest, EndlessConventionsCatchTheirBreaches) {
  // A boss triple that does not end the layout, and a car right after a "clear".
  CheckLayout l = Make("data_ed_3_1", {{{"0", "0", "0"}, {}}, {{"clear", "0", "0"}, {}}, {{"grp_all", "0", "0"}, {}},
                                       {{"0", "clear", "0"}, {}}, {{"0", "helicopter_1", "0"}, {}}, {{"0", "clear", "0"}, {}},
                                       {{"grp_all", "0", "0"}, {}}, {{"grp_all", "0", "0"}, {}}});
  // The triple stands on rows 4 to 6 of 8, so the two car rows after it break the rule on the
  // layout's end. The car on row 3 directly follows the "clear" of row 2.
  const std::vector<Finding> f = CheckEndlessConventions(l);
  EXPECT_TRUE(Names(f, "after a \"clear\" the next obstacle cell is a nail cell"));
  EXPECT_TRUE(Names(f, "the boss triple ends the layout"));
  EXPECT_TRUE(Names(f, "empty rows"));
  // Rows 4 and 6 both hold "clear" in cell 2 around the aircraft, so this rule must stay silent
  // although others are broken.
  EXPECT_FALSE(Names(f, "the rows before and after the boss cell"));
}

}  // namespace
}  // namespace tarvik::layout_check

namespace tarvik::layout_check {
namespace {

TEST(LayoutChecksTest, InCellCountsOneCellOfARowSpan) {
  const CheckLayout l = ChapterOne();
  // The arguments are row span, cell, measure and count. "coin_lines" on rows 3-5 is false because
  // the coin line stands on row 2, outside the span; "turn_1" with 0 is false because row 3 has
  // one in cell 2.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"1-5", "3", "cars", "1"}, true},
      {{"1-5", "3", "coin_5", "1"}, true},
      {{"1-5", "1", "nails", "1"}, true},
      {{"1-5", "1", "cars", "2"}, false},  // the car of row 2 stands in cell 1, that of row 5 in cell 3
      {{"3-5", "3", "coin_lines", "1"}, false},
      {{"1-5", "2", "turn_1", "0"}, false},
  };
  for (const auto& [args, holds] : cases) {
    LayoutSections s{"data_level1index4", {{"in_cell", args, ""}}};
    EXPECT_EQ(CheckSections(s, l).empty(), holds) << args[0] << " " << args[1] << " " << args[2];
  }
}

// A small layout of race 3-13 that keeps the rules of races 3-13 to 3-25.
CheckLayout LateRace() {
  // Cell 2 holds three of the four cars, and the "clear" of row 5 stands right before the nail row
  // 6. The changes below rely on these positions and on row 8 being the last, so a row added here
  // shifts them.
  return Make("data_level3index13", {
                                         {{"0", "0", "0"}, {}},
                                         {{"0", "grp_all", "0"}, {}},
                                         {{"grp_all", "0", "0"}, {}},
                                         {{"0", "grp_all", "0"}, {}},
                                         {{"clear", "0", "item_platform"}, {}},
                                         {{"_1", "0", "1_"}, {}},
                                         {{"turn_1", "0", "0"}, {}},
                                         {{"0", "grp_all", "0"}, {}},
                                     });
}

TEST(LayoutChecksTest, LateChapterThreeRulesCatchTheirBreaches) {
  EXPECT_TRUE(CheckLateChapter3Conventions(LateRace()).empty());
  // Race 3-12 lies just below the range and is left alone.
  EXPECT_TRUE(CheckLateChapter3Conventions(Make("data_level3index12", {{{"0", "0", "grp_all"}, {}}})).empty());
  // Replaces one row, counted from 1, and renames the layout, since some rules belong to
  // particular races. The new cells do not pass through Make, so "0" is cleared here.
  auto with = [](std::string name, int row, std::array<std::string, 3> cells) {
    CheckLayout l = LateRace();
    l.name = std::move(name);
    for (std::string& c : cells) {
      if (c == "0") c.clear();
    }
    l.rows[row - 1].cells = std::move(cells);
    return l;
  };
  CheckLayout tail = LateRace();
  tail.rows.push_back({{"", "", ""}, {}});
  CheckLayout late = LateRace();
  late.rows.insert(late.rows.begin() + 5, CheckRow{{"", "", ""}, {}});  // an empty row between "clear" and nails
  CheckLayout lonely = LateRace();
  // The new row 8 comes before the last car row, so its "clear" is followed by one lone car and
  // opens nothing that the rule allows.
  lonely.rows.insert(lonely.rows.begin() + 7, CheckRow{{"0", "clear", "0"}, {}});
  for (std::string& c : lonely.rows[7].cells) c = c == "0" ? "" : c;
  const std::pair<const char*, CheckLayout> cases[] = {
      {"row 2 is empty", with("data_level3index16", 2, {"0", "grp_all", "0"})},
      {"cell 2 holds the most car cells", with("data_level3index13", 3, {"0", "0", "grp_all"})},
      {"\"ai_jingche2\" stands as its row's only car", with("data_level3index14", 3, {"grp_little1", "0", "ai_jingche2"})},
      {"nail and car cells share a row only twice", with("data_level3index13", 6, {"_1", "grp_all", "1_"})},
      {"a curve stands alone in cell 1 or beside one car", with("data_level3index13", 7, {"0", "turn_1", "0"})},
      {"a \"clear\" row holds nothing else, or ramps", with("data_level3index13", 5, {"clear", "coin_5", "0"})},
      {"each full wall holds a single strip", with("data_level3index13", 6, {"11", "11", "11"})},
      {"the last row holds one car", tail},
      {"the \"clear\" row stands right before the first nail row", late},
      {"a \"clear\" opens a nail patch, a chase, a car slalom or fences the boss", lonely},
      {"the police row holds nothing else", with("data_level3index15", 5, {"grp_all", "police_0.3_0.2_380", "0"})},
      {"the row before the police row holds only \"clear\" in cell 2", with("data_level3index15", 6, {"0", "police_0.3_0.2_380", "0"})},
  };
  for (const auto& [fact, layout] : cases) {
    EXPECT_TRUE(Names(CheckLateChapter3Conventions(layout), fact)) << fact;
  }
  // Reached through the chapter conventions as well.
  EXPECT_TRUE(Names(CheckChapterConventions(tail), "the last row holds one car"));
}

TEST(LayoutChecksTest, SingleCarTriplesCountDirectRunsOfThree) {
  const CheckLayout l = Make("data_level3index13", {
                                                       {{"0", "grp_all", "0"}, {}},
                                                       {{"grp_all", "0", "0"}, {}},
                                                       {{"0", "grp_all", "0"}, {}},
                                                       {{"grp_all", "0", "0"}, {}},
                                                       {{"_1", "grp_all", "0"}, {}},  // a nail ends the run
                                                       {{"0", "grp_all", "0"}, {}},
                                                       {{"0", "0", "0"}, {}},          // so does a row without a car
                                                       {{"0", "0", "grp_all"}, {}},
                                                   });
  // Keys are the cells of three neighbouring rows. Rows 1 to 4 run 2, 1, 2, 1, and their
  // overlapping triples are "212" and "121"; no later run reaches three rows.
  const std::map<std::string, int> want{{"212", 1}, {"121", 1}};
  EXPECT_EQ(SingleCarTriples(l), want);
}

TEST(LayoutChecksTest, LateChapterThreeFiguresNameTheThirteen) {
  const CheckLayout l = LateRace();
  // One layout cannot reach the totals of thirteen, so the figures differ, and the findings carry
  // the name of the group instead of a single layout.
  const std::vector<Finding> f = CheckLateChapter3Figures({&l});
  EXPECT_TRUE(Names(f, "layouts"));
  EXPECT_TRUE(Names(f, "car cells"));
  for (const Finding& x : f) EXPECT_EQ(x.layout, "races 3-13 to 3-25");
}

}  // namespace
}  // namespace tarvik::layout_check
