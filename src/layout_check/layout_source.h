#pragma once
// Authored layouts as the checks see them: read from the layout files with the game's own parser.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "layout_check/layout_stats.h"
#include "traffic/layout_format.h"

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
  std::vector<std::string> errors;  // parse errors of a broken file
};

// Reads `<dir>/<name>.txt`; a twin file ("same_as") takes the rows of the layout it names.
SourcedLayout LoadAuthoredLayout(const std::filesystem::path& dir, const std::string& name);

}  // namespace tarvik::layout_check
