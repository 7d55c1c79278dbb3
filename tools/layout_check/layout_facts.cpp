/*
 * Loads expected facts about layouts from four text files into a FactBook, then compares them with
 * figures computed from a real layout and returns a Finding for each difference. Loading comes
 * first and also settles twins, so the checks see finished summaries with sorted events. Section
 * facts are kept as plain words and are read at check time, where a fact that fits no known form
 * becomes a finding itself. Each check fills its own Collector, and a fact that was not stated is
 * not compared. Row plans are checked apart from the other section facts, because layouts they
 * cannot find go into a separate list.
 */
#include "layout_check/layout_facts.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace tarvik::layout_check {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// The whole text must be a number that fits an int: "12" gives 12, while "12a", "+3" and an empty
// text give nothing. Callers use this to tell numbers from words.
std::optional<int> ToInt(std::string_view s) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// "A-B" or "A" as a row span.
std::optional<RowSpan> ToSpan(const std::string& s) {
  const std::size_t dash = s.find('-');
  // Without a dash `dash` is npos, and substr(0, npos) takes the whole text.
  const auto a = ToInt(std::string_view(s).substr(0, dash));
  const auto b = dash == std::string::npos ? a : ToInt(std::string_view(s).substr(dash + 1));
  // "3-7" gives rows 3 to 7 and "5" gives 5 to 5; "0-4" and "7-3" are refused. Callers rely on
  // first being at least 1 when they index rows with r - 1.
  if (!a || !b || *a < 1 || *b < *a) return std::nullopt;
  return RowSpan{*a, *b};
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // A "#" starts a comment only in the first column. A line of blanks alone passes, which is why
    // the loaders also test for a line without words.
    if (!line.empty() && line[0] != '#') out.push_back(line);
  }
  return out;
}

// The summary as read, before twins take the values of their plain layouts.
struct RawSummary {
  LayoutSummary s;
  std::optional<int> difDefault;
  // Kept in file order, because a later range overrides an earlier one where they overlap. A range
  // without a level comes from "nodif" and clears its rows.
  std::vector<std::pair<RowSpan, std::optional<int>>> difRanges;
  // States that no row has a level, which is checked; with no gap fact at all the levels are left
  // unchecked.
  bool difNone = false;
  // The columns, such as "car" or "dif", to be copied from the plain layout.
  std::set<std::string> asPlain;
  bool eventsNone = false;
};

// Needs at least one word in `t`. The chain picks a field by keyword and, for many keywords, by
// word count; a line that fits no branch goes to `errors` with the layout's name.
void ReadSummaryLine(RawSummary& raw, const std::vector<std::string>& t, std::vector<std::string>& errors,
                     const std::string& line) {
  LayoutSummary& s = raw.s;
  const std::string& k = t[0];
  // Gives nothing for a word that is not there, so a short line ends as an error instead of
  // reading past the end.
  auto num = [&](std::size_t i) { return i < t.size() ? ToInt(t[i]) : std::nullopt; };
  auto bad = [&] { errors.push_back(s.name + ": " + line); };
  // Stands before the keyword chain, where a line such as "car as_plain" would fit no branch and
  // be reported as bad.
  if (t.size() >= 2 && t[1] == "as_plain") {
    raw.asPlain.insert(k);
    return;
  }
  auto code = [&](std::optional<std::map<std::string, int>>& map) {
    const auto n = num(2);
    if (!n) return bad();
    if (!map) map.emplace();
    // A zero creates the map but no entry. The comparison takes an absent code as 0, so "car ai_x
    // 0" still demands that the code does not occur.
    if (*n != 0) (*map)[t[1]] = *n;
  };
  // A stated total also creates the code map that goes with it. With "car_cells 5" and no "car"
  // lines the map is empty, so each car code found in the layout is reported against an expected
  // 0.
  auto total = [&](std::optional<int>& field, std::optional<std::map<std::string, int>>* map) {
    field = num(1);
    if (!field) return bad();
    if (map != nullptr && !*map) map->emplace();
  };
  if (k == "race" && t.size() == 2) s.race = t[1];
  else if (k == "rows") total(s.rows, nullptr);
  else if (k == "same_rows_as" && t.size() == 2) s.sameRowsAs = t[1];
  else if (k == "dif" && t.size() == 2 && t[1] == "none") raw.difNone = true;
  else if (k == "dif_default") raw.difDefault = num(1);
  else if (k == "dif" && t.size() == 3 && ToSpan(t[1]) && num(2)) raw.difRanges.emplace_back(*ToSpan(t[1]), num(2));
  else if (k == "nodif" && t.size() == 2 && ToSpan(t[1])) raw.difRanges.emplace_back(*ToSpan(t[1]), std::nullopt);
  else if (k == "car_cells") total(s.carCells, &s.cars);
  else if (k == "nail_cells") total(s.nailCells, &s.nails);
  else if (k == "ramp_cells") total(s.rampCells, &s.ramps);
  else if (k == "car" && t.size() == 3) code(s.cars);
  else if (k == "nail" && t.size() == 3) code(s.nails);
  else if (k == "ramp" && t.size() == 3) code(s.ramps);
  else if (k == "pickup" && t.size() == 3) code(s.pickups);
  else if (k == "pickup_cells") total(s.pickupCells, nullptr);
  else if (k == "coin_lines") total(s.coinLines, &s.pickups);
  else if (k == "coins") total(s.coins, nullptr);
  else if (k == "chests") total(s.chests, nullptr);
  else if (k == "events" && t.size() == 2 && t[1] == "none") raw.eventsNone = true;
  else if (k == "event" && t.size() == 3 && num(1)) {
    if (!s.events) s.events.emplace();
    s.events->push_back({*num(1), t[2]});
  } else bad();
}

// Turns the gap default and ranges into one entry per row, which needs the stated row count. With
// 5 rows, default 2 and "dif 3-4 1" the rows get 2, 2, 1, 1, 2; a following "nodif 5" leaves the
// last one without a level.
void Finish(RawSummary& raw) {
  LayoutSummary& s = raw.s;
  // An existing but empty list makes every event of the layout an extra one, whereas a list that
  // was never created switches the event check off.
  if (raw.eventsNone) s.events.emplace();
  // CheckSummary takes set differences of this list, which need it sorted.
  if (s.events) std::sort(s.events->begin(), s.events->end());
  if (!s.rows) return;
  if (raw.difNone || raw.difDefault || !raw.difRanges.empty()) {
    std::vector<std::optional<int>> difs(*s.rows, raw.difDefault);
    for (const auto& [span, level] : raw.difRanges) {
      // A range that runs past the stated rows is cut there: 8-12 in a layout of 10 rows fills
      // rows 8 to 10.
      for (int r = span.first; r <= span.last && r <= *s.rows; ++r) difs[r - 1] = level;
    }
    s.difs = std::move(difs);
  }
}

// A twin named "as race ..." for a column takes that column from its plain layout.
void ResolveTwin(RawSummary& raw, const LayoutSummary& plain) {
  LayoutSummary& s = raw.s;
  // Both summaries must have been through Finish, so that the plain one's gap levels exist and its
  // events are sorted. A copied column replaces what the twin's own lines set for it.
  for (const std::string& k : raw.asPlain) {
    if (k == "dif" && s.rows && plain.difs) {
      std::vector<std::optional<int>> difs = *plain.difs;
      difs.resize(*s.rows);  // rows the twin adds carry none unless stated
      s.difs = std::move(difs);
    } else if (k == "car") {
      s.carCells = plain.carCells;
      s.cars = plain.cars;
    } else if (k == "nail") {
      s.nailCells = plain.nailCells;
      s.nails = plain.nails;
    } else if (k == "ramp") {
      s.rampCells = plain.rampCells;
      s.ramps = plain.ramps;
    } else if (k == "pickup") {
      // The one word "pickup" stands for five fields: the coin, chest and cell totals as well as
      // the codes.
      s.coinLines = plain.coinLines;
      s.coins = plain.coins;
      s.chests = plain.chests;
      s.pickupCells = plain.pickupCells;
      s.pickups = plain.pickups;
    } else if (k == "events") {
      s.events = plain.events;
    }
  }
}

// Cuts the last two characters, so "data_level1cn" gives "data_level1". For a shorter name the
// subtraction wraps round to a huge length and substr returns the name unchanged.
std::string PlainName(const std::string& twin) { return twin.substr(0, twin.size() - 2); }

// A "layout" line opens a block and the lines after it belong to that block until the next one.
// The blocks stay in `raws` until all are finished and the twins resolved, since a twin may stand
// before its plain layout in the file.
void LoadSummaries(const std::filesystem::path& file, FactBook& book) {
  std::vector<RawSummary> raws;
  for (const std::string& line : ReadLines(file)) {
    const std::vector<std::string> t = Split(line);
    if (t.empty()) continue;
    if (t[0] == "layout" && t.size() == 2) {
      raws.emplace_back();
      raws.back().s.name = t[1];
    } else if (!raws.empty()) {
      ReadSummaryLine(raws.back(), t, book.errors, line);
    } else {
      book.errors.push_back(line);
    }
  }
  for (RawSummary& raw : raws) Finish(raw);
  // Every twin first, while the plain summaries are still in place.
  for (RawSummary& raw : raws) {
    if (raw.asPlain.empty()) continue;
    for (const RawSummary& plain : raws) {
      if (plain.s.name == PlainName(raw.s.name)) ResolveTwin(raw, plain.s);
    }
  }
  // A later block with the same name replaces the earlier one. std::move is only a cast here, so
  // the name is still intact when it is used as the key.
  for (RawSummary& raw : raws) book.summaries[raw.s.name] = std::move(raw.s);
}

// Lines are stored under the last "layout" line. Naming a layout again adds to its existing facts,
// unlike summaries, where the later block wins.
void LoadSections(const std::filesystem::path& file, FactBook& book) {
  LayoutSections* current = nullptr;
  for (const std::string& line : ReadLines(file)) {
    std::vector<std::string> t = Split(line);
    if (t.empty()) continue;
    if (t[0] == "layout" && t.size() == 2) {
      // The pointer is renewed at each insertion into the map, so it does not have to stay valid
      // while the map grows.
      current = &book.sections[t[1]];
      current->name = t[1];
      continue;
    }
    if (current == nullptr) {
      book.errors.push_back(line);
      continue;
    }
    // The words are kept unread and the full line is kept beside them, because CheckSections
    // quotes it when it cannot make sense of the fact.
    SectionFact f{t[0], {t.begin() + 1, t.end()}, line};
    current->facts.push_back(std::move(f));
  }
}

// "key value" pairs after a prefix, with a few keys that take two words or the rest of the line.
void ReadPairs(const std::vector<std::string>& t, std::size_t from, std::map<std::string, std::string>& out) {
  if (from >= t.size()) return;
  const std::string& k = t[from];
  auto rest = [&](std::size_t i) {
    std::string v;
    for (; i < t.size(); ++i) v += (v.empty() ? "" : " ") + t[i];
    return v;
  };
  // The second word becomes part of the key, so several cars can share one map: "car ai_x 12" is
  // stored as "car ai_x" with the value "12".
  if ((k == "car" || k == "event_family") && t.size() == from + 3) {
    out[k + " " + t[from + 1]] = t[from + 2];
  } else if (k == "shape" || k == "car_group" || k == "event") {
    // These values hold blanks, so the rest of the line is joined into one text; read as pairs,
    // "shape 1 2 3 4" would fall apart.
    out[k] = rest(from + 1);
  } else {
    // Takes several pairs from one line: "rows 120 coins 45" sets two keys. A last word without a
    // partner is left out.
    for (std::size_t i = from; i + 1 < t.size(); i += 2) out[t[i]] = t[i + 1];
  }
}

void LoadChapters(const std::filesystem::path& file, FactBook& book) {
  for (const std::string& line : ReadLines(file)) {
    const std::vector<std::string> t = Split(line);
    if (t.size() < 3 || t[0] != "chapter" || !ToInt(t[1])) continue;
    // Lines of the same chapter add to one map, and a repeated key takes the later value.
    ReadPairs(t, 2, book.chapters[*ToInt(t[1])].values);
  }
}

// One line can describe a span of stages: "stage 3-5 variant b rows 80" sets "rows" for
// data_ed_3_b, data_ed_4_b and data_ed_5_b. Further lines for the same stage and variant add to
// those values.
void LoadStages(const std::filesystem::path& file, FactBook& book) {
  for (const std::string& line : ReadLines(file)) {
    const std::vector<std::string> t = Split(line);
    if (t.size() < 6 || t[0] != "stage" || t[2] != "variant") continue;
    const std::optional<RowSpan> stages = ToSpan(t[1]);
    if (!stages) {
      book.errors.push_back(line);
      continue;
    }
    for (int st = stages->first; st <= stages->last; ++st) {
      auto& values = book.stages["data_ed_" + std::to_string(st) + "_" + t[3]].values;
      // The row goes into the key, so a stage can hold several events. CheckStage finds them again
      // by the prefix "event " with its blank.
      if (t[4] == "event") values["event " + t[5]] = t.size() > 6 ? t[6] : "";
      else ReadPairs(t, 4, values);
    }
  }
}

// Gathers the findings of one check. The layout name is held by reference, so the string it is
// made from must outlive the collector.
struct Collector {
  const std::string& layout;
  std::vector<Finding> out;

  // The distance is the size of the gap: expected 12 and actual 9 give 3.
  void Int(const std::string& fact, int expected, int actual) {
    if (expected != actual) {
      out.push_back({layout, fact, std::to_string(expected), std::to_string(actual), std::abs(expected - actual)});
    }
  }
  // A fact that was not stated produces no finding, whatever the layout holds.
  void Opt(const std::string& fact, const std::optional<int>& expected, int actual) {
    if (expected) Int(fact, *expected, actual);
  }
  // Texts have no natural gap, so the caller chooses how much a difference weighs.
  void Text(const std::string& fact, const std::string& expected, const std::string& actual, int distance = 1) {
    if (expected != actual) out.push_back({layout, fact, expected, actual, distance});
  }
};

std::map<std::string, int> CodesOf(const LayoutStats& st, std::initializer_list<CellFamily> families) {
  std::map<std::string, int> out;
  for (const auto& [code, n] : st.codeCounts) {
    if (std::find(families.begin(), families.end(), FamilyOf(code)) != families.end()) out[code] = n;
  }
  return out;
}

// Goes over the codes of both sides and takes a missing one as 0. Expected "11" 3 times against
// actual "11" 3 times and "_1" twice gives one finding, 0 against 2 for "_1".
void CompareCodes(Collector& c, const std::string& what, const std::map<std::string, int>& expected,
                  const std::map<std::string, int>& actual) {
  std::set<std::string> codes;
  for (const auto& [code, n] : expected) codes.insert(code);
  for (const auto& [code, n] : actual) codes.insert(code);
  for (const std::string& code : codes) {
    const auto e = expected.find(code);
    const auto a = actual.find(code);
    c.Int("\"" + code + "\" " + what, e == expected.end() ? 0 : e->second, a == actual.end() ? 0 : a->second);
  }
}

std::string RowList(const std::vector<int>& rows) {
  if (rows.empty()) return "none";
  std::string s;
  for (int r : rows) s += (s.empty() ? "" : " ") + std::to_string(r);
  return s;
}

// The measure of one cell for a pick-up, ramp or code measure; nothing for an unknown measure.
std::optional<int> CellMeasure(const std::string& cell, const std::string& what) {
  const CellFamily f = FamilyOf(cell);
  if (what == "coin_lines") return f == CellFamily::Coin ? 1 : 0;
  if (what == "coins") return CoinsOf(cell);
  if (what == "ramps") return f == CellFamily::Ramp ? 1 : 0;
  if (what == "chests") return f == CellFamily::Chest ? 1 : 0;
  if (what == "items") return f == CellFamily::Item ? 1 : 0;
  // A name that is none of the measures above may be a cell code itself; then the cells equal to
  // that code are counted.
  if (FamilyOf(what) != CellFamily::Other) return cell == what ? 1 : 0;
  return std::nullopt;
}

// The measure named by a section fact over rows `span`.
std::optional<int> Measure(const CheckLayout& layout, RowSpan span, const std::string& what) {
  // Adds up the measure row by row. Rows past the end are left out, so 8-12 on ten rows sums rows
  // 8 to 10, and the span must start at 1 or later.
  int n = 0;
  for (int r = span.first; r <= span.last && r <= static_cast<int>(layout.rows.size()); ++r) {
    const CheckRow& row = layout.rows[r - 1];
    if (what == "cars") n += CarCells(row);
    else if (what == "obstacles") n += ObstacleCells(row);
    else if (what == "nails") n += NailCells(row);
    else if (what == "empty_rows") n += IsEmptyRow(row) ? 1 : 0;
    else if (what == "two_car_rows") n += CarCells(row) == 2 ? 1 : 0;
    else if (what == "car_rows") n += CarCells(row) > 0 ? 1 : 0;
    else if (what == "obstacle_rows") n += ObstacleCells(row) > 0 ? 1 : 0;
    else {
      // Measures that are not about whole rows are summed over the cells, and an unknown name ends
      // the count with nothing rather than with a misleading 0.
      for (const std::string& cell : row.cells) {
        const std::optional<int> v = CellMeasure(cell, what);
        if (!v) return std::nullopt;
        n += *v;
      }
    }
  }
  return n;
}

// Rows `span` of `layout` stand, cell for cell, as consecutive rows somewhere in `source`.
bool HoldsRun(const CheckLayout& source, const CheckLayout& layout, RowSpan span) {
  // Tries each start at which the run still fits: 3 rows in a source of 10 give the starts 0 to 7.
  // Gap levels are not compared. A source shorter than the run leaves no start and gives false.
  const int length = span.last - span.first + 1;
  if (span.first < 1 || span.last > static_cast<int>(layout.rows.size()) || length < 1) return false;
  for (int start = 0; start + length <= static_cast<int>(source.rows.size()); ++start) {
    bool same = true;
    for (int i = 0; i < length && same; ++i) same = source.rows[start + i].cells == layout.rows[span.first - 1 + i].cells;
    if (same) return true;
  }
  return false;
}

// A cell as a row plan sees it: every car cell is simply a car.
std::string_view PlanCell(const std::string& code) {
  // The view points into `code`, so that string must live as long as the result is used.
  return FamilyOf(code) == CellFamily::Car ? std::string_view("car") : std::string_view(code);
}

}  // namespace

// The four files do not depend on each other's contents, so their order is free. A file that
// cannot be opened reads as empty and adds nothing to `errors`.
FactBook LoadFactBook(const std::filesystem::path& dir) {
  FactBook book;
  LoadSummaries(dir / "layout_summaries.txt", book);
  LoadSections(dir / "sections.txt", book);
  LoadChapters(dir / "chapters.txt", book);
  LoadStages(dir / "stages.txt", book);
  return book;
}

std::vector<std::string> DescribedLayouts(const FactBook& book) {
  std::vector<std::string> out;
  for (const auto& [name, s] : book.summaries) out.push_back(name);
  return out;
}

// Reads the single digit right after the prefix: "data_level3cn" gives 3, and "data_level12" gives
// 1. The result 0 means that the name belongs to no chapter.
int ChapterOf(const std::string& name) {
  const std::string prefix = "data_level";
  if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size()) return 0;
  const char c = name[prefix.size()];
  return c >= '1' && c <= '5' ? c - '0' : 0;
}

bool IsEndless(const std::string& name) { return name.rfind("data_ed_", 0) == 0; }
// The ending tested here is the two characters that PlainName cuts off.
bool IsTwin(const std::string& name) { return ChapterOf(name) != 0 && name.size() > 2 && name.ends_with("cn"); }

// `same` is the layout named by sameRowsAs and may be null. When that name is set, the comparison
// of rows is the whole check and the other facts of the summary are not looked at.
std::vector<Finding> CheckSummary(const LayoutSummary& s, const CheckLayout& layout, const CheckLayout* same) {
  Collector c{s.name, {}};
  if (!s.sameRowsAs.empty()) {
    if (same == nullptr) {
      c.Text("identical rows to " + s.sameRowsAs, "present", "missing");
      // The explicit move is needed because `out` is a member of a local object, which a plain
      // return would copy.
      return std::move(c.out);
    }
    c.Int("rows (identical rows to " + s.sameRowsAs + ")", static_cast<int>(same->rows.size()),
          static_cast<int>(layout.rows.size()));
    // Only the rows both layouts have are compared; a difference in length is already reported by
    // the row count above.
    const std::size_t n = std::min(same->rows.size(), layout.rows.size());
    for (std::size_t r = 0; r < n; ++r) {
      if (!(same->rows[r] == layout.rows[r])) c.Text("row " + std::to_string(r + 1) + " as in " + s.sameRowsAs, "equal", "differs");
    }
    return std::move(c.out);
  }
  const LayoutStats st = ComputeStats(layout);
  c.Opt("rows", s.rows, st.rows);
  if (s.difs) {
    const std::size_t n = std::min(s.difs->size(), st.difs.size());
    for (std::size_t r = 0; r < n; ++r) {
      // Two rows without a level are equal, and a row without one differs from a row with any
      // number, 0 included.
      if ((*s.difs)[r] == st.difs[r]) continue;
      const auto show = [](const std::optional<int>& d) { return d ? std::to_string(*d) : std::string("none"); };
      c.Text("gap level of row " + std::to_string(r + 1), show((*s.difs)[r]), show(st.difs[r]));
    }
  }
  c.Opt("car cells", s.carCells, st.Family(CellFamily::Car));
  c.Opt("nail cells", s.nailCells, st.Family(CellFamily::Nail));
  c.Opt("ramp cells", s.rampCells, st.Family(CellFamily::Ramp));
  c.Opt("coin lines", s.coinLines, st.coinLines);
  c.Opt("coins", s.coins, st.coins);
  c.Opt("chests", s.chests, st.Family(CellFamily::Chest));
  // Coin cells are part of this total but not of the code comparison below, which takes item and
  // chest codes. Coins are checked through their own totals.
  c.Opt("pick-up cells", s.pickupCells,
        st.Family(CellFamily::Coin) + st.Family(CellFamily::Item) + st.Family(CellFamily::Chest));
  if (s.cars) CompareCodes(c, "car cells", *s.cars, CodesOf(st, {CellFamily::Car}));
  if (s.nails) CompareCodes(c, "nail cells", *s.nails, CodesOf(st, {CellFamily::Nail}));
  if (s.ramps) CompareCodes(c, "ramp cells", *s.ramps, CodesOf(st, {CellFamily::Ramp}));
  if (s.pickups) CompareCodes(c, "pick-up cells", *s.pickups, CodesOf(st, {CellFamily::Item, CellFamily::Chest}));
  if (s.events) {
    std::vector<EventFact> actual;
    for (const CellAt& e : st.events) actual.push_back({e.row, e.code});
    // Both lists must be in the same order for set_difference; the expected one was sorted when it
    // was loaded.
    std::sort(actual.begin(), actual.end());
    std::vector<EventFact> missing;
    std::vector<EventFact> extra;
    std::set_difference(s.events->begin(), s.events->end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), s.events->begin(), s.events->end(), std::back_inserter(extra));
    // An event that sits on row 12 instead of row 10 gives two findings, one missing on row 10 and
    // one extra on row 12.
    for (const EventFact& e : missing) c.Text("event on row " + std::to_string(e.row), "\"" + e.code + "\"", "none", 2);
    for (const EventFact& e : extra) c.Text("event on row " + std::to_string(e.row), "none", "\"" + e.code + "\"", 2);
  }
  return std::move(c.out);
}

// Each fact goes to the first branch that matches its kind, its number of arguments and their
// form. A new kind needs its own branch before the last one, which reports the fact as unreadable.
// `other` finds layouts by name; it may be empty or return null.
std::vector<Finding> CheckSections(const LayoutSections& s, const CheckLayout& layout, const LayoutLookup& other) {
  Collector c{s.name, {}};
  const LayoutStats st = ComputeStats(layout);
  const int rows = st.rows;
  auto rowsOf = [&](const SectionFact& f, std::size_t from) {
    std::vector<int> v;
    for (std::size_t i = from; i < f.args.size(); ++i) {
      // Words that are not numbers are passed over, so a list written as "none" comes out empty.
      if (const auto r = ToInt(f.args[i])) v.push_back(*r);
    }
    return v;
  };
  for (const SectionFact& f : s.facts) {
    const auto& a = f.args;
    if (f.kind == "shape" && a.size() == 4) {
      static const char* kNames[] = {"rows without obstacle cell", "rows with one obstacle cell",
                                     "rows with two obstacle cells", "rows with three obstacle cells"};
      // A count that is not a number, such as "-", is left unchecked.
      for (int i = 0; i < 4; ++i) c.Opt(kNames[i], ToInt(a[i]), st.shape[i]);
    } else if (f.kind == "full_walls" || f.kind == "two_car_rows") {
      std::vector<int> want = rowsOf(f, 0);
      std::sort(want.begin(), want.end());
      const std::vector<int>& have = f.kind == "full_walls" ? st.fullWalls : st.twoCarRows;
      std::vector<int> diff;
      // Gives the rows found on one side only and needs both lists ascending, which is why `want`
      // is sorted first. Expected 4 and 9 against 4 and 12 leaves 9 and 12, a distance of 4.
      std::set_symmetric_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(diff));
      if (!diff.empty()) {
        c.out.push_back({s.name, f.kind == "full_walls" ? "full walls" : "two-car rows", RowList(want), RowList(have),
                         2 * static_cast<int>(diff.size())});
      }
    } else if (f.kind == "empty") {
      for (int r : rowsOf(f, 0)) {
        const bool empty = r <= rows && IsEmptyRow(layout.rows[r - 1]);
        c.Text("row " + std::to_string(r) + " empty", "yes", empty ? "yes" : "no", 2);
      }
    } else if (f.kind == "cell" && a.size() == 3 && ToInt(a[0]) && ToInt(a[1]) && *ToInt(a[1]) >= 1 &&
               *ToInt(a[1]) <= 3) {
      const int r = *ToInt(a[0]);
      const std::string want = a[2] == "0" ? "" : a[2];
      // An expected cell is a single word without blanks, so "(no row)" can match none and a row
      // outside the layout is reported.
      const std::string have = r >= 1 && r <= rows ? layout.rows[r - 1].cells[*ToInt(a[1]) - 1] : "(no row)";
      c.Text("cell " + a[1] + " of row " + a[0], want.empty() ? "0" : want, have.empty() ? "0" : have, 2);
    } else if (f.kind == "row" && a.size() == 4 && ToInt(a[0])) {
      const int r = *ToInt(a[0]);
      for (int i = 0; i < 3; ++i) {
        const std::string want = a[i + 1] == "0" ? "" : a[i + 1];
        const std::string have = r >= 1 && r <= rows ? layout.rows[r - 1].cells[i] : "(no row)";
        c.Text("cell " + std::to_string(i + 1) + " of row " + a[0], want.empty() ? "0" : want,
               have.empty() ? "0" : have, 2);
      }
    } else if (f.kind == "count" && a.size() == 3 && ToSpan(a[0]) && ToInt(a[2])) {
      const std::optional<int> have = Measure(layout, *ToSpan(a[0]), a[1]);
      if (!have) c.out.push_back({s.name, "the measure of \"" + f.text + "\"", "a known measure", a[1]});
      else c.Int(a[1] + " on rows " + a[0], *ToInt(a[2]), *have);
    } else if (f.kind == "cars_in_cell" && a.size() == 3 && ToSpan(a[0]) && ToInt(a[1]) && ToInt(a[2])) {
      const RowSpan span = *ToSpan(a[0]);
      const int cell = *ToInt(a[1]);
      int n = 0;
      for (int r = span.first; r <= span.last && r <= rows; ++r) {
        // The range test comes before the index, so a cell number outside 1 to 3 counts nothing
        // and reads nothing.
        n += cell >= 1 && cell <= 3 && FamilyOf(layout.rows[r - 1].cells[cell - 1]) == CellFamily::Car ? 1 : 0;
      }
      c.Int("cars in cell " + a[1] + " on rows " + a[0], *ToInt(a[2]), n);
    } else if (f.kind == "in_cell" && a.size() == 4 && ToSpan(a[0]) && ToInt(a[1]) && ToInt(a[3])) {
      const RowSpan span = *ToSpan(a[0]);
      const int cell = *ToInt(a[1]);
      int n = 0;
      for (int r = span.first; r <= span.last && r <= rows && cell >= 1 && cell <= 3; ++r) {
        const std::string& code = layout.rows[r - 1].cells[cell - 1];
        // "coins" adds the amount a cell holds; any other word adds one for each cell that matches
        // it.
        n += a[2] == "coins" ? CoinsOf(code) : (CellMatches(a[2], code) ? 1 : 0);
      }
      c.Int(a[2] + " in cell " + a[1] + " on rows " + a[0], *ToInt(a[3]), n);
    } else if (f.kind == "two_car_cells" && a.size() == 3 && ToSpan(a[0]) && ToInt(a[1]) && ToInt(a[2])) {
      const RowSpan span = *ToSpan(a[0]);
      // Every two-car row in the span must have its cars in exactly the two named cells. A span
      // without such rows yields no finding.
      for (const auto& [row, cells] : st.twoCarCells) {
        if (row < span.first || row > span.last) continue;
        const int x = *ToInt(a[1]) - 1;
        const int y = *ToInt(a[2]) - 1;
        const bool ok = x >= 0 && x < 3 && y >= 0 && y < 3 && cells[x] && cells[y];
        c.Text("cars of the two-car row " + std::to_string(row), "cells " + a[1] + " and " + a[2], ok ? "cells " + a[1] + " and " + a[2] : "other cells");
      }
    } else if ((f.kind == "repeat" && a.size() == 2 && ToSpan(a[0]) && ToInt(a[1])) ||
               (f.kind == "as_layout" && a.size() == 3 && ToSpan(a[0]) && ToInt(a[2]))) {
      const RowSpan span = *ToSpan(a[0]);
      // Both kinds compare row by row with a shifted copy and differ in the source: this layout
      // for "repeat", another one for "as_layout".
      const bool within = f.kind == "repeat";
      const CheckLayout* source = within ? &layout : (other ? other(a[1]) : nullptr);
      const int from = *ToInt(a[within ? 1 : 2]);
      const std::string where = within ? "row " : a[1] + " row ";
      if (source == nullptr) {
        c.Text("rows " + a[0] + " as " + a[1], "present", "missing");
        continue;
      }
      for (int r = span.first; r <= span.last; ++r) {
        // Keeps the distance from the start of the span: with "repeat 21-30 1" row 21 is compared
        // with row 1 and row 30 with row 10.
        const int o = from + (r - span.first);
        const bool have = r >= 1 && r <= rows && o >= 1 && o <= static_cast<int>(source->rows.size());
        // Gap levels must agree only with another layout; a repeat within the same layout is
        // judged by its cells. A row that is missing on either side counts as different.
        const bool same = have && layout.rows[r - 1].cells == source->rows[o - 1].cells &&
                          (within || layout.rows[r - 1].dif == source->rows[o - 1].dif);
        c.Text("row " + std::to_string(r) + " as " + where + std::to_string(o), "equal", same ? "equal" : "differs", 2);
      }
    } else if (f.kind == "shares_run" && a.size() == 2 && ToSpan(a[0])) {
      // Holds once the other layout is authored; until then there is nothing to compare with.
      const CheckLayout* source = other ? other(a[1]) : nullptr;
      if (source != nullptr && !HoldsRun(*source, layout, *ToSpan(a[0]))) {
        c.Text("rows " + a[0] + " stand in " + a[1], "present", "missing", 2);
      }
    } else if (f.kind == "stretch_changes" && a.size() == 3 && ToSpan(a[0]) && ToInt(a[1]) && ToInt(a[2])) {
      const RowSpan span = *ToSpan(a[0]);
      CheckLayout part;
      // The span is copied into a layout of its own, so a pair that reaches over its edge is not
      // counted.
      for (int r = span.first; r <= span.last && r <= rows; ++r) part.rows.push_back(layout.rows[r - 1]);
      const CellChanges ch = SingleCarStretchChanges(part);
      // The fact gives the changes first and the pairs second, the reverse of the order in which
      // they are reported here.
      c.Int("single-car pairs on rows " + a[0], *ToInt(a[2]), ch.pairs);
      c.Int("single-car pairs that change cell on rows " + a[0], *ToInt(a[1]), ch.changes);
    } else if (f.kind == "row_plan" && a.size() == 2 && ToInt(a[1])) {
      // Without this branch the fact would reach the last one and be reported as unreadable.
      continue;  // a relation to another layout: CheckRowPlans
    } else if (f.kind == "rows_with" && a.size() >= 4 && ToSpan(a[0]) && ToInt(a[2]) && Measure(layout, *ToSpan(a[0]), a[1])) {
      const RowSpan span = *ToSpan(a[0]);
      std::vector<int> want = rowsOf(f, 3);
      std::sort(want.begin(), want.end());
      std::vector<int> have;
      for (int r = span.first; r <= span.last && r <= rows; ++r) {
        // Dereferencing is sound because the branch condition already measured the whole span, and
        // an unknown name would have failed there. "rows_with 1-10 cars 2 3 7" expects rows 3 and
        // 7, and no others of the ten, to hold two or more cars.
        if (*Measure(layout, {r, r}, a[1]) >= *ToInt(a[2])) have.push_back(r);
      }
      std::vector<int> diff;
      std::set_symmetric_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(diff));
      if (!diff.empty()) {
        c.out.push_back({s.name, "rows of " + a[0] + " with " + a[2] + " or more " + a[1], RowList(want), RowList(have),
                         2 * static_cast<int>(diff.size())});
      }
    } else if (f.kind == "car_row_reuse" && a.size() == 1 && ToInt(a[0])) {
      c.Int("times a car row uses a cell that the car row before it used", *ToInt(a[0]), CarRowCellReuse(layout).Repeats());
    } else if (f.kind == "stretch_changes" && a.size() == 2 && ToInt(a[0]) && ToInt(a[1])) {
      const CellChanges ch = SingleCarStretchChanges(layout);
      c.Int("single-car pairs", *ToInt(a[1]), ch.pairs);
      c.Int("single-car pairs that change cell", *ToInt(a[0]), ch.changes);
    } else if (f.kind == "direct_pairs" && a.size() == 2 && ToInt(a[0]) && ToInt(a[1])) {
      const CellChanges ch = DirectSingleCarPairs(layout);
      c.Int("pairs of directly consecutive single-car rows", *ToInt(a[0]), ch.pairs);
      // Uses the same pairs as "single_car_pairs" below, but this fact states how many repeat the
      // cell and that one how many change it.
      c.Int("of them, pairs that repeat the cell", *ToInt(a[1]), ch.Repeats());
    } else if (f.kind == "single_car_pairs" && a.size() == 2 && ToInt(a[0]) && ToInt(a[1])) {
      const CellChanges ch = DirectSingleCarPairs(layout);
      c.Int("pairs of directly consecutive rows with one car and no nail", *ToInt(a[0]), ch.pairs);
      c.Int("of them, pairs that put the car in another cell", *ToInt(a[1]), ch.changes);
    } else if (f.kind == "single_car_runs" && a.size() == 1 && ToInt(a[0])) {
      int n = 0;
      for (const auto& [cells, k] : SingleCarTriples(layout)) n += k;
      c.Int("runs of three such rows", *ToInt(a[0]), n);
    } else if (f.kind == "single_car_run" && a.size() == 2 && a[0].size() == 3 && ToInt(a[1])) {
      const std::map<std::string, int> runs = SingleCarTriples(layout);
      // find leaves a run that does not occur as a count of 0, so a fact can also state that a run
      // is absent.
      const auto it = runs.find(a[0]);
      c.Int("runs of three such rows in cells " + a[0], *ToInt(a[1]), it == runs.end() ? 0 : it->second);
    } else if (f.kind == "last_row_empty_run" && a.size() == 1 && ToInt(a[0])) {
      int n = 0;
      // Counts upwards from the last row and stops at the first row that is not empty.
      for (int r = rows; r >= 1 && IsEmptyRow(layout.rows[r - 1]); --r) ++n;
      c.Int("empty rows at the end", *ToInt(a[0]), n);
    } else {
      c.out.push_back({s.name, "the section fact \"" + f.text + "\"", "a known fact", "unreadable"});
    }
  }
  return std::move(c.out);
}

// Handles the facts that CheckSections passes over. A layout that cannot be found is added to
// `missing` and gives no finding, so the caller decides what that means.
std::vector<Finding> CheckRowPlans(const LayoutSections& s, const CheckLayout& layout, const LayoutLookup& other,
                                   std::vector<std::string>& missing) {
  Collector c{s.name, {}};
  for (const SectionFact& f : s.facts) {
    if (f.kind != "row_plan" || f.args.size() != 2 || !ToInt(f.args[1])) continue;
    const CheckLayout* source = other ? other(f.args[0]) : nullptr;
    if (source == nullptr) {
      missing.push_back(f.args[0]);
      continue;
    }
    int same = 0;
    // Rows beyond the shorter layout cannot count as equal.
    const std::size_t n = std::min(layout.rows.size(), source->rows.size());
    for (std::size_t r = 0; r < n; ++r) {
      bool equal = true;
      // All three cells must agree, with any two car codes taken as equal; gap levels play no
      // part.
      for (int i = 0; i < 3; ++i) equal = equal && PlanCell(layout.rows[r].cells[i]) == PlanCell(source->rows[r].cells[i]);
      same += equal ? 1 : 0;
    }
    c.Int("rows that hold the cells of the same row of " + f.args[0] + " (cars as cars)", *ToInt(f.args[1]), same);
  }
  return std::move(c.out);
}

// Compares the stored words of a stage with the layout. A key that is absent or whose value is not
// a number is skipped.
std::vector<Finding> CheckStage(const StageFacts& s, const CheckLayout& layout) {
  Collector c{layout.name, {}};
  const LayoutStats st = ComputeStats(layout);
  auto want = [&](const char* key) -> std::optional<int> {
    const auto it = s.values.find(key);
    return it == s.values.end() ? std::nullopt : ToInt(it->second);
  };
  c.Opt("rows", want("rows"), st.rows);
  c.Opt("car cells", want("car_cells"), st.Family(CellFamily::Car));
  c.Opt("\"ai_jingche2\" car cells", want("jingche"), st.CountOf("ai_jingche2"));
  c.Opt("nail cells", want("nail_cells"), st.Family(CellFamily::Nail));
  c.Opt("pick-up cells", want("pickup_cells"),
        st.Family(CellFamily::Coin) + st.Family(CellFamily::Item) + st.Family(CellFamily::Chest));
  c.Opt("coin lines", want("coin_lines"), st.coinLines);
  c.Opt("coins", want("coins"), st.coins);
  c.Opt("chests", want("chests"), st.Family(CellFamily::Chest));
  c.Opt("ramp cells", want("ramp_cells"), st.Family(CellFamily::Ramp));
  c.Opt("\"clear\" cells", want("clear_cells"), st.CountOf("clear"));
  c.Opt("full walls", want("full_walls"), static_cast<int>(st.fullWalls.size()));
  c.Opt("two-car rows", want("two_car_rows"), static_cast<int>(st.twoCarRows.size()));
  c.Opt("nail patches", want("nail_patches"), static_cast<int>(NailPatchesEndless(layout).size()));
  if (const auto it = s.values.find("car_group"); it != s.values.end()) {
    // "grp_little1" alone, or "grp_little1 103 + grp_all 57".
    const std::vector<std::string> t = Split(it->second);
    std::map<std::string, int> groups;
    for (const auto& [code, n] : st.codeCounts) {
      if (code.rfind("grp_", 0) == 0) groups[code] = n;
    }
    if (t.size() == 1) {
      // A single name demands that it is the only group in the layout; with none or several groups
      // the finding shows their number instead.
      c.Text("car group", t[0], groups.size() == 1 ? groups.begin()->first : std::to_string(groups.size()) + " groups");
    } else {
      // Steps over name, count and "+": in the example above the names are words 0 and 3.
      for (std::size_t i = 0; i + 1 < t.size(); i += 3) {
        // The index operator gives 0 for a group that the layout does not hold.
        c.Opt("\"" + t[i] + "\" car cells", ToInt(t[i + 1]), groups[t[i]]);
      }
    }
  }
  for (const auto& [key, code] : s.values) {
    // The blank in the prefix keeps keys such as "event_family x" out.
    if (key.rfind("event ", 0) != 0) continue;
    const std::optional<int> r = ToInt(key.substr(6));
    // The row is tested before it is used as an index. Only the stated events are looked for;
    // unlike in CheckSummary, further events in the layout are not reported.
    const bool present = r && *r >= 1 && *r <= st.rows && HasCode(layout.rows[*r - 1], code);
    c.Text("event on row " + key.substr(6), "\"" + code + "\"", present ? "\"" + code + "\"" : "none", 2);
  }
  return std::move(c.out);
}

}  // namespace tarvik::layout_check
