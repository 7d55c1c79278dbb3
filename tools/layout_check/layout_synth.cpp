#include "layout_check/layout_synth.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "layout_check/layout_rules.h"

namespace tarvik::layout_check {
namespace {

struct Pos {
  int row = 0;   // 0-based
  int cell = 0;  // 0-based
};

// A fact of the sections that places items: rows, and what (a code, a family word or a car cell).
struct Placement {
  RowSpan span;
  std::string what;
  int count = 0;
  int carCell = -1;  // 0-based cell for "cars_in_cell" and "in_cell"
};

// "A-B" or "A" as rows A to B; the fact files are read and checked before, so no fault is expected.
RowSpan SpanOf(const std::string& text) {
  const std::size_t dash = text.find('-');
  const int first = std::atoi(text.c_str());
  return {first, dash == std::string::npos ? first : std::atoi(text.c_str() + dash + 1)};
}

class Synth {
 public:
  Synth(const FactBook& book, const LayoutSummary& summary, const SynthOptions& options, const LayoutLookup& other)
      : m_book(book), m_summary(summary), m_other(other), m_rng(options.seed), m_maxSteps(options.maxSteps),
        m_start(options.start) {
    const auto it = book.sections.find(summary.name);
    if (it != book.sections.end()) m_sections = &it->second;
  }

  SynthResult Run() {
    const int rows = m_summary.rows.value_or(0);
    m_layout.name = m_summary.name;
    m_layout.rows.assign(rows, CheckRow{});
    m_locked.assign(rows, {false, false, false});
    if (m_summary.difs) {
      for (int r = 0; r < rows && r < static_cast<int>(m_summary.difs->size()); ++r) m_layout.rows[r].dif = (*m_summary.difs)[r];
    }
    PinSections();
    PinEvents();
    if (m_start != nullptr) {
      TakeStart();
    } else {
      FillBag();
      SeedFromRowPlan();
      PlaceSections();
      PlaceRest();
    }
    return Search();
  }

 private:
  CheckRow& Row(int r) { return m_layout.rows[r]; }
  std::string& At(Pos p) { return m_layout.rows[p.row].cells[p.cell]; }
  int Rows() const { return static_cast<int>(m_layout.rows.size()); }
  bool InRange(int r) const { return r >= 0 && r < Rows(); }

  void Lock(Pos p, std::string code) {
    At(p) = std::move(code);
    m_locked[p.row][p.cell] = true;
  }

  // Rows copied from `source` rows from `from` (1-based) on, cells and `dif`, locked.
  void CopyRows(const std::string& span, const CheckLayout& source, int from, bool withDif) {
    const auto [first, last] = SpanOf(span);
    for (int r = first; r <= last; ++r) {
      const int o = from + (r - first) - 1;
      if (!InRange(r - 1) || o < 0 || o >= static_cast<int>(source.rows.size())) continue;
      const CheckRow row = source.rows[o];  // a copy: the source may be this layout
      for (int c = 0; c < 3; ++c) Lock({r - 1, c}, row.cells[c]);
      if (withDif) Row(r - 1).dif = row.dif;
    }
  }

  void PinSections() {
    if (m_sections == nullptr) return;
    for (const SectionFact& f : m_sections->facts) {
      const auto& a = f.args;
      auto row = [&](std::size_t i) { return i < a.size() ? std::atoi(a[i].c_str()) - 1 : -1; };
      if (f.kind == "as_layout" && a.size() == 3 && m_other) {
        if (const CheckLayout* source = m_other(a[1])) CopyRows(a[0], *source, std::atoi(a[2].c_str()), true);
      } else if (f.kind == "row" && a.size() == 4 && InRange(row(0))) {
        for (int c = 0; c < 3; ++c) Lock({row(0), c}, a[c + 1] == "0" ? "" : a[c + 1]);
      } else if (f.kind == "cell" && a.size() == 3 && InRange(row(0))) {
        const int c = std::atoi(a[1].c_str()) - 1;
        if (c >= 0 && c < 3) Lock({row(0), c}, a[2] == "0" ? "" : a[2]);
      } else if (f.kind == "empty") {
        for (std::size_t i = 0; i < a.size(); ++i) {
          if (InRange(row(i))) {
            for (int c = 0; c < 3; ++c) Lock({row(i), c}, "");
          }
        }
      } else if ((f.kind == "full_walls" || f.kind == "two_car_rows") && !a.empty() && a[0] != "none") {
        // Each listed row is a one-row fact the search steers by.
        for (const std::string& r : a) {
          const int n = std::atoi(r.c_str());
          m_placements.push_back({{n, n}, f.kind == "full_walls" ? "obstacles" : "cars", f.kind == "full_walls" ? 3 : 2});
        }
      } else if (f.kind == "count" && a.size() == 3) {
        m_placements.push_back({SpanOf(a[0]), a[1], std::atoi(a[2].c_str())});
      } else if (f.kind == "in_cell" && a.size() == 4) {
        m_placements.push_back({SpanOf(a[0]), a[2], std::atoi(a[3].c_str()), std::atoi(a[1].c_str()) - 1});
      } else if (f.kind == "cars_in_cell" && a.size() == 3) {
        m_placements.push_back({SpanOf(a[0]), "cars", std::atoi(a[2].c_str()), std::atoi(a[1].c_str()) - 1});
      }
    }
    // A listed two-car row inside a "two_car_cells" span wants a car in each of the two cells.
    for (const SectionFact& list : m_sections->facts) {
      if (list.kind != "two_car_rows") continue;
      for (const std::string& r : list.args) {
        const int row = std::atoi(r.c_str());
        for (const SectionFact& f : m_sections->facts) {
          if (f.kind != "two_car_cells" || f.args.size() != 3) continue;
          const RowSpan span = SpanOf(f.args[0]);
          if (row < span.first || row > span.last) continue;
          for (int k = 1; k <= 2; ++k) m_placements.push_back({{row, row}, "cars", 1, std::atoi(f.args[k].c_str()) - 1});
        }
      }
    }
    // A repeat copies rows that the facts above have fixed; rows still open are left to the search.
    for (const SectionFact& f : m_sections->facts) {
      if (f.kind != "repeat" || f.args.size() != 2) continue;
      const int from = std::atoi(f.args[1].c_str());
      const auto [first, last] = SpanOf(f.args[0]);
      bool fixed = true;
      for (int r = from; r < from + (last - first) + 1; ++r) {
        fixed = fixed && InRange(r - 1) && m_locked[r - 1][0] && m_locked[r - 1][1] && m_locked[r - 1][2];
      }
      if (fixed) CopyRows(f.args[0], m_layout, from, false);
    }
  }

  // Event cells of the summary that no section pinned, in the cells the conventions give them.
  void PinEvents() {
    if (!m_summary.events) return;
    for (const EventFact& e : *m_summary.events) {
      const int r = e.row - 1;
      if (!InRange(r) || HasCode(Row(r), e.code)) continue;
      const std::string family = EventFamily(e.code);
      std::vector<int> order = {1, 2, 0};
      if (family == "clear") order = {0, 1, 2};
      if (family == "scene") order = {2, 1, 0};
      for (int c : order) {
        if (!m_locked[r][c]) {
          Lock({r, c}, e.code);
          break;
        }
      }
    }
    // A helicopter cell stands alone in its row; so does a police cell in the endless series.
    for (int r = 0; r < Rows(); ++r) {
      for (int c = 0; c < 3; ++c) {
        const std::string family = EventFamily(Row(r).cells[c]);
        if (family != "helicopter" && !(family == "police" && IsEndless(m_layout.name))) continue;
        for (int o = 0; o < 3; ++o) {
          if (o != c && !m_locked[r][o]) Lock({r, o}, "");
        }
      }
    }
    // Row 1 is empty in chapters 3 and 4 and the endless series (race 3-22 aside).
    if (Rows() > 0 && (IsEndless(m_layout.name) || ChapterOf(m_layout.name) >= 3) && m_layout.name != "data_level3index22") {
      for (int c = 0; c < 3; ++c) {
        if (!m_locked[0][c]) Lock({0, c}, "");
      }
    }
  }

  void Take(std::map<std::string, int>& counts, const std::string& code) {
    const auto it = counts.find(code);
    if (it != counts.end() && it->second > 0) --it->second;
  }

  // The items the summary counts, less those that pinned cells already hold.
  void FillBag() {
    std::map<std::string, int> want;
    for (const auto* map : {&m_summary.cars, &m_summary.nails, &m_summary.ramps, &m_summary.pickups}) {
      if (*map) {
        for (const auto& [code, n] : **map) want[code] += n;
      }
    }
    int lines = m_summary.coinLines.value_or(0);
    int coins = m_summary.coins.value_or(0);
    for (int r = 0; r < Rows(); ++r) {
      for (int c = 0; c < 3; ++c) {
        const std::string& code = Row(r).cells[c];
        if (code.empty() || FamilyOf(code) == CellFamily::Event) continue;
        if (FamilyOf(code) == CellFamily::Coin) {
          --lines;
          coins -= CoinsOf(code);
        } else {
          Take(want, code);
        }
      }
    }
    for (const auto& [code, n] : want) {
      for (int i = 0; i < n; ++i) m_bag.push_back(code);
    }
    const int chapter = ChapterOf(m_layout.name);
    const int lo = chapter == 2 ? 1 : 5;
    const int hi = chapter == 2 ? 15 : 14;
    if (lines > 0) {
      std::vector<int> lengths(lines, lo);
      int spare = coins - lo * lines;
      // Spread the spare coins in random steps, keeping every line within its bounds.
      for (int guard = 0; spare > 0 && guard < 100000; ++guard) {
        int& l = lengths[m_rng() % lines];
        if (l < hi) {
          ++l;
          --spare;
        }
      }
      if (chapter == 1) {
        // No line of 6 in chapter 1: move a coin between lines until none has 6.
        for (int guard = 0; guard < 10000; ++guard) {
          auto it = std::find(lengths.begin(), lengths.end(), 6);
          if (it == lengths.end()) break;
          int& other = lengths[m_rng() % lines];
          if (&other == &*it) continue;
          if (other > 5 && other != 7) {
            --other;
            ++*it;
          } else if (other < hi && other != 5) {
            ++other;
            --*it;
          }
        }
      }
      for (int l : lengths) m_coinPool.push_back("coin_" + std::to_string(l));
    }
  }

  std::vector<Pos> FreeCells(RowSpan span, int onlyCell = -1) {
    std::vector<Pos> out;
    for (int r = std::max(span.first - 1, 0); r < std::min(span.last, Rows()); ++r) {
      for (int c = 0; c < 3; ++c) {
        if ((onlyCell < 0 || c == onlyCell) && !m_locked[r][c] && Row(r).cells[c].empty()) out.push_back({r, c});
      }
    }
    return out;
  }

  static bool IsFamilyWord(const std::string& what) {
    return what == "cars" || what == "nails" || what == "obstacles" || what == "coin_lines" || what == "ramps" ||
           what == "chests" || what == "items";
  }

  bool Matches(const std::string& what, const std::string& code) const { return CellMatches(what, code); }

  int CountIn(const Placement& p) {
    int n = 0;
    for (int r = std::max(p.span.first - 1, 0); r < std::min(p.span.last, Rows()); ++r) {
      for (int c = 0; c < 3; ++c) {
        if ((p.carCell < 0 || c == p.carCell) && Matches(p.what, Row(r).cells[c])) ++n;
      }
    }
    return n;
  }

  // A coin line of the length a section names: one line of the pool becomes it, and the coins it
  // gains or loses are taken from or given to the lines still in the pool.
  std::string DrawCoin(const std::string& code) {
    if (m_coinPool.empty()) return {};
    auto it = std::find(m_coinPool.begin(), m_coinPool.end(), code);
    if (it == m_coinPool.end()) it = m_coinPool.begin() + static_cast<std::ptrdiff_t>(m_rng() % m_coinPool.size());
    int diff = CoinsOf(code) - CoinsOf(*it);
    m_coinPool.erase(it);
    const int chapter = ChapterOf(m_layout.name);
    const int lo = chapter == 2 ? 1 : 5;
    const int hi = chapter == 2 ? 15 : 14;
    for (int guard = 0; diff != 0 && !m_coinPool.empty() && guard < 100000; ++guard) {
      std::string& line = m_coinPool[m_rng() % m_coinPool.size()];
      const int n = CoinsOf(line);
      const int next = diff > 0 ? n - 1 : n + 1;
      if (next < lo || next > hi || (chapter == 1 && next == 6 && (diff > 0 ? next - 1 : next + 1) < lo)) continue;
      line = "coin_" + std::to_string(next);
      diff += diff > 0 ? -1 : 1;
    }
    return code;
  }

  // Draws an item for `what` from the bag (or the coin pool), removing it; empty when none is left.
  std::string Draw(const std::string& what) {
    if (CoinsOf(what) > 0) return DrawCoin(what);
    std::vector<std::string>& pool = what == "coin_lines" ? m_coinPool : m_bag;
    std::vector<std::size_t> fit;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      if (Matches(what, pool[i])) fit.push_back(i);
    }
    if (fit.empty()) return {};
    const std::size_t i = fit[m_rng() % fit.size()];
    std::string code = pool[i];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return code;
  }

  // A layout that keeps another's row plan starts from that plan: each open cell takes the plan's
  // code from the bag (a car cell any car), so that the search only changes the rows that differ.
  void SeedFromRowPlan() {
    if (m_sections == nullptr || !m_other) return;
    for (const SectionFact& f : m_sections->facts) {
      if (f.kind != "row_plan" || f.args.size() != 2) continue;
      const CheckLayout* plan = m_other(f.args[0]);
      if (plan == nullptr) continue;
      for (int r = 0; r < Rows() && r < static_cast<int>(plan->rows.size()); ++r) {
        for (int c = 0; c < 3; ++c) {
          const std::string& code = plan->rows[r].cells[c];
          if (m_locked[r][c] || !Row(r).cells[c].empty() || code.empty()) continue;
          At({r, c}) = Draw(FamilyOf(code) == CellFamily::Car ? std::string("cars") : code);
        }
      }
    }
  }

  void PlaceSections() {
    // Narrow facts first, so that a wide section only adds what its parts have not placed.
    // Within one span, named codes before family words, so that a family count takes them in.
    const auto named = [](const Placement& p) { return p.carCell >= 0 || !IsFamilyWord(p.what); };
    std::stable_sort(m_placements.begin(), m_placements.end(), [&](const Placement& a, const Placement& b) {
      if (a.span.Length() != b.span.Length()) return a.span.Length() < b.span.Length();
      return named(a) && !named(b);
    });
    for (const Placement& p : m_placements) {
      if (p.what == "empty_rows" || p.what == "two_car_rows" || p.what == "car_rows" || p.what == "obstacle_rows" ||
          p.what == "coins") {
        continue;  // relations that only the search can meet
      }
      for (int need = p.count - CountIn(p); need > 0; --need) {
        std::vector<Pos> free = FreeCells(p.span, p.carCell);
        if (free.empty()) break;
        std::string code = Draw(p.what);
        if (code.empty()) break;
        At(free[m_rng() % free.size()]) = std::move(code);
      }
    }
  }

  void PlaceRest() {
    std::vector<std::string> rest = m_bag;
    rest.insert(rest.end(), m_coinPool.begin(), m_coinPool.end());
    std::shuffle(rest.begin(), rest.end(), m_rng);
    const bool career12 = ChapterOf(m_layout.name) == 1 || ChapterOf(m_layout.name) == 2;
    for (std::string& code : rest) {
      std::vector<Pos> free = FreeCells({career12 ? 2 : 1, Rows()});
      if (free.empty()) free = FreeCells({1, Rows()});
      if (free.empty()) break;
      At(free[m_rng() % free.size()]) = std::move(code);
    }
    for (int r = 0; r < Rows(); ++r) {
      for (int c = 0; c < 3; ++c) {
        if (!m_locked[r][c]) m_open.push_back({r, c});
      }
    }
  }

  // The open cells as the start layout holds them; the search then goes on from there.
  void TakeStart() {
    for (int r = 0; r < Rows(); ++r) {
      for (int c = 0; c < 3; ++c) {
        if (m_locked[r][c]) continue;
        if (r < static_cast<int>(m_start->rows.size())) At({r, c}) = m_start->rows[r].cells[c];
        m_open.push_back({r, c});
      }
    }
  }

  // A swap that moves a cell holding a wished code into the wished row, when that row lacks it.
  std::optional<std::pair<Pos, Pos>> WishMove() {
    const Placement& w = m_wishes[m_rng() % m_wishes.size()];
    const int row = w.span.first - 1;
    if (!InRange(row) || CountIn(w) >= w.count) return std::nullopt;
    std::vector<Pos> from;
    std::vector<Pos> to;
    for (const Pos& p : m_open) {
      if (p.row != row && Matches(w.what, At(p))) from.push_back(p);
      if (p.row == row && (w.carCell < 0 || p.cell == w.carCell) && !Matches(w.what, At(p))) to.push_back(p);
    }
    if (from.empty() || to.empty()) return std::nullopt;
    return std::pair{from[m_rng() % from.size()], to[m_rng() % to.size()]};
  }

  SynthResult Search() {
    for (const Placement& p : m_placements) {
      if (p.span.Length() == 1 && p.count > 0 && (FamilyOf(p.what) != CellFamily::Other || IsFamilyWord(p.what))) {
        m_wishes.push_back(p);
      }
    }
    SynthResult result;
    std::vector<Finding> findings = ExactChecks(m_book, m_layout, m_other);
    int cost = Cost(findings);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int step = 0;
    const int chapter = ChapterOf(m_layout.name);
    const int lo = chapter == 2 ? 1 : 5;
    const int hi = chapter == 2 ? 15 : 14;
    for (; step < m_maxSteps && cost > 0 && m_open.size() >= 2; ++step) {
      Pos a = m_open[m_rng() % m_open.size()];
      Pos b = m_open[m_rng() % m_open.size()];
      // One move in four lets two coin lines trade one coin, which keeps the lines and the coins.
      if (m_rng() % 4 == 0) {
        std::vector<Pos> lines;
        for (const Pos& p : m_open) {
          if (CoinsOf(At(p)) > 0) lines.push_back(p);
        }
        if (lines.size() >= 2) {
          a = lines[m_rng() % lines.size()];
          b = lines[m_rng() % lines.size()];
        }
      }
      // One move in four brings a code that a one-row section fact asks for into its row.
      if (!m_wishes.empty() && m_rng() % 4 == 0) {
        if (const auto move = WishMove()) {
          a = move->first;
          b = move->second;
        }
      }
      const bool trade = CoinsOf(At(a)) > lo && CoinsOf(At(b)) > 0 && CoinsOf(At(b)) < hi &&
                         (a.row != b.row || a.cell != b.cell) && (At(a) == At(b) || m_rng() % 2 == 0);
      if (At(a) == At(b) && !trade) continue;
      const std::string oldA = At(a);
      const std::string oldB = At(b);
      if (trade) {
        At(a) = "coin_" + std::to_string(CoinsOf(oldA) - 1);
        At(b) = "coin_" + std::to_string(CoinsOf(oldB) + 1);
      } else {
        std::swap(At(a), At(b));
      }
      std::vector<Finding> next = ExactChecks(m_book, m_layout, m_other);
      const int nextCost = Cost(next);
      // A little annealing: worse layouts are taken now and then early on, less often later.
      // A search that goes on from a given layout stays cool, so as not to walk away from it.
      const double hot = m_start != nullptr ? 0.0 : 0.5;
      const double temperature = hot * (1.0 - static_cast<double>(step) / m_maxSteps) + 0.05;
      if (nextCost <= cost || unit(m_rng) < std::exp((cost - nextCost) / temperature)) {
        cost = nextCost;
        findings = std::move(next);
      } else {
        At(a) = oldA;
        At(b) = oldB;
      }
    }
    result.layout = m_layout;
    result.failing = std::move(findings);
    result.steps = step;
    return result;
  }

  const FactBook& m_book;
  const LayoutSummary& m_summary;
  const LayoutLookup& m_other;
  const LayoutSections* m_sections = nullptr;
  std::mt19937 m_rng;
  int m_maxSteps;
  const CheckLayout* m_start;
  CheckLayout m_layout;
  std::vector<std::array<bool, 3>> m_locked;
  std::vector<Placement> m_placements;
  std::vector<std::string> m_bag;         // counted items still to place
  std::vector<std::string> m_coinPool;    // coin lines of drawn lengths
  std::vector<Pos> m_open;                // cells the search may swap
  std::vector<Placement> m_wishes;        // one-row section facts, for targeted moves
};

}  // namespace

std::vector<Finding> ExactChecks(const FactBook& book, const CheckLayout& layout, const LayoutLookup& other) {
  std::vector<Finding> out;
  auto add = [&](std::vector<Finding> more) { out.insert(out.end(), more.begin(), more.end()); };
  if (const auto it = book.summaries.find(layout.name); it != book.summaries.end()) add(CheckSummary(it->second, layout, nullptr));
  if (const auto it = book.sections.find(layout.name); it != book.sections.end()) {
    add(CheckSections(it->second, layout, other));
    std::vector<std::string> missing;  // a row plan whose layout is not at hand steers nothing
    add(CheckRowPlans(it->second, layout, other, missing));
  }
  if (IsEndless(layout.name)) {
    add(CheckEndlessConventions(layout));
    if (const auto it = book.stages.find(layout.name); it != book.stages.end()) add(CheckStage(it->second, layout));
  } else if (ChapterOf(layout.name) != 0) {
    add(CheckCareerConventions(layout));
    add(CheckChapterConventions(layout));
  }
  return out;
}

int Cost(const std::vector<Finding>& findings) {
  int cost = 0;
  for (const Finding& f : findings) cost += std::max(f.distance, 1);
  return cost;
}

SynthResult Synthesize(const FactBook& book, const std::string& name, const SynthOptions& options,
                       const LayoutLookup& other) {
  const auto it = book.summaries.find(name);
  if (it == book.summaries.end()) {
    SynthResult r;
    r.layout.name = name;
    r.failing.push_back({name, "a described layout", "a summary", "none"});
    return r;
  }
  if (!it->second.sameRowsAs.empty()) {
    SynthResult r;
    r.layout.name = name;
    r.failing.push_back({name, "identical rows to " + it->second.sameRowsAs, "a same_as file", "rows of its own"});
    return r;
  }
  return Synth(book, it->second, options, other).Run();
}

}  // namespace tarvik::layout_check
