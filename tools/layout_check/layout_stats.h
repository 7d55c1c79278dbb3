#pragma once
// Statistics over one traffic layout, the measures in which the layout design states its facts.
// Used by the layout checker (tests) and the layout synthesizer (tools); nothing in a race reads them.
//
// Some words of the design have more than one meaning depending on the chapter that uses them; each
// meaning is its own function here, named after its wording (see the nail patch and cell-change
// functions below).

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::layout_check {

// A layout as the checks see it: rows numbered from 1, cells 1 to 3; an empty cell is "".
struct CheckRow {
  std::array<std::string, 3> cells;
  std::optional<int> dif;
  bool operator==(const CheckRow&) const = default;
};

struct CheckLayout {
  std::string name;
  std::vector<CheckRow> rows;
};

enum class CellFamily : std::uint8_t { Empty, Car, Nail, Coin, Item, Chest, Ramp, Event, Other };

// The family of a cell code: "grp_"/"ai_" cars; "11", "_1", "1_" nails; "coin_<n>"; "item_nos",
// "item_nos_big", "item_magnet"; "chest" and "chest_<function>"; "item_platform" and "plat_..." ramps;
// "police_", "helicopter_", "warning", "clear", "scene_", "turn_" events.
CellFamily FamilyOf(std::string_view code);
bool IsObstacle(std::string_view code);
// A cell code is what a section fact names: a family word ("cars", "nails", "obstacles", "coin_lines",
// "ramps", "chests", "items") or that one code.
bool CellMatches(std::string_view what, std::string_view code);
// The coins of a "coin_<n>" cell; 0 for any other code.
int CoinsOf(std::string_view code);
// The "_"-separated part count of a ramp code ("plat_coin_5" 3, "plat_nos_30_3" 4); 0 if not "plat_".
int RampParts(std::string_view code);
// The family name of an event code: "clear", "warning", "police", "helicopter", "scene", "turn".
std::string EventFamily(std::string_view code);
// The numbers after each "_" of a code ("police_0.7_0.6_400": 0.7, 0.6, 400); NaN for a part that is
// no number.
std::vector<double> CodeNumbers(std::string_view code);

// A cell position, row from 1 and cell 1 to 3.
struct CellAt {
  int row = 0;
  int cell = 0;
  std::string code;
  bool operator==(const CellAt&) const = default;
};

// A run of rows from `first` to `last` (inclusive).
struct RowSpan {
  int first = 0;
  int last = 0;
  bool operator==(const RowSpan&) const = default;
  int Length() const { return last - first + 1; }
};

// One nail patch: its span from first to last nail row, its nail cells and the row of the "clear"
// that opens it (0 when none stands before it with no car between).
struct NailPatch {
  RowSpan span;
  int nailCells = 0;
  int clearRow = 0;
};

// How often the car changes cell along a sequence of single-car rows.
struct CellChanges {
  int pairs = 0;
  int changes = 0;
  int Repeats() const { return pairs - changes; }
};

struct LayoutStats {
  int rows = 0;
  std::map<std::string, int, std::less<>> codeCounts;  // every non-empty cell by code
  std::map<CellFamily, int> familyCounts;
  int coinLines = 0;
  int coins = 0;
  std::array<int, 4> shape{};     // rows with 0, 1, 2, 3 obstacle cells
  std::vector<int> emptyRows;     // rows whose three cells are empty
  std::vector<int> twoCarRows;    // rows with car cells in two cells
  std::map<int, std::array<bool, 3>> twoCarCells;  // which cells those cars fill
  std::vector<int> fullWalls;     // rows whose three cells are obstacles
  std::vector<CellAt> events;     // event cells in row order
  std::vector<std::optional<int>> difs;  // per row, index 0 for row 1
  std::array<int, 3> carsPerCell{};      // car cells in cell 1, 2, 3
  int CountOf(std::string_view code) const;
  int Family(CellFamily f) const;
};

LayoutStats ComputeStats(const CheckLayout& layout);

// Obstacle, car and nail cells of one row.
int ObstacleCells(const CheckRow& row);
int CarCells(const CheckRow& row);
int NailCells(const CheckRow& row);
bool IsEmptyRow(const CheckRow& row);
bool HasCode(const CheckRow& row, std::string_view code);

// Nail patch of the career layout set: a run of rows whose obstacle cells are nail cells only, from its
// first to its last nail row (a car row ends it), opened by a "clear" that stands before its first nail
// row with no car cell between (the "clear" may stand on the first nail row itself).
std::vector<NailPatch> NailPatchesCareer(const CheckLayout& layout);
// Nail patch of chapter-3 races 1 to 12: as the career one, but a "clear" row also ends a patch, since
// each patch begins on the row after its own "clear" row.
std::vector<NailPatch> NailPatchesChapter3(const CheckLayout& layout);
// Nail patch of the endless series: a run of rows whose obstacle cells are nail cells only (a car row
// ends it); the "clear" is looked for on the row before its first nail row, else two rows before.
std::vector<NailPatch> NailPatchesEndless(const CheckLayout& layout);

// Cell change between "directly consecutive rows that each hold one car and no nail" (chapter 3,
// races 1 to 12): only neighbouring rows count.
CellChanges DirectSingleCarPairs(const CheckLayout& layout);
// Cell change "from one single-car row to the next" within a stretch of single-car rows, rows without
// obstacles not ending the stretch (the car slalom of the career set and the endless series); any other
// obstacle row ends the stretch.
CellChanges SingleCarStretchChanges(const CheckLayout& layout);
// Runs of three directly consecutive rows that each hold one car and no nail (as in
// `DirectSingleCarPairs`), by the cells of their cars: "212" for cells 2, 1, 2.
std::map<std::string, int> SingleCarTriples(const CheckLayout& layout);
// Cell reuse "a car row uses a cell that the car row before it used" (chapter 4 and endless stages 1
// and 2): any two successive rows with car cells, other rows between them ignored; a pair counts as a
// change when the second row uses none of the first row's car cells.
CellChanges CarRowCellReuse(const CheckLayout& layout);

// The longest run of rows (cells and `dif`) that stands twice within one layout, at two different
// starts; and the longest run that two layouts share. Returns the length and the two first rows.
struct RepeatedRun {
  int length = 0;
  int firstA = 0;
  int firstB = 0;
};
RepeatedRun LongestRepeatWithin(const CheckLayout& layout);
RepeatedRun LongestSharedRun(const CheckLayout& a, const CheckLayout& b);

}  // namespace tarvik::layout_check
