#pragma once
// Effect names to effect files.

#include <array>
#include <string_view>

namespace tarvik {

struct ExlEffectRow {
  std::string_view file;
  std::string_view name;
};

extern const std::array<ExlEffectRow, 20> exl_effect_data;

// The row of that effect name; nullptr when there is none.
const ExlEffectRow* FindEffectRow(std::string_view name);

}  // namespace tarvik
