#pragma once
// What the race state's traffic registry needs of a traffic car's script (`ai_car` and its
// variants): the registry index written into it, its own removal and the speed reset. The
// traffic car module derives from this class; the registry keeps the car's unit handle, so a car
// that is gone is never reached.

namespace tarvik {

class TrafficCar {
 public:
  virtual ~TrafficCar() = default;

  // Unregisters itself from the race state and removes its unit.
  virtual void RemoveSelf() = 0;
  // The traffic stream's relative speed changed (km/h): the car drives at the player's top
  // speed minus it.
  virtual void ResetSpeed(double relativeSpeed) = 0;

  int index = 0;  // its registry index; 0 while unregistered
};

}  // namespace tarvik
