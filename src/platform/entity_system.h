#pragma once
#include <string_view>

namespace tarvik::platform {

class GameCallbacks;

// The 3D world and its event graphs; the race operations join when the race is built.
class EntitySystem {
 public:
  virtual ~EntitySystem() = default;
  // Starts the event graph of a file ("graph/car_show.xml"); false when it cannot be started.
  virtual bool StartGraph(std::string_view file) = 0;
  virtual void RemoveGraph(std::string_view file) = 0;
  virtual bool IsGraphRunning(std::string_view file) const = 0;
  // The game whose scripts graphs bind; nothing ends every graph and lets the game go. The game
  // connects itself when it is built and disconnects when it goes.
  virtual void Connect(GameCallbacks* game) = 0;
};

}  // namespace tarvik::platform
