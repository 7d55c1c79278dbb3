#pragma once
// The help list's entries: a title and a text, both text ids.

#include <array>
#include <string_view>

namespace tarvik {

struct ExlHelpRow {
  std::string_view title;
  std::string_view info;
};

extern const std::array<ExlHelpRow, 5> exl_help_data;

}  // namespace tarvik
