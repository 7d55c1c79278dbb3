/*
 * Drives the police car of the arrival scene by writing its speed cap and engine power into the
 * world. LoadProperty copies the car row's physics and must succeed before Update has a power to
 * work with. SetTargetDist then arms an approach, Update closes or opens the gap frame by frame,
 * and on arrival the car tells its controller and goes back to matching the player's speed.
 * Braking overrides both modes.
 */
#include "traffic/entities/police_ai_car.h"

#include <algorithm>
#include <cmath>

#include "data/ai_car_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/scenemanager.h"
#include "traffic/police_controller.h"

namespace tarvik {

namespace {

constexpr double kBodyShade = 1.2;
// Keeps the speed cap above zero while the player stands still.
constexpr double kMinFollowSpeed = 0.1;

}  // namespace

bool PoliceAiCar::LoadProperty(std::string_view carName) {
  const ExlAiCarRow* row = GetAiCarData(carName);
  if (!row || !row->physics) {
    m_game.Log("police:LoadProperty: no car row ", carName);
    return false;
  }
  m_properties = row;
  const LevelInfo& info = m_game.levelinfo;
  platform::World& world = m_game.platform.world;
  const double playerSpeed = world.IsAlive(info.m_player) ? world.SpeedKmh(info.m_player) / 3.6 : 0;
  // Every parameter id is written, so one the row lacks becomes 0 instead of keeping an earlier
  // value.
  for (int id = 0; id < platform::kCarParameterCount; ++id) {
    double value = row->physics->ById(id).value_or(0);
    if (id == platform::MAX_SPEED) value = PlayerTopSpeedMs(m_game);
    if (id == platform::START_SPEED) value = playerSpeed;
    world.SetParameter(m_object, id, value);
  }
  m_fullPower = row->physics->ById(platform::POWER).value_or(0);
  m_power = m_fullPower;
  m_targetSpeed = playerSpeed;
  if (const ExlSceneRow* theme = m_game.scenemanager.GetSceneData()) {
    world.SetReflection(m_object, {theme->texture, theme->ReflectFactor, theme->AreaReflectParams, theme->AreaColor});
  }
  world.SetBodyColor(m_object, kBodyShade, kBodyShade, kBodyShade);
  m_bTarget = false;
  m_bInitOver = false;
  return true;
}

void PoliceAiCar::SetTargetDist(double dist) {
  m_targetDist = dist;
  // The spawner's call at creation only places the car; the cut-scene's calls send it driving.
  if (!m_bInitOver) {
    m_bInitOver = true;
  } else {
    m_bTarget = true;
  }
}

void PoliceAiCar::ChangeLane(int lanes) { m_game.platform.world.ChangeLane(m_object, lanes); }

void PoliceAiCar::RemoveSelf() { m_game.platform.world.Remove(m_object); }

void PoliceAiCar::Update(double /*t*/) {
  const LevelInfo& info = m_game.levelinfo;
  platform::World& world = m_game.platform.world;
  // Without a live player there is no speed or distance to measure against, so even braking
  // pauses.
  if (!world.IsAlive(info.m_player)) return;
  const double playerSpeed = world.SpeedKmh(info.m_player) / 3.6;
  if (m_bBraking) {
    m_power = std::max(m_power - m_fullPower * m_tick / m_brakeDur, kMinPower);
    world.SetParameter(m_object, platform::POWER, m_power);
  } else if (m_bTarget) {
    // Tests the distance stored at the end of the previous update; a target of 10 m counts as
    // reached from 9 to 11 m.
    if (std::abs(m_dist - m_targetDist) <= m_targetRange) {
      // Cleared before the callback, so a new target set from within OnGetTarget is kept.
      m_bTarget = false;
      m_bFollowPlayer = true;
      if (m_controller) m_controller->OnGetTarget();
    } else if (m_dist > m_targetDist) {
      m_targetSpeed = playerSpeed - m_targetSpeedDif;
    } else {
      m_targetSpeed = playerSpeed + m_targetSpeedDif;
    }
  } else if (m_bFollowPlayer) {
    m_targetSpeed = std::max(playerSpeed, kMinFollowSpeed);
  }
  m_dist = world.Distance(info.m_player, m_object);
  world.SetParameter(m_object, platform::MAX_SPEED, m_targetSpeed);
}

}  // namespace tarvik
