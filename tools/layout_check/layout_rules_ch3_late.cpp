/*
 * Holds the layouts of races 3-13 to 3-25 against fixed design numbers and turns each mismatch
 * into a finding. For one layout, the race number comes from the name, Late() collects the nail
 * patches and gives each "clear" row a role, and a pass over the rows then checks what may stand
 * together before patches, roles and the last row are judged. Races 3-20 and 3-21 get counts of
 * their own on top. The check over the whole set reuses the same statistics, adds them up layout
 * by layout and compares the totals at the end. Vectors are indexed from 0, while rows and cells
 * in findings, patches and roles count from 1.
 */
#include "layout_check/layout_rules_ch3_late.h"

#include "layout_check/layout_rule_set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace tarvik::layout_check {
namespace {

using Rules = RuleSet;

// Takes a row number that counts from 1, which is why loops over indices pass i + 1.
std::string At(int row) { return "row " + std::to_string(row); }

// Scans from the left and returns the first match as 1 to 3, so 0 is free to mean "none" and
// callers can test the result with > 0. A row with ramps in cells 2 and 3 gives 2.
int CellOf(const CheckRow& row, CellFamily family) {
  for (int c = 0; c < 3; ++c) {
    if (FamilyOf(row.cells[c]) == family) return c + 1;
  }
  return 0;
}

// Same convention as CellOf, but the whole code must match, not just its family.
int CellOfCode(const CheckRow& row, std::string_view code) {
  for (int c = 0; c < 3; ++c) {
    if (row.cells[c] == code) return c + 1;
  }
  return 0;
}

// Counts every cell that is not blank, so pick-ups, ramps and event codes count as much as
// obstacles do.
int FilledCells(const CheckRow& row) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), [](const std::string& c) { return !c.empty(); }));
}

bool IsPickup(std::string_view code) {
  const CellFamily f = FamilyOf(code);
  return f == CellFamily::Coin || f == CellFamily::Item || f == CellFamily::Chest;
}

// The free cell (1 to 3) of a row with exactly two nail cells and no other obstacle, else 0.
int FreeNailCell(const CheckRow& row) {
  // The free cell need not be blank: the loop looks for the one cell that is not a nail, so a
  // pick-up or a "clear" may stand there. Nails in cells 1 and 3 give 2. A car in the third cell
  // gives 0, since no way through is left.
  if (NailCells(row) != 2 || CarCells(row) != 0) return 0;
  for (int c = 0; c < 3; ++c) {
    if (FamilyOf(row.cells[c]) != CellFamily::Nail) return c + 1;
  }
  return 0;
}

// Cell `cell` holds `code` and the other two cells are empty.
bool OnlyCodeRow(const CheckRow& row, int cell, std::string_view code) {
  // One filled cell in total is enough to prove the other two blank, because the first test has
  // already found that cell filled. This needs a code that is not blank and a cell from 1 to 3.
  return row.cells[cell - 1] == code && FilledCells(row) == 1;
}

// Walks back from the last row and stops at the first row that holds something. A layout of blank
// rows only gives its full row count.
int TrailingEmpty(const CheckLayout& l) {
  int n = 0;
  for (auto it = l.rows.rbegin(); it != l.rows.rend() && IsEmptyRow(*it); ++it) ++n;
  return n;
}

// What a "clear" row is there for.
enum class ClearRole { OpensPatch, Police, Boss, Slalom, None };

// What the checks of one layout and the totals over the set both need, gathered once by Late().
// The keys of the role map are row numbers from 1.
struct LateStats {
  int race = 0;
  std::vector<NailPatch> patches;
  std::map<int, ClearRole> clears;  // row -> role
};

// Decides why a "clear" stands in a row. The row number counts from 1, so rows[row] is the row
// after it and rows[row - 2] the row before: for row 30 these are rows 31 and 29. The order of the
// tests matters, because a "clear" that precedes a chase and also opens a nail patch must count as
// Police; the set figures count that overlap separately.
ClearRole RoleOf(const CheckLayout& l, int row, const std::vector<NailPatch>& patches, int race) {
  const int n = static_cast<int>(l.rows.size());
  if (row < n && EventFamily(l.rows[row].cells[1]) == "police") return ClearRole::Police;
  const bool boss = (row < n && EventFamily(l.rows[row].cells[1]) == "helicopter") ||
                    (row >= 2 && EventFamily(l.rows[row - 2].cells[1]) == "helicopter");
  // Both neighbours are looked at, since the boss has a "clear" on either side and each of the two
  // must get this role.
  if (boss) return ClearRole::Boss;
  for (const NailPatch& p : patches) {
    if (p.clearRow == row) return ClearRole::OpensPatch;
  }
  // These two rows are named by number and have no nail patch or event to identify them. If rows
  // are inserted or removed above them in race 3-16, the numbers must move too, or the "clear"
  // falls through to None and is reported.
  if (race == 16 && (row == 91 || row == 128)) return ClearRole::Slalom;
  return ClearRole::None;
}

// The patches have to be found before the loop, because RoleOf searches them for the row it is
// asked about.
LateStats Late(const CheckLayout& l) {
  LateStats s;
  s.race = LateChapter3Race(l.name);
  s.patches = NailPatchesChapter3(l);
  for (int r = 0; r < static_cast<int>(l.rows.size()); ++r) {
    if (HasCode(l.rows[r], "clear")) s.clears[r + 1] = RoleOf(l, r + 1, s.patches, s.race);
  }
  return s;
}

// The rules of race 3-21's nail stretches.
void CheckNailRace(Rules& r, const CheckLayout& l) {
  std::array<int, 3> freeCell{};
  std::map<std::string, int> twoNailCodes;
  std::map<std::string, int> oneNailCodes;
  int twoNailRows = 0;
  int oneNailRows = 0;
  int walls = 0;
  for (int i = 0; i < static_cast<int>(l.rows.size()); ++i) {
    const CheckRow& row = l.rows[i];
    const int nails = NailCells(row);
    if (nails == 0) continue;
    // The wall test comes before the count of nails, so a row with two nail cells and a third
    // obstacle counts as a wall and not as a two-nail row. This keeps the free-cell counts equal
    // to the number of two-nail rows.
    if (ObstacleCells(row) == 3) {
      ++walls;
      HOLD(r, !HasCode(row, "11"), "\"11\" never stands in a full wall", At(i + 1));
    } else if (nails == 2) {
      ++twoNailRows;
      if (const int f = FreeNailCell(row); f > 0) ++freeCell[f - 1];
      for (const std::string& c : row.cells) {
        if (FamilyOf(c) == CellFamily::Nail) ++twoNailCodes[c];
      }
    } else if (nails == 1) {
      ++oneNailRows;
      for (const std::string& c : row.cells) {
        if (FamilyOf(c) == CellFamily::Nail) ++oneNailCodes[c];
      }
    }
    // Nine nail rows hold a pick-up, always in cell 1.
    static const std::set<int> kPickupRows{16, 54, 88, 113, 136, 160, 178, 188, 193};
    for (int c = 0; c < 3; ++c) {
      if (!IsPickup(row.cells[c])) continue;
      HOLD(r, c == 0, "a pick-up inside a nail row stands in cell 1", At(i + 1));
      HOLD(r, kPickupRows.contains(i + 1), "only nine nail rows hold a pick-up", At(i + 1));
    }
  }
  // The expected numbers depend on each other: free cells 27 + 26 + 28 make the 81 two-nail rows,
  // strips 70 + 72 + 20 make their 162 nail cells, and 13 + 6 + 6 make the 25 one-nail rows. An
  // edit to one nail row of the layout usually moves several of them.
  r.Int("nail rows with two nail cells", 81, twoNailRows);
  r.Int("two-nail rows with cell 1 free", 27, freeCell[0]);
  r.Int("two-nail rows with cell 2 free", 26, freeCell[1]);
  r.Int("two-nail rows with cell 3 free", 28, freeCell[2]);
  r.Int("\"_1\" cells of the two-nail rows", 70, twoNailCodes["_1"]);
  r.Int("\"1_\" cells of the two-nail rows", 72, twoNailCodes["1_"]);
  r.Int("\"11\" cells of the two-nail rows", 20, twoNailCodes["11"]);
  r.Int("nail rows with one nail cell", 25, oneNailRows);
  r.Int("\"11\" cells of the one-nail rows", 13, oneNailCodes["11"]);
  r.Int("\"_1\" cells of the one-nail rows", 6, oneNailCodes["_1"]);
  r.Int("\"1_\" cells of the one-nail rows", 6, oneNailCodes["1_"]);
  r.Int("full walls", 15, walls);

  // The free cell from one two-nail row to the next.
  int same = 0;
  int neighbour = 0;
  int jump = 0;
  // Length of the current streak of rows with the same free cell, counting the present row. Three
  // equal rows reach 3 and pass; a fourth reaches 4 and is reported.
  int run = 1;
  for (std::size_t i = 1; i < l.rows.size(); ++i) {
    const int a = FreeNailCell(l.rows[i - 1]);
    const int b = FreeNailCell(l.rows[i]);
    // A row that is not a two-nail row with a free cell ends the streak and forms no pair. Free
    // cells 1, 1, 2, none, 3 give two pairs: one that stays and one that moves to a neighbour.
    if (a == 0 || b == 0) {
      run = 1;
      continue;
    }
    if (a == b) {
      ++same;
      ++run;
      HOLD(r, run <= 3, "the free cell stays in one cell for three rows at most", At(static_cast<int>(i) + 1));
    } else {
      // The two cells differ here, so their distance is 1 for a neighbour or 2 for a jump between
      // cells 1 and 3.
      run = 1;
      (std::abs(a - b) == 1 ? neighbour : jump) += 1;
    }
  }
  // The three kinds of pair exclude each other and cover each pair, so 16 + 16 + 10 must give 42.
  r.Int("pairs of consecutive two-nail rows", 42, same + neighbour + jump);
  r.Int("of them, the free cell stays", 16, same);
  r.Int("of them, the free cell moves to a neighbouring cell", 16, neighbour);
  r.Int("of them, the free cell jumps between cells 1 and 3", 10, jump);

  // The "clear" rows: with a nail, with ramps, or alone.
  static const std::set<int> kWithNails{10, 89, 108, 163, 187};
  static const std::set<int> kWithRamps{15, 25, 40, 48, 64, 79, 98, 103, 139, 152, 175};
  std::array<int, 3> byCell{};
  for (int i = 0; i < static_cast<int>(l.rows.size()); ++i) {
    const CheckRow& row = l.rows[i];
    const int cell = CellOfCode(row, "clear");
    if (cell == 0) continue;
    ++byCell[cell - 1];
    const int n = i + 1;
    const bool nails = NailCells(row) > 0;
    const bool ramps = CellOf(row, CellFamily::Ramp) > 0;
    // A "clear" in a listed row must share it with that list's kind and not with the other; any
    // "clear" outside both lists must be alone. A layout edit that shifts rows has to shift these
    // lists as well.
    if (kWithNails.contains(n)) {
      HOLD(r, nails && !ramps, "the \"clear\" shares a nail row", At(n));
    } else if (kWithRamps.contains(n)) {
      HOLD(r, ramps && !nails, "the \"clear\" shares the row with ramps", At(n));
    } else {
      HOLD(r, FilledCells(row) == 1, "the \"clear\" stands alone", At(n));
    }
  }
  // The counts by cell add up to 29 "clear" rows: 5 with nails, 11 with ramps and so 13 that stand
  // alone.
  r.Int("\"clear\" cells in cell 1", 17, byCell[0]);
  r.Int("\"clear\" cells in cell 2", 7, byCell[1]);
  r.Int("\"clear\" cells in cell 3", 5, byCell[2]);
}

// Race 3-20: the zigzag between cells 1 and 2 and the nitro along it.
void CheckCarRace(Rules& r, const CheckLayout& l) {
  const LayoutStats st = ComputeStats(l);
  r.Int("car cells in cell 1", 63, st.carsPerCell[0]);
  r.Int("car cells in cell 2", 86, st.carsPerCell[1]);
  r.Int("car cells in cell 3", 31, st.carsPerCell[2]);
  const CellChanges pairs = DirectSingleCarPairs(l);
  r.Int("pairs of consecutive single-car rows", 147, pairs.pairs);
  // With 147 pairs and 140 changes, the car may keep its cell in 7 pairs only.
  r.Int("of them, pairs that change cell", 140, pairs.changes);
  const std::map<std::string, int> triples = SingleCarTriples(l);
  // The map is sorted by its cell string, so the counts are copied out as the first member of each
  // pair to sort by frequency, highest first.
  std::vector<std::pair<int, std::string>> order;
  for (const auto& [cells, n] : triples) order.emplace_back(n, cells);
  std::sort(order.begin(), order.end(), std::greater<>());
  // The two leaders may come in either order, which is why they are compared as sets. The third
  // run must be strictly rarer than the second: with a tie for second place the rule fails,
  // whichever string sorts first.
  const bool top = order.size() >= 2 && std::set<std::string>{order[0].second, order[1].second} == std::set<std::string>{"212", "121"} &&
                   (order.size() == 2 || order[2].first < order[1].first);
  HOLD(r, top, "the runs cell 2, 1, 2 and cell 1, 2, 1 are the most frequent", order.empty() ? "none" : order[0].second);
  std::array<int, 3> nitro{};
  int besideCar = 0;
  for (const CheckRow& row : l.rows) {
    for (int c = 0; c < 3; ++c) {
      if (row.cells[c] != "item_nos" && row.cells[c] != "item_nos_big") continue;
      ++nitro[c];
      // Counts items and not rows, so two nitro items beside the same car add 2.
      besideCar += CarCells(row) > 0 ? 1 : 0;
    }
  }
  // 17 + 7 + 6 makes 30 nitro items. The set figures expect the same 30 over the thirteen layouts
  // (27 small codes and 3 big ones), so no other race of the set has room for one.
  r.Int("nitro items in cell 1", 17, nitro[0]);
  r.Int("nitro items in cell 2", 7, nitro[1]);
  r.Int("nitro items in cell 3", 6, nitro[2]);
  r.Int("nitro items beside a car", 21, besideCar);
}

}  // namespace

int LateChapter3Race(const std::string& name) {
  static const std::string kPrefix = "data_level3index";
  // The length test comes before the two characters are read, and it turns away one-digit races
  // and names with a suffix. "data_level3index21" gives 2 * 10 + 1 = 21; "data_level3index12"
  // gives 12, which is below the range and so returns 0.
  if (name.rfind(kPrefix, 0) != 0 || name.size() != kPrefix.size() + 2) return 0;
  const int race = (name[kPrefix.size()] - '0') * 10 + (name[kPrefix.size() + 1] - '0');
  return race >= 13 && race <= 25 ? race : 0;
}

std::vector<Finding> CheckLateChapter3Conventions(const CheckLayout& l) {
  Rules r{l.name, {}};
  const int race = LateChapter3Race(l.name);
  // Leaving here on a layout without rows also protects the l.rows.back() near the end, which
  // needs at least one row.
  if (race == 0 || l.rows.empty()) return {};
  const LayoutStats st = ComputeStats(l);
  const LateStats late = Late(l);
  const int rows = st.rows;

  static const std::set<int> kRowTwoEmpty{16, 18, 19, 21, 23, 24, 25};
  // Row 2 is index 1. The size test makes a one-row layout fail the rule instead of being read
  // past its end.
  if (kRowTwoEmpty.contains(race)) HOLD(r, rows > 1 && IsEmptyRow(l.rows[1]), "row 2 is empty", "not empty");
  // Both comparisons are strict, so equal counts fail. Race 3-20 passes with its expected
  // 63/86/31. Race 3-21 is exempt and has its nail rows counted in CheckNailRace.
  if (race != 21) {
    HOLD(r, st.carsPerCell[1] > st.carsPerCell[0] && st.carsPerCell[0] > st.carsPerCell[2],
         "cell 2 holds the most car cells and cell 3 the fewest",
         std::to_string(st.carsPerCell[0]) + "/" + std::to_string(st.carsPerCell[1]) + "/" + std::to_string(st.carsPerCell[2]));
  }

  for (int i = 0; i < rows; ++i) {
    const CheckRow& row = l.rows[i];
    const int n = i + 1;
    // "ai_jingche2" is its row's only car, but in race 3-22 row 10 and race 3-25 row 122.
    if (HasCode(row, "ai_jingche2")) {
      const bool paired = (race == 22 && n == 10) || (race == 25 && n == 122);
      // The equality works in both directions: the two named rows must have exactly two cars, and
      // any other row with this code must not.
      HOLD(r, paired == (CarCells(row) == 2), "\"ai_jingche2\" stands as its row's only car", At(n));
    }
    if (NailCells(row) > 0 && CarCells(row) > 0) {
      HOLD(r, (race == 21 && n == 101) || (race == 24 && n == 11), "nail and car cells share a row only twice", At(n));
    }
    if (ObstacleCells(row) == 3) {
      const bool single = HasCode(row, "_1") || HasCode(row, "1_");
      HOLD(r, single, "each full wall holds a single strip", At(n));
      const bool both = HasCode(row, "11");
      // These are the four walls that the set figures count as "full walls with a "11"". Race 3-21
      // is not among them, in line with the rule in CheckNailRace. Such a wall still needs a
      // single strip in another cell.
      const bool mayHold11 = (race == 18 && n == 105) || (race == 22 && n == 45) || (race == 23 && n == 102) || (race == 24 && n == 37);
      HOLD(r, !both || mayHold11, "a \"11\" stands in four full walls only", At(n));
    }
    for (int c = 0; c < 3; ++c) {
      const std::string& code = row.cells[c];
      const std::string family = EventFamily(code);
      HOLD(r, family != "warning" && family != "scene", "no \"warning\" and no scenery switch", At(n));
      HOLD(r, RampParts(code) != 4 && code.rfind("plat_chest_", 0) != 0, "ramp codes of three parts only", At(n) + ": " + code);
      if (family == "turn") {
        // Either form is accepted: the curve as the only filled cell, in cell 1, or exactly two
        // filled cells of which one is a car. In the second form the curve may stand in any cell.
        const bool alone = c == 0 && FilledCells(row) == 1;
        const bool withCar = FilledCells(row) == 2 && CarCells(row) == 1;
        HOLD(r, alone || withCar, "a curve stands alone in cell 1 or beside one car", At(n));
      }
      if (family == "police") {
        HOLD(r, c == 1, "the police cell stands in cell 2", At(n));
        // The index test comes first, so a police cell in row 1 fails instead of reading before
        // the first row. The finding names the row before, where the "clear" belongs.
        const bool clearBefore = i > 0 && OnlyCodeRow(l.rows[i - 1], 2, "clear");
        HOLD(r, clearBefore, "the row before the police row holds only \"clear\" in cell 2", At(n - 1));
        // The police cell itself is taken off the count, so 0 means that it stands alone. Race
        // 3-19 needs exactly one companion, a car in cell 1.
        const int others = FilledCells(row) - 1;
        const bool ok = race == 19 ? others == 1 && FamilyOf(row.cells[0]) == CellFamily::Car : others == 0;
        HOLD(r, ok, "the police row holds nothing else (race 3-19: a car in cell 1)", At(n));
      }
      if (family == "helicopter") {
        // Both neighbours must exist, so a boss in the first or last row fails. These are the two
        // rows that RoleOf marks as Boss.
        const bool fenced = i > 0 && i + 1 < rows && OnlyCodeRow(l.rows[i - 1], 2, "clear") && OnlyCodeRow(l.rows[i + 1], 2, "clear");
        HOLD(r, fenced, "the boss aircraft stands between two rows of \"clear\" in cell 2", At(n));
      }
    }
    // A "clear" row holds nothing else, or ramps, or (race 3-21) nails; race 3-17 row 10 a chest_wudi.
    if (HasCode(row, "clear")) {
      for (const std::string& code : row.cells) {
        if (code.empty() || code == "clear") continue;
        const CellFamily f = FamilyOf(code);
        const bool ok = f == CellFamily::Ramp || (f == CellFamily::Nail && race == 21) ||
                        (race == 17 && n == 10 && code == "chest_wudi");
        HOLD(r, ok, "a \"clear\" row holds nothing else, or ramps", At(n) + ": " + code);
      }
    }
  }

  for (const NailPatch& p : late.patches) {
    const std::string from = " (from row " + std::to_string(p.span.first) + ")";
    HOLD(r, p.clearRow > 0, "a \"clear\" row opens each nail patch" + from, "none");
    // The absent "clear" has just been reported, and a distance measured from row 0 would add a
    // second, meaningless finding.
    if (p.clearRow == 0) continue;
    const int back = p.span.first - p.clearRow;
    // The distance is 1 when the "clear" is on the row before the nails and 0 when it shares their
    // first row, which only race 3-21 may do. In race 3-16 the "clear" of row 23 belongs to a
    // patch that begins in row 27, hence the 4.
    const bool ok = back == 1 || (back == 0 && race == 21) || (race == 16 && p.clearRow == 23 && back == 4);
    HOLD(r, ok, "the \"clear\" row stands right before the first nail row" + from, std::to_string(back) + " rows before");
    HOLD(r, p.span.Length() <= 13, "a nail patch spans 1 to 13 rows" + from, std::to_string(p.span.Length()));
  }
  for (const auto& [row, role] : late.clears) {
    HOLD(r, role != ClearRole::None, "a \"clear\" opens a nail patch, a chase, a car slalom or fences the boss", At(row));
  }

  const int trailing = TrailingEmpty(l);
  // Three races end on blank rows. The other ten must end on a row whose only obstacle is a car,
  // which matches the 10 such layouts in the set figures.
  if (race == 19 || race == 22) r.Int("empty rows at the end", 4, trailing);
  else if (race == 23) r.Int("empty rows at the end", 3, trailing);
  else HOLD(r, ObstacleCells(l.rows.back()) == 1 && CarCells(l.rows.back()) == 1, "the last row holds one car", "otherwise");

  if (race == 21) CheckNailRace(r, l);
  if (race == 20) CheckCarRace(r, l);
  // The findings are a member of a local object, which a plain return would copy; std::move hands
  // them over instead.
  return std::move(r.out);
}

// The pointers must be valid and each layout must have at least one row, because its last row is
// read. A wrong number of layouts is reported first, but the totals are still taken and will then
// mostly differ as well.
std::vector<Finding> CheckLateChapter3Figures(const std::vector<const CheckLayout*>& thirteen) {
  Rules r{"races 3-13 to 3-25", {}};
  r.Int("layouts", 13, static_cast<int>(thirteen.size()));
  // The keys are the same texts that the findings print. A key spelled differently here and in
  // kSums would read as 0, because operator[] adds missing entries.
  std::map<std::string, int> sums;
  std::map<std::string, int> triples;
  std::array<int, 3> twoCarCells{};  // cells 1 and 3, 2 and 3, 1 and 2
  std::array<int, 3> clearsByCell{};
  std::map<ClearRole, int> roles;
  CellChanges pairs;
  int patches = 0;
  int patchesRightAfter = 0;
  int patchesSharing = 0;
  int rowsMin = 1 << 30;
  int rowsMax = 0;
  int oneCarEnds = 0;
  int curvesAlone = 0;
  int curvesWithCar = 0;
  int wallsSingle = 0;
  int walls11 = 0;
  int wallsCar = 0;
  for (const CheckLayout* l : thirteen) {
    const LayoutStats st = ComputeStats(*l);
    const LateStats late = Late(*l);
    rowsMin = std::min(rowsMin, st.rows);
    rowsMax = std::max(rowsMax, st.rows);
    sums["rows"] += st.rows;
    sums["car cells"] += st.Family(CellFamily::Car);
    sums["nail cells"] += st.Family(CellFamily::Nail);
    sums["coin lines"] += st.coinLines;
    sums["coins"] += st.coins;
    sums["chest cells"] += st.Family(CellFamily::Chest);
    sums["ramp cells"] += st.Family(CellFamily::Ramp);
    sums["\"item_nos\" cells"] += st.CountOf("item_nos");
    sums["\"item_nos_big\" cells"] += st.CountOf("item_nos_big");
    sums["\"item_magnet\" cells"] += st.CountOf("item_magnet");
    sums["\"ai_jingche2\" cells"] += st.CountOf("ai_jingche2");
    for (const CellAt& e : st.events) {
      const std::string family = EventFamily(e.code);
      // This one line fills the "clear", "turn", "police" and "helicopter" totals, whose keys are
      // the family name in quotes.
      sums["\"" + family + "\" cells"] += 1;
      if (e.code == "clear") ++clearsByCell[e.cell - 1];
      if (family == "turn") {
        const CheckRow& row = l->rows[e.row - 1];
        curvesAlone += e.cell == 1 && FilledCells(row) == 1 ? 1 : 0;
        curvesWithCar += CarCells(row) == 1 ? 1 : 0;
      }
    }
    for (const CheckRow& row : l->rows) {
      const int cars = CarCells(row);
      sums["rows with one car"] += cars == 1 ? 1 : 0;
      sums["rows with two cars"] += cars == 2 ? 1 : 0;
    }
    // With exactly two cars per entry, testing cells 1 and 3, then 2 and 3, leaves only 1 and 2
    // for the last index.
    for (const auto& [row, cells] : st.twoCarCells) ++twoCarCells[cells[0] && cells[2] ? 0 : cells[1] && cells[2] ? 1 : 2];
    for (int w : st.fullWalls) {
      const CheckRow& row = l->rows[w - 1];
      // The car is tested first, so a wall that holds one is counted once, whatever strips stand
      // beside it.
      if (CarCells(row) > 0) ++wallsCar;
      else if (HasCode(row, "11")) ++walls11;
      else ++wallsSingle;
    }
    const CellChanges c = DirectSingleCarPairs(*l);
    pairs.pairs += c.pairs;
    pairs.changes += c.changes;
    for (const auto& [cells, n] : SingleCarTriples(*l)) triples[cells] += n;
    for (const NailPatch& p : late.patches) {
      ++patches;
      patchesRightAfter += p.clearRow > 0 && p.span.first - p.clearRow == 1 ? 1 : 0;
      patchesSharing += p.clearRow > 0 && p.span.first == p.clearRow ? 1 : 0;
    }
    for (const auto& [row, role] : late.clears) {
      ++roles[role];
      // Race 3-16's chase "clear" also opens the nail patch after the chase.
      const bool opens = std::any_of(late.patches.begin(), late.patches.end(), [&](const NailPatch& p) { return p.clearRow == row; });
      if (role == ClearRole::Police && opens) ++sums["chase \"clear\" rows that also open a nail patch"];
    }
    const CheckRow& last = l->rows.back();
    oneCarEnds += CarCells(last) == 1 && ObstacleCells(last) == 1 ? 1 : 0;
  }
  r.Int("rows of the shortest layout", 139, rowsMin);
  r.Int("rows of the longest layout", 206, rowsMax);
  const std::pair<const char*, int> kSums[] = {
      {"rows", 2277},           {"car cells", 1363},         {"nail cells", 662},
      {"coin lines", 150},      {"coins", 1375},             {"\"item_nos\" cells", 27},
      {"\"item_nos_big\" cells", 3}, {"\"item_magnet\" cells", 32}, {"chest cells", 247},
      {"ramp cells", 337},      {"\"clear\" cells", 81},     {"\"turn\" cells", 12},
      {"\"police\" cells", 4},  {"\"helicopter\" cells", 1}, {"\"ai_jingche2\" cells", 20},
      {"rows with one car", 1245}, {"rows with two cars", 59},
      {"chase \"clear\" rows that also open a nail patch", 1},
  };
  // The totals can be cross-checked: 1245 rows with one car and 59 with two give 1245 + 2 * 59 =
  // 1363 car cells, which leaves no row with three.
  for (const auto& [fact, n] : kSums) r.Int(fact, n, sums[fact]);
  r.Int("two-car rows in cells 1 and 3", 51, twoCarCells[0]);
  r.Int("two-car rows in cells 2 and 3", 6, twoCarCells[1]);
  r.Int("two-car rows in cells 1 and 2", 2, twoCarCells[2]);
  r.Int("pairs of consecutive rows with one car and no nail", 905, pairs.pairs);
  r.Int("of them, pairs that put the car in another cell", 867, pairs.changes);
  int runs = 0;
  for (const auto& [cells, n] : triples) runs += n;
  r.Int("runs of three such rows", 673, runs);
  r.Int("runs in cells 2, 1, 2", 124, triples["212"]);
  r.Int("runs in cells 2, 1, 3", 105, triples["213"]);
  for (const auto& [cells, n] : triples) {
    // The limit is the expected count of the run 2, 1, 3 above, so the two numbers have to change
    // together.
    if (cells != "212" && cells != "213") HOLD(r, n < 105, "runs 2, 1, 2 and 2, 1, 3 are the most frequent", cells + ": " + std::to_string(n));
  }
  // Of the 74 patches, 68 have their "clear" on the row before and 5 share its row. The one left
  // over is the patch of race 3-16 whose "clear" stands four rows earlier.
  r.Int("nail patches", 74, patches);
  r.Int("nail patches whose \"clear\" row stands right before the first nail row", 68, patchesRightAfter);
  r.Int("nail patches whose \"clear\" shares the first nail row", 5, patchesSharing);
  r.Int("full walls of single strips only", 46, wallsSingle);
  r.Int("full walls with a \"11\"", 4, walls11);
  r.Int("full walls with a car", 1, wallsCar);
  r.Int("\"clear\" cells in cell 1", 59, clearsByCell[0]);
  r.Int("\"clear\" cells in cell 2", 17, clearsByCell[1]);
  r.Int("\"clear\" cells in cell 3", 5, clearsByCell[2]);
  // The roles 73 + 4 + 2 + 2 make the 81 "clear" cells, as do the counts by cell, 59 + 17 + 5. The
  // 74th patch is missing from the 73 because its "clear" counts as Police.
  r.Int("\"clear\" cells that open a nail patch", 73, roles[ClearRole::OpensPatch]);
  r.Int("\"clear\" cells one row before a police chase", 4, roles[ClearRole::Police]);
  r.Int("\"clear\" cells that fence the boss aircraft", 2, roles[ClearRole::Boss]);
  r.Int("\"clear\" cells before plain car slaloms", 2, roles[ClearRole::Slalom]);
  r.Int("curve cells alone in cell 1", 6, curvesAlone);
  r.Int("curve cells beside a car", 6, curvesWithCar);
  r.Int("layouts that end on a row with one car", 10, oneCarEnds);
  return std::move(r.out);
}

#undef HOLD

}  // namespace tarvik::layout_check
