#pragma once
// The game camera's configuration as the platform camera takes it: global parameters and the
// named profiles that race nodes, the HUD and the car show activate by name. The game's table is
// data (`exl_camera_profiles`); the platform camera reads what the game does not.

#include <array>
#include <optional>
#include <string_view>

namespace tarvik::platform {

// Offsets are in the followed car's frame: x to its right, y up, z along its heading.
struct CameraProfile {
  std::string_view type;  // "RoadCameraProfile", "FixedLocalOffsetProfile" or "POVProfile"
  std::array<double, 3> pos_offset{};
  std::optional<std::array<double, 3>> focus_offset = std::nullopt;  // road and fixed profiles only
  std::optional<double> side_offset = std::nullopt;  // some road profiles only
  bool reverse = false;                               // the road camera looks back along the road
  std::string_view name;
};

struct CameraProfiles {
  static constexpr std::size_t kProfileCount = 41;
  double mass = 0;
  double radius = 0;
  double fov = 0;   // screen higher than wide
  double fov2 = 0;  // screen wider than high
  double near = 0;
  double far = 0;
  std::array<CameraProfile, kProfileCount> profiles{};  // in table order

  // The profile of that name; nullptr when there is none.
  const CameraProfile* Find(std::string_view name) const;
};

}  // namespace tarvik::platform
