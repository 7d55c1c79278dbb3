#pragma once
// Traffic layouts: the in-memory form, the text format of content/traffic_data/ (grammar in
// docs/traffic_layouts.md), its one parser, and the reading of a cell code into the rule that plays
// it. The writer is a tool's (tools/layout_check/layout_writer.h): the game never writes a layout.
//
// A layout is a list of rows numbered from 1; a row holds three lane cells (cell i plays on
// track 2 - i) and an optional `dif` block level. The parser and the cell reading are pure
// functions: the data tests, the layout checker and the game share them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The format's two words besides cells: a twin file's only line and a row's block level.
inline constexpr std::string_view kLayoutSameAs = "same_as";
inline constexpr std::string_view kLayoutDif = "dif=";

// The block levels a `dif` may name.
constexpr int kMinBlockLevel = 1;
constexpr int kMaxBlockLevel = 16;

// What a lane cell holds. Only a code places something; a bare number other than 0 and a
// missing value are kept apart from the empty cell so that the data says what it says.
enum class CellKind : std::uint8_t {
  Empty,    // the number 0
  Code,     // a cell code text ("grp_little1", "coin_5", "11" ...)
  Number,   // another bare number (places nothing)
  Missing,  // no value at all (places nothing)
};

struct LayoutCell {
  CellKind kind = CellKind::Empty;
  std::string code;   // the text of a Code cell; empty otherwise
  double number = 0;  // the value of a Number cell; 0 otherwise

  static LayoutCell Empty() { return {}; }
  static LayoutCell Text(std::string text) { return {CellKind::Code, std::move(text), 0}; }
  static LayoutCell Bare(double value) { return {CellKind::Number, {}, value}; }
  static LayoutCell None() { return {CellKind::Missing, {}, 0}; }

  bool IsCode() const { return kind == CellKind::Code; }
  friend bool operator==(const LayoutCell&, const LayoutCell&) = default;
};

struct LayoutRow {
  int number = 0;                   // from 1, in the order written
  std::array<LayoutCell, 3> cells;  // cell 1 (track +1), cell 2 (track 0), cell 3 (track -1)
  std::optional<int> dif;           // block level 1 to 16 whose gap applies from this row on

  friend bool operator==(const LayoutRow&, const LayoutRow&) = default;
};

struct Layout {
  std::string name;  // the registry key ("data_tutor1", "data_level2index7" ...)
  std::vector<LayoutRow> rows;
  // Set when the file repeats another layout's rows ("same_as <name>"): the parser leaves
  // `rows` empty and the library fills them from that layout.
  std::string same_as;

  int RowCount() const { return static_cast<int>(rows.size()); }
  friend bool operator==(const Layout&, const Layout&) = default;
};

// One refusal of the parser: the file, its line (from 1), the row number when the line had one
// (0 otherwise) and the reason.
struct LayoutParseError {
  std::string file;
  int line = 0;
  int row = 0;
  std::string reason;

  // "<file>:<line>: row <row>: <reason>" (the row part only when there is one).
  std::string Text() const;
};

struct LayoutParseResult {
  Layout layout;  // what was read; complete only when `errors` is empty
  std::vector<LayoutParseError> errors;

  bool ok() const { return errors.empty(); }
};

// Parses one layout file. `name` becomes the layout's name; `file` names the file in errors.
// Every line is checked, so one call reports every fault of the file.
LayoutParseResult ParseLayout(std::string_view name, std::string_view text, std::string_view file = {});

// The rule of the cell-code table that plays a cell, tried in the table's order.
enum class CellRule : std::uint8_t {
  Nothing,      // 0, another number, a missing value, a text no rule matches
  CarGroup,     // "grp_<group>": a car drawn from the group named by the whole cell
  Police,       // "police_<playerRate>_<policeRate>_<policeSpeed>"
  RoadObject,   // "ai_<car>" or "item_<item>": that road-object key
  CoinLine,     // "coin_<n>": n coins, 20 m apart
  RampItemAt,   // "plat_<item>_<dist>_<height>": a ramp and one item at + dist m, that height
  RampChest,    // "plat_chest_<func>": a ramp and a chest at + 3 m, height 3, with that function
  RampItems,    // "plat_<item>_<count>": a ramp and count items at + 20, + 40 ... m
  RampNothing,  // "plat" with another part count: places nothing
  Nails,        // "11": both nail-strip halves
  Scene,        // "scene_<name>": switch the road scene
  Turn,         // "turn_<n>": n curve segments
  NailLeft,     // "_1"
  NailRight,    // "1_"
  Chest,        // "chest" or "chest_<func>"
  Clear,        // "clear": the spawner's wait-for-clear pause
  Warning,      // "warning": the HUD's warning banner
  Helicopter,   // "helicopter_<dif>": the boss aircraft
};

// A cell read by its rule. The views point into the cell's code text, so the cell must outlive
// its reading. A rule's missing part shows as an empty view: rules that read a part leave it to
// the validator to refuse an empty or unusable one.
struct CellCode {
  static constexpr int kKeptParts = 4;  // no rule reads past part 4

  CellRule rule = CellRule::Nothing;
  int part_count = 0;  // "_"-separated parts of the code text, empty parts counted
  std::array<std::string_view, kKeptParts> parts{};
  // What the cell places by key: the group (CarGroup) or road-object key (RoadObject) as the
  // whole cell; for the ramp rules RampItemAt and RampItems the carried object, "coin" or
  // "item_<part 2>".
  std::string object;

  // Part n (from 1), or an empty view.
  std::string_view Part(int n) const;
};

// Reads a cell by the table's rules, in the table's order; the first rule that matches acts.
CellCode ReadCell(const LayoutCell& cell);

// Families of the design's vocabulary.
bool IsCarCell(const CellCode& code);    // CarGroup, or RoadObject of an "ai_" key
bool IsNailCell(const CellCode& code);   // Nails, NailLeft, NailRight
bool IsEventCell(const CellCode& code);  // Police, Helicopter, Warning, Clear, Scene, Turn

// A number in the layout's text notation (a decimal, as a cell part or after "="); nothing when
// the text is not one whole number literal.
std::optional<double> ParseLayoutNumber(std::string_view text);

}  // namespace tarvik
