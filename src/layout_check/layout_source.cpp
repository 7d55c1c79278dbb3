/*
 * Reads authored layout files and converts layouts between the parsed form and the plain-text form
 * used for checking. Loading parses "<name>.txt", follows a same_as link to the layout it repeats,
 * and reports problems through a state and error texts.
 */
#include "layout_check/layout_source.h"

#include <fstream>
#include <sstream>

namespace tarvik::layout_check {
namespace {

constexpr int kMaxTwinDepth = 4;  // a twin of a twin is the deepest the data goes; stops a loop

SourcedLayout Load(const std::filesystem::path& dir, const std::string& name, int depth) {
  SourcedLayout out;
  const std::filesystem::path file = dir / (name + ".txt");
  std::ifstream in(file);
  // A file that cannot be opened leaves the result in its default state without an error text,
  // unlike Broken, which comes with messages.
  if (!in) return out;
  std::stringstream text;
  text << in.rdbuf();
  const LayoutParseResult parsed = ParseLayout(name, text.str(), file.filename().string());
  if (!parsed.ok()) {
    out.state = SourceState::Broken;
    for (const LayoutParseError& e : parsed.errors) out.errors.push_back(e.Text());
    return out;
  }
  if (!parsed.layout.same_as.empty()) {
    // The first file has depth 0, so up to four links are followed; a file naming itself is read
    // five times and then stops here.
    if (depth >= kMaxTwinDepth) {
      out.state = SourceState::Broken;
      out.errors.push_back(name + ": same_as chain too deep");
      return out;
    }
    // A twin takes all its rows from the base and keeps only its own name. If the base fails, its
    // own messages are not passed on, only the one added here.
    SourcedLayout base = Load(dir, parsed.layout.same_as, depth + 1);
    if (base.state != SourceState::Loaded) {
      out.state = SourceState::Broken;
      out.errors.push_back(name + ": same_as " + parsed.layout.same_as + " is not a readable layout");
      return out;
    }
    out.state = SourceState::Loaded;
    out.layout = std::move(base.layout);
    out.layout.name = name;
    return out;
  }
  out.state = SourceState::Loaded;
  out.layout = ToCheckLayout(parsed.layout);
  return out;
}

}  // namespace

CheckLayout ToCheckLayout(const Layout& layout) {
  CheckLayout out{layout.name, {}};
  out.rows.reserve(layout.rows.size());
  for (const LayoutRow& row : layout.rows) {
    CheckRow r;
    for (int c = 0; c < 3; ++c) {
      const LayoutCell& cell = row.cells[c];
      switch (cell.kind) {
        case CellKind::Empty: break;
        case CellKind::Code: r.cells[c] = cell.code; break;
        case CellKind::Number: r.cells[c] = FormatCell(cell); break;
        // Missing becomes "-" to stay distinct from Empty, which leaves the text untouched.
        case CellKind::Missing: r.cells[c] = "-"; break;
      }
    }
    r.dif = row.dif;
    out.rows.push_back(std::move(r));
  }
  return out;
}

Layout FromCheckLayout(const CheckLayout& layout) {
  Layout out;
  out.name = layout.name;
  int number = 0;
  for (const CheckRow& row : layout.rows) {
    LayoutRow r;
    // Rows are numbered afresh from 1, since CheckRow passes no number on.
    r.number = ++number;
    for (int c = 0; c < 3; ++c) {
      r.cells[c] = row.cells[c].empty() ? LayoutCell::Empty() : LayoutCell::Text(row.cells[c]);
    }
    r.dif = row.dif;
    out.rows.push_back(std::move(r));
  }
  return out;
}

SourcedLayout LoadAuthoredLayout(const std::filesystem::path& dir, const std::string& name) {
  return Load(dir, name, 0);
}

}  // namespace tarvik::layout_check
