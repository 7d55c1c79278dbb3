/*
 * Connects the player's car to the road world and gives other race code guarded access to the car,
 * the level timeline and the aircraft. The world makes a Car through the registered factory, Init
 * stores the entity handle that later world calls use, and Update then advances the timed effects
 * every frame. The free functions look their target up on each call and cope with its absence,
 * some by logging, others by doing nothing.
 */
#include "race/car/car.h"

#include <memory>
#include <string>

#include "core/audio.h"
#include "data/level_data.h"
#include "game/game.h"
#include "race/car/race_links.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "traffic/entities/aircraft.h"

namespace tarvik {

void RegisterPlayerCarScript(Game& game) {
  // The factory holds a reference to the game, so the game must outlive the registration.
  game.platform.world.RegisterScript(Car::kModule, [&game] { return std::make_unique<Car>(game); });
}

Car* PlayerCarFor(Game& game, std::string_view operation) {
  if (auto* car = dynamic_cast<Car*>(game.levelinfo.GetPlayerClass())) return car;
  game.Log("car:" + std::string(operation) + ": no player car");
  return nullptr;
}

void RaceGameOver(Game& game, int overType) {
  if (LevelManager* timeline = game.levelinfo.m_levelManager.get()) {
    timeline->GameOver(overType);
    return;
  }
  game.Log("level_manager:GameOver(" + std::to_string(overType) + "): no level timeline");
}

namespace {
Airplane* AircraftOf(Game& game) {
  const platform::EntityId unit = game.levelinfo.m_helicopter;
  // ScriptOf's pointer is for immediate use only, so it is fetched anew per call and not stored. A
  // missing script or one of another type gives nullptr.
  return unit ? dynamic_cast<Airplane*>(game.platform.world.ScriptOf(unit)) : nullptr;
}
}  // namespace

void PauseAircraft(Game& game, bool paused) {
  if (Airplane* aircraft = AircraftOf(game)) aircraft->Pause(paused);
}

void BreakAircraft(Game& game) {
  if (Airplane* aircraft = AircraftOf(game)) aircraft->Break();
}

bool PlayRaceVoice(Game& game, std::string_view cue) {
  // The timeline's voice lock; with no timeline registered, no voice is locked out.
  if (LevelManager* timeline = game.levelinfo.m_levelManager.get()) {
    return game.audio.PlayVoice(cue, timeline->m_bVoicePlaying);
  }
  // A fresh flag per call, so nothing carries over to the next voice.
  bool locked = false;
  return game.audio.PlayVoice(cue, locked);
}

void Car::Init(platform::EntityId self) {
  m_object = self;
  m_missile.castId = self;
}

void Car::Update(double t) {
  UpdateMileage(t);
  UpdateNitro(t);
  UpdateChains(t);
  UpdateMagnet(t);
  UpdateBrake(t);
  UpdateFlight(t);
  UpdateRepair(t);
  UpdateRampage(t);
  UpdateBulletTime();
  if (m_skidTimer > 0) m_skidTimer -= t;
}

Hud* Car::GetHud() const { return m_game.levelinfo.m_hud; }

bool Car::IsRaceGoing() const { return m_game.levelinfo.IsRaceGoing(); }

double Car::AiAtkMult() const {
  const auto& row = m_game.levelinfo.m_levelData;
  // Without a level row the factor is 1, which leaves a product unchanged.
  return row ? row->m_aiAtkMult : 1;
}

void Car::PlaySound(std::string_view cue) const { m_game.audio.PlaySound(cue, false); }

void Car::PlayVoice(std::string_view cue) const { PlayRaceVoice(m_game, cue); }

void Car::SetParameter(int id, double value) {
  // Parameter() reads this copy, so both writes belong together. The index is unchecked: id must
  // lie in 0 to 11.
  m_parameters[static_cast<std::size_t>(id)] = value;
  m_game.platform.world.SetParameter(m_object, id, value);
}

}  // namespace tarvik
