#pragma once
// Authored layouts as the checks see them: the layouts the game itself holds (the embedded layout
// files, parsed and their twins resolved by the game's own layout library).

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "layout_check/layout_stats.h"
#include "traffic/layouts/layout_format.h"
#include "traffic/layouts/layout_library.h"

namespace tarvik::layout_check {

// Cells as codes: the empty cell as "", a bare number as "=<n>" and a missing value as "-", which
// no family claims, so they count as nothing, as they place nothing.
CheckLayout ToCheckLayout(const Layout& layout);
// The layout file's rows as a `Layout` (for writing).
Layout FromCheckLayout(const CheckLayout& layout);

enum class SourceState { Missing, Broken, Loaded };

struct SourcedLayout {
  SourceState state = SourceState::Missing;
  CheckLayout layout;
  std::vector<std::string> errors;  // the faults of a file that did not parse
};

// The layout `name` of the library: missing when no file defines it, broken when its file failed.
SourcedLayout FindAuthoredLayout(const LayoutLibrary& library, const std::string& name);

// The layout files of a folder as they are now ("<name>.txt"), read like the game reads its
// embedded ones (twins resolved); files that do not parse are left out. For the layout tools.
std::map<std::string, CheckLayout> ReadLayoutFolder(const std::filesystem::path& folder);

}  // namespace tarvik::layout_check
