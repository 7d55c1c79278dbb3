#pragma once
// The scripts of the traffic cars the spawner places: `ai_car` and its variants `ai_movable`
// (cuts once into the player's lane), `coin_vehicle` (throws out coins when knocked over) and
// `tank_wagon` (explodes). Each is the world script of one vehicle unit of group "AI"; the model
// file names the module (headless/world/model_table.cpp): the coin carrier runs `coin_vehicle`,
// the oil tanker `tank_wagon`, the sedan (`ai_jiaoche`) and the pick-up (`ai_pika`) `ai_movable`,
// every other traffic car `ai_car`.

#include <string_view>

#include "platform/entity_id.h"
#include "platform/world.h"
#include "race/car/road_contacts.h"
#include "race/nodes/detectors.h"
#include "race/traffic_car.h"

namespace tarvik {

class Game;
struct ExlAiCarRow;

// The traffic stream's speed in km/h: the player car's top speed minus the relative speed, but
// never below `kMinTrafficSpeedKmh`, so a relative speed at or above the top speed leaves the
// traffic creeping forwards instead of standing or reversing.
inline constexpr double kMinTrafficSpeedKmh = 5;
double TrafficSpeedKmh(const Game& game, double relativeSpeed);
// The player car's top speed in m/s (the car being driven, by the stat model).
double PlayerTopSpeedMs(const Game& game);

class AiCar : public platform::EntityScript, public TrafficCar, public DetectableUnit, public HittableCar {
 public:
  explicit AiCar(Game& game) : m_game(game) {}

  void Init(platform::EntityId self) override;
  void Update(double t) override;
  void RemoveCar() override { OnRemove(); }

  // Called by the spawner right after creating the unit, then `LoadProperty` with its key.
  virtual void InitProperty();
  // The row, the traffic registry, the physics and the traffic speed. False (logged) when the
  // key names no car row.
  virtual bool LoadProperty(std::string_view carName);
  // The chase police car's distance from the player; traffic cars have none.
  virtual void SetTargetDist(double /*dist*/) {}

  // TrafficCar.
  void RemoveSelf() override;
  void ResetSpeed(double relativeSpeed) override;
  // DetectableUnit.
  double PlayerDistance() const override { return m_dist; }

  // The player car's rear hit: the damage the first time, 0 afterwards.
  double GotHitDmg() override;
  // The player car's side hit: true the first time only.
  bool GotHitOver() override;
  // The platform removed the car: it leaves the traffic registry.
  void OnRemove();

  platform::EntityId m_object;
  const ExlAiCarRow* m_properties = nullptr;
  double m_dist = 0;
  bool m_bHit = false;
  bool m_bCrash = false;
  double m_blockRate = 0;
  int m_blockMaxCount = 1;
  int m_blockCurCount = 0;
  bool m_bDead = false;

 protected:
  void SetTrafficSpeed(double relativeSpeed);
  Game& m_game;
};

class AiMovable : public AiCar {
 public:
  using AiCar::AiCar;
  void InitProperty() override;
};

class CoinVehicle : public AiCar, public CoinCarrier {
 public:
  using AiCar::AiCar;
  // Once per car: twice the spawner's block level in flying coins.
  void DropCoins() override;
};

class TankWagon : public AiCar, public OilTanker {
 public:
  using AiCar::AiCar;
  // Once per car: the explosion's effect and sound.
  void Explode() override;
};

// Binds the four modules to the world.
void RegisterTrafficScripts(Game& game);

}  // namespace tarvik
