// The rules of chapter-3 races 1 to 12: each one names its fact when a small boss layout breaks it,
// and stays silent while the layout keeps it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_rules_chapter3a.h"

namespace tarvik::layout_check {
namespace {

// The rows come in by value, so their "0" cells can be cleared in place. No gap level can be
// given, and each row gets an empty one.
CheckLayout Make(std::string name, std::vector<std::array<std::string, 3>> rows) {
  CheckLayout l{std::move(name), {}};
  for (auto& cells : rows) {
    for (std::string& c : cells) {
      if (c == "0") c.clear();
    }
    l.rows.push_back({cells, {}});
  }
  return l;
}

// A police chase early on, a nail patch after its "clear", a turn beside a car and the boss triple.
CheckLayout Boss(std::string name = "data_level3index8") {
  // The police cell stands on row 3 of 13, the nail patch on rows 7 and 8 after the "clear" of row
  // 6, and the boss on row 12 with "clear" before and after it. The cases below name these rows by
  // number. A new row here would shift them, and the share of the layout before the chase as well.
  return Make(std::move(name), {{"0", "0", "0"},
                                {"0", "clear", "0"},
                                {"0", "police_0.3_0.2_330", "0"},
                                {"grp_little1", "0", "0"},
                                {"0", "grp_little1", "0"},
                                {"clear", "0", "0"},
                                {"_1", "0", "1_"},
                                {"0", "coin_5", "11"},
                                {"0", "turn_2", "grp_little1"},
                                {"grp_little1", "0", "grp_little1"},
                                {"0", "clear", "0"},
                                {"0", "helicopter_0.8", "0"},
                                {"0", "clear", "0"}});
}

// The rules append to a list passed in; starting from an empty one means that the result belongs
// to this layout alone.
std::vector<Finding> Rules(const CheckLayout& l) {
  std::vector<Finding> out;
  AppendChapter3FirstRules(l, out);
  return out;
}

bool Names(const std::vector<Finding>& findings, std::string_view fact) {
  return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.fact.find(fact) != std::string::npos; });
}

// Row and cell count from 1 and must exist in the layout. The code is stored as given, so an
// emptied cell needs "", not the "0" that Make accepts.
void Set(CheckLayout& l, int row, int cell, std::string code) { l.rows[row - 1].cells[cell - 1] = std::move(code); }

// A description for the failure trace, one change to a sound layout, and a fragment of the fact
// that the change must bring up.
struct Case {
  const char* what;
  std::function<void(CheckLayout&)> change;
  const char* fact;
};

TEST(ChapterThreeFirstRulesTest, EachRuleNamesItsFactOnlyWhenBroken) {
  // Some cases differ only in which rule should answer. An empty row put in front of the patch is
  // counted as a late start, but a row with a pick-up in the same place breaks the rule that the
  // patch follows its "clear" row. Four rows inserted after row 1 move the police cell to row 7 of
  // 17, about 41 per cent, past the limit of 35. A coin line beside the turn and car of row 9
  // makes one companion too many.
  const Case cases[] = {
      {"police cell in cell 3", [](CheckLayout& l) { std::swap(l.rows[2].cells[1], l.rows[2].cells[2]); },
       "a police or boss row holds only its event cell, in cell 2"},
      {"police row without its \"clear\"", [](CheckLayout& l) { Set(l, 2, 2, ""); },
       "directly follows a \"clear\" row"},
      {"police chase late in the layout",
       [](CheckLayout& l) { l.rows.insert(l.rows.begin() + 1, 4, CheckRow{}); },
       "first 35 per cent"},
      {"patch opened by a \"clear\" in cell 2", [](CheckLayout& l) { std::swap(l.rows[5].cells[0], l.rows[5].cells[1]); },
       "opens a nail patch holds \"clear\" in cell 1"},
      {"\"clear\" before the boss in cell 1", [](CheckLayout& l) { std::swap(l.rows[10].cells[0], l.rows[10].cells[1]); },
       "holds it in cell 2"},
      {"a \"clear\" that opens nothing", [](CheckLayout& l) { Set(l, 4, 3, "clear"); },
       "a \"clear\" row opens a nail patch, precedes"},
      {"a chest on a \"clear\" row", [](CheckLayout& l) { Set(l, 6, 3, "chest"); },
       "\"clear\" rows that also hold a pick-up or a ramp"},
      {"a car on a \"clear\" row", [](CheckLayout& l) { Set(l, 6, 3, "grp_little1"); },
       "a \"clear\" row holds at most one further cell"},
      {"a turn row with a car and a coin line", [](CheckLayout& l) { Set(l, 9, 1, "coin_5"); },
       "a turn row may also hold one car or one pick-up"},
      {"a turn row with a ramp", [](CheckLayout& l) { Set(l, 9, 3, "item_platform"); },
       "a turn row may also hold one car or one pick-up"},
      {"a full wall with a car", [](CheckLayout& l) { Set(l, 7, 2, "grp_little1"); },
       "every row whose three cells hold obstacles is a nail row"},
      {"a car beside a nail cell", [](CheckLayout& l) { Set(l, 8, 2, "grp_little1"); },
       "rows with a car beside a nail cell"},
      {"a coin ramp of 11", [](CheckLayout& l) { Set(l, 8, 1, "plat_coin_11"); }, "ramp codes"},
      {"a ramp with a chest", [](CheckLayout& l) { Set(l, 8, 1, "plat_chest_wudi"); }, "ramp codes"},
      {"a chest of no known function", [](CheckLayout& l) { Set(l, 8, 1, "chest_gold"); }, "chest codes"},
      {"an event cell inside a nail patch", [](CheckLayout& l) { Set(l, 8, 1, "turn_1"); },
       "a nail patch holds no event cell"},
      {"a patch a row late", [](CheckLayout& l) { l.rows.insert(l.rows.begin() + 6, CheckRow{}); },
       "begin one further empty row"},
      {"a patch two rows late behind a pick-up",
       [](CheckLayout& l) { l.rows.insert(l.rows.begin() + 6, CheckRow{{"0", "item_nos", "0"}, {}}); },
       "a nail patch begins on the row after its \"clear\" row"},
      {"a row after the boss triple", [](CheckLayout& l) { l.rows.push_back({}); },
       "the boss aircraft stands on the second-last row"},
      {"the last row beside the boss not alone", [](CheckLayout& l) { Set(l, 13, 1, "coin_5"); },
       "the last row of a boss layout holds \"clear\" alone in cell 2"},
      {"two coin lines of different counts",
       [](CheckLayout& l) {
         // Row 5 has its car in cell 2, so the two lines go on either side of it. Both are needed:
         // the rule compares the counts on one row, here 5 and 6.
         Set(l, 5, 1, "coin_5");
         Set(l, 5, 3, "coin_6");
       },
       "of them, rows whose two lines give different counts"},
  };
  for (const Case& c : cases) {
    // The cases share the same two expectations, so the trace is what tells which one failed.
    SCOPED_TRACE(c.what);
    // The untouched layout must not report the fact. Without this, a rule that always fires would
    // pass the test.
    EXPECT_FALSE(Names(Rules(Boss()), c.fact)) << "the untouched layout breaks it";
    CheckLayout l = Boss();
    c.change(l);
    EXPECT_TRUE(Names(Rules(l), c.fact));
  }
}

// The one patch that begins after a further empty row is race 3-11's: there the count asks for it.
TEST(ChapterThreeFirstRulesTest, OnlyRaceElevenOpensAPatchOneRowLate) {
  struct Race {
    const char* name;
    bool late;       // the patch begins a row late
    bool reported;
  };
  // The same two layouts give opposite results under the two names. Race 3-8 allows no late patch,
  // so one is reported; race 3-11 expects one, so the late patch is silent and the one that starts
  // on time is reported.
  for (const Race& r : {Race{"data_level3index8", false, false}, Race{"data_level3index8", true, true},
                        Race{"data_level3index11", true, false}, Race{"data_level3index11", false, true}}) {
    SCOPED_TRACE(std::string(r.name) + (r.late ? " late" : " on time"));
    CheckLayout l = Boss(r.name);
    // The empty row goes after the "clear" of row 6, so the patch starts on row 8 instead of row
    // 7.
    if (r.late) l.rows.insert(l.rows.begin() + 6, CheckRow{});
    EXPECT_EQ(Names(Rules(l), "begin one further empty row"), r.reported);
  }
}

TEST(ChapterThreeFirstRulesTest, RaceFiguresNameTheRaceKindAndItsFirstBigCar) {
  const std::vector<Finding> f = Rules(Boss());
  EXPECT_TRUE(Names(f, "car cells of a traffic race"));
  // Boss holds only "grp_little1" cars, so a figure for the first "grp_big" cannot match.
  EXPECT_TRUE(Names(f, "row of the first \"grp_big\" car"));
  EXPECT_TRUE(Names(f, "nail patch 1 rows"));
  // The rows are the same as before and only the race number differs, so the kind of race comes
  // from the name and not from the count of cars or nails.
  const std::vector<Finding> nail = Rules(Boss("data_level3index1"));
  EXPECT_TRUE(Names(nail, "nail cells of a nail race"));
  EXPECT_FALSE(Names(nail, "traffic race"));
  // The full text is compared because the finding's values are read below.
  const auto patch = std::find_if(f.begin(), f.end(), [](const Finding& x) { return x.fact == "nail patch 1 rows"; });
  ASSERT_NE(patch, f.end());
  // The figures are those of the real race, while the small layout has its patch on rows 7-8. The
  // position is reported as first and last row.
  EXPECT_EQ(patch->expected, "42-47");
  EXPECT_EQ(patch->actual, "7-8");
}

TEST(ChapterThreeFirstRulesTest, OtherLayoutsAndShortSetsAreLeftAlone) {
  // The race number has to be read to the end of the name: "1x" and "120" begin like valid races
  // but must not count as 1 or 12. The others have a race above 12, no number at all, or another
  // chapter.
  for (const char* name : {"data_level3index13", "data_level3index", "data_level3index1x", "data_level2index8",
                           "data_level3index120"}) {
    EXPECT_TRUE(Rules(Boss(name)).empty()) << name;
  }
  const CheckLayout plain = Boss();
  std::vector<Finding> out;
  // Two layouts are not the full set of twelve, so their totals are not judged.
  AppendChapter3FirstAggregates({&plain, &plain}, out);
  EXPECT_TRUE(out.empty());
  // Three "clear" rows with a pick-up and two cars beside nail cells, as over the twelve layouts.
  CheckLayout chest = Boss();
  Set(chest, 6, 3, "chest");
  CheckLayout beside = Boss();
  // The car replaces the coin line in cell 2, right beside the nail cell in cell 3 of the same
  // row.
  Set(beside, 8, 2, "grp_little1");
  std::vector<const CheckLayout*> twelve{&chest, &chest, &chest, &beside, &beside};
  // Seven more pointers to the plain layout fill the set up to twelve. It adds to neither count,
  // so they stay at three and two.
  twelve.resize(12, &plain);
  AppendChapter3FirstAggregates(twelve, out);
  EXPECT_TRUE(out.empty());
  // Takes one of the three chests away, so the count drops to 2 while the cars beside nails stay
  // right.
  twelve[0] = &plain;
  AppendChapter3FirstAggregates(twelve, out);
  // The list was still empty before this call, so the single entry comes from it, and the count
  // that still holds adds nothing.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].expected, "3");
  EXPECT_EQ(out[0].actual, "2");
}

// Only neighbouring rows with one car and no nail make a pair: an empty row or a car beside a nail
// ends the run.
TEST(ChapterThreeFirstRulesTest, DirectPairsCountNeighbouringSingleCarRows) {
  // Rows 2 and 3 make a pair in cells 1 and 2, and rows 3 and 4 make one that repeats cell 2; the
  // coin line on row 4 does not matter. Row 5 is empty, and row 7 has a nail beside its car, so
  // rows 6 and 8 stay without a partner. That gives 2 pairs, 1 of them repeating.
  const CheckLayout l = Make("data_level3index1", {{"0", "0", "0"},
                                                   {"grp_little1", "0", "0"},
                                                   {"0", "grp_little1", "0"},
                                                   {"0", "grp_big", "coin_5"},
                                                   {"0", "0", "0"},
                                                   {"grp_little1", "0", "0"},
                                                   {"grp_little1", "_1", "0"},
                                                   {"0", "0", "grp_all"}});
  struct PairsCase {
    const char* pairs;
    const char* repeats;
    std::vector<std::string> facts;  // what is reported
  };
  // The first case states both counts correctly. The others get one of them wrong, to show that
  // the two are reported apart.
  const PairsCase cases[] = {{"2", "1", {}},
                        {"3", "1", {"pairs of directly consecutive single-car rows"}},
                        {"2", "0", {"of them, pairs that repeat the cell"}}};
  for (const PairsCase& c : cases) {
    SCOPED_TRACE(std::string(c.pairs) + " " + c.repeats);
    const LayoutSections s{l.name, {{"direct_pairs", {c.pairs, c.repeats}, ""}}};
    const std::vector<Finding> f = CheckSections(s, l);
    // The sizes must match before the loop, which reads both lists by the same index.
    ASSERT_EQ(f.size(), c.facts.size());
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_EQ(f[i].fact, c.facts[i]);
  }
}

}  // namespace
}  // namespace tarvik::layout_check
