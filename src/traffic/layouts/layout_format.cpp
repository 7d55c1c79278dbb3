/*
 * Reads layout text into rows of cells, and cell codes into the rules that play them. ParseLayout
 * cuts the text into lines and feeds them to a Parser, which splits each into tokens and collects
 * rows and errors in one shared result; Finish then checks what can be judged only once all lines
 * are in. Parsing goes on after an error, so a result may hold both rows and errors. ReadCell is a
 * separate later step: the parser accepts an unknown code as plain text, and there it ends up as
 * CellRule::Nothing.
 */
#include "traffic/layouts/layout_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "common/number_text.h"

namespace tarvik {

namespace {

constexpr std::string_view kSameAs = kLayoutSameAs;
constexpr std::string_view kDif = kLayoutDif;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line's tokens up to a comment; a token starting with '#' opens the comment.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // The '#' counts only at the start of a token: "a #b" ends after "a", while "a#b" stays one
    // token.
    if (i >= line.size() || line[i] == '#') break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  int n = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, n);
  // Requiring p == end refuses trailing characters such as "3x"; a number too large for int fails
  // through ec. A leading minus parses, so callers check the range themselves.
  if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
  return n;
}

// A layout name may only hold what a data event can carry: letters, digits and "_".
bool IsLayoutName(std::string_view name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Holds the state that runs across lines: the current line for error messages, the row number
// expected next and whether a row line was seen. It writes into the caller's result by reference,
// so that result must outlive it.
class Parser {
 public:
  Parser(std::string_view name, std::string_view file, LayoutParseResult& result)
      : m_file(file.empty() ? std::string(name) : std::string(file)), m_result(result) {
    m_result.layout.name = std::string(name);
  }

  void Line(int line_no, std::string_view line) {
    m_line = line_no;
    const auto tokens = Tokens(line);
    if (tokens.empty()) return;
    if (tokens[0] == kSameAs) return SameAs(tokens);
    Row(tokens);
  }

  // Faults of the whole file carry no line.
  void Finish() {
    Layout& layout = m_result.layout;
    m_line = 0;
    // A row refused for its number or cell count is not in `rows`, so it does not trigger this
    // message next to a "same_as".
    if (!layout.same_as.empty() && !layout.rows.empty()) {
      // The line was reset to 0 above, which makes Text() leave the line out.
      Fail(0, "a file with \"same_as\" holds no rows of its own");
    } else if (layout.same_as.empty() && layout.rows.empty() && !m_hadRowLine) {
      Fail(0, "the layout has no rows");
    }
  }

 private:
  void Fail(int row, std::string reason) {
    m_result.errors.push_back({m_file, m_line, row, std::move(reason)});
  }

  void SameAs(const std::vector<std::string_view>& tokens) {
    if (tokens.size() != 2) return Fail(0, "\"same_as\" takes one layout name");
    if (!IsLayoutName(tokens[1])) return Fail(0, "\"" + std::string(tokens[1]) + "\" is not a layout name");
    if (tokens[1] == m_result.layout.name) return Fail(0, "a layout cannot repeat itself");
    if (!m_result.layout.same_as.empty()) return Fail(0, "\"same_as\" given twice");
    m_result.layout.same_as = std::string(tokens[1]);
  }

  void Row(const std::vector<std::string_view>& tokens) {
    // Set before any check, so a file whose row lines were all refused is not also reported as
    // having no rows.
    m_hadRowLine = true;
    const auto number = ParseWholeNumber(tokens[0]);
    if (!number) return Fail(0, "a row starts with its row number, not \"" + std::string(tokens[0]) + "\"");
    const int row_no = *number;
    if (row_no != m_nextNumber) {
      Fail(row_no, "row " + NumberText(m_nextNumber) + " expected (rows are numbered from 1 without a gap)");
    }
    // Numbering goes on from the number written, so that one slip is reported once.
    m_nextNumber = row_no + 1;
    if (tokens.size() < 4) return Fail(row_no, "a row holds three cells");

    LayoutRow row;
    row.number = row_no;
    for (std::size_t c = 0; c < 3; ++c) {
      // A refused cell stays Empty and the row is still added, which keeps the remaining cells and
      // `dif` checked; the recorded error marks the layout as incomplete.
      if (auto cell = Cell(row_no, tokens[c + 1])) row.cells[c] = std::move(*cell);
    }
    for (std::size_t t = 4; t < tokens.size(); ++t) {
      const std::string_view tok = tokens[t];
      if (tok.substr(0, kDif.size()) != kDif) {
        Fail(row_no, "after the three cells only \"dif=<level>\" may follow, not \"" + std::string(tok) + "\"");
      } else if (row.dif) {
        Fail(row_no, "\"dif\" given twice");
      } else if (const auto level = ParseWholeNumber(tok.substr(kDif.size()));
                 !level || *level < kMinBlockLevel || *level > kMaxBlockLevel) {
        Fail(row_no, "\"" + std::string(tok) + "\": dif is a block level 1 to 16");
      } else {
        row.dif = *level;
      }
    }
    m_result.layout.rows.push_back(std::move(row));
  }

  std::optional<LayoutCell> Cell(int row_no, std::string_view tok) {
    if (tok == "0") return LayoutCell::Empty();
    if (tok == "-") return LayoutCell::None();
    // Tokens are never empty, so front() has a character to read. "=5" gives the number 5, while
    // "=" alone fails on its empty remainder.
    if (tok.front() == '=') {
      const auto value = ParseLayoutNumber(tok.substr(1));
      if (!value) {
        Fail(row_no, "\"" + std::string(tok) + "\": \"=\" is followed by a number");
        return std::nullopt;
      }
      return LayoutCell::Bare(*value);
    }
    // A bare number other than 0 would read as a code text that happens to be digits ("11" is
    // the nail-strip code); the notation keeps numbers behind "=" so that no cell is ambiguous.
    return LayoutCell::Text(std::string(tok));
  }

  std::string m_file;
  LayoutParseResult& m_result;
  int m_line = 0;
  int m_nextNumber = 1;
  bool m_hadRowLine = false;
};

// Splits into `code`'s parts, keeping the first few and counting all.
void SplitParts(std::string_view text, CellCode& code) {
  // Empty parts count too: "coin_5" gives "coin" and "5", "_1" gives an empty part and "1", and
  // text without "_" is one part. Parts past the fourth are counted but not stored, so part_count
  // can exceed the array's size.
  std::size_t start = 0;
  while (true) {
    const std::size_t sep = text.find('_', start);
    const std::string_view part = text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    if (code.part_count < CellCode::kKeptParts) code.parts[static_cast<std::size_t>(code.part_count)] = part;
    ++code.part_count;
    if (sep == std::string_view::npos) return;
    start = sep + 1;
  }
}

}  // namespace

std::string LayoutParseError::Text() const {
  std::string out = file;
  if (line > 0) out += ":" + NumberText(line);
  out += ": ";
  if (row > 0) out += "row " + NumberText(row) + ": ";
  return out + reason;
}

std::optional<double> ParseLayoutNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double v = 0;
  const char* end = text.data() + text.size();
  // The fixed format stops at an exponent, so "1e3" is refused by the end check; "inf" and "nan"
  // do parse and are caught by isfinite.
  auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

LayoutParseResult ParseLayout(std::string_view name, std::string_view text, std::string_view file) {
  LayoutParseResult result;
  Parser parser(name, file, result);
  int line_no = 0;
  std::size_t start = 0;
  // The "<=" lets an empty text, or the end after a final newline, count as one blank line. Having
  // no newline left sets end to the size, so start passes it and the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    parser.Line(++line_no, text.substr(start, end - start));
    start = end + 1;
  }
  parser.Finish();
  return result;
}

std::string_view CellCode::Part(int n) const {
  // A part beyond the kept four reads as empty even though part_count includes it.
  if (n < 1 || n > part_count || n > kKeptParts) return {};
  return parts[static_cast<std::size_t>(n - 1)];
}

// Some branches compare the first part and ignore what follows, others need the whole text:
// "chest_x" is still a chest, but "clear_x" matches nothing. Branch order matters where the
// conditions overlap.
CellCode ReadCell(const LayoutCell& cell) {
  CellCode out;
  if (!cell.IsCode()) return out;  // 0, numbers and missing values place nothing
  const std::string_view text = cell.code;
  SplitParts(text, out);
  const std::string_view first = out.Part(1);
  const int count = out.part_count;

  if (text == "0") return out;
  if (first == "grp") {
    out.rule = CellRule::CarGroup;
    out.object = cell.code;
  } else if (first == "police") {
    out.rule = CellRule::Police;
  } else if (first == "ai" || first == "item") {
    out.rule = CellRule::RoadObject;
    out.object = cell.code;
  } else if (first == "coin") {
    out.rule = CellRule::CoinLine;
  } else if (first == "plat") {
    const std::string_view item = out.Part(2);
    // The part count picks the ramp rule: "plat_coin_30_2" has four parts and carries "coin" at a
    // set place, "plat_coin_3" has three and carries a count.
    if (count == 4) {
      out.rule = CellRule::RampItemAt;
      out.object = item == "coin" ? std::string("coin") : "item_" + std::string(item);
    } else if (count == 3 && item == "chest") {
      out.rule = CellRule::RampChest;
    } else if (count == 3) {
      out.rule = CellRule::RampItems;
      out.object = item == "coin" ? std::string("coin") : "item_" + std::string(item);
    } else {
      out.rule = CellRule::RampNothing;
    }
  } else if (text == "11") {
    out.rule = CellRule::Nails;
  } else if (first == "scene") {
    out.rule = CellRule::Scene;
  } else if (first == "turn") {
    out.rule = CellRule::Turn;
  } else if (text == "_1") {
    out.rule = CellRule::NailLeft;
  } else if (text == "1_") {
    out.rule = CellRule::NailRight;
  } else if (first == "chest") {
    out.rule = CellRule::Chest;
  } else if (text == "clear") {
    out.rule = CellRule::Clear;
  } else if (text == "warning") {
    out.rule = CellRule::Warning;
  } else if (first == "helicopter") {
    out.rule = CellRule::Helicopter;
  }
  return out;
}

bool IsCarCell(const CellCode& code) {
  // RoadObject also covers "item" cells, so the first part has to tell cars from items.
  return code.rule == CellRule::CarGroup || (code.rule == CellRule::RoadObject && code.Part(1) == "ai");
}

bool IsNailCell(const CellCode& code) {
  return code.rule == CellRule::Nails || code.rule == CellRule::NailLeft || code.rule == CellRule::NailRight;
}

bool IsEventCell(const CellCode& code) {
  switch (code.rule) {
    case CellRule::Police:
    case CellRule::Helicopter:
    case CellRule::Warning:
    case CellRule::Clear:
    case CellRule::Scene:
    case CellRule::Turn: return true;
    default: return false;
  }
}

}  // namespace tarvik
