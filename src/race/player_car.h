#pragma once
// What the race state, the race counters and the race results need of the player car's logic
// (`car`): the race values it keeps and the few operations they call. The player car module
// derives from this class and is the script of the player's vehicle unit; the race state reaches
// it only through that unit's handle (`levelinfo.GetPlayerClass()`).

#include <string_view>

namespace tarvik {

class PlayerCar {
 public:
  virtual ~PlayerCar() = default;

  // Race creation, in this order: race values back to their start, the car's stats loaded by
  // its catalogue key, the scene reflections on its body.
  virtual void InitProperties() = 0;
  virtual void LoadProperty(std::string_view carName) = 0;
  virtual void ResetReflection() = 0;

  // Adds pending nitro: `amount` absolute units, or with `bRate` a percentage of the capacity.
  virtual void AddNos(double amount, bool bRate) = 0;
  // Ends the overtake and knock-over chains at once and books them into their counters.
  virtual void StopChainCounter() = 0;
  // Stops the player's vehicle unit (the lose page shows the car standing).
  virtual void StopUnit() = 0;
  // The pre-race items, applied when the timeline starts: nitro filled, magnet for the race.
  virtual void LvItem_full_nos() {}
  virtual void LvItem_magnet() {}

  // What the road items give the car.
  // Coins of this race + count.
  virtual void AddCoin(int count) = 0;
  // Coin attraction on for the car's magnet time.
  virtual void HitMagnet() = 0;
  // A nail strip's damage (already scaled once by the level's factor); skids.
  virtual void HitNail(double damage) = 0;
  // A chest's homing missiles: 3 or 4 at random; false when no target was found.
  virtual bool OnMissileLess() = 0;
  // A chest's repair by the car's default amount.
  virtual void Repair() = 0;
  // A chest's invincible rush for that many seconds; false when the car is already invincible.
  virtual bool OnRampage(double seconds) = 0;

  bool IsFail() const { return m_bCrash || m_bArrest; }
  double GetMileageNum() const { return m_mileage; }
  int GetCoinCount() const { return m_coinCount; }

  double m_mileage = 0;    // metres driven this race
  int m_coinCount = 0;     // coins collected this race
  double m_rushTimer = 0;  // seconds of the current (or last) rush
  bool m_bCrash = false;   // wrecked this race
  bool m_bArrest = false;  // arrested this race
};

}  // namespace tarvik
