#pragma once
#include <string_view>

#include "platform/entity_id.h"

namespace tarvik {
struct CameraProfiles;  // the profile table of the camera data
}

namespace tarvik::platform {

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
};

}  // namespace tarvik::platform
