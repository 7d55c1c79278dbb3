/*
 * Turns a world position into a screen point in two stages: a camera profile and the followed
 * unit's position give an eye and a focus, then a pinhole projection through them gives fractions
 * of the screen. The recorder's WorldToScreen joins the two, using the profile last activated, the
 * first target and the current screen size. It gives nothing until profiles, scene, a live target
 * and an activation are all in place.
 */
#include "headless/av/camera_view.h"

#include <cmath>

#include "headless/av/recorders.h"
#include "platform/ui_manager.h"
#include "platform/world.h"

namespace tarvik::headless {

namespace {

constexpr std::string_view kRoadProfile = "RoadCameraProfile";
constexpr std::string_view kPovProfile = "POVProfile";
// Metres a point-of-view camera looks ahead along the road.
constexpr double kPovLook = 10;

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The negated comparison also turns away a NaN length, so no caller divides by zero or by NaN.
std::optional<Vec3> Unit(const Vec3& v) {
  const double n = std::sqrt(Dot(v, v));
  if (!(n > 1e-9)) return std::nullopt;
  return Vec3{v.x / n, v.y / n, v.z / n};
}

// A point at an offset of the unit's frame from `base`.
Vec3 Offset(const Vec3& base, const std::array<double, 3>& offset) {
  return {base.x - offset[0], base.y + offset[1], base.z + offset[2]};
}

}  // namespace

CameraView ViewOf(const platform::CameraProfile& profile, const Vec3& target) {
  const Vec3 base = profile.type == kRoadProfile ? Vec3{0, target.y, target.z} : target;
  CameraView view;
  view.eye = Offset(base, profile.pos_offset);
  // A profile without a focus offset looks along the road too, which keeps the dereference in the
  // other branch valid.
  if (profile.type == kPovProfile || !profile.focus_offset) {
    view.focus = {view.eye.x, view.eye.y, view.eye.z + kPovLook};
  } else {
    view.focus = Offset(base, *profile.focus_offset);
  }
  return view;
}

std::optional<platform::ScreenPoint> Project(const CameraView& view, const Vec3& position, double fov, double aspect,
                                             double nearPlane) {
  Vec3 look;
  Vec3Sub(look, view.focus, view.eye);
  const std::optional<Vec3> forward = Unit(look);
  if (!forward) return std::nullopt;
  // Screen right and up; a camera looking straight down has no horizon to keep.
  const std::optional<Vec3> right = Unit(Cross(*forward, Vec3{0, 1, 0}));
  if (!right) return std::nullopt;
  // Right and forward are perpendicular unit vectors, so their cross product already has length
  // one.
  const Vec3 up = Cross(*right, *forward);
  Vec3 d;
  Vec3Sub(d, position, view.eye);
  const double depth = Dot(d, *forward);
  if (!(depth > nearPlane) || !(fov > 0) || !(aspect > 0)) return std::nullopt;
  const double halfHeight = std::tan(fov / 2);
  // The screen's centre is (0.5, 0.5) and y grows upwards. With halfHeight 1, aspect 2 and depth
  // 10, a point 10 to the right and 5 up lands at (0.75, 0.75). Points outside the screen are not
  // clipped: they give values below 0 or above 1.
  return platform::ScreenPoint{0.5 + Dot(d, *right) / depth / (2 * halfHeight * aspect),
                               0.5 + Dot(d, up) / depth / (2 * halfHeight)};
}

std::optional<platform::ScreenPoint> CameraRecorder::WorldToScreen(const Vec3& position) const {
  if (!m_profiles || !m_world || !m_ui || m_targets.empty() || m_activations.empty()) return std::nullopt;
  if (!m_world->IsAlive(m_targets.front())) return std::nullopt;
  const platform::CameraProfile* profile = m_profiles->Find(m_activations.back().first);
  if (!profile) return std::nullopt;
  const int width = m_ui->ScreenWidth();
  const int height = m_ui->ScreenHeight();
  if (width <= 0 || height <= 0) return std::nullopt;
  // The game's field of view when it set one, else the table's for the screen's shape.
  const double fov = m_fov > 0 ? m_fov : height > width ? m_profiles->fov : m_profiles->fov2;
  const CameraView view = ViewOf(*profile, m_world->Position(m_targets.front()));
  return Project(view, position, fov, static_cast<double>(width) / height, m_profiles->near);
}

}  // namespace tarvik::headless
