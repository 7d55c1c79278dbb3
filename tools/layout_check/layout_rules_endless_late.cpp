// The rules of the endless stages 8 to 12 (each layout and the ten together) and the figures of the
// whole endless series that go beyond its counts.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "layout_check/layout_rules.h"

namespace tarvik::layout_check {
namespace {

// Binds a label and the caller's finding list, so a rule is one call that appends only when it
// fails; a list left unchanged means all passed. The list is held by reference and must outlive
// this object.
struct Out {
  std::string layout;
  std::vector<Finding>& out;
  void Hold(bool ok, const std::string& fact, const std::string& actual) {
    if (!ok) out.push_back({layout, fact, "holds", actual, 1});
  }
  // The distance is recorded with the finding, so expecting 41 and getting 38 stores 3, while Hold
  // and Range store 1 however far off the value is.
  void Int(const std::string& fact, int expected, int actual) {
    if (expected != actual) {
      out.push_back({layout, fact, std::to_string(expected), std::to_string(actual), std::abs(expected - actual)});
    }
  }
  // Both ends belong to the range; a single allowed value is written as lo equal to hi.
  void Range(const std::string& fact, int lo, int hi, int actual) {
    if (actual < lo || actual > hi) {
      out.push_back({layout, fact, std::to_string(lo) + " to " + std::to_string(hi), std::to_string(actual), 1});
    }
  }
};

// Takes the row number counted from 1, so callers that loop over indexes pass i + 1.
std::string At(int row) { return "row " + std::to_string(row); }

// Stage and variant of an endless name ("data_ed_9_2" -> 9, 2); 0, 0 for any other name.
std::pair<int, int> StageOf(const std::string& name) {
  if (!IsEndless(name)) return {0, 0};
  // The prefix "data_ed_" is 8 characters long, so the stage starts at index 8. In "data_ed_10_2"
  // the next underscore is at 10, which gives "10" for the stage and "2" for the variant.
  const std::size_t cut = name.find('_', 8);
  if (cut == std::string::npos) return {0, 0};
  // std::stoi throws on text without a leading number and on values too large for int; both end as
  // 0, 0, which the callers' stage ranges leave out.
  try {
    return {std::stoi(name.substr(8, cut - 8)), std::stoi(name.substr(cut + 1))};
  } catch (...) {
    return {0, 0};
  }
}

int CountFamily(const CheckRow& row, CellFamily f) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), [f](const std::string& c) { return FamilyOf(c) == f; }));
}

bool HalfStrip(const std::string& code) { return code == "_1" || code == "1_"; }

// The boss triple's "clear" cells: the rows before and after a boss cell.
bool FramesBoss(const CheckLayout& l, int i) {
  // Only the middle cell of the neighbouring rows is looked at. The bounds tests let the first and
  // the last row be asked about too.
  const int n = static_cast<int>(l.rows.size());
  return (i + 1 < n && EventFamily(l.rows[i + 1].cells[1]) == "helicopter") ||
         (i > 0 && EventFamily(l.rows[i - 1].cells[1]) == "helicopter");
}

// Rows with two cars outside cells 1 and 3, by layout.
const std::map<std::string, std::map<int, std::pair<int, int>>>& TwoCarExceptions() {
  // Row and cell numbers count from 1. The map is static, so iterators from separate calls belong
  // to the same object and can be compared with end().
  static const std::map<std::string, std::map<int, std::pair<int, int>>> k{
      {"data_ed_10_2", {{6, {1, 2}}, {9, {1, 2}}, {55, {1, 2}}}},
      {"data_ed_9_2", {{22, {2, 3}}}},
      {"data_ed_12_1", {{6, {2, 3}}}},
  };
  return k;
}

// Rows whose two coin lines differ in length.
const std::map<std::string, std::set<int>>& UnequalCoinPairs() {
  // Rows count from 1. A row listed here is held to the opposite rule: its two lines must be
  // present and must differ.
  static const std::map<std::string, std::set<int>> k{
      {"data_ed_9_1", {178}}, {"data_ed_9_2", {125}}, {"data_ed_11_1", {56, 200}}, {"data_ed_12_1", {281}}};
  return k;
}

bool IsLateRampCode(const std::string& code) {
  // A closed list: a cell of the ramp family whose code is not in it is reported, so a new ramp
  // code has to be added here first.
  static const std::set<std::string, std::less<>> k{
      "item_platform", "plat_coin_3", "plat_coin_4", "plat_coin_5", "plat_coin_6", "plat_coin_7", "plat_coin_8",
      "plat_coin_9",   "plat_nos_1",  "plat_nos_2",  "plat_nos_3",  "plat_magnet_1"};
  return k.contains(code);
}

}  // namespace

// Appends to `out` without clearing it and leaves it untouched for layouts outside stages 8 to 12.
// Loops run on indexes from 0, while the row numbers in findings, exception tables and statistics
// count from 1.
void AddLateEndlessConventions(const CheckLayout& l, std::vector<Finding>& out) {
  const auto [stage, variant] = StageOf(l.name);
  if (stage < 8 || stage > 12) return;
  Out r{l.name, out};
  const int n = static_cast<int>(l.rows.size());

  // Every "clear" but those of the boss triple opens a nail patch on the very next row.
  for (int i = 0; i < n; ++i) {
    if (!HasCode(l.rows[i], "clear") || FramesBoss(l, i)) continue;
    // Index 26 is row 27, and a gap of 2 leads to index 28, which is row 29.
    const int gap = l.name == "data_ed_10_2" && i + 1 == 27 ? 2 : 1;
    // The bounds test comes first, so a "clear" on the last row is reported instead of reading
    // past the end.
    const bool opens = i + gap < n && NailCells(l.rows[i + gap]) > 0;
    r.Hold(opens, "a \"clear\" row opens a nail patch on the next row (row 29 after row 27 in data_ed_10_2)", At(i + 1));
  }
  for (const NailPatch& p : NailPatchesEndless(l)) {
    // The first row goes into the fact text to tell several patches of one layout apart in the
    // findings.
    r.Range("rows of a nail patch (from row " + std::to_string(p.span.first) + ")", 2, 13, p.span.Length());
    r.Range("nail cells of a nail patch (from row " + std::to_string(p.span.first) + ")", 4, 18, p.nailCells);
  }
  // Full walls are half strips but the one "11" of data_ed_12_2 row 218.
  for (const int row : ComputeStats(l).fullWalls) {
    // The statistics give row numbers from 1, hence the step back to an index.
    const CheckRow& w = l.rows[row - 1];
    const int halves = static_cast<int>(std::count_if(w.cells.begin(), w.cells.end(), HalfStrip));
    // A usual wall is three half strips. On row 218 a "11" takes one of the places and is not
    // counted by HalfStrip, so 2 are expected.
    const int wanted = l.name == "data_ed_12_2" && row == 218 ? 2 : 3;
    r.Int("half strips of the full wall on " + At(row), wanted, halves);
  }
  // Two-car rows: cells 1 and 3 but the named rows; 5 to 16 per layout; no "ai_jingche2" among them.
  const LayoutStats st = ComputeStats(l);
  r.Range("two-car rows", 5, 16, static_cast<int>(st.twoCarRows.size()));
  const auto exceptions = TwoCarExceptions().find(l.name);
  for (const auto& [row, cells] : st.twoCarCells) {
    std::pair<int, int> want{1, 3};
    if (exceptions != TwoCarExceptions().end()) {
      // A named row replaces the default pair: row 22 of data_ed_9_2 wants cells 2 and 3, so
      // indexes 1 and 2 are tested below.
      if (const auto e = exceptions->second.find(row); e != exceptions->second.end()) want = e->second;
    }
    r.Hold(cells[want.first - 1] && cells[want.second - 1],
           "the cars of a two-car row stand in cells " + std::to_string(want.first) + " and " + std::to_string(want.second),
           At(row));
    r.Hold(!HasCode(l.rows[row - 1], "ai_jingche2"), "\"ai_jingche2\" never stands in a two-car row", At(row));
  }
  int run = 0;
  int longest = 0;
  for (const CheckRow& row : l.rows) {
    // Counts rows, not cells, and falls back to 0 at the first row without the code: three rows
    // with it, one without and two with it give a longest run of 3.
    run = HasCode(row, "ai_jingche2") ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  r.Range("\"ai_jingche2\" cars on consecutive rows", 0, 4, longest);
  // Pairs of coin lines, chests and ramps in a row.
  int coinPairs = 0;
  int rampPairs = 0;
  const auto unequal = UnequalCoinPairs().find(l.name);
  for (int i = 0; i < n; ++i) {
    const CheckRow& row = l.rows[i];
    const int lines = CountFamily(row, CellFamily::Coin);
    r.Range("coin lines in " + At(i + 1), 0, 2, lines);
    if (lines == 2) {
      ++coinPairs;
      // Filled in cell order. Exactly two cells are coin lines here, so both indexes used below
      // exist.
      std::vector<int> lengths;
      for (const std::string& c : row.cells) {
        if (FamilyOf(c) == CellFamily::Coin) lengths.push_back(CoinsOf(c));
      }
      const bool named = unequal != UnequalCoinPairs().end() && unequal->second.contains(i + 1);
      // The comparison turns the rule round for named rows. Lengths 8 and 8 pass on an ordinary
      // row, but on row 178 of data_ed_9_1 both sides are true and a finding is written.
      r.Hold((lengths[0] == lengths[1]) != named,
             named ? "the two coin lines of " + At(i + 1) + " differ in length" : "two coin lines in a row are of equal length",
             At(i + 1));
    }
    const int chests = CountFamily(row, CellFamily::Chest);
    // The one row with three chests is held to exactly three, so losing one is reported as well.
    if (l.name == "data_ed_9_2" && i + 1 == 26) r.Int("chests in row 26", 3, chests);
    else r.Range("chests in " + At(i + 1), 0, 2, chests);
    const int ramps = CountFamily(row, CellFamily::Ramp);
    r.Range("ramp cells in " + At(i + 1), 0, 2, ramps);
    // Only exactly two count towards the total; three ramp cells are already reported by the range
    // above.
    rampPairs += ramps == 2 ? 1 : 0;
    for (const std::string& c : row.cells) {
      if (FamilyOf(c) == CellFamily::Ramp) r.Hold(IsLateRampCode(c), "ramp codes of stages 8 to 12", At(i + 1) + ": " + c);
    }
  }
  // The loop above judges lengths only where two lines stand. This second pass catches a named row
  // that has lost a line or lies past the end, which counts as 0 lines.
  if (unequal != UnequalCoinPairs().end()) {
    for (const int row : unequal->second) {
      const int lines = row <= n ? CountFamily(l.rows[row - 1], CellFamily::Coin) : 0;
      r.Int("coin lines side by side on " + At(row), 2, lines);
    }
  }
  r.Range("rows with two coin lines", 4, 9, coinPairs);
  r.Range("rows with two ramp cells", 2, 17, rampPairs);
}

// Totals and comparisons that need all ten layouts at once. The pointers are dereferenced without
// a test, and `others` must not contain any of the ten, since a layout compared with itself shares
// its whole length.
std::vector<Finding> CheckLateEndlessFigures(const std::vector<const CheckLayout*>& ten,
                                             const std::vector<const CheckLayout*>& others) {
  std::vector<Finding> out;
  Out r{"endless stages 8 to 12", out};
  int patches = 0;
  int rampPairs = 0;
  int rampPairsWithoutCar = 0;
  // A new entry starts with two null pointers, so a variant that was not passed in stays null and
  // its stage is skipped in the comparison below.
  std::map<int, std::pair<const CheckLayout*, const CheckLayout*>> stages;
  for (const CheckLayout* l : ten) {
    patches += static_cast<int>(NailPatchesEndless(*l).size());
    for (const CheckRow& row : l->rows) {
      if (CountFamily(row, CellFamily::Ramp) != 2) continue;
      ++rampPairs;
      // Counted inside the two-ramp rows only, so the expected 87 and 70 leave 17 such rows with a
      // car.
      rampPairsWithoutCar += CarCells(row) == 0 ? 1 : 0;
    }
    const auto [stage, variant] = StageOf(l->name);
    (variant == 1 ? stages[stage].first : stages[stage].second) = l;
  }
  // The stage comparison passes over incomplete pairs silently; this count is what reports a
  // layout that is absent.
  r.Int("layouts", 10, static_cast<int>(ten.size()));
  r.Int("nail patches", 41, patches);
  r.Int("rows with two ramp cells", 87, rampPairs);
  r.Int("rows with two ramp cells and no car", 70, rampPairsWithoutCar);
  for (const auto& [stage, pair] : stages) {
    const auto [one, two] = pair;
    if (one == nullptr || two == nullptr) continue;
    const auto chests = [](const CheckLayout& l) { return ComputeStats(l).Family(CellFamily::Chest); };
    r.Hold(chests(*two) > chests(*one), "variant 2 of stage " + std::to_string(stage) + " holds more chests than variant 1",
           std::to_string(chests(*two)) + " against " + std::to_string(chests(*one)));
    // Stricter than the limit of 7 for any two of the ten further down: variants of one stage
    // sharing 7 rows fail here and pass there.
    r.Range("longest stretch that the variants of stage " + std::to_string(stage) + " share", 0, 6,
            LongestSharedRun(*one, *two).length);
  }
  // The rows of each layout are its own; the two runs of eight that stand elsewhere too are named.
  // The run that data_ed_11_1 shares with data_ed_7_2 stands in data_ed_6_2 as well, where stage 7
  // names it.
  static const std::set<std::pair<std::string, std::string>> kNamedEights{
      {"data_ed_11_1", "data_level3index5"}, {"data_ed_11_1", "data_ed_7_2"}, {"data_ed_11_1", "data_ed_6_2"}};
  for (std::size_t i = 0; i < ten.size(); ++i) {
    r.Range("longest run that " + ten[i]->name + " repeats within itself", 0, 7, LongestRepeatWithin(*ten[i]).length);
    // Starting after i compares each pair once, which makes 45 comparisons for ten layouts.
    for (std::size_t j = i + 1; j < ten.size(); ++j) {
      r.Range("longest run that " + ten[i]->name + " shares with " + ten[j]->name, 0, 7,
              LongestSharedRun(*ten[i], *ten[j]).length);
    }
    for (const CheckLayout* o : others) {
      // The order within the pair matters: first the layout of stages 8 to 12, then the other one.
      // A named pair must share exactly 8 rows, so a run shortened to 7 is reported just like one
      // grown to 9.
      const bool named = kNamedEights.contains({ten[i]->name, o->name});
      r.Range("longest run that " + ten[i]->name + " shares with " + o->name, named ? 8 : 0, named ? 8 : 7,
              LongestSharedRun(*ten[i], *o).length);
    }
  }
  return out;
}


// One pass judges each layout by its stage and gathers names and counts on the way; the closing
// checks then compare these with the whole series. They hold only for the complete series, so a
// partial list gives findings.
void AddEndlessSeriesProgression(const std::vector<const CheckLayout*>& series, std::vector<Finding>& out) {
  Out r{"endless series", out};
  struct Bracket {
    int from, to, lo, hi;
  };
  // The ranges of a figure by stage: the layouts of stages `from` to `to` hold `lo` to `hi`.
  const auto within = [&r](const std::string& fact, const std::vector<Bracket>& brackets, int stage,
                           const std::string& name, int value) {
    // A stage that no bracket covers is not checked at all, so the brackets of a figure have to
    // span every stage meant. With stage 9, "rows" picks 8 to 11 and allows 259 to 284.
    for (const Bracket& b : brackets) {
      if (stage >= b.from && stage <= b.to) r.Range(fact + " of " + name, b.lo, b.hi, value);
    }
  };
  // The entries of `bigNitro` join name and count, as in "data_ed_10_1 11", so a changed count
  // breaks the comparison as surely as a changed layout.
  std::set<std::string> police, boss, bigNitro;
  int platformLayouts = 0;
  int sharedCarNailRows = 0;
  int farClears = 0;
  static const std::set<std::string, std::less<>> kCodes{
      "grp_little1", "grp_all", "ai_jingche2", "11", "_1", "1_", "item_magnet", "item_nos_big", "chest", "chest_coin",
      "chest_nos", "chest_repair", "chest_light", "chest_missile", "chest_wudi", "item_platform", "plat_magnet_1",
      "plat_nos_1", "plat_nos_2", "plat_nos_3", "plat_coin_3", "plat_coin_4", "plat_coin_5", "plat_coin_6",
      "plat_coin_7", "plat_coin_8", "plat_coin_9", "clear", "police_0.3_0.2_355", "police_0.6_0.5_365",
      "police_0.3_0.2_370", "police_0.3_0.1_375", "helicopter_1"};
  std::set<std::string> policeCodes;
  for (const CheckLayout* l : series) {
    const auto [stage, variant] = StageOf(l->name);
    const LayoutStats st = ComputeStats(*l);
    const std::string& name = l->name;
    within("rows", {{1, 1, 200, 200}, {2, 5, 203, 223}, {6, 7, 250, 250}, {8, 11, 259, 284}, {12, 12, 300, 303}, {13, 20, 300, 300}},
           stage, name, st.rows);
    within("\"ai_jingche2\" cells", {{1, 1, 3, 4}, {2, 6, 5, 8}, {7, 12, 8, 15}, {13, 20, 15, 15}}, stage, name,
           st.CountOf("ai_jingche2"));
    within("car cells", {{1, 3, 125, 161}, {4, 7, 140, 188}, {8, 12, 172, 228}, {13, 20, 230, 230}}, stage, name,
           st.Family(CellFamily::Car));
    const int nails = st.Family(CellFamily::Nail);
    // Stage 1 allows two separate values, which a range of 0 to 12 could not express: 5 would pass
    // it. data_ed_8_2 is taken out before the brackets because its 0 would fail the 16 to 56 of
    // its stage.
    if (stage == 1) r.Hold(nails == 0 || nails == 12, "nail cells of " + name + " are none or 12", std::to_string(nails));
    else if (name == "data_ed_8_2") r.Int("nail cells of data_ed_8_2", 0, nails);
    else within("nail cells", {{2, 11, 16, 56}, {12, 12, 52, 61}, {13, 20, 32, 32}}, stage, name, nails);
    within("chests", {{1, 8, 15, 40}, {9, 12, 40, 60}, {13, 20, 49, 49}}, stage, name, st.Family(CellFamily::Chest));
    r.Range("coins of " + name, 139, 310, st.coins);
    r.Range("magnets of " + name, 2, 9, st.CountOf("item_magnet"));
    r.Range("ramp cells of " + name, 10, 44, st.Family(CellFamily::Ramp));
    r.Range("\"clear\" cells of " + name, 0, 8, st.CountOf("clear"));
    r.Hold(st.CountOf("chest") > 0, name + " holds a \"chest\"", "none");
    r.Hold(st.CountOf("plat_magnet_1") > 0, name + " holds a \"plat_magnet_1\"", "none");
    platformLayouts += st.CountOf("item_platform") > 0 ? 1 : 0;
    if (st.CountOf("item_nos_big") > 0) bigNitro.insert(name + " " + std::to_string(st.CountOf("item_nos_big")));
    for (const CellAt& e : st.events) {
      if (EventFamily(e.code) == "police") {
        police.insert(name);
        policeCodes.insert(e.code);
      }
      if (EventFamily(e.code) == "helicopter") boss.insert(name);
    }
    for (const auto& [code, count] : st.codeCounts) {
      // Coin lines are accepted by length, 5 to 14, instead of being listed. The prefix is tested
      // first, so CoinsOf sees only codes that start with "coin_".
      r.Hold(kCodes.contains(code) || (code.starts_with("coin_") && CoinsOf(code) >= 5 && CoinsOf(code) <= 14),
             "the cell codes of the series", name + ": " + code);
    }
    // The car group: "grp_little1" alone but in the named layouts; "grp_all" alone from stage 13 on.
    const int little = st.CountOf("grp_little1");
    const int all = st.CountOf("grp_all");
    std::string group = little > 0 && all > 0 ? "both" : all > 0 ? "grp_all" : "grp_little1";
    std::string want = stage >= 13 || name == "data_ed_4_1" ? "grp_all" : "grp_little1";
    // Comes after the general choice because it overrides it: stages 5, 9 and 10 would otherwise
    // want "grp_little1" alone.
    if (name == "data_ed_5_1" || name == "data_ed_9_2" || name == "data_ed_10_2") want = "both";
    r.Hold(group == want, "the car group of " + name + " is " + want, group);
    // The empty rows a layout ends with: none but in the named layouts and after a boss triple.
    static const std::map<std::string, int, std::less<>> kEmptyTails{
        {"data_ed_2_2", 3}, {"data_ed_3_1", 5}, {"data_ed_4_1", 5}, {"data_ed_11_1", 4}, {"data_ed_2_1", 1}};
    int tail = 0;
    // Walks back from the last row to the first one that is not empty; the end test stops it in a
    // layout of empty rows only.
    for (auto it = l->rows.rbegin(); it != l->rows.rend() && IsEmptyRow(*it); ++it) ++tail;
    const auto named = kEmptyTails.find(name);
    r.Int("empty rows at the end of " + name, named == kEmptyTails.end() ? 0 : named->second, tail);
    for (const CheckRow& row : l->rows) sharedCarNailRows += CarCells(row) > 0 && NailCells(row) > 0 ? 1 : 0;
    // A patch from row 29 with its "clear" on row 27 counts, one with it on row 28 does not. The
    // test above 0 keeps a patch from row 2 with clearRow 0 from passing as a distance of 2.
    for (const NailPatch& p : NailPatchesEndless(*l)) farClears += p.clearRow > 0 && p.span.first - p.clearRow == 2 ? 1 : 0;
  }
  const auto list = [](const std::set<std::string>& s) {
    std::string t;
    for (const std::string& x : s) t += (t.empty() ? "" : ", ") + x;
    return t;
  };
  // Missing and surplus entries both make the sets differ and give one finding with the two full
  // lists. The sets are sorted, so the order of the layouts has no influence.
  const auto same = [&](const std::string& fact, const std::set<std::string>& want, const std::set<std::string>& have) {
    if (want != have) out.push_back({"endless series", fact, list(want), list(have), 1});
  };
  same("layouts with a police chase", {"data_ed_3_2", "data_ed_6_2", "data_ed_8_1", "data_ed_11_1"}, police);
  same("police codes", {"police_0.3_0.2_355", "police_0.6_0.5_365", "police_0.3_0.2_370", "police_0.3_0.1_375"},
       policeCodes);
  same("layouts with the boss aircraft", {"data_ed_2_1", "data_ed_5_1", "data_ed_9_2", "data_ed_12_2"}, boss);
  same("layouts with big nitro", {"data_ed_10_1 11", "data_ed_6_2 15"}, bigNitro);
  r.Int("layouts with \"item_platform\"", 23, platformLayouts);
  r.Int("rows in which car and nail cells share a row", 1, sharedCarNailRows);
  r.Int("nail patches whose \"clear\" stands two rows before", 1, farClears);
}

}  // namespace tarvik::layout_check
