#pragma once
// Road scenes: the segment files of each road theme and the reflections cars take in it.

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

struct ExlSceneRow {
  std::string_view texture;  // cube map the cars reflect in this scene
  double ReflectFactor = 0;
  std::array<double, 3> AreaReflectParams{};
  std::array<double, 3> AreaColor{};  // red, green, blue factors
  std::string_view forth;            // segment file of the straight road
  std::optional<std::string_view> turn = std::nullopt;  // segment file of the curves; some scenes have none
  std::string_view key;
};

extern const std::array<ExlSceneRow, 10> exl_scene_data;

// The row with that key; nullptr when there is none.
const ExlSceneRow* FindSceneRow(std::string_view key);

}  // namespace tarvik
