#pragma once
// `car`: the logic of the player's vehicle unit, one instance per race's player unit. It loads
// its stats from the car stat model, keeps the race values (nitro, strength, coins, mileage),
// runs the race items and their timed effects, takes the road world's entity events with the
// overtake and knock-over chains and flights, and offers the cut-scene controls.
//
// Split by concern: car_params.cpp (loading, speeds, readouts, cut-scene controls, reflections),
// car_nitro.cpp (nitro, rush, invincibility, slow motion, magnet, missiles), car_strength.cpp
// (damage, crash, repair, spikes, revive), car_events.cpp (entity events, chains, flight).

#include <array>
#include <optional>
#include <string_view>

#include "data/tables/exl_car_data.h"
#include "platform/world.h"
#include "race/car/road_contacts.h"
#include "race/player_car.h"

namespace tarvik {

class Game;
class Hud;

// The vehicle's speed (km/h) to the displayed speed and back.
inline constexpr double SPEED_CONVERTER_A = 1;
inline constexpr double SPEED_CONVERTER_B = 0;
inline constexpr double SPEED_CONVERTER_C = 1;
inline constexpr double SPEED_CONVERTER_D = 0;
double RealToUISpeed(double v);
double UIToRealSpeed(double u);

class Car final : public platform::EntityScript, public PlayerCar {
 public:
  // The script module of every player car model.
  static constexpr std::string_view kModule = "car";
  static constexpr double NOS_ADD_RATE = 7.0 / 6.0;  // nitro's top-speed factor
  static constexpr std::string_view kMissileModel = "obj/items/item_missile.zc";
  static constexpr std::string_view kExplosionEffect = "scene/effects/nos/baozha.zdx";

  explicit Car(Game& game) : m_game(game) {}

  // Entity script.
  void Init(platform::EntityId self) override;
  void Update(double t) override;
  bool OnOverTake() override;
  bool OnCrashCar(platform::EntityId car, int dir) override;
  bool OnHitCar(platform::EntityId car, int sideOrBack) override;
  bool OnFlyBegin() override;
  bool OnFlyAct() override;
  bool OnFlyOver() override;
  bool OnFireMissile(platform::EntityId missile, platform::EntityId target) override;
  bool OnMissileShot() override;

  // Loading and race values.
  void LoadProperty(std::string_view carName) override;
  void InitProperties() override;
  // The reflections of the road streamer's current scene.
  void ResetReflection() override;
  void ResetReflection(std::string_view scene);

  // Nitro and rush.
  void OnNos(std::optional<bool> active = std::nullopt);
  void NosOver();
  void SceneNos();
  void AddNos(double amount, bool bRate) override;
  void LvItem_full_nos();

  // Items.
  void AddCoin(int amount) override;
  void HitMagnet() override;
  void LvItem_magnet();
  bool OnMissile();
  bool OnMissileLess() override;
  bool OnRampage(double seconds) override;
  bool OnBulletTime();
  void BulletTime(double value);

  // Strength.
  void GotDamage(double dmg);
  void Crash();
  void HitNail(double atk) override;
  // By the car's default amount, or by `hp`.
  void Repair() override { Repair(std::nullopt); }
  void Repair(std::optional<double> hp);
  void AddHealth(double hp, double seconds);
  bool LvItem_repair();
  void Revive();

  // Chains.
  void StopChainCounter() override;

  // Cut-scene controls.
  void SlowDown();
  void Brake();
  void NormalPower();
  void VerySlow();
  void SetTrack(int lane);
  void Reset(int lane = 0);
  void EnableTilt(bool on);
  void StopUnit() override;

  // Readouts.
  double GetSpeed() const;
  double GetMaxSpeedMeterPerS() const;
  double GetUISpeed() const;
  // The mileage text ("734m", "10.25KM"); raises the endless milestones first. The text lives
  // until the next call.
  std::string_view GetMileage();
  double GetNosRate() const;
  double GetHealthRate() const;
  double Parameter(int id) const { return m_parameters[static_cast<std::size_t>(id)]; }

  platform::EntityId m_object;
  ExlCarRow m_properties{};
  bool m_bPlayer = true;
  double m_maxSpeed = 0;  // m/s
  MissileLaunch m_missile;
  double m_nosMax = 100;
  double m_nosPerScd = 15;
  double m_nosAdded = 0;
  double m_curNos = 20;
  bool m_bInNos = false;
  double m_maxStr = 100;
  double m_curStr = 100;
  bool m_bHitChain = false;
  double m_hitChainTimer = 0;
  int m_hitChainCount = 0;
  bool m_bOverTakeChain = false;
  double m_overTakeChainTimer = 0;
  int m_overTakeChainCount = 0;
  double m_bullettime_timer = 0;
  double m_bullettime_clock = 0;
  bool m_bMagnet = false;
  double m_magnetTimer = 0;
  double m_magnetTimeLimit = 6;
  int m_nosSoundID = -1;
  bool m_bSceneNos = false;
  double m_brakePower = 0;
  double m_brakeDur = 2;
  bool m_bBraking = false;
  bool m_bFlying = false;
  double m_flyTimer = 0;
  bool m_bShowFlyTime = false;
  double m_healthToAdd = 0;
  double m_healthToAddTotal = 0;
  double m_healthDur = 1;
  double m_repairAmount = 80;
  std::string_view m_repairEffect = "scene/effects/nos/dec_banshou.zdx";
  bool m_bHardBody = false;
  bool m_bLowDamage = false;
  bool m_bLongRush = false;
  bool m_bGreedyHand = false;
  bool m_bRampage = false;
  double m_rampageDur = 0;
  double m_rampageTimer = 0;
  double m_skidTimer = 0;
  int m_mileageStep = 0;
  bool m_bLvItem_magnet = false;  // a whole-race magnet is on
  // The chain window in seconds: the car's "ctrl" / 50.
  double m_chainWindow = 3;

 private:
  Hud* GetHud() const;
  bool IsRaceGoing() const;
  double AiAtkMult() const;
  void PlaySound(std::string_view cue) const;
  void PlayVoice(std::string_view cue) const;
  void SetParameter(int id, double value);
  void Wreck();  // the oil tanker's explosion on the player
  bool FireMissiles(int count);
  // A chain's end: its length to the counters, the HUD notice hidden, count and timer 0.
  void EndOvertakeChain();
  void EndHitChain();
  // NormalPower and Revive give back the top speed that VerySlow took.
  void RestoreTopSpeed();

  void UpdateMileage(double t);
  void UpdateNitro(double t);
  void UpdateChains(double t);
  void UpdateMagnet(double t);
  void UpdateBrake(double t);
  void UpdateFlight(double t);
  void UpdateRepair(double t);
  void UpdateRampage(double t);
  void UpdateBulletTime();

  Game& m_game;
  std::array<double, platform::kCarParameterCount> m_parameters{};
  // What the cut-scene and crash rules change and NormalPower and Revive give back.
  std::optional<double> m_maxSpeedBeforeSlow;
  std::optional<bool> m_tiltBeforeCrash;
  std::array<char, 32> m_mileageText{};
};

// Binds the player car module to the player car models of the road world.
void RegisterPlayerCarScript(Game& game);

// The player car for a caller that needs one (the HUD, pick-ups, the cut-scene node): nullptr,
// and a log line naming the operation, while no player car exists or after it was removed.
Car* PlayerCarFor(Game& game, std::string_view operation);

}  // namespace tarvik
