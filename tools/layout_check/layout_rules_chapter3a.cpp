/*
 * Holds the layouts of races 3-1 to 3-12 to a fixed table of expected figures and appends a
 * Finding for each deviation. The per-layout entry turns the layout's name into a race number,
 * picks that race's table row, computes the statistics once and passes both on to three checks:
 * single rows and cells, "clear" rows with their nail patches, and the race's totals. The checks
 * report through one small helper that writes straight into the caller's vector, so a layout that
 * fits adds nothing. A second entry counts over the twelve layouts together.
 */
#include "layout_check/layout_rules_chapter3a.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string_view>

namespace tarvik::layout_check {
namespace {

// The races fall into nail races and traffic races; race 3-10 lies between.
enum class RaceKind { Nail, Traffic, Between };

// Both ends are inclusive, so {37, 37} in the table demands exactly 37.
struct Span {
  int lo = 0;
  int hi = 0;
};

// One nail patch from its first to its last nail row; `nails` 0 where only the patch's rows are given.
struct PatchFact {
  int first = 0;
  int last = 0;
  // With 0 the patch's nail count is not compared, though its first and last row still are.
  int nails = 0;
};

// The table fills this struct by position. Neighbouring int fields that trade places would still
// compile and shift the expected figures, so change the order here and in Races() together.
struct RaceFacts {
  RaceKind kind;
  int firstBigRow;        // the row of the first "grp_big" car; 0 where none is stated
  Span lineCoins;         // coins of the coin lines
  Span rampCoins;         // coins on the coin ramps
  Span rampCells;
  int twoLineRows;        // rows with two coin lines
  int twoLineRowsUneven;  // of them, rows whose two lines give different counts
  int clearRowsWithMore;  // "clear" rows that also hold a pick-up or a ramp
  std::vector<PatchFact> patches;
  // Row numbers counted from 1, in ascending order; the check compares the whole list, so order
  // matters.
  std::vector<int> carBesideNailRows;
};

// Races 3-1 to 3-12, by race.
const std::array<RaceFacts, 12>& Races() {
  // Built once, on the first call. The position is the race number minus one, so the entries must
  // stay in race order.
  static const std::array<RaceFacts, 12> k{{
      {RaceKind::Nail, 64, {135, 144}, {0, 10}, {3, 11}, 4, 0, 0, {{36, 43, 14}, {94, 100, 12}, {110, 112, 7}}, {}},
      {RaceKind::Traffic, 0, {135, 144}, {0, 10}, {3, 11}, 4, 1, 1, {{121, 122, 5}}, {}},
      {RaceKind::Nail, 67, {54, 121}, {0, 10}, {3, 11}, 4, 0, 0, {{24, 31, 15}, {82, 85, 6}, {104, 111, 14}}, {}},
      {RaceKind::Traffic, 0, {135, 144}, {0, 10}, {3, 11}, 5, 0, 0, {}, {}},
      {RaceKind::Nail, 83, {54, 121}, {20, 56}, {11, 22}, 6, 0, 1, {{17, 22, 9}, {49, 53, 9}, {110, 114, 10}}, {}},
      {RaceKind::Nail, 84, {54, 121}, {20, 56}, {11, 22}, 4, 1, 1,
       {{13, 15, 6}, {64, 68, 0}, {70, 71, 0}, {78, 80, 0}, {88, 97, 0}, {115, 117, 5}}, {80, 117}},
      {RaceKind::Traffic, 84, {54, 121}, {20, 56}, {11, 22}, 6, 0, 0, {}, {}},
      {RaceKind::Traffic, 83, {54, 121}, {20, 56}, {11, 22}, 2, 0, 0, {{42, 47, 8}}, {}},
      {RaceKind::Traffic, 0, {135, 144}, {0, 10}, {11, 22}, 7, 1, 0, {{39, 42, 6}, {62, 65, 7}}, {}},
      {RaceKind::Between, 67, {54, 121}, {20, 56}, {11, 22}, 2, 0, 0, {{13, 17, 7}}, {}},
      {RaceKind::Nail, 97, {54, 121}, {20, 56}, {11, 22}, 1, 0, 0,
       {{10, 16, 0}, {23, 30, 0}, {39, 40, 0}, {47, 53, 0}, {55, 58, 0}, {83, 90, 14}}, {}},
      {RaceKind::Traffic, 0, {0, 0}, {20, 56}, {37, 37}, 0, 0, 0, {}, {}},
  }};
  return k;
}

// The race M of a name "data_level3index<M>" with M 1 to 12, else 0.
int FirstRaceIndex(const std::string& name) {
  static constexpr std::string_view kPrefix = "data_level3index";
  if (!name.starts_with(kPrefix)) return 0;
  const std::string_view m = std::string_view(name).substr(kPrefix.size());
  // Checking for one or two digits first keeps std::stoi from throwing on text or on a number too
  // large. A leading zero passes ("07" gives 7), while "13" passes here and is turned to 0 by the
  // range test below.
  if (m.empty() || m.size() > 2 || !std::all_of(m.begin(), m.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
  const int index = std::stoi(std::string(m));
  return index >= 1 && index <= 12 ? index : 0;
}

// Holds references, not copies: the layout name and the vector must both outlive it.
struct Out {
  const std::string& layout;
  std::vector<Finding>& out;

  // A broken yes-or-no rule has no measurable distance, so it is reported with the fixed distance
  // 1.
  void Hold(bool ok, const std::string& fact, const std::string& actual) {
    if (!ok) out.push_back({layout, fact, "holds", actual, 1});
  }
  void Int(const std::string& fact, int expected, int actual) {
    if (expected != actual) {
      out.push_back({layout, fact, std::to_string(expected), std::to_string(actual), std::abs(expected - actual)});
    }
  }
  // Reports the distance to the nearer bound. For 58 to 78, an actual 81 is off by 3 and an actual
  // 50 is off by 8; 58 and 78 themselves pass.
  void In(const std::string& fact, Span s, int actual) {
    if (actual < s.lo || actual > s.hi) {
      const int distance = actual < s.lo ? s.lo - actual : actual - s.hi;
      out.push_back({layout, fact, std::to_string(s.lo) + " to " + std::to_string(s.hi), std::to_string(actual), distance});
    }
  }
};

std::string At(int row, int cell = 0) {
  return "row " + std::to_string(row) + (cell > 0 ? " cell " + std::to_string(cell) : "");
}

// Counts whatever is not an empty string, so a "clear" counts as filled too. Callers that want the
// cells beside the "clear" subtract one.
int FilledCells(const CheckRow& row) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); }));
}

bool IsPickup(CellFamily f) { return f == CellFamily::Coin || f == CellFamily::Item || f == CellFamily::Chest; }

// The event family ("police", "helicopter", ...) that row `row` (1-based) holds, if any.
bool RowHoldsFamily(const CheckLayout& l, int row, std::string_view family) {
  // Rows outside the layout count as not holding the family, which lets callers ask for the row
  // before the first or after the last without a check of their own.
  if (row < 1 || row > static_cast<int>(l.rows.size())) return false;
  const CheckRow& r = l.rows[row - 1];
  return std::any_of(r.cells.begin(), r.cells.end(), [&](const std::string& c) { return EventFamily(c) == family; });
}

int RampCoins(std::string_view code) {
  static constexpr std::string_view kCoinRamp = "plat_coin_";
  if (!code.starts_with(kCoinRamp) || RampParts(code) != 3) return 0;
  // The ramp's code is rewritten as that of a coin line, "plat_coin_5" to "coin_5", so that ramps
  // and lines take their number of coins from the same function.
  return CoinsOf("coin_" + std::string(code.substr(kCoinRamp.size())));
}

// Compares whole codes, so a number outside the listed ranges fails, as does another spelling of
// the same number such as "plat_coin_03".
bool KnownRamp(std::string_view code) {
  if (code == "item_platform" || code == "plat_magnet_1") return true;
  for (int n = 3; n <= 10; ++n) {
    if (code == "plat_coin_" + std::to_string(n)) return true;
  }
  for (int n = 1; n <= 4; ++n) {
    if (code == "plat_nos_" + std::to_string(n)) return true;
  }
  return false;
}

bool KnownChest(std::string_view code) {
  // The transparent comparator std::less<> lets contains() take the string_view without building a
  // string for each lookup.
  static const std::set<std::string, std::less<>> k{"chest",      "chest_wudi", "chest_repair", "chest_light",
                                                    "chest_coin", "chest_nos",  "chest_missile"};
  return k.contains(code);
}

void CheckRowsAndCells(const CheckLayout& l, const LayoutStats& st, Out& o) {
  const int rows = st.rows;
  for (int i = 0; i < rows; ++i) {
    const CheckRow& row = l.rows[i];
    const int n = i + 1;
    // This works in one direction: three obstacles in a row must be three nail cells, so a car
    // among them breaks the rule. Rows with fewer obstacles are not judged here.
    if (ObstacleCells(row) == 3) o.Hold(NailCells(row) == 3, "every row whose three cells hold obstacles is a nail row", At(n));
    for (int c = 0; c < 3; ++c) {
      const std::string& code = row.cells[c];
      const CellFamily f = FamilyOf(code);
      if (f == CellFamily::Ramp) o.Hold(KnownRamp(code), "ramp codes \"item_platform\", \"plat_coin_3\" to \"plat_coin_10\", \"plat_nos_1\" to \"plat_nos_4\", \"plat_magnet_1\"", At(n, c + 1) + ": " + code);
      if (f == CellFamily::Chest) o.Hold(KnownChest(code), "chest codes of races 3-1 to 3-12", At(n, c + 1) + ": " + code);
      const std::string family = EventFamily(code);
      if (family == "police" || family == "helicopter") {
        o.Hold(c == 1 && FilledCells(row) == 1, "a police or boss row holds only its event cell, in cell 2", At(n));
        // A police or boss cell on the very first row breaks this rule as well, since no row
        // stands before it; the test of i also guards the index.
        o.Hold(i > 0 && HasCode(l.rows[i - 1], "clear"), "a police or boss row directly follows a \"clear\" row", At(n));
      }
      if (family == "police") {
        // Cross-multiplied to stay in whole numbers, without rounding. In a layout of 120 rows the
        // limit is 4200, so a chase on row 42 passes and one on row 43 does not.
        o.Hold(100 * n <= 35 * rows, "a police chase starts in the first 35 per cent of its layout", At(n));
      }
      if (family == "helicopter") {
        o.Hold(n == rows - 1, "the boss aircraft stands on the second-last row", At(n));
        const CheckRow& last = l.rows.back();
        o.Hold(last.cells[1] == "clear" && FilledCells(last) == 1, "the last row of a boss layout holds \"clear\" alone in cell 2", At(rows));
      }
      if (family == "turn") {
        int others = 0;
        bool fits = true;
        // Looks at the other two cells of the turn row. Two filled ones break the rule whatever
        // they hold, and a single one breaks it unless it is a car, coin line, item or chest.
        for (int k = 0; k < 3; ++k) {
          if (k == c || row.cells[k].empty()) continue;
          ++others;
          const CellFamily g = FamilyOf(row.cells[k]);
          fits = fits && (g == CellFamily::Car || IsPickup(g));
        }
        o.Hold(others <= 1 && fits, "a turn row may also hold one car or one pick-up", At(n));
      }
    }
  }
}

void CheckClearRowsAndPatches(const CheckLayout& l, const LayoutStats& st, int race, const RaceFacts& facts, Out& o) {
  const std::vector<NailPatch> patches = NailPatchesChapter3(l);
  // The rows whose "clear" opens a patch. They have to be collected before the walk over the
  // "clear" rows below, which sorts each of those rows by whether it is in this set.
  std::set<int> openers;
  int lateStarts = 0;
  for (const NailPatch& p : patches) {
    if (p.clearRow == 0) continue;  // the conventions report it
    openers.insert(p.clearRow);
    const int after = p.span.first - p.clearRow;
    // Since clearRow counts from 1, using it as an index gives the row after the "clear". With the
    // "clear" on row 20 and the first nails on row 22, rows[20] is row 21, which must be empty for
    // the late start to be accepted.
    const bool late = after == 2 && IsEmptyRow(l.rows[p.clearRow]);
    lateStarts += late;
    o.Hold(after == 1 || late, "a nail patch begins on the row after its \"clear\" row", At(p.span.first));
    // Besides nail cells a patch holds empty cells, pick-ups and ramps, and a car only where stated.
    for (int r = p.span.first; r <= p.span.last; ++r) {
      for (const std::string& code : l.rows[r - 1].cells) {
        o.Hold(FamilyOf(code) != CellFamily::Event, "a nail patch holds no event cell", At(r));
      }
    }
  }
  // The late start is tolerated patch by patch above but counted here, so one in a race other than
  // 3-11 still gives a finding.
  o.Int("nail patches that begin one further empty row after their \"clear\"", race == 11 ? 1 : 0, lateStarts);

  int withMore = 0;
  for (int i = 0; i < st.rows; ++i) {
    const CheckRow& row = l.rows[i];
    const int n = i + 1;
    const auto at = std::find(row.cells.begin(), row.cells.end(), "clear");
    if (at == row.cells.end()) continue;
    const int cell = static_cast<int>(at - row.cells.begin()) + 1;
    const bool beforeEvent = RowHoldsFamily(l, n + 1, "police") || RowHoldsFamily(l, n + 1, "helicopter");
    const bool endsBoss = n == st.rows && RowHoldsFamily(l, n - 1, "helicopter");
    // The opener test comes first: a "clear" that opens a patch is held to cell 1 even if an event
    // row follows it.
    if (openers.contains(n)) {
      o.Hold(cell == 1, "a \"clear\" row that opens a nail patch holds \"clear\" in cell 1", At(n, cell));
    } else if (beforeEvent || endsBoss) {
      o.Hold(cell == 2, "a \"clear\" row before a police or boss row, or ending a boss layout, holds it in cell 2", At(n, cell));
    } else {
      o.Hold(false, "a \"clear\" row opens a nail patch, precedes a police or boss row or ends a boss layout", At(n));
    }
    const int others = FilledCells(row) - 1;
    if (others > 0) {
      ++withMore;
      // Starts out false for two further cells, so the loop can only reject a single further cell
      // of the wrong kind.
      bool fits = others == 1;
      for (int c = 0; c < 3; ++c) {
        const CellFamily f = FamilyOf(row.cells[c]);
        if (c != cell - 1 && !row.cells[c].empty()) fits = fits && (IsPickup(f) || f == CellFamily::Ramp);
      }
      o.Hold(fits, "a \"clear\" row holds at most one further cell, a pick-up or a ramp", At(n));
    }
  }
  o.Int("\"clear\" rows that also hold a pick-up or a ramp", facts.clearRowsWithMore, withMore);

  o.Int("nail patches", static_cast<int>(facts.patches.size()), static_cast<int>(patches.size()));
  // Patches are compared by position, up to the shorter list. A patch missing early on therefore
  // makes the later ones differ too, so read the patch count finding first.
  for (std::size_t k = 0; k < facts.patches.size() && k < patches.size(); ++k) {
    const PatchFact& want = facts.patches[k];
    const NailPatch& have = patches[k];
    const std::string name = "nail patch " + std::to_string(k + 1);
    if (have.span.first != want.first || have.span.last != want.last) {
      // The distance adds up the shifts of both ends: 36-43 expected and 37-45 found gives 1 + 2 =
      // 3.
      o.out.push_back({o.layout, name + " rows", std::to_string(want.first) + "-" + std::to_string(want.last),
                       std::to_string(have.span.first) + "-" + std::to_string(have.span.last),
                       std::abs(have.span.first - want.first) + std::abs(have.span.last - want.last)});
    }
    if (want.nails > 0) o.Int(name + " nail cells", want.nails, have.nailCells);
  }

  std::vector<int> beside;
  for (int i = 0; i < st.rows; ++i) {
    if (CarCells(l.rows[i]) > 0 && NailCells(l.rows[i]) > 0) beside.push_back(i + 1);
  }
  if (beside != facts.carBesideNailRows) {
    const auto list = [](const std::vector<int>& v) {
      std::string s;
      for (int r : v) s += (s.empty() ? "" : " ") + std::to_string(r);
      return s.empty() ? std::string("none") : s;
    };
    // The two lists have no natural distance, so a fixed 2 is given however many rows differ.
    o.out.push_back({o.layout, "rows with a car beside a nail cell", list(facts.carBesideNailRows), list(beside), 2});
  }
}

void CheckRaceFigures(const CheckLayout& l, const LayoutStats& st, const RaceFacts& facts, Out& o) {
  const int cars = st.Family(CellFamily::Car);
  const int nails = st.Family(CellFamily::Nail);
  const int patches = static_cast<int>(NailPatchesChapter3(l).size());
  switch (facts.kind) {
    case RaceKind::Nail:
      o.In("nail cells of a nail race", {28, 55}, nails);
      o.In("nail patches of a nail race", {3, 6}, patches);
      o.In("car cells of a nail race", {72, 80}, cars);
      break;
    case RaceKind::Traffic:
      o.In("car cells of a traffic race", {89, 113}, cars);
      o.In("nail cells of a traffic race", {0, 13}, nails);
      o.In("nail patches of a traffic race", {0, 2}, patches);
      break;
    case RaceKind::Between:
      o.Int("car cells of race 3-10", 88, cars);
      o.Int("nail patches of race 3-10", 1, patches);
      break;
  }
  // If the race has a stated row but the layout has no such car, `first` stays 0 and the distance
  // is the whole stated row number, 64 for race 3-1.
  if (facts.firstBigRow > 0) {
    int first = 0;
    for (int i = 0; i < st.rows && first == 0; ++i) {
      if (HasCode(l.rows[i], "grp_big")) first = i + 1;
    }
    o.Int("row of the first \"grp_big\" car", facts.firstBigRow, first);
  }
  int rampCoins = 0;
  // The statistics give each code with its number of cells, so the coins of one ramp are
  // multiplied by that number. Codes that are not coin ramps add 0.
  for (const auto& [code, n] : st.codeCounts) rampCoins += RampCoins(code) * n;
  o.In("coins of the coin lines", facts.lineCoins, st.coins);
  o.In("coins on the ramps", facts.rampCoins, rampCoins);
  o.In("ramp cells", facts.rampCells, st.Family(CellFamily::Ramp));

  int twoLines = 0;
  int uneven = 0;
  for (const CheckRow& row : l.rows) {
    std::vector<int> lines;
    for (const std::string& code : row.cells) {
      if (FamilyOf(code) == CellFamily::Coin) lines.push_back(CoinsOf(code));
    }
    // Rows with one or three coin lines are left out of both counts; the uneven rows are a subset
    // of the rows with two lines.
    if (lines.size() == 2) {
      ++twoLines;
      uneven += lines[0] != lines[1];
    }
  }
  o.Int("rows with two coin lines", facts.twoLineRows, twoLines);
  o.Int("of them, rows whose two lines give different counts", facts.twoLineRowsUneven, uneven);

  // The share is rounded before the range test, so 57.5 per cent still passes as 58 and 78.4 as
  // 78. The max keeps the divisor from being 0.
  const double share = std::round(100.0 * st.shape[1] / std::max(st.rows, 1));
  o.In("per cent of the rows with exactly one obstacle cell", {58, 78}, static_cast<int>(share));
  const auto& [c1, c2, c3] = st.carsPerCell;
  // The comparisons are strict, so ties fail: 30/40/20 holds, 30/40/30 does not.
  o.Hold(c2 > c1 && c2 > c3 && c3 < c1, "cell 2 carries the most car cells and cell 3 the fewest",
         std::to_string(c1) + "/" + std::to_string(c2) + "/" + std::to_string(c3));
}

}  // namespace

void AppendChapter3FirstRules(const CheckLayout& layout, std::vector<Finding>& out) {
  const int race = FirstRaceIndex(layout.name);
  // An unknown name or a layout without rows leaves `out` untouched. Past this point `race` is 1
  // to 12, which makes the table index below valid.
  if (race == 0 || layout.rows.empty()) return;
  const RaceFacts& facts = Races()[race - 1];
  const LayoutStats st = ComputeStats(layout);
  Out o{layout.name, out};
  CheckRowsAndCells(layout, st, o);
  CheckClearRowsAndPatches(layout, st, race, facts, o);
  CheckRaceFigures(layout, st, facts, o);
}

void AppendChapter3FirstAggregates(const std::vector<const CheckLayout*>& plain, std::vector<Finding>& out) {
  // Further layouts after the first twelve are ignored, so the twelve must lead the vector. Their
  // pointers are dereferenced without a null check.
  if (plain.size() < 12) return;
  const std::string name = "chapter 3";
  Out o{name, out};
  int clearWithMore = 0;
  int carBesideNail = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    const CheckLayout& l = *plain[i];
    for (const CheckRow& row : l.rows) {
      clearWithMore += HasCode(row, "clear") && FilledCells(row) > 1;
      carBesideNail += CarCells(row) > 0 && NailCells(row) > 0;
    }
  }
  // The totals here repeat the table: clearRowsWithMore adds up to 3 (races 3-2, 3-5 and 3-6), and
  // race 3-6 lists the 2 rows with a car beside nails. A change to one needs the other changed
  // too.
  o.Int("\"clear\" rows that also hold a pick-up or a ramp in races 3-1 to 3-12", 3, clearWithMore);
  o.Int("rows with a car beside a nail cell in races 3-1 to 3-12", 2, carBesideNail);
}

}  // namespace tarvik::layout_check
