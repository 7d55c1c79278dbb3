#pragma once
// Which script module each model file names: the platform's asset knowledge of the race models.

#include <span>
#include <string_view>

namespace tarvik::headless {

struct ModelRow {
  std::string_view file;
  std::string_view module;
};

// Every model file the race creates units and items from.
std::span<const ModelRow> ModelTable();
// The row of a model file; nullptr for a file outside the table.
const ModelRow* FindModel(std::string_view file);

}  // namespace tarvik::headless
