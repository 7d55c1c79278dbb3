#pragma once
// What the arrival cut-scene steers of the police car on the road: the traffic spawner creates it
// (a variant of the AI traffic car) and hands it over through `PoliceCarSource`.

#include "platform/entity_id.h"

namespace tarvik {

class PoliceController;

class PoliceCar {
 public:
  virtual ~PoliceCar() = default;
  // The car drives to this distance from the player (metres, positive ahead); it tells the
  // controller's `OnGetTarget` when it is there.
  virtual void SetTargetDist(double dist) = 0;
  // Brakes for the rest of its life.
  virtual void Brake() = 0;
  // Changes lane by a signed number of lanes.
  virtual void ChangeLane(int lanes) = 0;
  // Leaves the race world.
  virtual void RemoveSelf() = 0;

  PoliceController* m_controller = nullptr;
};

// The spawner's `CreatePoliceCar`: the unit of a police car `dist` metres from the player on
// `lane` whose script is a PoliceCar, or no unit when it cannot be made.
class PoliceCarSource {
 public:
  virtual ~PoliceCarSource() = default;
  virtual platform::EntityId CreatePoliceCar(double dist, int lane) = 0;
};

}  // namespace tarvik
