#pragma once
// The camera profile table handed whole to the game camera.

#include "data/camera_profiles.h"

namespace tarvik {

extern const CameraProfiles exl_camera_profiles;

}  // namespace tarvik
