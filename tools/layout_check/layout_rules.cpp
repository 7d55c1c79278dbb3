/*
 * Holds parsed traffic layouts against fixed conventions and totals, and gives back each breach as
 * a `Finding`; an empty result means that the checks run here all held. One group of functions
 * takes a single layout and walks its rows and cells, the other takes a set of layouts and adds up
 * figures across it. Both collect into a local `RuleSet`, so a failed rule does not stop the ones
 * after it, and findings of chapter-specific helpers are appended to the same list. No state
 * passes from one call to the next, and the checks can run in any order. The set checks do rely on
 * the order of the vectors they get, because some of them pick layouts by position.
 */
#include "layout_check/layout_rules.h"
#include "layout_check/layout_rules_chapter3a.h"
#include "layout_check/layout_rules_endless_early.h"
#include "layout_check/layout_rules_ch4.h"

#include "layout_check/layout_rule_set.h"
#include "layout_check/layout_rules_ch3_late.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace tarvik::layout_check {
namespace {

using Rules = RuleSet;

// Builds the place text for messages. Rows and cells count from 1 here, so callers that loop from
// 0 add 1 first. Cell 0 means the whole row: At(12, 3) gives "row 12 cell 3", At(12) gives "row
// 12".
std::string At(int row, int cell = 0) {
  return "row " + std::to_string(row) + (cell > 0 ? " cell " + std::to_string(cell) : "");
}

std::vector<double> Numbers(std::string_view code) { return CodeNumbers(code); }

// `substr` cuts the length to what is there, so a code shorter than the prefix, the empty cell
// included, simply compares unequal.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The race "N-M" of a career layout name, twins included.
std::string RaceOf(const std::string& name) {
  // The chapter digits start at offset 10, behind "data_level", and end at "index". For
  // "data_level1index7cn" the index is 11, so the pieces are "1" and "7cn", which join to "1-7cn"
  // and lose the "cn" to become "1-7".
  const std::size_t index = name.find("index");
  // This must come before the cuts below, which rely on the fixed prefix and on a found "index".
  // Other names give an empty race, which matches none of the race exceptions.
  if (ChapterOf(name) == 0 || index == std::string::npos) return {};
  std::string race = name.substr(10, index - 10) + "-" + name.substr(index + 5);
  if (race.ends_with("cn")) race.resize(race.size() - 2);
  return race;
}

// Counts back from the last row to the first row that holds something. A layout of empty rows
// alone gives its full row count, a layout without rows gives 0.
int TrailingEmptyRows(const CheckLayout& l) {
  int n = 0;
  for (auto it = l.rows.rbegin(); it != l.rows.rend() && IsEmptyRow(*it); ++it) ++n;
  return n;
}

// Cell `cell` holds `code` and the other two cells are empty.
bool OnlyCodeIn(const CheckRow& row, int cell, std::string_view code) {
  for (int c = 0; c < 3; ++c) {
    // `cell` counts from 1 and `c` from 0, so a call for cell 2 compares index 1 with the code and
    // wants indexes 0 and 2 empty.
    const bool ok = c == cell - 1 ? row.cells[c] == code : row.cells[c].empty();
    if (!ok) return false;
  }
  return true;
}

// The sets are static, so the returned reference stays valid after the call. Their transparent
// comparison allows a lookup by any string type. Chapter 3 has no case of its own and takes the
// default set too.
const std::set<std::string, std::less<>>& CareerCarCodes(int chapter) {
  static const std::set<std::string, std::less<>> k1{"grp_little1", "grp_big", "grp_big3", "ai_fandou"};
  static const std::set<std::string, std::less<>> k2{"grp_little1", "grp_big", "grp_all", "ai_pika",
                                                     "ai_xiaokache", "ai_gongjiaoche_01", "ai_jingche2"};
  static const std::set<std::string, std::less<>> k3{"grp_little1", "grp_all", "grp_big", "ai_jingche2"};
  static const std::set<std::string, std::less<>> k4{"grp_little1", "grp_all"};
  switch (chapter) {
    case 1: return k1;
    case 2: return k2;
    case 4: return k4;
    default: return k3;  // chapter 5 is ours: the car codes of the late chapters
  }
}

// The "clear" cells of a layout by cell, and how many of them stand alone in their row.
struct ClearCount {
  // Index 0 stands for cell 1. The counts run on over as many layouts as are added, so a new set
  // needs a new ClearCount.
  std::array<int, 3> byCell{};
  int alone = 0;

  // Callers may pass every event of a layout, since other codes are dropped here. `l` must be the
  // layout that `e` comes from, because the row is looked up by the event's row number, which
  // counts from 1.
  void Add(const CheckLayout& l, const CellAt& e) {
    if (e.code != "clear") return;
    ++byCell[e.cell - 1];
    const CheckRow& row = l.rows[e.row - 1];
    // The comparison adds 1 or 0. A row of "clear" and two empty cells adds 1; a row with "clear"
    // and "warning" adds 0.
    alone += std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); }) == 1;
  }
  void Check(Rules& r, std::array<int, 3> expected, int expectedAlone, const std::string& aloneFact) const {
    for (int c = 0; c < 3; ++c) r.Int("\"clear\" cells in cell " + std::to_string(c + 1), expected[c], byCell[c]);
    r.Int(aloneFact, expectedAlone, alone);
  }
};

}  // namespace

// Checks the rules that span the career chapters: row 1 first, then the gap levels, then each cell
// by its family, and last the per-layout counts and the ending. Rules of a single chapter's own
// design are in CheckChapterConventions.
std::vector<Finding> CheckCareerConventions(const CheckLayout& l) {
  Rules r{l.name, {}};
  const int chapter = ChapterOf(l.name);
  const std::string race = RaceOf(l.name);
  const LayoutStats st = ComputeStats(l);
  if (l.rows.empty()) {
    // A layout without rows gets this one finding and nothing more, because the reads of the first
    // and last row below need at least one row.
    HOLD(r, false, "the layout has rows", "no rows");
    // `r.out` is a member, which a plain return would copy; the explicit move hands the list over.
    return std::move(r.out);
  }
  const CheckRow& first = l.rows.front();
  HOLD(r, std::none_of(first.cells.begin(), first.cells.end(),
                      [](const std::string& c) { return FamilyOf(c) == CellFamily::Event; }),
         "row 1 never holds an event cell", "an event cell on row 1");
  // Chapter 5 takes this branch as well, so its layouts also need an empty first row and no dif on
  // any row.
  if (chapter >= 3) {
    // Both counts must be 1, so the car has to be the only obstacle in the row; a car beside a
    // nail strip fails.
    if (race == "3-22") {
      HOLD(r, CarCells(first) == 1 && ObstacleCells(first) == 1, "row 1 of race 3-22 holds one car cell", "otherwise");
    } else {
      HOLD(r, IsEmptyRow(first), "row 1 is empty in chapters 3 and 4", "not empty");
    }
    HOLD(r, !first.dif, "row 1 carries no dif in chapters 3 and 4", "a dif");
    HOLD(r, std::none_of(st.difs.begin(), st.difs.end(), [](const auto& d) { return d.has_value(); }),
           "gap levels occur only in chapters 1 and 2", "a dif");
  } else {
    // Race 1-8 has to leave row 1 without dif and carry one on row 2. The size test stands before
    // the read of index 1, so a layout of one row fails the rule instead of reading past its end.
    if (race == "1-8") {
      HOLD(r, !first.dif && l.rows.size() > 1 && l.rows[1].dif, "race 1-8's first dif stands on row 2", "otherwise");
    } else {
      HOLD(r, first.dif.has_value(), "row 1 carries the layout's first dif in chapters 1 and 2", "no dif");
    }
  }
  static const std::set<int> kLevels{8, 9, 10, 11, 12, 14, 16};
  // `st.difs` has one entry for each row, with index 0 for row 1. Rows without a dif have nothing
  // to hold against the levels and are passed over.
  for (int i = 0; i < st.rows; ++i) {
    if (st.difs[i]) HOLD(r, kLevels.contains(*st.difs[i]), "gap levels are 8, 9, 10, 11, 12, 14 or 16", At(i + 1) + ": " + std::to_string(*st.difs[i]));
  }
  int police = 0;
  int helicopter = 0;
  for (int i = 0; i < st.rows; ++i) {
    const CheckRow& row = l.rows[i];
    const int n = i + 1;
    HOLD(r, CarCells(row) < 3, "no row holds three car cells", At(n));
    // Three obstacles with at least two nail cells leave room for one car at most. The endless
    // series is stricter and wants three nail cells.
    if (ObstacleCells(row) == 3) HOLD(r, NailCells(row) >= 2, "a full wall holds at least two nail cells", At(n));
    for (int c = 0; c < 3; ++c) {
      const std::string& code = row.cells[c];
      const CellFamily f = FamilyOf(code);
      // The one form that places nothing and stands in the data: a ramp code of two parts.
      HOLD(r, f != CellFamily::Other || RampParts(code) == 2, "every cell holds 0 or a cell code", At(n, c + 1) + ": " + code);
      if (f == CellFamily::Car) {
        HOLD(r, CareerCarCodes(chapter).contains(code), "car codes of chapter " + std::to_string(chapter), At(n, c + 1) + ": " + code);
      }
      if (f == CellFamily::Coin) {
        const int coins = CoinsOf(code);
        // Chapter 2 has the wide range; the other chapters share 5 to 14, with 6 taken out for
        // chapter 1. A line of 3 coins therefore passes in chapter 2 alone, and a line of 6 fails
        // in chapter 1 alone.
        const bool ok = chapter == 2 ? coins >= 1 && coins <= 15 : coins >= 5 && coins <= 14 && !(chapter == 1 && coins == 6);
        HOLD(r, ok, "coin lines hold 5 to 14 coins (1 to 15 in chapter 2, no line of 6 in chapter 1)", At(n, c + 1) + ": " + code);
      }
      if (code == "item_nos") HOLD(r, chapter != 4, "\"item_nos\" does not occur in chapter 4", At(n, c + 1));
      if (code == "chest_repair") HOLD(r, chapter >= 2, "\"repair\" chests from chapter 2 on", At(n, c + 1));
      if (StartsWith(code, "plat_")) {
        const int parts = RampParts(code);
        const std::vector<double> v = Numbers(code);
        // The chest form is tested ahead of the part count, so its chapter rule holds whatever
        // number of parts the code has. A ramp code of two parts meets none of the branches below.
        if (StartsWith(code, "plat_chest_")) {
          HOLD(r, chapter == 1, "\"plat_chest_<function>\" only in chapter 1", At(n, c + 1) + ": " + code);
        } else if (parts == 4) {
          HOLD(r, chapter <= 2, "four-part ramp codes only in chapters 1 and 2", At(n, c + 1) + ": " + code);
        } else if (parts == 3 && v.size() == 2) {
          // The branch is entered with exactly two numbers in the code, so `v[1]` exists; it is
          // the amount that the ramp carries.
          if (StartsWith(code, "plat_magnet_")) HOLD(r, v[1] == 1, "a three-part magnet ramp carries one magnet", At(n, c + 1) + ": " + code);
          if (StartsWith(code, "plat_coin_")) {
            // Chapter 3 gets the single value 16 on top of the range, not a longer range: 12 to 15
            // fail there as they do elsewhere. The nitro ramps below treat 4 in the same way.
            HOLD(r, (v[1] >= 3 && v[1] <= 11) || (chapter == 3 && v[1] == 16), "three-part coin ramps carry 3 to 11 coins", At(n, c + 1) + ": " + code);
          }
          if (StartsWith(code, "plat_nos_")) {
            HOLD(r, (v[1] >= 1 && v[1] <= 3) || (chapter == 3 && v[1] == 4), "three-part nitro ramps carry 1 to 3 items", At(n, c + 1) + ": " + code);
          }
        }
      }
      const std::string family = EventFamily(code);
      if (family == "warning") {
        // The test for a following row comes before the read of it, so a "warning" on the last row
        // is a finding. The helicopter branch below checks the pair from the other side, so in
        // chapter 1 neither cell may stand without the other.
        HOLD(r, chapter == 1 && c == 1 && i + 1 < st.rows && EventFamily(l.rows[i + 1].cells[1]) == "helicopter",
               "\"warning\" only in chapter 1, in cell 2 of the row before the helicopter cell", At(n, c + 1));
      }
      if (family == "scene") HOLD(r, chapter <= 2, "scenery switches only in chapters 1 and 2", At(n, c + 1));
      if (family == "police") {
        // Counted here and judged after the loop, since the limit is for the whole layout.
        ++police;
        const std::vector<double> v = Numbers(code);
        // `i > 0` keeps row 1 from reading a row before it; there only a "clear" in the same row
        // counts.
        const bool clear = HasCode(row, "clear") || (i > 0 && HasCode(l.rows[i - 1], "clear"));
        // One twin is exempt by name from the "clear" rule, and further down it may also use a
        // speed of 330.
        HOLD(r, clear || l.name == "data_level1index7cn", "a police cell has a \"clear\" in the row before or its own row", At(n, c + 1));
        HOLD(r, c == 1 || c == 2, "police cells stand in cell 2 or cell 3", At(n, c + 1));
        if (v.size() == 3) {
          const double gap = v[0] - v[1];
          // The three numbers are the player rate, the police rate and the speed. The gap is
          // rounded to two places before the test, so 0.304 counts as 0.3 and passes while 0.306
          // becomes 0.31 and fails. It also keeps tails of binary subtraction out of the message.
          r.Range("the police rate lies 0.1 to 0.3 below the player rate (" + code + ")", 0.1, 0.3, std::round(gap * 100) / 100);
          const double s = v[2];
          // Chapter 1 allows single values, chapters 2 and 3 allow ranges, and the last arm takes
          // chapter 5 together with chapter 4.
          const bool speed = chapter == 1 ? (s == 260 || s == 280 || (l.name == "data_level1index7cn" && s == 330))
                             : chapter == 2 ? s >= 300 && s <= 350
                             : chapter == 3 ? s >= 320 && s <= 390
                                            : s == 400;
          HOLD(r, speed, "police speeds of chapter " + std::to_string(chapter), code);
        } else {
          // A code with another count of numbers is a finding by itself, and its rate and speed
          // are not read.
          HOLD(r, false, "a police code has three numbers", code);
        }
      }
      if (family == "helicopter") {
        ++helicopter;
        HOLD(r, c == 1 && OnlyCodeIn(row, 2, code), "a helicopter cell stands alone in cell 2", At(n, c + 1));
        const bool before = i > 0 && HasCode(l.rows[i - 1], "clear");
        HOLD(r, before, "the row before a helicopter cell holds \"clear\"", At(n));
        // A helicopter on row 1 has already failed the rule above, so this one needs a row before
        // it. It is narrower than that rule: the "clear" must be in cell 1, not just somewhere in
        // the row.
        if (chapter == 1 && i > 0) {
          HOLD(r, l.rows[i - 1].cells[0] == "clear" && l.rows[i - 1].cells[1] == "warning",
                 "in chapter 1 the row before the helicopter holds \"clear\" in cell 1 and \"warning\" in cell 2", At(n - 1));
        }
      }
      if (family == "turn") {
        // Chapters 2 and 3 may put a turn in any cell as far as this rule goes. For races 3-1 to
        // 3-12, CheckChapterConventions narrows it to cells 1 and 2.
        HOLD(r, c == 1 || chapter == 3 || chapter == 2, "turn cells stand in cell 2 in chapters 1 and 4", At(n, c + 1));
      }
    }
  }
  HOLD(r, police <= 1, "a layout holds at most one police cell", std::to_string(police));
  HOLD(r, helicopter <= 1, "a layout holds at most one helicopter cell", std::to_string(helicopter));
  const CheckRow& last = l.rows.back();
  const bool lastEvent = std::any_of(last.cells.begin(), last.cells.end(),
                                     [](const std::string& c) { return FamilyOf(c) == CellFamily::Event; });
  // The rule runs one way: these races may end on an event cell but need not.
  static const std::set<std::string> kEventEnds{"1-5", "2-4", "3-8", "3-12"};
  HOLD(r, !lastEvent || kEventEnds.contains(race), "the last row holds an event cell only in races 1-5, 2-4, 3-8, 3-12", "an event cell");
  const int trailing = TrailingEmptyRows(l);
  // Race 2-4 is left out here and is also among the races that may end on an event cell, which
  // would give it no trailing empty row at all.
  if (chapter == 2 && race != "2-4") {
    HOLD(r, trailing >= 1 && trailing <= 5, "a chapter-2 layout ends with 1 to 5 empty rows", std::to_string(trailing));
  }
  // Chapters 3 and 5 have no rule for the ending in this function.
  if (chapter == 1 || chapter == 4) HOLD(r, trailing == 0, "the last row is not empty in chapters 1 and 4", "empty");
  return std::move(r.out);
}

// Adds the rules that belong to one chapter. Chapter 1 has no block of its own. No block reads the
// first or last row directly, so no early return for an empty layout is needed.
std::vector<Finding> CheckChapterConventions(const CheckLayout& l) {
  Rules r{l.name, {}};
  const int chapter = ChapterOf(l.name);
  const std::string race = RaceOf(l.name);
  const LayoutStats st = ComputeStats(l);
  if (chapter == 2) {
    // Every row carries dif except trailing empty rows.
    bool tail = true;
    // Walks from the last row up, and `tail` turns false for good at the first row that holds
    // something. With 100 rows of which 98 to 100 are empty, rows 97 down to 1 must carry a dif,
    // empty rows in the middle included. Findings come out from the highest row to the lowest.
    for (int i = st.rows - 1; i >= 0; --i) {
      if (!IsEmptyRow(l.rows[i])) tail = false;
      if (!tail) HOLD(r, st.difs[i].has_value(), "every chapter-2 row carries dif but trailing empty rows", At(i + 1));
    }
    for (int row : st.twoCarRows) r.Int("car cells in a row", 2, CarCells(l.rows[row - 1]));
  }
  if (chapter == 3) {
    // Cuts "3-" off the race, so "3-12" leaves "12". The view points into `race`, which must stay
    // alive and unchanged while `m` is read.
    const std::string_view m = std::string_view(race).substr(2);
    int index = 0;
    // `from_chars` leaves `index` at 0 when there are no digits, and 0 is outside the range tested
    // next.
    std::from_chars(m.data(), m.data() + m.size(), index);
    if (index >= 1 && index <= 12) {
      AppendChapter3FirstRules(l, r.out);
      for (const auto& [row, cells] : st.twoCarCells) {
        HOLD(r, cells[0] && cells[2], "a row with two cars puts them in cells 1 and 3", At(row));
      }
      // Equal counts pass. The message lists cells 1, 2 and 3 in that order, so 40/55/38 would be
      // a good split and 55/40/38 a breach.
      HOLD(r, st.carsPerCell[1] >= st.carsPerCell[0] && st.carsPerCell[0] >= st.carsPerCell[2],
             "cell 2 carries the most car cells and cell 3 the fewest",
             std::to_string(st.carsPerCell[0]) + "/" + std::to_string(st.carsPerCell[1]) + "/" + std::to_string(st.carsPerCell[2]));
      const CellChanges pairs = DirectSingleCarPairs(l);
      r.Range("directly consecutive single-car rows that repeat the cell", 0, 7, pairs.Repeats());
      for (const NailPatch& p : NailPatchesChapter3(l)) {
        // A `clearRow` of 0 stands for a patch without an opening "clear" row; row numbers
        // themselves start at 1.
        HOLD(r, p.clearRow > 0, "a nail patch begins after a \"clear\" row", At(p.span.first));
        r.Range("rows of a nail patch (from row " + std::to_string(p.span.first) + ")", 2, 10, p.span.Length());
        r.Range("nail cells of a nail patch (from row " + std::to_string(p.span.first) + ")", 2, 15, p.nailCells);
      }
      for (int i = 0; i < st.rows; ++i) {
        for (int c = 0; c < 3; ++c) {
          const std::string& code = l.rows[i].cells[c];
          // Together with the general rule on event cells in row 1, this leaves turns in cells 1
          // and 2 from row 2 on.
          if (EventFamily(code) == "turn") HOLD(r, c < 2, "turn cells stand in cell 1 or cell 2", At(i + 1, c + 1));
          if (FamilyOf(code) == CellFamily::Coin) r.Range("coin lines run from 5 to 14", 5, 14, CoinsOf(code));
          if (RampParts(code) == 4) HOLD(r, false, "no ramp code has four parts", At(i + 1, c + 1));
        }
        // Counts coin cells, not coins: two lines of 14 pass, three lines of 5 do not.
        int lines = 0;
        for (const std::string& code : l.rows[i].cells) lines += FamilyOf(code) == CellFamily::Coin ? 1 : 0;
        HOLD(r, lines <= 2, "a row holds at most two coin lines", At(i + 1));
      }
    }
  }
  if (chapter == 4) {
    for (int i = 0; i < st.rows; ++i) {
      const CheckRow& row = l.rows[i];
      // Stricter than the shared career rules, which let a car stand beside two nail cells in a
      // full wall.
      HOLD(r, !(CarCells(row) > 0 && NailCells(row) > 0), "no row holds both a car and a nail strip", At(i + 1));
    }
    for (const NailPatch& p : NailPatchesCareer(l)) {
      HOLD(r, p.clearRow > 0, "nail patches are opened by a \"clear\" row", At(p.span.first));
    }
    // The returned list lives until the loop ends, so its findings can be moved out one by one
    // instead of copied.
    for (Finding& f : CheckChapter4Layout(l)) r.out.push_back(std::move(f));
  }
  // Stands outside the chapter blocks and so runs for layouts of every chapter.
  for (Finding& f : CheckLateChapter3Conventions(l)) r.out.push_back(std::move(f));
  return std::move(r.out);
}

// The counterpart of the career checks for the endless series. It goes over the rows and cells
// first, then over figures of the whole layout, then over nail patches and what follows each
// "clear", and last appends the findings of two helpers.
std::vector<Finding> CheckEndlessConventions(const CheckLayout& l) {
  Rules r{l.name, {}};
  const LayoutStats st = ComputeStats(l);
  if (l.rows.empty()) {
    HOLD(r, false, "the layout has rows", "no rows");
    return std::move(r.out);
  }
  HOLD(r, IsEmptyRow(l.rows.front()), "row 1 holds three empty cells", "not empty");
  static const std::set<std::string, std::less<>> kCars{"grp_little1", "grp_all", "ai_jingche2"};
  for (int i = 0; i < st.rows; ++i) {
    const CheckRow& row = l.rows[i];
    const int n = i + 1;
    HOLD(r, !row.dif, "no row carries dif", At(n));
    HOLD(r, CarCells(row) < 3, "no row holds three cars", At(n));
    if (ObstacleCells(row) == 3) HOLD(r, NailCells(row) == 3, "a row with three obstacle cells is a row of three nail cells", At(n));
    if (CarCells(row) > 0 && NailCells(row) > 0) {
      // One row of one layout is exempt by name and number; inserting or removing a row before it
      // in that layout would move it out of the exemption.
      HOLD(r, l.name == "data_ed_4_1" && n == 131, "car and nail cells share a row only in data_ed_4_1 row 131", At(n));
    }
    for (int c = 0; c < 3; ++c) {
      const std::string& code = row.cells[c];
      const CellFamily f = FamilyOf(code);
      HOLD(r, f != CellFamily::Other, "every cell holds 0 or a cell code", At(n, c + 1) + ": " + code);
      if (f == CellFamily::Car) HOLD(r, kCars.contains(code), "car cells use grp_little1, grp_all and ai_jingche2", At(n, c + 1) + ": " + code);
      if (f == CellFamily::Coin) r.Range("coin lines \"coin_5\" to \"coin_14\"", 5, 14, CoinsOf(code));
      if (code == "item_nos") HOLD(r, false, "no endless layout uses \"item_nos\"", At(n, c + 1));
      if (RampParts(code) == 4 || StartsWith(code, "plat_chest_")) HOLD(r, false, "ramp codes of three parts only", At(n, c + 1) + ": " + code);
      const std::string family = EventFamily(code);
      // An empty family means that the cell holds no event code, so it passes. Turns, warnings and
      // scenery switches, which career layouts may hold, fail here.
      HOLD(r, family.empty() || family == "clear" || family == "police" || family == "helicopter",
             "the only event cells are \"clear\", police and \"helicopter_1\"", At(n, c + 1) + ": " + code);
      if (family == "police") HOLD(r, c == 1 && OnlyCodeIn(row, 2, code), "a police cell stands in cell 2 with both other cells empty", At(n));
      if (family == "helicopter") {
        HOLD(r, code == "helicopter_1" && c == 1 && OnlyCodeIn(row, 2, code), "the boss cell is \"helicopter_1\" alone in cell 2", At(n));
        // The bounds are tested first, so a boss on the first or last row counts as not framed
        // instead of reading outside the layout.
        const bool framed = i > 0 && i + 1 < st.rows && OnlyCodeIn(l.rows[i - 1], 2, "clear") && OnlyCodeIn(l.rows[i + 1], 2, "clear");
        HOLD(r, framed, "the rows before and after the boss cell hold only \"clear\" in cell 2", At(n));
        // Row n + 1 is the closing "clear" row, and `after` counts what comes behind it. In 250
        // rows a boss on row 249 gives 0, and one on row 248 gives 1, so row 250 must then be
        // empty. A boss on the last row gives -1 and fails.
        const int after = st.rows - (n + 1);
        HOLD(r, after == 0 || (after == 1 && IsEmptyRow(l.rows.back())), "the boss triple ends the layout (or one empty row follows)", std::to_string(after) + " rows after");
      }
    }
  }
  // The 100.0 forces floating division, and the share is rounded to whole percent before the test.
  // Of 200 rows, 113 give 56.5, which rounds to 0.57 and passes; 112 give 0.56 and fail. The early
  // return above rules out a division by zero.
  r.Range("share of rows with exactly one obstacle cell", 0.57, 0.76, std::round(100.0 * st.shape[1] / st.rows) / 100);
  r.Range("empty rows", 8, 36, static_cast<double>(st.emptyRows.size()));
  const CellChanges ch = SingleCarStretchChanges(l);
  // A layout without such pairs has no share to judge, and the test also prevents a division by
  // zero.
  if (ch.pairs > 0) r.Range("share of single-car pairs that change cell", 0.84, 0.94, std::round(100.0 * ch.changes / ch.pairs) / 100);
  for (const NailPatch& p : NailPatchesEndless(l)) {
    // `back` is the number of rows from the "clear" to the first nail row. It is 0 both when there
    // is no "clear" and when the two share a row, so the next line looks at `clearRow` again to
    // tell them apart. For a patch from row 40, a "clear" on row 39 or 40 passes, and one on row
    // 38 passes in data_ed_10_2 alone.
    const int back = p.clearRow == 0 ? 0 : p.span.first - p.clearRow;
    const bool opened = back == 1 || (back == 0 && p.clearRow > 0) || (back == 2 && l.name == "data_ed_10_2");
    HOLD(r, opened, "the row before a nail patch's first nail row holds \"clear\"", At(p.span.first));
    r.Range("rows of a nail patch (from row " + std::to_string(p.span.first) + ")", 2, 25, p.span.Length());
    r.Range("nail cells of a nail patch (from row " + std::to_string(p.span.first) + ")", 3, 22, p.nailCells);
  }
  // After every "clear" that does not frame a boss cell, the next obstacle cell is a nail cell.
  for (int i = 0; i < st.rows; ++i) {
    if (!HasCode(l.rows[i], "clear")) continue;
    // Only the middle cell of the rows next to it is looked at, which is where the rules above
    // demand the boss.
    const bool framesBoss = (i + 1 < st.rows && EventFamily(l.rows[i + 1].cells[1]) == "helicopter") ||
                            (i > 0 && EventFamily(l.rows[i - 1].cells[1]) == "helicopter");
    if (framesBoss) continue;
    // Starts at the row of the "clear" itself, so an obstacle beside it counts as the next one.
    // The first row with an obstacle decides and ends the search: one car in it is a breach, even
    // beside nails. When no obstacle follows, nothing is reported. The finding names the row of
    // the "clear", not that of the car.
    for (int j = i; j < st.rows; ++j) {
      if (ObstacleCells(l.rows[j]) == 0) continue;
      HOLD(r, CarCells(l.rows[j]) == 0, "after a \"clear\" the next obstacle cell is a nail cell", At(i + 1));
      break;
    }
  }
  AddLateEndlessConventions(l, r.out);
  for (Finding& f : CheckEndlessEarlyStages(l)) r.out.push_back(std::move(f));
  return std::move(r.out);
}

// Adds up the plain layouts of one chapter under the same keys that the chapter's fact lines use,
// then compares key by key. Twins must not be in `plain`, or their rows and cells would count a
// second time.
std::vector<Finding> CheckChapterFigures(int chapter, const ChapterFacts& facts, const std::vector<const CheckLayout*>& plain) {
  Rules r{"chapter " + std::to_string(chapter), {}};
  std::map<std::string, int> sums;
  std::array<int, 4> shape{};
  // A start value above any real row count. With no layouts it stays as it is and shows up in the
  // finding, while the maximum stays 0.
  int rowsMin = 1 << 30;
  int rowsMax = 0;
  for (const CheckLayout* l : plain) {
    const LayoutStats st = ComputeStats(*l);
    rowsMin = std::min(rowsMin, st.rows);
    rowsMax = std::max(rowsMax, st.rows);
    sums["rows_sum"] += st.rows;
    sums["car_cells"] += st.Family(CellFamily::Car);
    sums["nail_cells"] += st.Family(CellFamily::Nail);
    sums["pickup_cells"] += st.Family(CellFamily::Coin) + st.Family(CellFamily::Item) + st.Family(CellFamily::Chest);
    sums["ramp_cells"] += st.Family(CellFamily::Ramp);
    sums["event_cells"] += st.Family(CellFamily::Event);
    sums["coin_lines"] += st.coinLines;
    sums["coins"] += st.coins;
    for (int i = 0; i < 4; ++i) shape[i] += st.shape[i];
    for (const auto& [code, n] : st.codeCounts) {
      const CellFamily f = FamilyOf(code);
      // The keys are built with a space to match the fact lines: a "grp_big" cell adds to "car
      // grp_big", a "clear" to "event_family clear".
      if (f == CellFamily::Car) sums["car " + code] += n;
      if (f == CellFamily::Event) sums["event_family " + EventFamily(code)] += n;
      if (code == "item_nos" || code == "item_nos_big" || code == "item_magnet" || code == "chest" || code == "item_platform") sums[code] += n;
      // The underscore matters: "chest_repair" counts here, while the bare "chest" is counted
      // under its own name in the line before.
      if (StartsWith(code, "chest_")) sums["chest_fn"] += n;
      // A two-part ramp code ("plat_magnet") places nothing and is no ramp of either kind.
      if (StartsWith(code, "plat_")) {
        const int parts = RampParts(code);
        if (parts == 4) sums["ramp4"] += n;
        if (parts == 3) sums["ramp3"] += n;
      }
    }
  }
  // `at` throws when the facts lack this key, and `stoi` throws on text that is not a number, so
  // both row limits must be present and numeric.
  r.Int("rows of the shortest layout", std::stoi(facts.values.at("rows_min")), rowsMin);
  r.Int("rows of the longest layout", std::stoi(facts.values.at("rows_max")), rowsMax);
  // The facts decide what is compared; a sum without a fact line goes unreported.
  for (const auto& [key, value] : facts.values) {
    if (key == "rows_min" || key == "rows_max" || key == "layouts") continue;
    // Compared as text, so the fact must be written as four plain numbers with single spaces
    // between them.
    if (key == "shape") {
      const std::string actual = std::to_string(shape[0]) + " " + std::to_string(shape[1]) + " " +
                                 std::to_string(shape[2]) + " " + std::to_string(shape[3]);
      if (actual != value) r.out.push_back({r.layout, "rows with 0 / 1 / 2 / 3 obstacle cells", value, actual, 1});
      continue;
    }
    const std::string fact = key == "chest_fn" ? "\"chest_<function>\" cells" : key == "ramp3" ? "three-part ramp codes"
                             : key == "ramp4" ? "four-part ramp codes" : key;
    // `sums[key]` yields 0 for a key that was never counted, so a fact of 5 for a code that no
    // layout holds is reported as 5 against 0.
    r.Int(fact, std::stoi(value), sums[key]);
  }
  return std::move(r.out);
}

// Compares totals that are written into the code instead of read from the fact files, so a
// deliberate change to a chapter's layouts can need new numbers here. Chapters without a block
// give no findings. For chapter 3, `plain` must be in race order, because the figures are taken by
// position.
std::vector<Finding> CheckChapterAggregates(int chapter, const std::vector<const CheckLayout*>& plain) {
  Rules r{"chapter " + std::to_string(chapter), {}};
  if (chapter == 4) return CheckChapter4Aggregates(plain);
  if (chapter == 2) {
    std::array<int, 3> pairs{};  // cells 1 and 3, 1 and 2, 2 and 3
    std::map<int, int> levels;
    std::map<std::string, int> coins;
    for (const CheckLayout* l : plain) {
      const LayoutStats st = ComputeStats(*l);
      // Tested in this order, a row with cars in cells 1 and 2 fails the first test, passes the
      // second and goes to index 1. Since a two-car row has just one free cell, a row without a
      // car in cell 1 must have them in cells 2 and 3.
      for (const auto& [row, cells] : st.twoCarCells) ++pairs[cells[0] && cells[2] ? 0 : cells[0] ? 1 : 2];
      for (const auto& d : st.difs) {
        if (d) ++levels[*d];
      }
      for (const auto& [code, n] : st.codeCounts) {
        if (FamilyOf(code) == CellFamily::Coin) coins[code] += n;
      }
    }
    r.Int("two-car rows in cells 1 and 3", 69, pairs[0]);
    r.Int("two-car rows in cells 1 and 2", 17, pairs[1]);
    r.Int("two-car rows in cells 2 and 3", 10, pairs[2]);
    const std::pair<int, int> kLevels[] = {{10, 1048}, {12, 70}, {11, 28}, {16, 8}, {14, 7}, {8, 2}};
    // Indexing the map gives 0 for a level that no row carries, so a vanished level is reported
    // like any other difference.
    for (const auto& [level, rows] : kLevels) r.Int("rows that carry gap level " + std::to_string(level), rows, levels[level]);
    r.Int("\"coin_5\" cells", 126, coins["coin_5"]);
    r.Int("\"coin_3\" cells", 46, coins["coin_3"]);
    r.Int("\"coin_10\" cells", 42, coins["coin_10"]);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      // Starting at i + 1 compares each pair once and no layout with itself.
      for (std::size_t j = i + 1; j < plain.size(); ++j) {
        HOLD(r, plain[i]->rows != plain[j]->rows, "no two layouts of the chapter share their rows", plain[i]->name + " " + plain[j]->name);
      }
    }
  }
  if (chapter == 3) {
    // Races 3-1 to 3-12: the first twelve layouts.
    CellChanges pairs;
    int patches = 0;
    int twoCoinRows = 0;
    int sameCount = 0;
    // The second limit keeps the later races out, whose figures are checked separately below.
    for (std::size_t i = 0; i < plain.size() && i < 12; ++i) {
      const CellChanges c = DirectSingleCarPairs(*plain[i]);
      pairs.pairs += c.pairs;
      pairs.changes += c.changes;
      patches += static_cast<int>(NailPatchesChapter3(*plain[i]).size());
      for (const CheckRow& row : plain[i]->rows) {
        std::vector<int> lines;
        for (const std::string& code : row.cells) {
          if (FamilyOf(code) == CellFamily::Coin) lines.push_back(CoinsOf(code));
        }
        // Exactly two lines: a row with a single coin line has nothing to compare and is left out
        // of both counts.
        if (lines.size() == 2) {
          ++twoCoinRows;
          sameCount += lines[0] == lines[1];
        }
      }
    }
    r.Int("pairs of directly consecutive single-car rows in races 3-1 to 3-12", 782, pairs.pairs);
    r.Int("of them, pairs that repeat the cell", 51, pairs.Repeats());
    r.Int("nail patches in races 3-1 to 3-12", 26, patches);
    r.Int("rows with two coin lines in races 3-1 to 3-12", 45, twoCoinRows);
    r.Int("of them, rows whose two lines give the same count", 42, sameCount);
    AppendChapter3FirstAggregates(plain, r.out);
    // Positions 12 to 24 are the thirteen layouts from race 3-13 to 3-25. With a shorter set the
    // step is skipped, because the range would run past the end.
    if (plain.size() >= 25) for (Finding& f : CheckLateChapter3Figures({plain.begin() + 12, plain.begin() + 25})) r.out.push_back(std::move(f));
  }
  return std::move(r.out);
}

// Compares the whole career set with its written totals in one pass over the plain layouts. The
// twins add only their row count; their cells and events enter no other figure.
std::vector<Finding> CheckCareerSetFigures(const std::vector<const CheckLayout*>& plain,
                                           const std::vector<const CheckLayout*>& twins) {
  Rules r{"career layout set", {}};
  int rows = 0;
  int twinRows = 0;
  int walls = 0;
  int nailWalls = 0;
  int twoCar = 0;
  int twoCarFree2 = 0;
  ClearCount clears;
  std::array<int, 3> policeByCell{};
  // Six entries, so that the result of ChapterOf, 0 to 5, can be used as the index directly.
  std::array<int, 6> clearsByChapter{};
  int nailAfterCar = 0;
  int nailAfterCarCleared = 0;
  int turnLayouts = 0;
  std::map<std::string, int> turns;
  std::vector<std::string> policeLayouts;
  std::vector<std::string> heliLayouts;
  for (const CheckLayout* l : plain) {
    const LayoutStats st = ComputeStats(*l);
    rows += st.rows;
    for (int w : st.fullWalls) {
      // Both counts come from the same walls, so the totals below, 78 and 75, leave three walls
      // with something other than nails in one cell.
      ++walls;
      nailWalls += NailCells(l->rows[w - 1]) == 3 ? 1 : 0;
    }
    for (const auto& [row, cells] : st.twoCarCells) {
      ++twoCar;
      twoCarFree2 += cells[1] ? 0 : 1;
    }
    bool hasTurn = false;
    bool hasPolice = false;
    bool hasHeli = false;
    for (const CellAt& e : st.events) {
      const std::string family = EventFamily(e.code);
      clears.Add(*l, e);
      if (family == "turn") {
        hasTurn = true;
        ++turns[e.code];
      }
      hasPolice = hasPolice || family == "police";
      if (family == "police") ++policeByCell[e.cell - 1];
      if (e.code == "clear") ++clearsByChapter[ChapterOf(l->name)];
      hasHeli = hasHeli || family == "helicopter";
    }
    // Adds 1 per layout however many turns it holds. That is why 32 layouts can stand beside 47
    // turn cells (26 + 16 + 4 + 1) in the totals below.
    turnLayouts += hasTurn;
    // A "clear" separates cars from the nail strips after them: it stands in the last car row before a
    // nail row, in the nail row itself or between the two. A car beside nail cells is itself the last
    // car before them, so only a "clear" of that very row separates them.
    bool sawCar = false;
    // Both flags start anew for each layout, so a car at the end of one layout does not affect the
    // nails of the next.
    bool cleared = false;
    for (const CheckRow& row : l->rows) {
      const bool car = CarCells(row) > 0;
      const bool clear = HasCode(row, "clear");
      // The nail test comes before the flags are updated, so it still sees the state left by
      // earlier rows. With a car on row 10, a "clear" on row 12 and nails on row 13, row 13 counts
      // as cleared. If row 13 also held a car, the "clear" of row 12 would not help it. Nail rows
      // before the first car are not counted.
      if (NailCells(row) > 0 && sawCar) {
        ++nailAfterCar;
        nailAfterCarCleared += car ? clear : cleared || clear;
      }
      if (car) {
        sawCar = true;
        // A new car row wipes out any earlier "clear" and keeps only its own.
        cleared = clear;
      } else if (clear) {
        cleared = true;
      }
    }
    if (hasPolice) policeLayouts.push_back(RaceOf(l->name));
    if (hasHeli) heliLayouts.push_back(RaceOf(l->name));
  }
  for (const CheckLayout* l : twins) twinRows += static_cast<int>(l->rows.size());
  r.Int("layouts", 54, static_cast<int>(plain.size()));
  r.Int("layout rows", 6733, rows);
  r.Int("rows of the regional twins", 514, twinRows);
  // The design's total of 77 full walls (74 of nail cells only) is one short of its own chapter
  // breakdown (7 + 8 + 62 + 1) and of the walls its layouts name: we hold 78 and 75.
  r.Int("full walls", 78, walls);
  r.Int("full walls of nail cells only", 75, nailWalls);
  r.Int("rows with two car cells", 257, twoCar);
  r.Int("rows with two car cells that leave cell 2 free", 215, twoCarFree2);
  // The cells add up to 185 (132 + 45 + 8), and so do the chapter counts below (11 + 47 + 114 +
  // 13). A change to one set of numbers needs a matching change to the other.
  clears.Check(r, {132, 45, 8}, 110, "\"clear\" cells that are the only code of their row");
  r.Int("layouts with turn cells", 32, turnLayouts);
  // The two cells give 16, which agrees with the 16 races in the police list and the rule of at
  // most one police cell per layout.
  r.Int("police cells in cell 2", 12, policeByCell[1]);
  r.Int("police cells in cell 3", 4, policeByCell[2]);
  for (int ch = 1; ch <= 4; ++ch) {
    // The leading 0 is a filler that lets the chapter number serve as the index.
    static const int kClears[] = {0, 11, 47, 114, 13};
    r.Int("\"clear\" cells of chapter " + std::to_string(ch), kClears[ch], clearsByChapter[ch]);
  }
  r.Int("rows with a nail cell after a row with a car cell", 678, nailAfterCar);
  r.Int("of them, rows with a \"clear\" since the last car row", 670, nailAfterCarCleared);
  r.Int("\"turn_1\" cells", 26, turns["turn_1"]);
  r.Int("\"turn_2\" cells", 16, turns["turn_2"]);
  r.Int("\"turn_3\" cells", 4, turns["turn_3"]);
  r.Int("\"turn_4\" cells", 1, turns["turn_4"]);
  auto list = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
  };
  // Takes a copy and sorts it as text, so "1-10" comes before "1-6". Expected and actual lists go
  // through the same sort, which makes the order of the layouts irrelevant to the comparison.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  const std::string police = list(sorted({"1-6", "1-10", "2-1", "2-8", "2-10", "2-12", "2-14", "3-1", "3-5", "3-7",
                                          "3-15", "3-16", "3-19", "3-20", "4-10", "4-14"}));
  const std::string heli = list(sorted({"1-5", "1-10", "2-4", "2-11", "3-8", "3-12", "3-23"}));
  if (list(sorted(policeLayouts)) != police) r.out.push_back({r.layout, "layouts with a police cell", police, list(sorted(policeLayouts)), 1});
  if (list(sorted(heliLayouts)) != heli) r.out.push_back({r.layout, "layouts with a helicopter cell", heli, list(sorted(heliLayouts)), 1});
  return std::move(r.out);
}

// Checks the endless layouts as one series. The figures by sum work for any order, but the
// comparisons by position need the layouts sorted by stage, with the two variants of a stage next
// to each other.
std::vector<Finding> CheckEndlessSeriesFigures(const std::vector<const CheckLayout*>& series) {
  Rules r{"endless series", {}};
  int rows = 0;
  ClearCount clears;
  int patches = 0;
  for (const CheckLayout* l : series) {
    const LayoutStats st = ComputeStats(*l);
    rows += st.rows;
    patches += static_cast<int>(NailPatchesEndless(*l).size());
    for (const CellAt& e : st.events) clears.Add(*l, e);
  }
  r.Int("layouts", 40, static_cast<int>(series.size()));
  r.Int("rows in all", 10645, rows);
  r.Int("nail patches", 140, patches);
  // The three cells add up to 149 "clear" cells, so 14 of them share their row with another code.
  clears.Check(r, {134, 12, 3}, 135, "\"clear\" cells alone in their row");
  // Stages 13 to 20 carry one and the same set of rows; the variants of stages 1 to 12 differ.
  if (series.size() == 40) {
    // With two layouts per stage, twelve stages fill positions 0 to 23, so position 24 is the
    // first variant of stage 13 and serves as the model for the rest. In the loop below, the step
    // of 2 keeps i and i + 1 within one stage.
    for (std::size_t i = 24; i < 40; ++i) {
      HOLD(r, series[i]->rows == series[24]->rows, series[i]->name + " carries the rows of data_ed_13_1", "differs");
    }
    for (std::size_t i = 0; i < 24; i += 2) {
      HOLD(r, series[i]->rows != series[i + 1]->rows, "the two variants of " + series[i]->name + "'s stage differ", "equal");
    }
  }
  // The progression check also gets the series only at its full length of 40.
  if (series.size() == 40) AddEndlessSeriesProgression(series, r.out);
  return std::move(r.out);
}

#undef HOLD

}  // namespace tarvik::layout_check
