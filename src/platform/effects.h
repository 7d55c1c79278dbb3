#pragma once
#include <string_view>

namespace tarvik::platform {

class Effects {
 public:
  virtual ~Effects() = default;
  virtual void Play(std::string_view file, double x, double y, double z) = 0;
};

}  // namespace tarvik::platform
