#pragma once
// `police`: the police car of the chase's arrival cut-scene, a variant of the traffic car. It
// keeps pace with the player, drives to the distance the cut-scene asks for and tells its
// controller when it is there; it takes no part in the chase itself and is not traffic.

#include <string_view>

#include "traffic/entities/ai_car.h"
#include "traffic/entities/police_car.h"

namespace tarvik {

class PoliceAiCar final : public AiCar, public PoliceCar {
 public:
  using AiCar::AiCar;

  // Closing or opening the gap to the target distance runs this much faster or slower than the
  // player (m/s); within `m_targetRange` metres the target is reached.
  static constexpr double m_targetRange = 1;
  static constexpr double m_targetSpeedDif = 150;
  // Braking takes POWER x m_tick / m_brakeDur off the power every frame (0.5 % of POWER), a
  // fixed step whatever the frame's length, but not below kMinPower.
  static constexpr double m_brakeDur = 2;
  static constexpr double m_tick = 0.01;
  static constexpr double kMinPower = 100;

  void Update(double t) override;
  // The row's physics, the player's top speed and current speed, the scene's reflections; the car
  // does not join the traffic list.
  bool LoadProperty(std::string_view carName) override;

  // PoliceCar.
  void SetTargetDist(double dist) override;
  void Brake() override { m_bBraking = true; }
  void ChangeLane(int lanes) override;
  void RemoveSelf() override;

  double m_targetDist = 0;
  double m_targetSpeed = 0;  // m/s
  double m_power = 0;
  double m_fullPower = 0;  // the row's POWER
  bool m_bTarget = false;
  bool m_bFollowPlayer = true;
  bool m_bInitOver = false;
  bool m_bBraking = false;
};

}  // namespace tarvik
