/*
 * Checks the endless layouts of stages 1 to 7 at several levels: each layout alone, the two
 * variants of a stage against each other, the ten layouts of stages 3 to 7 as a sum, and runs of
 * rows that repeat between layouts. The counting functions for coin rows, magnets, chests and
 * single-car pairs serve both the per-layout shares and the sums, so the two levels count alike.
 * Each check gathers its findings in a Rules object of its own and returns them; an empty vector
 * means no deviation. The check of variants relies on the order of the layouts passed in.
 */
#include "layout_check/layout_rules_endless_early.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>

namespace tarvik::layout_check {
namespace {

// Owns its label and its findings, so a check can build one locally and hand out the vector at the
// end.
struct Rules {
  std::string layout;
  std::vector<Finding> out;

  void Hold(bool ok, const std::string& fact, const std::string& actual) {
    if (!ok) out.push_back({layout, fact, "holds", actual, 1});
  }
  // The distance is the absolute difference, so too many and too few weigh the same.
  void Int(const std::string& fact, int expected, int actual) {
    if (expected != actual) {
      out.push_back({layout, fact, std::to_string(expected), std::to_string(actual), std::abs(expected - actual)});
    }
  }
};

std::string At(int row) { return "row " + std::to_string(row); }

int FamilyCells(const CheckRow& row, CellFamily f) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(),
                                        [f](const std::string& c) { return FamilyOf(c) == f; }));
}

// Our split of the figures that the design states for stages 3 to 7 together, layout by layout,
// so that each layout can be held to its share (the sums are the stated figures).
struct Share {
  const char* name;
  int twoCoinRows;
  int twoCoinRowsEqual;
  int magnetRowsWithoutCoins;
  int chestsBesideCar;
  int chestsAlone;
  // Counted out of singlePairs: with 100 pairs and 10 repeats, the car changes cell in the other
  // 90.
  int singlePairRepeats;
  int singlePairs;    // follows from the car rows but for two-car rows that stand side by side
  int obstacleCells;  // stated per layout
};

// The columns must keep their sums: 84, 77, 4, 151, 98, 125 and 1300, in field order up to
// singlePairs. CheckEndlessStages3To7Figures tests the totals, so a count taken from one layout
// has to be given to another.
constexpr std::array<Share, 10> kShares{{
    {"data_ed_3_1", 7, 7, 0, 10, 7, 10, 100, 163},
    {"data_ed_3_2", 9, 8, 1, 21, 13, 12, 127, 176},
    {"data_ed_4_1", 9, 8, 0, 13, 9, 12, 127, 196},
    {"data_ed_4_2", 9, 9, 0, 16, 10, 12, 120, 189},
    {"data_ed_5_1", 7, 7, 0, 14, 9, 15, 155, 190},
    {"data_ed_5_2", 10, 9, 1, 8, 5, 11, 112, 190},
    {"data_ed_6_1", 10, 9, 1, 14, 9, 13, 134, 220},
    {"data_ed_6_2", 9, 8, 0, 18, 12, 12, 129, 215},
    {"data_ed_7_1", 6, 5, 1, 19, 13, 12, 127, 197},
    {"data_ed_7_2", 8, 7, 0, 18, 11, 16, 169, 209},
}};

// Returns a pointer into the constant table, or null for a name that is not in it; the caller must
// test for null.
const Share* ShareOf(const std::string& name) {
  for (const Share& s : kShares) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

// The cell that a "clear" takes in stages 3 to 7: cell 1 but on four rows.
int ClearCell(const std::string& name, int row) {
  // Rows and cells count from 1 here, unlike the indices in the calling loop.
  if (name == "data_ed_4_1" && row == 38) return 3;
  if (name == "data_ed_5_1" && (row == 221 || row == 223)) return 2;
  if (name == "data_ed_6_2" && row == 198) return 2;
  return 1;
}

bool BesideClearAllowed(std::string_view code) {
  const CellFamily f = FamilyOf(code);
  // The magnet is matched by its code and not by its family, so other items beside a "clear" are
  // refused.
  return f == CellFamily::Empty || f == CellFamily::Ramp || f == CellFamily::Chest || code == "item_magnet";
}

// Takes the row index from 0 and looks at cell 2 of the rows directly before and after. The
// "clear" rows on either side of the boss are thereby freed from the rule that nail cells follow.
bool FramesBoss(const CheckLayout& l, int i) {
  const int n = static_cast<int>(l.rows.size());
  return (i + 1 < n && EventFamily(l.rows[i + 1].cells[1]) == "helicopter") ||
         (i > 0 && EventFamily(l.rows[i - 1].cells[1]) == "helicopter");
}

void CheckStages1And2(const CheckLayout& l, Rules& r) {
  for (int i = 0; i < static_cast<int>(l.rows.size()); ++i) {
    const CheckRow& row = l.rows[i];
    r.Hold(!(CarCells(row) > 0 && NailCells(row) > 0), "no row holds both a car and a nail strip", At(i + 1));
    // CarCells must be 1, which rules out a second car; other kinds of cell on the row are not
    // tested.
    if (HasCode(row, "ai_jingche2")) r.Hold(CarCells(row) == 1, "an \"ai_jingche2\" car stands alone on its row", At(i + 1));
  }
  const MagnetRows m = MagnetRowsOf(l);
  // The expected value is the layout's own number of magnet rows, so the distance is the number of
  // magnet rows without a coin line close enough.
  r.Int("\"item_magnet\" rows on or one or two rows before a coin line", m.rows, m.beforeCoins);
}

// Runs rules that need just the row and its neighbours first, then compares the layout's counts
// with its entry in the share table.
void CheckStages3To7(const CheckLayout& l, Rules& r) {
  const int n = static_cast<int>(l.rows.size());
  for (int i = 0; i < n; ++i) {
    const CheckRow& row = l.rows[i];
    int ramps = 0;
    int lines = 0;
    for (int c = 0; c < 3; ++c) {
      ramps += FamilyOf(row.cells[c]) == CellFamily::Ramp;
      lines += FamilyOf(row.cells[c]) == CellFamily::Coin;
      if (row.cells[c] != "clear") continue;
      const int want = ClearCell(l.name, i + 1);
      r.Hold(c + 1 == want, "\"clear\" stands in cell " + std::to_string(want) + " on " + At(i + 1), "cell " + std::to_string(c + 1));
      for (int o = 0; o < 3; ++o) {
        if (o != c) r.Hold(BesideClearAllowed(row.cells[o]), "beside a \"clear\" only ramps, a magnet or a chest", At(i + 1) + ": " + row.cells[o]);
      }
      // A "clear" on the last row has no row after it and so breaks the rule, unless it stands
      // next to the boss row.
      if (!FramesBoss(l, i)) r.Hold(i + 1 < n && NailCells(l.rows[i + 1]) > 0, "the row after a \"clear\" holds nail cells", At(i + 1));
    }
    r.Hold(ramps < 3, "ramps stand alone or two side by side", At(i + 1));
    // 74 magnets on 73 rows: only row 5 of stage 4 variant 1 holds two.
    const int magnets = static_cast<int>(std::count(row.cells.begin(), row.cells.end(), "item_magnet"));
    r.Hold(magnets < 2 || (l.name == "data_ed_4_1" && i + 1 == 5), "no other row holds two magnets", At(i + 1));
    r.Hold(lines < 3, "no row holds three coin lines", At(i + 1));
  }
  // The two middle nail patches of stage 7 variant 1 set every nail row apart from the next, with
  // one to three rows without nails between them.
  if (l.name == "data_ed_7_1") {
    for (const auto& [first, last] : {std::pair{59, 68}, std::pair{113, 137}}) {
      // 0 means that no nail row has been met yet. It is reset for each patch, so the gap between
      // the two patches is not measured.
      int before = 0;
      for (int row = first; row <= last && row <= n; ++row) {
        if (NailCells(l.rows[row - 1]) == 0) continue;
        // A difference of 2 to 4 in row numbers means one to three rows in between: nail rows 59
        // and 62 differ by 3 and have two rows between them. Directly adjacent nail rows differ by
        // 1 and fail.
        r.Hold(before == 0 || (row - before >= 2 && row - before <= 4),
               "rows " + std::to_string(first) + "-" + std::to_string(last) + " set their nail rows one to three rows apart", At(row));
        before = row;
      }
    }
  }
  const Share* share = ShareOf(l.name);
  // A layout without an entry has no share to be held to; the row rules above have already been
  // applied to it.
  if (share == nullptr) return;
  const LayoutStats st = ComputeStats(l);
  r.Int("obstacle cells", share->obstacleCells, st.Family(CellFamily::Car) + st.Family(CellFamily::Nail));
  const CoinRows coins = CoinRowsOf(l);
  r.Int("rows with two coin lines (share of the stages' 84)", share->twoCoinRows, coins.two);
  r.Int("of them, rows whose two lines are of equal length (share of 77)", share->twoCoinRowsEqual, coins.twoEqual);
  const MagnetRows m = MagnetRowsOf(l);
  // Magnet rows split into those with a coin line near enough and those without, so the second
  // group is the difference.
  r.Int("magnet rows without a coin line on them or the two rows after (share of 4)", share->magnetRowsWithoutCoins,
        m.rows - m.beforeCoins);
  const ChestPlaces chests = ChestPlacesOf(l);
  r.Int("chests beside a single car (share of 151)", share->chestsBesideCar, chests.besideCar);
  r.Int("chests alone in their row (share of 98)", share->chestsAlone, chests.alone);
  const CellChanges pairs = SingleCarRowPairs(l);
  r.Int("single-car row pairs that keep the cell (share of 125)", share->singlePairRepeats, pairs.Repeats());
  r.Int("pairs of successive single-car rows (share of 1,300)", share->singlePairs, pairs.pairs);
}

// The rows of a layout as numbers, equal rows equal numbers over every layout seen.
class RowIds {
 public:
  // Numbers can be compared only between layouts passed to the same object, because the map grows
  // from call to call and gives out the numbers.
  std::vector<int> Of(const CheckLayout& l) {
    std::vector<int> out;
    out.reserve(l.rows.size());
    for (const CheckRow& row : l.rows) {
      // The separators keep different rows from joining into the same text. A row without a `dif`
      // leaves the last part empty, which keeps it apart from a row whose `dif` is 0.
      std::string key = row.cells[0] + '|' + row.cells[1] + '|' + row.cells[2] + '|' + (row.dif ? std::to_string(*row.dif) : "");
      // A new key gets the current size of the map as its number: 0, 1, 2 and so on. For a known
      // key emplace inserts nothing and returns the existing entry, and with it the old number.
      out.push_back(m_ids.emplace(std::move(key), static_cast<int>(m_ids.size())).first->second);
    }
    return out;
  }

 private:
  std::map<std::string, int> m_ids;
};

}  // namespace

int EndlessStageOf(const std::string& name) {
  if (!IsEndless(name)) return 0;
  int stage = 0;
  // Skips the eight characters of "data_ed_". Parsing then stops at the next character that is no
  // digit, so "data_ed_4_1" gives 4.
  const char* begin = name.data() + 8;
  const auto [end, ec] = std::from_chars(begin, name.data() + name.size(), stage);
  return ec == std::errc() && end != begin ? stage : 0;
}

// Pairs each single-car row with the car row before it, however many rows without cars lie
// between. Cars in cells 1, 1 and 3, then a two-car row, then a car in cell 2 give two pairs and
// one change.
CellChanges SingleCarRowPairs(const CheckLayout& l) {
  CellChanges c;
  int before = -2;  // cell of the car row before; -1 when it held two cars
  for (const CheckRow& row : l.rows) {
    const int cars = CarCells(row);
    if (cars == 0) continue;
    int cell = -1;
    if (cars == 1) {
      for (int i = 0; i < 3; ++i) {
        if (FamilyOf(row.cells[i]) == CellFamily::Car) cell = i;
      }
    }
    // Both negative marks fail this test, so neither the first car row nor the one after a row
    // with several cars forms a pair.
    if (cell >= 0 && before >= 0) {
      ++c.pairs;
      c.changes += cell != before;
    }
    // Also stored for rows with several cars; otherwise the single-car rows on either side of one
    // would be paired across it.
    before = cell;
  }
  return c;
}

// Counts chests and not rows, and puts each into exactly one group, so the three groups add up to
// the number of chests.
ChestPlaces ChestPlacesOf(const CheckLayout& l) {
  ChestPlaces p;
  for (const CheckRow& row : l.rows) {
    for (int c = 0; c < 3; ++c) {
      if (FamilyOf(row.cells[c]) != CellFamily::Chest) continue;
      int cars = 0;
      int empty = 0;
      for (int o = 0; o < 3; ++o) {
        if (o == c) continue;
        cars += FamilyOf(row.cells[o]) == CellFamily::Car;
        empty += row.cells[o].empty();
      }
      // Empty here means an empty string, so a chest next to a "clear" is not alone and goes to
      // `other`, as do two chests sharing a row.
      if (empty == 2) ++p.alone;
      else if (cars == 1 && empty == 1) ++p.besideCar;
      else ++p.other;
    }
  }
  return p;
}

// A row with three lines is counted under `three` alone and not under `two`; twoEqual is a subset
// of `two`.
CoinRows CoinRowsOf(const CheckLayout& l) {
  CoinRows out;
  for (const CheckRow& row : l.rows) {
    std::vector<int> lines;
    for (const std::string& code : row.cells) {
      if (FamilyOf(code) == CellFamily::Coin) lines.push_back(CoinsOf(code));
    }
    if (lines.size() == 2) {
      ++out.two;
      out.twoEqual += lines[0] == lines[1];
    }
    out.three += lines.size() == 3;
  }
  return out;
}

// Counts rows, so two magnets on one row count once. For a magnet on row 10 the coin line may
// stand on row 10, 11 or 12; near the end the window is cut at the last row.
MagnetRows MagnetRowsOf(const CheckLayout& l) {
  MagnetRows m;
  const int n = static_cast<int>(l.rows.size());
  for (int i = 0; i < n; ++i) {
    if (!HasCode(l.rows[i], "item_magnet")) continue;
    ++m.rows;
    bool coins = false;
    for (int j = i; j <= i + 2 && j < n; ++j) coins = coins || FamilyCells(l.rows[j], CellFamily::Coin) > 0;
    m.beforeCoins += coins;
  }
  return m;
}

std::vector<Finding> CheckEndlessEarlyStages(const CheckLayout& l) {
  Rules r{l.name, {}};
  const int stage = EndlessStageOf(l.name);
  // Names outside stages 1 to 7, including those that give stage 0, produce no findings.
  if (stage < 1 || stage > 7) return {};
  // Every two-car row of stages 1 to 7 holds its cars in cells 1 and 3.
  for (int i = 0; i < static_cast<int>(l.rows.size()); ++i) {
    const CheckRow& row = l.rows[i];
    if (CarCells(row) == 2) {
      r.Hold(FamilyOf(row.cells[0]) == CellFamily::Car && FamilyOf(row.cells[2]) == CellFamily::Car,
             "a row with two cars holds them in cells 1 and 3", At(i + 1));
    }
  }
  // The layout ends in empty rows only where the design says so; elsewhere its last row holds a cell.
  int trailing = 0;
  // Counts from the end up to the first row that is not empty; in a layout of empty rows alone it
  // counts them all.
  for (auto it = l.rows.rbegin(); it != l.rows.rend() && IsEmptyRow(*it); ++it) ++trailing;
  const int endsEmpty = l.name == "data_ed_2_1" ? 1 : l.name == "data_ed_2_2" ? 3
                        : l.name == "data_ed_3_1" || l.name == "data_ed_4_1" ? 5 : 0;
  r.Int("empty rows at the end", endsEmpty, trailing);
  if (stage <= 2) CheckStages1And2(l, r);
  else CheckStages3To7(l, r);
  // A member of a local object is not moved by a plain return, so without std::move the vector
  // would be copied.
  return std::move(r.out);
}

std::vector<Finding> CheckEndlessEarlyVariants(const std::vector<const CheckLayout*>& fourteen) {
  Rules r{"endless stages 1 to 7", {}};
  // The loop below indexes up to 13, so any other number of layouts is reported as the single
  // finding and the comparison is skipped.
  if (fourteen.size() != 14) {
    r.Int("layouts of stages 1 to 7", 14, static_cast<int>(fourteen.size()));
    return std::move(r.out);
  }
  // Filled by position in the lambda below, so the order of the fields has to match the order of
  // the values there.
  struct Figures {
    int cars, nails, ramps, coins, chests, empty, patches, rows;
    bool boss;
  };
  auto figures = [](const CheckLayout& l) {
    const LayoutStats st = ComputeStats(l);
    return Figures{st.Family(CellFamily::Car), st.Family(CellFamily::Nail), st.Family(CellFamily::Ramp), st.coins,
                   st.Family(CellFamily::Chest), static_cast<int>(st.emptyRows.size()),
                   static_cast<int>(NailPatchesEndless(l).size()), st.rows, st.CountOf("helicopter_1") > 0};
  };
  for (int stage = 1; stage <= 7; ++stage) {
    // The layouts must come stage by stage, variant 1 before variant 2: stage 3 reads indices 4
    // and 5.
    const Figures a = figures(*fourteen[2 * stage - 2]);
    const Figures b = figures(*fourteen[2 * stage - 1]);
    const std::string s = "stage " + std::to_string(stage) + ": ";
    if (stage <= 2) {
      r.Hold(a.cars > b.cars && a.ramps < b.ramps && a.coins > b.coins, s + "variant 1 has more cars and coins and fewer ramps", "otherwise");
      r.Hold(b.chests > a.chests && b.empty > a.empty, s + "variant 2 has more chests and more empty rows", "otherwise");
    } else {
      // One variant has more car cells and fewer nail cells than the other.
      r.Hold((a.cars > b.cars && a.nails < b.nails) || (b.cars > a.cars && b.nails < a.nails),
             s + "one variant has more car cells and fewer nail cells", "otherwise");
      r.Hold(std::abs(a.rows - b.rows) <= 4, s + "the variants have almost the same length", std::to_string(a.rows) + " and " + std::to_string(b.rows));
    }
    if (stage == 2) r.Hold(a.boss && !b.boss, s + "variant 1 alone ends with the boss aircraft", "otherwise");
  }
  return std::move(r.out);
}

std::vector<Finding> CheckEndlessStages3To7Figures(const std::vector<const CheckLayout*>& ten) {
  Rules r{"endless stages 3 to 7", {}};
  // A wrong number of layouts does not end the check, so findings on the totals may follow from
  // it.
  r.Int("layouts", 10, static_cast<int>(ten.size()));
  int lines = 0;
  CoinRows coins;
  MagnetRows magnets;
  ChestPlaces chests;
  CellChanges pairs;
  int patches = 0;
  int twoCarRows = 0;
  int twoCarRowsFree2 = 0;
  int carNailRows = 0;
  std::map<std::string, int> codes;
  for (const CheckLayout* l : ten) {
    const LayoutStats st = ComputeStats(*l);
    lines += st.coinLines;
    const CoinRows c = CoinRowsOf(*l);
    coins.two += c.two;
    coins.twoEqual += c.twoEqual;
    coins.three += c.three;
    const MagnetRows m = MagnetRowsOf(*l);
    magnets.rows += m.rows;
    magnets.beforeCoins += m.beforeCoins;
    const ChestPlaces p = ChestPlacesOf(*l);
    chests.besideCar += p.besideCar;
    chests.alone += p.alone;
    chests.other += p.other;
    const CellChanges s = SingleCarRowPairs(*l);
    pairs.pairs += s.pairs;
    pairs.changes += s.changes;
    patches += static_cast<int>(NailPatchesEndless(*l).size());
    for (const auto& [row, cells] : st.twoCarCells) {
      ++twoCarRows;
      twoCarRowsFree2 += !cells[1];
    }
    for (const CheckRow& row : l->rows) carNailRows += CarCells(row) > 0 && NailCells(row) > 0;
    // Merges the code counts of the ten layouts, so the checks by code below need no second walk
    // over the rows.
    for (const auto& [code, n] : st.codeCounts) codes[code] += n;
  }
  r.Int("coin lines", 252, lines);
  r.Int("rows with two coin lines side by side", 84, coins.two);
  r.Int("of them, rows whose two lines are of equal length", 77, coins.twoEqual);
  r.Int("rows with three coin lines", 0, coins.three);
  r.Int("rows with an \"item_magnet\" cell", 73, magnets.rows);
  r.Int("of them, rows with a coin line on them or one of the two rows after", 69, magnets.beforeCoins);
  // No chest falls outside the three groups, so their sum is the total. The seven counts by code
  // below add up to the same 293.
  r.Int("chests", 293, chests.besideCar + chests.alone + chests.other);
  r.Int("chests beside a single car", 151, chests.besideCar);
  r.Int("chests alone in their row", 98, chests.alone);
  const std::pair<const char*, int> kChests[] = {{"chest", 129},       {"chest_coin", 31},  {"chest_missile", 30}, {"chest_light", 29},
                                                 {"chest_repair", 27}, {"chest_nos", 24},   {"chest_wudi", 23}};
  // For a code that no layout holds, operator[] adds an entry of 0, so it is reported as 0 cells
  // and not as an error.
  for (const auto& [code, n] : kChests) r.Int(std::string("\"") + code + "\" cells", n, codes[code]);
  int ramps = 0;
  int nos = 0;
  int coinRamps = 0;
  for (const auto& [code, n] : codes) {
    if (FamilyOf(code) != CellFamily::Ramp) continue;
    ramps += n;
    // rfind with position 0 matches at the very start only, which makes it a prefix test.
    nos += code.rfind("plat_nos_", 0) == 0 ? n : 0;
    coinRamps += code.rfind("plat_coin_", 0) == 0 ? n : 0;
  }
  // The four kinds checked below add up to this total (60 + 44 + 51 + 54 = 209), which leaves no
  // room for a ramp of another kind.
  r.Int("ramp cells", 209, ramps);
  r.Int("\"plat_magnet_1\" cells", 60, codes["plat_magnet_1"]);
  r.Int("\"item_platform\" cells", 44, codes["item_platform"]);
  r.Int("\"plat_nos_<n>\" cells", 51, nos);
  r.Int("\"plat_coin_<n>\" cells", 54, coinRamps);
  r.Int("nail patches", 44, patches);
  r.Int("two-car rows", 82, twoCarRows);
  r.Int("two-car rows that leave cell 2 free", 82, twoCarRowsFree2);
  r.Int("rows shared by car and nail cells", 1, carNailRows);
  r.Int("pairs of successive car rows that both hold a single car", 1300, pairs.pairs);
  // Ties in with the share table: 1300 pairs less 1175 changes leaves the 125 repeats split there.
  r.Int("of them, pairs in which the car changes cell", 1175, pairs.changes);
  return std::move(r.out);
}

std::vector<Finding> CheckEndlessStages3To7Runs(const std::vector<const CheckLayout*>& ten,
                                                const std::vector<const CheckLayout*>& others) {
  Rules r{"endless stages 3 to 7", {}};
  // One object for all layouts, so that equal rows get equal numbers across them.
  RowIds ids;
  struct Entry {
    const CheckLayout* layout;
    std::vector<int> rows;
  };
  std::vector<Entry> all;
  // The ten go in first, so all[i] and ten[i] are the same layout; the loop over the runs depends
  // on it.
  for (const CheckLayout* l : ten) all.push_back({l, ids.Of(*l)});
  for (const CheckLayout* l : others) {
    // Layouts already among the ten are skipped by pointer. Added again, they would make each of
    // their runs seem to stand twice.
    if (std::find(ten.begin(), ten.end(), l) == ten.end()) all.push_back({l, ids.Of(*l)});
  }
  // Where each run of `length` rows stands, over every layout.
  auto where = [&](int length) {
    std::map<std::vector<int>, int> count;
    for (const Entry& e : all) {
      // Takes a run from each possible start row, overlapping ones included; a layout shorter than
      // `length` adds none.
      for (int s = 0; s + length <= static_cast<int>(e.rows.size()); ++s) {
        ++count[std::vector<int>(e.rows.begin() + s, e.rows.begin() + s + length)];
      }
    }
    return count;
  };
  const auto nine = where(9);
  const auto eight = where(8);
  std::set<std::string> shared8;
  for (std::size_t i = 0; i < ten.size(); ++i) {
    const std::vector<int>& rows = all[i].rows;
    for (int s = 0; s + 8 <= static_cast<int>(rows.size()); ++s) {
      const std::vector<int> run8(rows.begin() + s, rows.begin() + s + 8);
      // at() finds each run, because the ten were counted too. A count above 1 may come from a
      // second place in the same layout as well as from another one.
      if (eight.at(run8) > 1) shared8.insert(ten[i]->name + " " + std::to_string(s + 1) + "-" + std::to_string(s + 8));
      // The last start row has room for eight rows but not for nine.
      if (s + 9 > static_cast<int>(rows.size())) continue;
      const std::vector<int> run9(rows.begin() + s, rows.begin() + s + 9);
      r.Hold(nine.at(run9) == 1, "no run of more than eight rows stands twice",
             ten[i]->name + " rows " + std::to_string(s + 1) + "-" + std::to_string(s + 9));
    }
  }
  // The same two runs are written out again as text in the finding below; keep both in step. The
  // set sorts by text, so the order in which runs are found does not matter.
  const std::set<std::string> expected{"data_ed_6_2 152-159", "data_ed_7_2 209-216"};
  if (shared8 != expected) {
    std::string have;
    for (const std::string& s : shared8) have += (have.empty() ? "" : ", ") + s;
    r.out.push_back({r.layout, "the runs of eight rows that also stand elsewhere", "data_ed_6_2 152-159, data_ed_7_2 209-216",
                     have.empty() ? "none" : have, 1});
  }
  return std::move(r.out);
}

}  // namespace tarvik::layout_check
