#pragma once
// The headless camera's view: a pinhole camera placed by a profile's offsets around the followed
// unit. Offsets are in the unit's frame (x to its right, y up, z along the road); the world's x
// grows to the driver's left, so the frame's x is the world's -x. A road profile rides along the
// road over its centre line (the car moves across the screen as it changes lane); fixed-offset
// and point-of-view profiles ride with the unit. A point-of-view profile looks along the road.

#include <optional>

#include "common/vec3.h"
#include "platform/camera.h"

namespace tarvik::headless {

struct CameraView {
  Vec3 eye;
  Vec3 focus;
};

// The eye and the point looked at for a profile following a unit at `target`.
CameraView ViewOf(const platform::CameraProfile& profile, const Vec3& target);

// The screen point of `position` seen from `view` with a vertical field of view `fov` (radians)
// on a screen `aspect` times wider than high; nothing at or behind the near plane.
std::optional<platform::ScreenPoint> Project(const CameraView& view, const Vec3& position, double fov, double aspect,
                                             double nearPlane);

}  // namespace tarvik::headless
