/*
 * Checks the layouts of races 4-1 and 4-10 to 4-15 against the design in two independent steps.
 * The first takes one layout and walks its rows, looking at neighbouring rows to judge magnets,
 * chases and "clear" cells. The second takes the chapter's layouts, keeps the seven described
 * ones, and compares their counts with tables by race and with lists of which races hold what.
 * Both skip other names through IsDescribedChapter4 and gather their mismatches in an Out that is
 * handed to the caller.
 */
#include "layout_check/layout_rules_ch4.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace tarvik::layout_check {
namespace {

// The rates in a police code are shares of this length, so a difference of 0.1 between them is 300
// m.
constexpr double kChaseTrackM = 3000;  // the police chase track

// Collects failures only, under one layout name; a check that passes leaves no trace. The last
// value of a finding is 1 for a broken rule and the size of the difference for a count, so 7
// expected and 5 found gives 2.
struct Out {
  std::string layout;
  std::vector<Finding> findings;

  void Hold(bool ok, const std::string& fact, const std::string& actual) {
    if (!ok) findings.push_back({layout, fact, "holds", actual, 1});
  }
  void Int(const std::string& fact, int expected, int actual) {
    if (expected != actual) {
      findings.push_back({layout, fact, std::to_string(expected), std::to_string(actual), std::abs(expected - actual)});
    }
  }
};

std::string At(int row) { return "row " + std::to_string(row); }

// The race number M of "data_level4index<M>"; 0 for any other name.
int Race(const std::string& name) {
  static constexpr std::string_view kPrefix = "data_level4index";
  if (name.rfind(kPrefix, 0) != 0) return 0;
  int m = 0;
  const auto [end, ec] = std::from_chars(name.data() + kPrefix.size(), name.data() + name.size(), m);
  // The number must reach the end of the name. "data_level4index12" gives 12, while a suffix after
  // the digits or no digits at all gives 0, which no described race uses.
  return ec == std::errc() && end == name.data() + name.size() ? m : 0;
}

// The rates and the speed of "police_<playerRate>_<policeRate>_<policeSpeed>"; empty when malformed.
std::vector<double> PoliceNumbers(std::string_view code) {
  const std::vector<double> v = CodeNumbers(code);
  // One unreadable part rejects the whole code. Callers then take the distance as 0 m, which
  // differs from the expected figure and so gets reported.
  const bool ok = v.size() == 3 && std::none_of(v.begin(), v.end(), [](double x) { return std::isnan(x); });
  return ok ? v : std::vector<double>{};
}

// Cell `cell` holds `code` and the other two cells are empty.
bool AloneIn(const CheckRow& row, int cell, std::string_view code) {
  for (int c = 0; c < 3; ++c) {
    // For the wanted cell the code must match; for the other two the cell must be blank. The cell
    // number counts from 1.
    if (c == cell - 1 ? row.cells[c] != code : !row.cells[c].empty()) return false;
  }
  return true;
}

bool HasCoinLine(const CheckRow& row) {
  return std::any_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return FamilyOf(c) == CellFamily::Coin; });
}

// How many rows after row `i` (0-based) the next coin line stands; 0 when none follows.
int RowsToNextCoinLine(const CheckLayout& l, int i) {
  // The search starts on the next row, so a coin line beside the magnet is ignored and the
  // smallest real distance is 1. That keeps 0 free for "none follows".
  for (int j = i + 1; j < static_cast<int>(l.rows.size()); ++j) {
    if (HasCoinLine(l.rows[j])) return j - i;
  }
  return 0;
}

}  // namespace

bool IsDescribedChapter4(const std::string& name) {
  const int m = Race(name);
  return m == 1 || (m >= 10 && m <= 15);
}

std::vector<Finding> CheckChapter4Layout(const CheckLayout& l) {
  Out out{l.name, {}};
  if (!IsDescribedChapter4(l.name)) return {};
  const int race = Race(l.name);
  const int rows = static_cast<int>(l.rows.size());
  out.Hold(rows >= 150 && rows <= 200, "the layout runs 150 to 200 rows", std::to_string(rows));
  // Magnets that stand further from their coin lines, by row: race 4-12 only.
  const std::map<int, int> farMagnets = race == 12 ? std::map<int, int>{{14, 4}, {51, 6}} : std::map<int, int>{};
  for (int i = 0; i < rows; ++i) {
    const CheckRow& row = l.rows[i];
    const int n = i + 1;
    // The two cars are already two obstacles, so a total above 2 means the third cell is blocked
    // too.
    if (CarCells(row) == 2) out.Hold(ObstacleCells(row) == 2, "a row with two cars leaves its third cell free of obstacles", At(n));
    for (int c = 0; c < 3; ++c) {
      const std::string& code = row.cells[c];
      const std::string family = EventFamily(code);
      // This is a list of what is allowed, so a layout that uses a new event family is reported
      // until the family is added here.
      out.Hold(family.empty() || family == "clear" || family == "turn" || family == "police",
               "no boss aircraft, warning banner or scenery switch", At(n) + ": " + code);
      if (code == "item_magnet") {
        const int ahead = RowsToNextCoinLine(l, i);
        const auto far = farMagnets.find(n);
        // A listed magnet must have exactly its stated distance: the one in row 14 has its coin
        // line in row 18, the one in row 51 in row 57. A distance of 1 or 2 would fail there.
        if (far != farMagnets.end()) {
          out.Int("rows from the magnet of row " + std::to_string(n) + " to its coin line", far->second, ahead);
        } else {
          out.Hold(ahead == 1 || ahead == 2, "an \"item_magnet\" stands one or two rows before a coin line",
                   At(n) + ": " + std::to_string(ahead) + " rows before");
        }
      }
      if (family == "police") {
        // Passing the cell's own code makes this a test of position: it fails if the police cell
        // is in cell 1 or 3, or if another cell is filled.
        out.Hold(AloneIn(row, 2, code), "the police cell stands alone in cell 2", At(n));
        out.Hold(i > 0 && AloneIn(l.rows[i - 1], 2, "clear"), "the chase starts on the row after a \"clear\" row",
                 At(n));
        const std::vector<double> v = PoliceNumbers(code);
        // Rounding is needed because the rates are not exact in binary: 0.6 - 0.5 times 3000 comes
        // out just below 300, and a plain cast would cut it to 299.
        out.Int("metres the chase starts the player ahead of the police", 300,
                v.empty() ? 0 : static_cast<int>(std::lround((v[0] - v[1]) * kChaseTrackM)));
      }
      if (code == "clear") {
        // A "clear" opens a nail patch on the next row or starts the wait before the chase; the
        // one inside a patch stands beside a nail half.
        const bool inPatch = NailCells(row) > 0;
        // A "clear" in the last row has no next row and cannot open anything, so it passes only if
        // nails share its row.
        const bool opens = i + 1 < rows && (NailCells(l.rows[i + 1]) > 0 || EventFamily(l.rows[i + 1].cells[1]) == "police");
        out.Hold(inPatch || opens, "a \"clear\" is followed at once by a nail patch or the police cell", At(n));
      }
    }
  }
  for (const NailPatch& p : NailPatchesCareer(l)) {
    // The number of the row before the patch, counted from 1, hence the second - 1 for the index.
    // A patch that begins in row 1 gives 0 and fails without reading the rows. The "clear" belongs
    // in cell 1 here, but in cell 2 before a chase.
    const int before = p.span.first - 1;
    out.Hold(before >= 1 && AloneIn(l.rows[before - 1], 1, "clear"),
             "a nail patch begins on the row after \"clear\" alone in cell 1", At(p.span.first));
  }
  return std::move(out.findings);
}

std::vector<Finding> CheckChapter4Aggregates(const std::vector<const CheckLayout*>& plain) {
  Out out{"chapter 4", {}};
  struct PerLayout {
    int race = 0;
    LayoutStats st;
    int patches = 0;
  };
  std::vector<PerLayout> seven;
  for (const CheckLayout* l : plain) {
    if (IsDescribedChapter4(l->name)) seven.push_back({Race(l->name), ComputeStats(*l), static_cast<int>(NailPatchesCareer(*l).size())});
  }
  out.Int("described layouts", 7, static_cast<int>(seven.size()));
  // Totals and race lists over fewer or more layouts would bury the real cause under further
  // findings, so only the count is reported.
  if (seven.size() != 7) return std::move(out.findings);
  // Both tables are read with at(), which throws for a missing key. A race added to
  // IsDescribedChapter4 needs an entry in each, and the count of seven must change too.
  const std::map<int, int> kPatches{{1, 3}, {10, 4}, {11, 0}, {12, 2}, {13, 1}, {14, 0}, {15, 0}};
  const std::map<int, int> kChests{{1, 15}, {10, 40}, {11, 40}, {12, 40}, {13, 11}, {14, 30}, {15, 40}};
  std::array<int, 3> twoCarFree{};  // the free cell of each two-car row
  // Sets of race numbers: a race enters once however many cells it has, and the sorted order fixes
  // the order of the texts compared below.
  std::set<int> police, turns, clears, allCars, nosBig, events;
  std::vector<std::string> walls, rampRows;
  int mostCars = 0;
  int mostCarsRace = 0;
  for (const PerLayout& p : seven) {
    const std::string race = "race 4-" + std::to_string(p.race);
    out.Int("nail patches of " + race, kPatches.at(p.race), p.patches);
    out.Int("chests of " + race, kChests.at(p.race), p.st.Family(CellFamily::Chest));
    const int ramps = p.st.Family(CellFamily::Ramp);
    if (p.race == 11 || p.race == 14) {
      out.Hold(ramps >= 58, race + " is ramp-rich (58 ramp cells or more)", std::to_string(ramps));
    } else {
      out.Hold(ramps >= 18 && ramps <= 30, "18 to 30 ramp cells in " + race, std::to_string(ramps));
    }
    const int cars = p.st.Family(CellFamily::Car);
    // Race 4-15 is exempt because it is expected to have the densest traffic, which is checked
    // after the loop.
    if (p.race != 15) out.Hold(cars >= 116 && cars <= 131, "116 to 131 car cells in " + race, std::to_string(cars));
    if (cars > mostCars) {
      mostCars = cars;
      mostCarsRace = p.race;
    }
    for (const auto& [row, cells] : p.st.twoCarCells) {
      // Adds 1 for each cell without a car, which is exactly one cell in a two-car row.
      for (int c = 0; c < 3; ++c) twoCarFree[c] += cells[c] ? 0 : 1;
    }
    for (int row : p.st.fullWalls) walls.push_back(race + " row " + std::to_string(row));
    if (p.st.CountOf("grp_all") > 0) allCars.insert(p.race);
    if (p.st.CountOf("item_nos_big") > 0) nosBig.insert(p.race);
    if (!p.st.events.empty()) events.insert(p.race);
    for (const CellAt& e : p.st.events) {
      const std::string family = EventFamily(e.code);
      if (family == "police") police.insert(p.race);
      if (family == "turn") turns.insert(p.race);
      if (family == "clear") clears.insert(p.race);
      if (family == "police") {
        const std::vector<double> v = PoliceNumbers(e.code);
        // What remains of the track ahead of the player at the start: a player rate of 0.6 leaves
        // 1200 m, as race 4-14 needs, and 0.7 leaves 900 m.
        const int left = v.empty() ? 0 : static_cast<int>(std::lround((1 - v[0]) * kChaseTrackM));
        out.Int("metres of chase track left to escape in " + race, p.race == 14 ? 1200 : 900, left);
      }
    }
  }
  // A second walk over the layouts, because the entries in seven keep statistics and not the cells
  // that this test reads.
  for (const CheckLayout* l : plain) {
    if (!IsDescribedChapter4(l->name)) continue;
    for (std::size_t i = 0; i < l->rows.size(); ++i) {
      const auto& cells = l->rows[i].cells;
      const bool ramps = std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return FamilyOf(c) == CellFamily::Ramp; });
      if (ramps) rampRows.push_back("race 4-" + std::to_string(Race(l->name)) + " row " + std::to_string(i + 1));
    }
  }
  // Builds the text that is compared, so {10, 14} becomes "4-10 4-14" and an empty set "none". A
  // changed separator would break each expected string below.
  auto races = [](const std::set<int>& v) {
    std::string s;
    for (int x : v) s += (s.empty() ? "4-" : " 4-") + std::to_string(x);
    return s.empty() ? std::string("none") : s;
  };
  auto list = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : ", ") + x;
    return s.empty() ? std::string("none") : s;
  };
  auto same = [&](const std::string& fact, const std::string& expected, const std::string& actual) {
    if (expected != actual) out.findings.push_back({out.layout, fact, expected, actual, 1});
  };
  out.Int("the densest traffic is race 4-15's", 15, mostCarsRace);
  out.Hold(twoCarFree[1] > twoCarFree[0] && twoCarFree[1] > twoCarFree[2],
           "a row with two cars leaves cell 2 free most often",
           std::to_string(twoCarFree[0]) + "/" + std::to_string(twoCarFree[1]) + "/" + std::to_string(twoCarFree[2]));
  same("layouts with a police chase", "4-10 4-14", races(police));
  same("layouts with curves", "4-11 4-12", races(turns));
  // Four of these races have nail patches in kPatches; 4-14 has none and is listed for its chase.
  same("layouts with a \"clear\"", "4-1 4-10 4-12 4-13 4-14", races(clears));
  // This list joins the three before it: 4-11 comes in through its curves alone, and 4-15 is
  // absent because it has no event cell.
  same("layouts with an event cell", "4-1 4-10 4-11 4-12 4-13 4-14", races(events));
  same("layouts with \"grp_all\" cars", "4-13 4-15", races(allCars));
  same("layouts with \"item_nos_big\"", "4-11", races(nosBig));
  // The whole list is compared, so a second full wall anywhere in the seven layouts fails as
  // surely as the loss of this one.
  same("rows whose three cells all hold obstacles", "race 4-13 row 118", list(walls));
  same("rows whose three cells are all ramps", "race 4-11 row 73", list(rampRows));
  return std::move(out.findings);
}

}  // namespace tarvik::layout_check
