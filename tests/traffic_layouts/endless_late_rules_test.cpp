// The rules of endless stages 8 to 12 and of the series' progression, and the section forms they
// need, on small layouts made to break one rule each.

#include <gtest/gtest.h>

#include <algorithm>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_rules.h"

namespace tarvik::layout_check {
namespace {

// Rows written as three cells each, "0" for an empty cell.
CheckLayout Rows(std::string name, std::initializer_list<std::array<const char*, 3>> rows) {
  // The name is moved into the layout and its row list starts empty, so an empty `rows` gives a
  // layout with no rows at all. Several tests start from that and then resize the list or push
  // rows.
  CheckLayout l{std::move(name), {}};
  for (const auto& r : rows) {
    CheckRow row;
    // Going through string_view compares the characters; a plain == on two const char* would
    // compare addresses. "0" becomes an empty string, and any other text is stored unchanged, so
    // {"0", "1_", "0"} has content in its middle cell alone.
    for (int c = 0; c < 3; ++c) row.cells[c] = std::string_view(r[c]) == "0" ? "" : r[c];
    l.rows.push_back(row);
  }
  return l;
}

// Tells whether at least one finding has `fact` somewhere in its fact text. The layout, expected
// and actual fields are not searched. An EXPECT_FALSE on this also passes for wording that no rule
// uses, so the fragments in these tests must change together with the texts of the rules.
bool Names(const std::vector<Finding>& findings, std::string_view fact) {
  // The match is a plain substring: "chests in row 2" is also found in "chests in row 26". A
  // fragment must be long enough to tell its rule apart.
  return std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.fact.find(fact) != std::string::npos; });
}

// Starts from an empty list, so every finding returned comes from the single call below.
std::vector<Finding> Late(const CheckLayout& l) {
  std::vector<Finding> out;
  AddLateEndlessConventions(l, out);
  return out;
}

TEST(EndlessLateRulesTest, EachRuleCatchesItsBreachAndSparesTheNamedException) {
  // One layout and one expected answer. Only the finding matching `fact` is judged; a small layout
  // may break other rules as well without failing its case.
  struct Case {
    const char* what;
    CheckLayout layout;
    const char* fact;
    bool found;
  };
  // Findings count rows and cells from 1, so the second row of a layout listed here is "row 2" in
  // the fact texts.
  const Case cases[] = {
      {"a car after a clear", Rows("data_ed_9_1", {{"0", "0", "0"}, {"clear", "0", "0"}, {"grp_little1", "0", "0"}, {"11", "0", "0"}}),
       "opens a nail patch on the next row", true},
      {"a patch two rows after its clear",
       Rows("data_ed_9_1", {{"0", "0", "0"}, {"clear", "0", "0"}, {"chest", "0", "0"}, {"_1", "1_", "0"}}),
       "opens a nail patch on the next row", true},
      {"the patch of data_ed_10_2 row 29",
       [] {
         CheckLayout l = Rows("data_ed_10_2", {});
         l.rows.resize(30);
         // Index 26 is row 27, so the patch on rows 29 and 30 opens two rows after its clear. That
         // is the same breach as in the case before; the layout's name and the row number are what
         // exempt it, and moving these indices would lose the exemption.
         l.rows[26].cells[0] = "clear";
         l.rows[27].cells[0] = "chest_nos";
         l.rows[28].cells = {"_1", "1_", "_1"};
         l.rows[29].cells[0] = "1_";
         return l;
       }(),
       "opens a nail patch on the next row", false},
      {"a full wall with an \"11\"", Rows("data_ed_9_1", {{"0", "0", "0"}, {"clear", "0", "0"}, {"11", "_1", "1_"}, {"_1", "0", "0"}}),
       "half strips of the full wall on row 3", true},
      {"a patch of one row", Rows("data_ed_9_1", {{"0", "0", "0"}, {"clear", "0", "0"}, {"11", "_1", "0"}, {"grp_little1", "0", "0"}}),
       "rows of a nail patch", true},
      {"two cars in cells 1 and 2", Rows("data_ed_8_1", {{"0", "0", "0"}, {"grp_little1", "grp_little1", "0"}}),
       "stand in cells 1 and 3", true},
      {"the cells 1 and 2 of data_ed_10_2 row 2 (not named)", Rows("data_ed_10_2", {{"0", "0", "0"}, {"grp_all", "grp_little1", "0"}}),
       "stand in cells 1 and 3", true},
      {"the named cells 2 and 3 of data_ed_12_1 row 6",
       Rows("data_ed_12_1", {{"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"}, {"0", "0", "0"},
                             {"0", "grp_little1", "grp_little1"}}),
       "the cars of a two-car row", false},
      {"an off-road car in a two-car row", Rows("data_ed_8_1", {{"0", "0", "0"}, {"ai_jingche2", "0", "grp_little1"}}),
       "never stands in a two-car row", true},
      {"five off-road cars in a row",
       Rows("data_ed_11_1", {{"0", "0", "0"}, {"ai_jingche2", "0", "0"}, {"0", "ai_jingche2", "0"}, {"ai_jingche2", "0", "0"},
                             {"0", "ai_jingche2", "0"}, {"ai_jingche2", "0", "0"}}),
       "on consecutive rows", true},
      {"two coin lines of unequal length", Rows("data_ed_8_2", {{"0", "0", "0"}, {"coin_5", "grp_little1", "coin_6"}}),
       "two coin lines in a row are of equal length", true},
      {"three chests in a row", Rows("data_ed_12_2", {{"0", "0", "0"}, {"chest", "chest_nos", "chest"}}), "chests in row 2", true},
      {"a ramp code of the career", Rows("data_ed_12_2", {{"0", "0", "0"}, {"plat_coin_10", "0", "grp_little1"}}),
       "ramp codes of stages 8 to 12", true},
      {"three ramps in a row", Rows("data_ed_12_2", {{"0", "0", "0"}, {"item_platform", "plat_nos_1", "plat_magnet_1"}}),
       "ramp cells in row 2", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(Late(c.layout), c.fact), c.found) << c.what;

  // The three chests of data_ed_9_2 row 26 and the unequal coin pair of data_ed_9_1 row 178 are named.
  CheckLayout nine = Rows("data_ed_9_2", {});
  // Resizing adds rows of empty cells, which puts the named row last: index 25 is row 26.
  nine.rows.resize(26);
  nine.rows[25].cells = {"chest", "chest_coin", "chest"};
  EXPECT_FALSE(Names(Late(nine), "chests in row 26"));
  // With the middle cell emptied, two chests remain and a finding is expected. The named row must
  // hold its three chests; it is not merely left out of the check.
  nine.rows[25].cells[1].clear();
  EXPECT_TRUE(Names(Late(nine), "chests in row 26"));
  CheckLayout pair = Rows("data_ed_9_1", {});
  pair.rows.resize(178);
  // The exception works in reverse here: on row 178 an equal pair, 8 and 8, is the breach, and the
  // unequal 8 and 6 set below passes.
  pair.rows[177].cells = {"coin_8", "coin_8", "grp_little1"};
  EXPECT_TRUE(Names(Late(pair), "the two coin lines of row 178 differ in length"));
  pair.rows[177].cells[1] = "coin_6";
  EXPECT_FALSE(Names(Late(pair), "the two coin lines of row 178"));
  EXPECT_FALSE(Names(Late(pair), "coin lines side by side on row 178"));
  // Leaves a single coin line on the row, so the pair that the exception requires side by side is
  // gone.
  pair.rows[177].cells[1].clear();
  EXPECT_TRUE(Names(Late(pair), "coin lines side by side on row 178"));

  // Other stages are not held to these rules.
  EXPECT_TRUE(Late(Rows("data_ed_7_1", {{"0", "0", "0"}, {"grp_little1", "grp_little1", "0"}})).empty());
  // Stages 7 and 13 are the neighbours of the range on either side, so these two checks pin both
  // of its ends. Here no finding of any kind may appear.
  EXPECT_TRUE(Late(Rows("data_ed_13_1", {{"0", "0", "0"}, {"grp_all", "grp_all", "0"}})).empty());
}

TEST(EndlessLateRulesTest, VariantsOfAStageShareNoLongStretch) {
  // Seven equal rows in both variants: one more than the six they may share.
  CheckLayout one = Rows("data_ed_8_1", {});
  CheckLayout two = Rows("data_ed_8_2", {});
  // The car moves through cells 1, 2, 3, 1, 2, 3, 1, so no two neighbouring rows are alike, while
  // both variants receive identical rows.
  for (int i = 0; i < 7; ++i) {
    CheckRow row;
    row.cells[i % 3] = "grp_little1";
    one.rows.push_back(row);
    two.rows.push_back(row);
  }
  // This eighth row exists only in variant 2. It gives that variant one chest against none, which
  // satisfies the rule that variant 2 holds more.
  two.rows.push_back(Rows("", {{"chest", "0", "0"}}).rows[0]);
  // Only two layouts are passed, so figures stated over all ten cannot be met and extra findings
  // are expected. The checks below therefore look for single facts and not for an empty list.
  const std::vector<Finding> f = CheckLateEndlessFigures({&one, &two}, {});
  EXPECT_TRUE(Names(f, "longest stretch that the variants of stage 8 share"));
  EXPECT_FALSE(Names(f, "variant 2 of stage 8 holds more chests"));
  EXPECT_TRUE(Names(f, "nail patches"));  // 41 over the ten layouts

  // A run of eight shared with another layout is allowed only where it is named.
  CheckLayout eleven = Rows("data_ed_11_1", {});
  CheckLayout career = Rows("data_level3index5", {});
  CheckLayout other = Rows("data_level3index6", {});
  // All three layouts get the same eight rows, with the car in cells 1, 3, 2, 1, 3, 2, 1, 3. The
  // two compared layouts then differ in name alone, so the different results below can come only
  // from the named exception.
  for (int i = 0; i < 8; ++i) {
    CheckRow row;
    row.cells[(i * 2) % 3] = "grp_little1";
    eleven.rows.push_back(row);
    career.rows.push_back(row);
    other.rows.push_back(row);
  }
  const std::vector<Finding> g = CheckLateEndlessFigures({&eleven}, {&career, &other});
  EXPECT_FALSE(Names(g, "shares with data_level3index5"));
  EXPECT_TRUE(Names(g, "shares with data_level3index6"));
}

TEST(EndlessLateRulesTest, SeriesProgressionNamesTheLayoutsOfEachEvent) {
  CheckLayout four = Rows("data_ed_4_1", {{"0", "0", "0"}, {"grp_little1", "0", "0"}, {"0", "police_0.3_0.2_370", "0"}});
  CheckLayout thirteen = Rows("data_ed_13_1", {{"0", "0", "0"}, {"grp_all", "0", "0"}, {"0", "item_nos", "0"}});
  std::vector<Finding> f;
  // Findings are appended to the list passed in, which is why the second half of this test uses a
  // fresh one.
  AddEndlessSeriesProgression({&four, &thirteen}, f);
  EXPECT_TRUE(Names(f, "the car group of data_ed_4_1 is grp_all"));
  EXPECT_FALSE(Names(f, "the car group of data_ed_13_1"));
  EXPECT_TRUE(Names(f, "layouts with a police chase"));
  EXPECT_TRUE(Names(f, "the cell codes of the series"));  // "item_nos" is no code of the series
  EXPECT_TRUE(Names(f, "rows of data_ed_13_1"));           // 3 rows, not 300
  EXPECT_TRUE(Names(f, "empty rows at the end of data_ed_4_1"));  // it ends with five
  EXPECT_FALSE(Names(f, "empty rows at the end of data_ed_13_1"));
  CheckLayout tail = Rows("data_ed_11_1", {{"0", "0", "0"}, {"grp_little1", "0", "0"}, {"0", "0", "0"}});
  std::vector<Finding> g;
  AddEndlessSeriesProgression({&tail}, g);
  EXPECT_TRUE(Names(g, "empty rows at the end of data_ed_11_1"));  // one, not four
}

TEST(EndlessLateRulesTest, SectionFormsForCellsRunsAndStretches) {
  const CheckLayout l = Rows("data_ed_9_1", {{"0", "0", "0"},
                                             {"grp_little1", "0", "coin_5"},
                                             {"0", "grp_little1", "chest"},
                                             {"grp_little1", "0", "coin_6"},
                                             {"0", "0", "grp_little1"}});
  // Rows 2 and 3 here equal rows 3 and 4 of `l`, so a shared run must be found at a different
  // offset. Row 2 of `l` stands nowhere in this layout, which is why the run 2-3 fails below.
  const CheckLayout elsewhere = Rows("data_ed_7_2", {{"chest", "0", "0"}, {"0", "grp_little1", "chest"}, {"grp_little1", "0", "coin_6"}});
  // Returns null for a layout that is not there, as for data_ed_6_2 below; shares_run is expected
  // to hold in that case.
  const auto lookup = [&](const std::string& n) -> const CheckLayout* { return n == "data_ed_7_2" ? &elsewhere : nullptr; };
  struct Case {
    std::string kind;
    std::vector<std::string> args;
    bool holds;
  };
  // Row ranges include both ends. Over rows 1-5, cell 3 has the lines coin_5 and coin_6, which
  // make 2 coin lines and 5 + 6 = 11 coins. Cell 1 has cars on rows 2 and 4, while cell 3 has one
  // on row 5 only, so a count of 2 fails there.
  const Case cases[] = {
      {"in_cell", {"1-5", "3", "coin_lines", "2"}, true},
      {"in_cell", {"1-5", "3", "coins", "11"}, true},
      {"in_cell", {"1-5", "1", "cars", "2"}, true},
      {"in_cell", {"1-5", "3", "cars", "2"}, false},
      {"in_cell", {"2-3", "3", "chest", "1"}, true},
      {"stretch_changes", {"2-5", "3", "3"}, true},
      {"stretch_changes", {"2-4", "1", "2"}, false},
      {"shares_run", {"3-4", "data_ed_7_2"}, true},
      {"shares_run", {"2-3", "data_ed_7_2"}, false},
      {"shares_run", {"2-3", "data_ed_6_2"}, true},  // not authored: nothing to compare with yet
  };
  for (const Case& c : cases) {
    // Each pass carries a single fact, so a finding can only belong to the case being run.
    const LayoutSections s{"data_ed_9_1", {{c.kind, c.args, c.kind}}};
    const std::vector<Finding> f = CheckSections(s, l, lookup);
    // A fact holds when it yields no finding. f[0] is read only if the list is not empty, because
    // this message is also built when an expected finding did not appear.
    EXPECT_EQ(f.empty(), c.holds) << c.kind << " " << c.args[0] << " " << c.args[1] << (f.empty() ? "" : ": " + f[0].fact);
  }
}

}  // namespace
}  // namespace tarvik::layout_check
