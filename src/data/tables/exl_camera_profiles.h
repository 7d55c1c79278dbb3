#pragma once
// The camera profile table handed whole to the game camera.

#include "platform/camera_profiles.h"

namespace tarvik {

extern const platform::CameraProfiles exl_camera_profiles;

}  // namespace tarvik
