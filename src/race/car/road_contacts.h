#pragma once
// What the player car asks of the scripts of the things it meets on the road: traffic cars (hits,
// knock-overs, the coin carrier's coins, the oil tanker's explosion) and its own homing missiles.
// The traffic and missile scripts implement these; the car finds them on the world's script of
// the entity an event names.

#include <string_view>

#include "platform/entity_id.h"

namespace tarvik {

// Every traffic car.
class HittableCar {
 public:
  virtual ~HittableCar() = default;
  // A rear hit by the player car: the damage on the first rear hit into this car, 0 later.
  virtual double GotHitDmg() = 0;
  // A side hit by the player car: true on the first side hit into this car.
  virtual bool GotHitOver() = 0;
};

// The coin carrier: scatters its coins when knocked over (once per car).
class CoinCarrier {
 public:
  virtual ~CoinCarrier() = default;
  virtual void DropCoins() = 0;
};

// The oil tanker: explodes when hit or knocked over (once per car).
class OilTanker {
 public:
  virtual ~OilTanker() = default;
  virtual void Explode() = 0;
};

// The launch record the player car fills for each missile it fires.
struct MissileLaunch {
  platform::EntityId castId;    // the player's unit
  platform::EntityId targetId;  // the target the world chose
  double speed = 0;             // the car's speed at launch, m/s
  double maxspeed = 0;          // 4 x the car's top speed, m/s
  std::string_view hitEffect = "scene/effects/nos/exp_missile.zdx";
  std::string_view hitSound = "audio/hit_car.ogg";  // a sound file, not a cue
};

// The homing missile's script.
class HomingMissile {
 public:
  virtual ~HomingMissile() = default;
  virtual void Create(const MissileLaunch& launch) = 0;
};

}  // namespace tarvik
