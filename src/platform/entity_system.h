#pragma once
#include <string_view>

namespace tarvik::platform {

// The 3D world and its event graphs; the race operations join when the race is built.
class EntitySystem {
 public:
  virtual ~EntitySystem() = default;
  // Starts the event graph of a file ("graph/car_show.xml"); false when it cannot be started.
  virtual bool StartGraph(std::string_view file) = 0;
  virtual void RemoveGraph(std::string_view file) = 0;
  virtual bool IsGraphRunning(std::string_view file) const = 0;
};

}  // namespace tarvik::platform
