#pragma once
#include <string_view>

#include "common/vec3.h"
#include "platform/entity_id.h"

namespace tarvik::platform {

class Effects {
 public:
  virtual ~Effects() = default;
  virtual void Play(std::string_view file, double x, double y, double z) = 0;
  // Once on a unit, at an offset from it.
  virtual void PlayOnUnit(EntityId unit, std::string_view file, const Vec3& offset) = 0;
  // Loads the file into the effect attached to the unit under that name, with a loop count
  // (0: once), and unpauses it.
  virtual void PlayAttached(EntityId unit, std::string_view attachment, std::string_view file, int loops) = 0;
};

}  // namespace tarvik::platform
