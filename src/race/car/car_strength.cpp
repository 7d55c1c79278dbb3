// The player car: damage, the crash, road spikes, repair and revive.

#include <cmath>

#include "core/tutorial.h"
#include "game/game.h"
#include "race/car/car.h"
#include "race/car/race_links.h"
#include "race/levelinfo.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

namespace {
constexpr double kLowDamageFactor = 0.75;
constexpr double kSpikeSkidSeconds = 3;
constexpr int kStateNoSpikes = 512;  // a unit state bit under which spikes do nothing
constexpr Vec3 kCarEffectOffset{0, 2.5, 1};
}  // namespace

void Car::GotDamage(double dmg) {
  if (!IsRaceGoing()) return;
  if (m_bLowDamage) dmg *= kLowDamageFactor;
  m_curStr -= dmg;
  m_game.levelinfo.AddHurtCount();
  if (m_curStr > 0) return;
  if (LvItem_repair()) {
    m_curStr = 0;  // the repair refills it from empty
    return;
  }
  m_curStr = 0;
  Crash();
  NosOver();
}

void Car::Crash() {
  if (!IsRaceGoing()) return;
  // In the first tutorial races the car cannot be wrecked.
  if (!m_game.tutorial.IsTutorialDone("TUTORIAL_STEP_BUY_CAR")) return;
  RaceGameOver(m_game, OVER_TYPE_BROKEN);
  m_bCrash = true;
  PauseAircraft(m_game, true);
  platform::World& world = m_game.platform.world;
  m_tiltBeforeCrash = (world.State(m_object) & platform::STATE_TILT) != 0;
  world.SetTilt(m_object, false);
}

void Car::Wreck() {
  Crash();
  m_game.platform.effects.PlayOnUnit(m_object, kExplosionEffect, kCarEffectOffset);
}

void Car::HitNail(double atk) {
  const int state = m_game.platform.world.State(m_object);
  if (m_skidTimer > 0 || (state & platform::STATE_RAMPAGE) || (state & kStateNoSpikes)) return;
  m_skidTimer = kSpikeSkidSeconds;
  m_game.platform.world.Skid(m_object);
  // The strip's attack already carries the level's factor; it is applied again here.
  GotDamage(atk * AiAtkMult());
  PlaySound("car_roadblock");
}

void Car::Repair(std::optional<double> hp) {
  if (Hud* hud = GetHud()) hud->ShowItemEffect("repair");
  AddHealth(hp.value_or(m_repairAmount), 1);
  PlaySound("item_repair");
  m_game.platform.effects.PlayOnUnit(m_object, m_repairEffect, kCarEffectOffset);
}

void Car::AddHealth(double hp, double seconds) {
  m_healthToAdd = hp;
  m_healthToAddTotal = hp;
  m_healthDur = seconds;
}

void Car::UpdateRepair(double t) {
  if (m_healthToAdd == 0 || m_healthDur <= 0) return;
  // The last step adds only what is still to add.
  double step = m_healthToAddTotal / m_healthDur * t;
  if (std::abs(step) > std::abs(m_healthToAdd)) step = m_healthToAdd;
  m_curStr += step;
  m_healthToAdd -= step;
  if (m_curStr > m_maxStr) {
    m_curStr = m_maxStr;
    m_healthToAdd = 0;
  } else if (m_curStr < 0) {
    m_curStr = 0;
    m_healthToAdd = 0;
  } else if (m_healthToAddTotal > 0 ? m_healthToAdd <= 0 : m_healthToAdd >= 0) {
    m_healthToAdd = 0;
  }
}

bool Car::LvItem_repair() {
  LevelInfo& info = m_game.levelinfo;
  if (!info.m_bLvItem_repair) return false;
  Repair(m_maxStr);
  info.m_bLvItem_repair = false;
  return true;
}

void Car::Revive() {
  m_curStr = m_maxStr;
  m_curNos = m_nosMax;
  m_bCrash = false;
  m_bArrest = false;
  platform::World& world = m_game.platform.world;
  // Steering comes back as it was before the crash; without a crash it is tilt, as designed.
  world.SetTilt(m_object, m_tiltBeforeCrash.value_or(true));
  m_tiltBeforeCrash.reset();
  RestoreTopSpeed();
  PauseAircraft(m_game, false);
}

}  // namespace tarvik
