/*
 * Scans the profile table in order; of equal names, the first one wins.
 */
#include "platform/camera_profiles.h"

namespace tarvik::platform {

const CameraProfile* CameraProfiles::Find(std::string_view name) const {
  for (const CameraProfile& profile : profiles) {
    if (profile.name == name) return &profile;
  }
  return nullptr;
}

}  // namespace tarvik::platform
