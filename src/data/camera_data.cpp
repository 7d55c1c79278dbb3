/*
 * Hands out camera profiles from the static table and picks the race field of view from the
 * screen's shape.
 */
#include "data/camera_data.h"

#include <string>

#include "data/tables/exl_camera_profiles.h"
#include "game/game.h"

namespace tarvik {

const platform::CameraProfiles& CameraData::GetProfiles() const { return exl_camera_profiles; }

const platform::CameraProfile* CameraData::GetProfile(std::string_view name) const {
  const platform::CameraProfile* profile = exl_camera_profiles.Find(name);
  if (!profile) m_game.Log("error!!!camera_data: can not find camera profile:", name);
  return profile;
}

double CameraData::GetCurFov() const {
  const platform::UiManager& ui = m_game.platform.ui;
  // The size is read at each call, so a rotated screen changes the answer; a square one takes
  // `fov`.
  return ui.ScreenWidth() > ui.ScreenHeight() ? exl_camera_profiles.fov2 : exl_camera_profiles.fov;
}

}  // namespace tarvik
