/*
 * Turns a layout back into its text: either a single line naming another layout, or one line per
 * row. The rows are walked twice, first to measure the columns and then to pad them.
 */
#include "layout_check/layout_writer.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/number_text.h"

namespace tarvik {

std::string FormatCell(const LayoutCell& cell) {
  switch (cell.kind) {
    case CellKind::Empty: return "0";
    case CellKind::Code: return cell.code;
    case CellKind::Number: return "=" + NumberText(cell.number);
    case CellKind::Missing: return "-";
  }
  return "-";
}

std::string FormatLayout(const Layout& layout) {
  std::string out;
  if (!layout.same_as.empty()) {
    out += std::string(kLayoutSameAs) + " " + layout.same_as + "\n";
    return out;
  }
  // Columns padded to their widest entry, so that lanes read down the file.
  std::array<std::size_t, 4> width{};
  for (const LayoutRow& row : layout.rows) {
    width[0] = std::max(width[0], NumberText(row.number).size());
    for (std::size_t c = 0; c < 3; ++c) width[c + 1] = std::max(width[c + 1], FormatCell(row.cells[c]).size());
  }
  for (const LayoutRow& row : layout.rows) {
    std::string line = NumberText(row.number);
    // The first pass took the maximum over these same texts, so this unsigned subtraction cannot
    // wrap below zero.
    line.append(width[0] - line.size(), ' ');
    for (std::size_t c = 0; c < 3; ++c) {
      const std::string cell = FormatCell(row.cells[c]);
      line += "  " + cell;
      // The third cell is padded only when a dif follows, so a row without one gets no padding at
      // its end.
      if (c < 2 || row.dif) line.append(width[c + 1] - cell.size(), ' ');
    }
    if (row.dif) line += "  " + std::string(kLayoutDif) + NumberText(*row.dif);
    out += line + "\n";
  }
  return out;
}

}  // namespace tarvik
