#pragma once
// Every layout file parsed, twins resolved: the layouts by name, and every fault found.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "traffic/layouts/layout_files.h"
#include "traffic/layouts/layout_format.h"

namespace tarvik {

struct LayoutLibrary {
  // Name -> layout; a twin ("same_as") holds a copy of its source's rows and keeps `same_as`.
  // A file that fails to parse is left out.
  std::map<std::string, std::shared_ptr<const Layout>, std::less<>> layouts;
  std::vector<LayoutParseError> errors;

  // The layout of that name; nullptr when no file defines it.
  const Layout* Find(std::string_view name) const;
  std::shared_ptr<const Layout> Get(std::string_view name) const;
};

// Parses the files and resolves their twins.
LayoutLibrary LoadLayoutLibrary(std::span<const EmbeddedLayoutFile> files);
// The files built into the program.
inline LayoutLibrary LoadEmbeddedLayoutLibrary() { return LoadLayoutLibrary(EmbeddedLayoutFiles()); }

}  // namespace tarvik
