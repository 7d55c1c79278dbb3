/*
 * Measures traffic layouts: `FamilyOf` sorts a cell code into a family, the row counters tally
 * those families over three cells, and the layout functions walk the rows using both. Nothing is
 * kept between calls, so the functions can be called in any order and depend only on their
 * arguments. Loops index rows and cells from 0, while the row numbers handed out start at 1, with
 * 0 or an empty result for "none". The nail patch variants share one scan and differ only in what
 * ends a patch and how far back its "clear" may stand; the repeat searches likewise share one
 * routine over rows turned into integers.
 */
#include "layout_check/layout_stats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace tarvik::layout_check {
namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// One more than the number of underscores, so "plat_coin_5" has 3 parts; an empty part after a
// trailing "_" counts too.
int PartCount(std::string_view s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '_')); }

template <typename Pred>
int CountCells(const CheckRow& row, Pred pred) {
  return static_cast<int>(std::count_if(row.cells.begin(), row.cells.end(), pred));
}

bool IsCarRow(const CheckRow& row) { return CarCells(row) > 0; }
bool IsNailRow(const CheckRow& row) { return NailCells(row) > 0; }

// Index of the only car cell of a single-car row without nails, else -1.
int SingleCarCell(const CheckRow& row) {
  // A row mixing a car with a nail is refused too, so callers treat it as any other obstacle row.
  if (CarCells(row) != 1 || NailCells(row) != 0) return -1;
  for (int c = 0; c < 3; ++c) {
    if (FamilyOf(row.cells[c]) == CellFamily::Car) return c;
  }
  return -1;
}

// The row of the nearest "clear" at or before `first` (0-based), stopping at a car row; -1 for none.
int ClearBefore(const CheckLayout& layout, int first, int maxBack) {
  // `first` itself is tried, then up to `maxBack` rows above it. The "clear" test comes before the
  // car test, so a "clear" sharing its row with a car is still found, and a car on `first` does
  // not stop the search.
  for (int r = first; r >= 0 && first - r <= maxBack; --r) {
    if (HasCode(layout.rows[r], "clear")) return r;
    if (r != first && IsCarRow(layout.rows[r])) return -1;
  }
  return -1;
}

// Nail runs split by car rows (and by "clear" rows when asked), trimmed to their nail rows.
std::vector<NailPatch> NailRuns(const CheckLayout& layout, bool clearEnds, int maxClearBack) {
  std::vector<NailPatch> out;
  const int n = static_cast<int>(layout.rows.size());
  int first = -1;
  int last = -1;
  int cells = 0;
  // Ends the open run, if there is one, and resets the state for the next. The stored rows become
  // 1-based, which turns a missing "clear" (-1) into 0.
  auto close = [&] {
    if (first < 0) return;
    const int clear = ClearBefore(layout, first, maxClearBack);
    out.push_back({{first + 1, last + 1}, cells, clear < 0 ? 0 : clear + 1});
    first = last = -1;
    cells = 0;
  };
  for (int r = 0; r < n; ++r) {
    const CheckRow& row = layout.rows[r];
    const bool nail = IsNailRow(row);
    // Only a car row without nails splits a run; a row holding both stays in it. Rows with neither
    // leave the run open, so nails on rows 3 and 6 with empty rows between give one span, 3 to 6.
    if (IsCarRow(row) && !nail) {
      close();
      continue;
    }
    // Closing before the nail test lets a "clear" row that also holds a nail start the new patch
    // itself.
    if (clearEnds && HasCode(row, "clear")) close();
    if (nail) {
      if (first < 0) first = r;
      last = r;
      cells += NailCells(row);
    }
  }
  // A run that reaches the last row has no later row to end it.
  close();
  return out;
}

// Each pair is (stretch id, cell), and only neighbours of the same stretch are compared: (0,0),
// (0,1), (1,1) gives one pair and one change.
CellChanges CountChanges(const std::vector<std::pair<int, int>>& seq) {
  CellChanges c;
  for (std::size_t i = 1; i < seq.size(); ++i) {
    if (seq[i].first != seq[i - 1].first) continue;  // another stretch
    ++c.pairs;
    if (seq[i].second != seq[i - 1].second) ++c.changes;
  }
  return c;
}

// Equal rows get equal numbers, so the run search compares integers instead of strings. The
// separators keep a code in cell 1 apart from the same code in cell 2, and "-" keeps a missing
// `dif` apart from any number.
std::vector<int> RowIds(const CheckLayout& layout, std::unordered_map<std::string, int>& ids) {
  std::vector<int> out;
  out.reserve(layout.rows.size());
  for (const CheckRow& row : layout.rows) {
    std::string key = row.cells[0] + '|' + row.cells[1] + '|' + row.cells[2] + '|' +
                      (row.dif ? std::to_string(*row.dif) : std::string("-"));
    // A new key takes the next number, the map's size before insertion; a known key keeps the one
    // it has.
    out.push_back(ids.try_emplace(std::move(key), static_cast<int>(ids.size())).first->second);
  }
  return out;
}

// Longest common run by dynamic programming from the ends: the run starting at (i, j) is one
// longer than the one at (i+1, j+1), which `prev` holds. The spare last element stays 0 and stands
// for the end of `b`. With `within`, ids 5, 7, 5, 7 give length 2 at rows 1 and 3.
RepeatedRun Longest(const std::vector<int>& a, const std::vector<int>& b, bool within) {
  RepeatedRun best;
  std::vector<int> prev(b.size() + 1, 0);
  std::vector<int> cur(b.size() + 1, 0);
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      // Comparing a layout with itself, j must lie after i: the diagonal would match every row
      // with itself, and the other half only mirrors this one.
      if (within && j <= i) {
        cur[j] = 0;
        continue;
      }
      int len = a[i] == b[j] ? prev[j + 1] + 1 : 0;
      // The distance j - i is the same all along a diagonal, so storing the capped length loses
      // nothing. Three equal rows give 1, not 2.
      if (within) len = std::min(len, static_cast<int>(j - i));  // runs must not overlap
      cur[j] = len;
      // The strict comparison keeps the first run found among equals, which is the one starting
      // latest in `a`, as the loops run backwards.
      if (len > best.length) {
        best = {len, static_cast<int>(i) + 1, static_cast<int>(j) + 1};
      }
    }
    std::swap(prev, cur);
  }
  return best;
}

}  // namespace

// The text before the first "_" is skipped, and a code without "_" gives an empty list. Unreadable
// parts keep their place: "plat_nos_30_3" gives NaN, 30, 3.
std::vector<double> CodeNumbers(std::string_view code) {
  std::vector<double> out;
  std::size_t pos = code.find('_');
  while (pos != std::string_view::npos) {
    const std::size_t next = code.find('_', pos + 1);
    const std::string_view part = code.substr(pos + 1, next == std::string_view::npos ? next : next - pos - 1);
    double v = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The number must fill the whole part, so "30x" becomes NaN rather than 30.
    out.push_back(ec == std::errc() && end == part.data() + part.size() ? v : NAN);
    pos = next;
  }
  return out;
}

CellFamily FamilyOf(std::string_view code) {
  if (code.empty() || code == "0") return CellFamily::Empty;
  // By the first letter: the checks ask this for every cell of every move of the synthesizer.
  switch (code[0]) {
    case 'g': return StartsWith(code, "grp_") ? CellFamily::Car : CellFamily::Other;
    case 'a': return StartsWith(code, "ai_") ? CellFamily::Car : CellFamily::Other;
    case '1': return code == "11" || code == "1_" ? CellFamily::Nail : CellFamily::Other;
    case '_': return code == "_1" ? CellFamily::Nail : CellFamily::Other;
    case 'c':
      // The prefix alone decides, so a "coin_" code without a readable number still counts as a
      // coin line, with 0 coins from `CoinsOf`.
      if (StartsWith(code, "coin_")) return CellFamily::Coin;
      if (code == "chest" || StartsWith(code, "chest_")) return CellFamily::Chest;
      return code == "clear" ? CellFamily::Event : CellFamily::Other;
    case 'i':
      if (code == "item_platform") return CellFamily::Ramp;
      return code == "item_nos" || code == "item_nos_big" || code == "item_magnet" ? CellFamily::Item : CellFamily::Other;
    case 'p':
      // A ramp code of two parts ("plat_magnet") places nothing and counts as no ramp.
      if (StartsWith(code, "plat_")) return PartCount(code) >= 3 ? CellFamily::Ramp : CellFamily::Other;
      return StartsWith(code, "police_") ? CellFamily::Event : CellFamily::Other;
    case 'h': return StartsWith(code, "helicopter_") ? CellFamily::Event : CellFamily::Other;
    case 's': return StartsWith(code, "scene_") ? CellFamily::Event : CellFamily::Other;
    case 't': return StartsWith(code, "turn_") ? CellFamily::Event : CellFamily::Other;
    case 'w': return code == "warning" ? CellFamily::Event : CellFamily::Other;
    default: return CellFamily::Other;
  }
}

// Family words are tried first; any other word must equal the code exactly.
bool CellMatches(std::string_view what, std::string_view code) {
  const CellFamily f = FamilyOf(code);
  if (what == "cars") return f == CellFamily::Car;
  if (what == "obstacles") return f == CellFamily::Car || f == CellFamily::Nail;
  if (what == "nails") return f == CellFamily::Nail;
  if (what == "coin_lines") return f == CellFamily::Coin;
  if (what == "ramps") return f == CellFamily::Ramp;
  if (what == "chests") return f == CellFamily::Chest;
  if (what == "items") return f == CellFamily::Item;
  return what == code;
}

bool IsObstacle(std::string_view code) {
  const CellFamily f = FamilyOf(code);
  return f == CellFamily::Car || f == CellFamily::Nail;
}

int CoinsOf(std::string_view code) {
  if (!StartsWith(code, "coin_")) return 0;
  int n = 0;
  const std::string_view digits = code.substr(5);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // On trailing text `n` already holds the leading digits, so "coin_5x" needs the end test to give
  // 0.
  return ec == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

// "item_platform" gives 0 here although its family is Ramp.
int RampParts(std::string_view code) { return StartsWith(code, "plat_") ? PartCount(code) : 0; }

std::string EventFamily(std::string_view code) {
  if (code == "clear" || code == "warning") return std::string(code);
  for (std::string_view f : {"police", "helicopter", "scene", "turn"}) {
    // The size test guards the index after it, and the "_" is required: "turn" alone has no event
    // family.
    if (code.size() > f.size() && StartsWith(code, f) && code[f.size()] == '_') return std::string(f);
  }
  return {};
}

int ObstacleCells(const CheckRow& row) { return CountCells(row, [](const std::string& c) { return IsObstacle(c); }); }
int CarCells(const CheckRow& row) {
  return CountCells(row, [](const std::string& c) { return FamilyOf(c) == CellFamily::Car; });
}
int NailCells(const CheckRow& row) {
  return CountCells(row, [](const std::string& c) { return FamilyOf(c) == CellFamily::Nail; });
}
bool IsEmptyRow(const CheckRow& row) {
  return CountCells(row, [](const std::string& c) { return FamilyOf(c) == CellFamily::Empty; }) == 3;
}
bool HasCode(const CheckRow& row, std::string_view code) {
  return std::find(row.cells.begin(), row.cells.end(), code) != row.cells.end();
}

int LayoutStats::CountOf(std::string_view code) const {
  const auto it = codeCounts.find(code);
  return it == codeCounts.end() ? 0 : it->second;
}

int LayoutStats::Family(CellFamily f) const {
  const auto it = familyCounts.find(f);
  return it == familyCounts.end() ? 0 : it->second;
}

LayoutStats ComputeStats(const CheckLayout& layout) {
  LayoutStats s;
  s.rows = static_cast<int>(layout.rows.size());
  s.difs.reserve(layout.rows.size());
  for (int r = 0; r < s.rows; ++r) {
    const CheckRow& row = layout.rows[r];
    const int rowNumber = r + 1;
    s.difs.push_back(row.dif);
    for (int c = 0; c < 3; ++c) {
      const std::string& code = row.cells[c];
      const CellFamily f = FamilyOf(code);
      if (f == CellFamily::Empty) continue;
      ++s.codeCounts[code];
      ++s.familyCounts[f];
      if (f == CellFamily::Coin) {
        ++s.coinLines;
        s.coins += CoinsOf(code);
      }
      if (f == CellFamily::Car) ++s.carsPerCell[c];
      if (f == CellFamily::Event) s.events.push_back({rowNumber, c + 1, code});
    }
    const int obstacles = ObstacleCells(row);
    // Three cells bound the count to 0 to 3, which fits the four entries of `shape`. Rows with
    // only coins or items land in entry 0 without being empty rows.
    ++s.shape[obstacles];
    if (IsEmptyRow(row)) s.emptyRows.push_back(rowNumber);
    if (obstacles == 3) s.fullWalls.push_back(rowNumber);
    // The third cell may hold a nail, in which case the row is listed under `fullWalls` as well.
    if (CarCells(row) == 2) {
      s.twoCarRows.push_back(rowNumber);
      std::array<bool, 3> cells{};
      for (int c = 0; c < 3; ++c) cells[c] = FamilyOf(row.cells[c]) == CellFamily::Car;
      s.twoCarCells[rowNumber] = cells;
    }
  }
  return s;
}

std::vector<NailPatch> NailPatchesCareer(const CheckLayout& layout) {
  // The row count as limit lets the search for the "clear" reach back to row 1.
  return NailRuns(layout, false, static_cast<int>(layout.rows.size()));
}

std::vector<NailPatch> NailPatchesChapter3(const CheckLayout& layout) {
  return NailRuns(layout, true, static_cast<int>(layout.rows.size()));
}

// A limit of 2 tries the first nail row and the two rows above it.
std::vector<NailPatch> NailPatchesEndless(const CheckLayout& layout) { return NailRuns(layout, false, 2); }

CellChanges DirectSingleCarPairs(const CheckLayout& layout) {
  CellChanges c;
  for (std::size_t r = 1; r < layout.rows.size(); ++r) {
    const int a = SingleCarCell(layout.rows[r - 1]);
    const int b = SingleCarCell(layout.rows[r]);
    if (a < 0 || b < 0) continue;
    ++c.pairs;
    if (a != b) ++c.changes;
  }
  return c;
}

std::map<std::string, int> SingleCarTriples(const CheckLayout& layout) {
  std::map<std::string, int> out;
  for (std::size_t r = 2; r < layout.rows.size(); ++r) {
    const int a = SingleCarCell(layout.rows[r - 2]);
    const int b = SingleCarCell(layout.rows[r - 1]);
    const int c = SingleCarCell(layout.rows[r]);
    if (a < 0 || b < 0 || c < 0) continue;
    // Windows overlap: cars in cells 2, 1, 2, 1 on four rows count "212" once and "121" once.
    ++out[std::string{static_cast<char>('1' + a), static_cast<char>('1' + b), static_cast<char>('1' + c)}];
  }
  return out;
}

CellChanges SingleCarStretchChanges(const CheckLayout& layout) {
  std::vector<std::pair<int, int>> seq;  // (stretch id, car cell)
  int stretch = 0;
  for (const CheckRow& row : layout.rows) {
    if (ObstacleCells(row) == 0) continue;
    const int cell = SingleCarCell(row);
    if (cell < 0) {
      // A new id keeps the cars on either side of this row from being paired. Cars in cells 1 and
      // 2 with an empty row between form a pair; with a nail row between they do not.
      ++stretch;
      continue;
    }
    seq.emplace_back(stretch, cell);
  }
  return CountChanges(seq);
}

CellChanges CarRowCellReuse(const CheckLayout& layout) {
  CellChanges c;
  const CheckRow* before = nullptr;
  for (const CheckRow& row : layout.rows) {
    if (!IsCarRow(row)) continue;
    if (before != nullptr) {
      ++c.pairs;
      bool reused = false;
      for (int i = 0; i < 3; ++i) {
        reused = reused || (FamilyOf(row.cells[i]) == CellFamily::Car && FamilyOf(before->cells[i]) == CellFamily::Car);
      }
      // A change means no shared cell, so `Repeats()` gives the pairs that reuse one. Cars in
      // cells 1 and 2, then 2 and 3, count as reuse.
      if (!reused) ++c.changes;
    }
    before = &row;
  }
  return c;
}

RepeatedRun LongestRepeatWithin(const CheckLayout& layout) {
  std::unordered_map<std::string, int> ids;
  const std::vector<int> a = RowIds(layout, ids);
  return Longest(a, a, true);
}

RepeatedRun LongestSharedRun(const CheckLayout& a, const CheckLayout& b) {
  // Both layouts must number their rows through the same map, or equal rows would get unrelated
  // ids.
  std::unordered_map<std::string, int> ids;
  const std::vector<int> ra = RowIds(a, ids);
  const std::vector<int> rb = RowIds(b, ids);
  return Longest(ra, rb, false);
}

}  // namespace tarvik::layout_check
