#pragma once
#include <string_view>

namespace tarvik::platform {

// The 3D car display of the menu screens.
class Showroom {
 public:
  virtual ~Showroom() = default;
  virtual void Show(bool visible) = 0;
  virtual void SetCarModel(std::string_view model) = 0;
  virtual void Clear() = 0;
};

}  // namespace tarvik::platform
