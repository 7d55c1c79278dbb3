/*
 * Runs the layout search on a small hand-written set of facts and judges the result mainly by the
 * exact checks instead of a stored layout. Each test builds the same facts anew, may alter them,
 * and calls Synthesize with a seed and a step limit. It then reads the rows, the failing checks or
 * the steps taken, and one test feeds a result back in as the start.
 */
#include <gtest/gtest.h>

#include "layout_check/layout_synth.h"

namespace tarvik::layout_check {
namespace {

// A small chapter-4 layout: cars, a nail patch after its "clear", coins and a magnet.
FactBook SmallBook() {
  FactBook book;
  LayoutSummary& s = book.summaries["data_level4index30"];
  s.name = "data_level4index30";
  s.rows = 14;
  s.difs = std::vector<std::optional<int>>(14);
  // The totals must agree with the facts below, or no layout could pass: 6 cars and 3 nails fill
  // the 9 rows with one obstacle of the "shape" fact, and its other 5 rows have none, which makes
  // 14.
  s.carCells = 6;
  s.cars = std::map<std::string, int>{{"grp_little1", 6}};
  s.nailCells = 3;
  s.nails = std::map<std::string, int>{{"_1", 2}, {"1_", 1}};
  s.rampCells = 1;
  s.ramps = std::map<std::string, int>{{"plat_magnet_1", 1}};
  s.coinLines = 2;
  s.coins = 17;
  s.pickups = std::map<std::string, int>{{"item_magnet", 1}};
  s.events = std::vector<EventFact>{{6, "clear"}};
  LayoutSections& sec = book.sections["data_level4index30"];
  sec.name = s.name;
  // Rows 2-5 take three of the six cars and row 14 is fixed with one, so two are left for other
  // rows. The coin_10 leaves 17 - 10 = 7 coins for the second coin line.
  sec.facts = {{"count", {"7-9", "nails", "3"}, ""},
               {"count", {"2-5", "cars", "3"}, ""},
               {"count", {"2-5", "coin_10", "1"}, ""},
               {"row", {"14", "0", "grp_little1", "0"}, ""},
               {"shape", {"5", "9", "0", "0"}, ""}};
  return book;
}

TEST(LayoutSynthTest, WritesALayoutThatPassesEveryExactCheck) {
  const FactBook book = SmallBook();
  const SynthResult r = Synthesize(book, "data_level4index30", {.seed = 3, .maxSteps = 200000});
  for (const Finding& f : r.failing) ADD_FAILURE() << f.fact << ": expected " << f.expected << ", actual " << f.actual;
  // Stops here on a wrong size, since the indexes 5 and 13 below (rows 6 and 14) would otherwise
  // run past the end.
  ASSERT_EQ(r.layout.rows.size(), 14u);
  EXPECT_TRUE(ExactChecks(book, r.layout).empty());
  EXPECT_EQ(r.layout.rows[5].cells[0], "clear");  // the event where the conventions put "clear"
  EXPECT_EQ(r.layout.rows[13].cells[1], "grp_little1");
}

TEST(LayoutSynthTest, SameSeedSameLayout) {
  const FactBook book = SmallBook();
  const SynthResult a = Synthesize(book, "data_level4index30", {.seed = 9, .maxSteps = 200000});
  const SynthResult b = Synthesize(book, "data_level4index30", {.seed = 9, .maxSteps = 200000});
  EXPECT_EQ(a.layout.rows, b.layout.rows);
  // Equal step counts show that both searches took equally long, not just that they ended on the
  // same rows.
  EXPECT_EQ(a.steps, b.steps);
}

TEST(LayoutSynthTest, ReportsWhatItCannotWrite) {
  FactBook book = SmallBook();
  // A name the book has no summary for gives one finding.
  EXPECT_EQ(Synthesize(book, "data_level9index9", {}).failing.size(), 1u);
  book.summaries["data_level4index30"].sameRowsAs = "data_level4index29";
  const SynthResult twin = Synthesize(book, "data_level4index30", {});
  EXPECT_TRUE(twin.layout.rows.empty());
  ASSERT_EQ(twin.failing.size(), 1u);
  // A search without steps reports the checks that still fail.
  book.summaries["data_level4index30"].sameRowsAs.clear();
  EXPECT_FALSE(Synthesize(book, "data_level4index30", {.seed = 1, .maxSteps = 0}).failing.empty());
}

// A search from a given layout keeps its cells where they already pass and repairs one fault.
TEST(LayoutSynthTest, SearchesOnFromAGivenLayout) {
  const FactBook book = SmallBook();
  const SynthResult first = Synthesize(book, "data_level4index30", {.seed = 3, .maxSteps = 200000});
  ASSERT_TRUE(first.failing.empty());
  // The seed differs from the first search on purpose: a start that already passes must come back
  // untouched whatever the seed, with no step spent.
  const SynthResult same = Synthesize(book, "data_level4index30", {.seed = 5, .maxSteps = 200000, .start = &first.layout});
  EXPECT_TRUE(same.failing.empty());
  EXPECT_EQ(same.steps, 0);
  EXPECT_EQ(same.layout.rows, first.layout.rows);
  // Move the first car of rows 2-5 to row 12: the search brings one back.
  CheckLayout broken = first.layout;
  bool moved = false;
  // Indexes 1 to 4 are rows 2-5 and index 11 is row 12. The swap leaves two cars where the facts
  // ask for three, while the total stays at six; "moved" limits it to one car.
  for (int r = 1; r <= 4 && !moved; ++r) {
    for (std::string& cell : broken.rows[r].cells) {
      if (FamilyOf(cell) != CellFamily::Car || moved) continue;
      for (std::string& target : broken.rows[11].cells) {
        if (!target.empty() || moved) continue;
        std::swap(cell, target);
        moved = true;
      }
    }
  }
  ASSERT_TRUE(moved);
  ASSERT_FALSE(ExactChecks(book, broken).empty());
  const SynthResult fixed = Synthesize(book, "data_level4index30", {.seed = 5, .maxSteps = 200000, .start = &broken});
  for (const Finding& f : fixed.failing) ADD_FAILURE() << f.fact << ": expected " << f.expected << ", actual " << f.actual;
  EXPECT_GT(fixed.steps, 0);
}

}  // namespace
}  // namespace tarvik::layout_check
