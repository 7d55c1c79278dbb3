/*
 * Converts between parsed layouts, whose cells carry a kind, and the plain strings the checks
 * compare, and fetches layouts by name from a library or in bulk from a folder. Both ways of
 * fetching end in ToCheckLayout, so the rules meet one form. FromCheckLayout goes back and numbers
 * the rows from 1.
 */
#include "layout_check/layout_source.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "layout_check/layout_writer.h"

namespace tarvik::layout_check {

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
        // A dash keeps a missing cell distinct from an empty one, which stays an empty string.
        case CellKind::Missing: r.cells[c].assign(1, '-'); break;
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
    r.number = ++number;
    for (int c = 0; c < 3; ++c) {
      r.cells[c] = row.cells[c].empty() ? LayoutCell::Empty() : LayoutCell::Text(row.cells[c]);
    }
    r.dif = row.dif;
    out.rows.push_back(std::move(r));
  }
  return out;
}

SourcedLayout FindAuthoredLayout(const LayoutLibrary& library, const std::string& name) {
  SourcedLayout out;
  std::string file = name;
  file += ".txt";
  for (const LayoutParseError& e : library.errors) {
    const std::string_view path = e.file;
    // The name must fill the whole path or follow a slash, so "old_data_ed_5_2.txt" does not match
    // data_ed_5_2.
    const bool match = path.ends_with(file) && (path.size() == file.size() || path[path.size() - file.size() - 1] == '/');
    if (match) out.errors.push_back(e.Text());
  }
  // A layout that is found counts as loaded even when errors were gathered; they are returned with
  // it.
  if (const Layout* layout = library.Find(name)) {
    out.state = SourceState::Loaded;
    out.layout = ToCheckLayout(*layout);
  } else if (!out.errors.empty()) {
    out.state = SourceState::Broken;
  }
  return out;
}

std::map<std::string, CheckLayout> ReadLayoutFolder(const std::filesystem::path& folder) {
  std::vector<std::string> texts, names, paths;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields no entries instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
    names.push_back(entry.path().stem().string());
    paths.push_back(entry.path().string());
  }
  std::vector<EmbeddedLayoutFile> files;
  for (std::size_t i = 0; i < texts.size(); ++i) files.push_back({names[i], paths[i], texts[i]});
  std::map<std::string, CheckLayout> out;
  for (const auto& [key, layout] : LoadLayoutLibrary(files).layouts) out[key] = ToCheckLayout(*layout);
  return out;
}

}  // namespace tarvik::layout_check
