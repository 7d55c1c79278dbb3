#pragma once
// The stated facts of the traffic layouts, read from the committed fact files, and the checks that hold
// a layout against them. Each failed check is a `Finding` in the design's words.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layout_check/layout_stats.h"

namespace tarvik::layout_check {

struct Finding {
  std::string layout;
  std::string fact;
  std::string expected;
  std::string actual;
  int distance = 1;  // how far the actual value lies from the expected one (search cost)
};

struct EventFact {
  int row = 0;
  std::string code;
  auto operator<=>(const EventFact&) const = default;
};

// One layout's summary line (first tier), twins resolved against their plain layout.
struct LayoutSummary {
  std::string name;
  std::string race;  // "1-4"; empty for the endless series
  std::optional<int> rows;
  std::optional<std::vector<std::optional<int>>> difs;  // per row, index 0 for row 1
  std::optional<int> carCells, nailCells, rampCells, coinLines, coins, chests, pickupCells;
  std::optional<std::map<std::string, int>> cars, nails, ramps, pickups;  // by code, zeros dropped
  std::optional<std::vector<EventFact>> events;                           // sorted
  std::string sameRowsAs;  // the layout repeats this one row for row
};

// Second tier: the facts of a layout's sections, pinned rows and cells and relations.
//   shape A B C D            rows with 0 / 1 / 2 / 3 obstacle cells
//   full_walls R... | none   the rows that are full walls
//   two_car_rows R... | none the rows with two car cells
//   empty R...               rows that are empty
//   cell R C CODE            cell C of row R holds CODE ("0" for empty)
//   row R A B C              row R holds exactly these cells
//   count A-B WHAT N         rows A to B hold N of WHAT: a code, or cars, nails, obstacles, coin_lines, coins,
//                            ramps, chests, items, empty_rows, two_car_rows, car_rows, obstacle_rows
//   cars_in_cell A-B C N     rows A to B hold N car cells in cell C
//   in_cell A-B C WHAT N     rows A to B hold N of WHAT (a code or a family word of count) in cell C
//   two_car_cells A-B C D    every two-car row of rows A to B has its cars in cells C and D
//   repeat A-B C             rows A to B hold the cells of rows C, C+1, ... (their `dif` aside)
//   as_layout A-B NAME C     rows A to B hold the cells and `dif` of rows C, C+1, ... of layout NAME
//   single_car_pairs P C     P pairs of directly consecutive rows with one car and no nail; C of them
//                            put the car in another cell
//   single_car_runs N        N runs of three such rows
//   single_car_run ABC K     K of those runs put their cars in cells A, B and C
//   last_row_empty_run N     the layout ends with exactly N empty rows
//   car_row_reuse N          N times a car row uses a cell that the car row before it used
//   stretch_changes C P      from one single-car row to the next the car changes cell in C of P cases
//   direct_pairs P R         P pairs of directly consecutive rows that each hold one car and no nail, R of
//                            which repeat the cell
//   stretch_changes A-B C P  the same within rows A to B alone
//   shares_run A-B NAME      rows A to B stand as consecutive rows in layout NAME too (once NAME is authored)
//   row_plan NAME N          N rows hold the cells of the row of the same number of layout NAME, every
//                            car cell counting simply as a car (a relation: see CheckRowPlans)
//   rows_with A-B WHAT N R...  the rows of A to B that hold N or more of WHAT (as for count) are rows
//                            R... | none
struct SectionFact {
  std::string kind;
  std::vector<std::string> args;
  std::string text;  // the line as written, for messages
};

struct LayoutSections {
  std::string name;
  std::vector<SectionFact> facts;
};

struct ChapterFacts {
  std::map<std::string, std::string> values;  // "rows_sum" -> "467", "car grp_big" -> "103", ...
};

struct StageFacts {
  std::map<std::string, std::string> values;  // per layout name: "rows" -> "200", ...
};

struct FactBook {
  std::map<std::string, LayoutSummary> summaries;
  std::map<std::string, LayoutSections> sections;
  std::map<int, ChapterFacts> chapters;
  std::map<std::string, StageFacts> stages;  // by endless layout name
  std::vector<std::string> errors;           // lines that could not be read
};

// Reads layout_summaries.txt, sections.txt, chapters.txt and stages.txt from `dir`.
FactBook LoadFactBook(const std::filesystem::path& dir);

// Every layout name the facts describe, in file order of the summaries.
std::vector<std::string> DescribedLayouts(const FactBook& book);
// The chapter of a career layout name (1 to 5); 0 for the endless series and other names.
int ChapterOf(const std::string& layoutName);
bool IsEndless(const std::string& layoutName);
bool IsTwin(const std::string& layoutName);

// First tier: the summary line. `plain` is the plain layout for `sameRowsAs` (may be null).
std::vector<Finding> CheckSummary(const LayoutSummary& s, const CheckLayout& layout, const CheckLayout* same);
// Second tier: the section facts. `other` finds another layout for "as_layout" (null when absent).
using LayoutLookup = std::function<const CheckLayout*(const std::string&)>;
std::vector<Finding> CheckSections(const LayoutSections& s, const CheckLayout& layout, const LayoutLookup& other = {});
// The "row_plan" facts of a layout against the layouts they name; the names that `other` does not find
// go to `missing` and are not checked. CheckSections leaves these facts to this function.
std::vector<Finding> CheckRowPlans(const LayoutSections& s, const CheckLayout& layout, const LayoutLookup& other,
                                   std::vector<std::string>& missing);
// The stage line of an endless layout.
std::vector<Finding> CheckStage(const StageFacts& s, const CheckLayout& layout);

}  // namespace tarvik::layout_check
