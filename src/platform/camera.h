#pragma once
#include <optional>
#include <string_view>

#include "common/vec3.h"
#include "platform/camera_profiles.h"
#include "platform/entity_id.h"

namespace tarvik::platform {

// A point of the screen as fractions of its width and height from the bottom left corner (y up,
// as touches are).
struct ScreenPoint {
  double x = 0;
  double y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

class GameCamera {
 public:
  virtual ~GameCamera() = default;
  // Takes the whole profile table once, when the game is entered.
  virtual void SetProfiles(const CameraProfiles& profiles) = 0;
  virtual void Activate(std::string_view profile, double transition) = 0;
  virtual void SetFov(double fov) = 0;
  // The units the camera follows.
  virtual void ClearTargets() = 0;
  virtual void AddTarget(EntityId unit) = 0;
  // Where a world position shows on the screen through the active profile; nothing when it lies
  // behind the camera or the camera follows no unit.
  virtual std::optional<ScreenPoint> WorldToScreen(const Vec3& position) const = 0;
};

}  // namespace tarvik::platform
