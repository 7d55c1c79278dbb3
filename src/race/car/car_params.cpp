// The player car: loading from the stat model, race values, speeds and readouts, the cut-scene
// controls and the scene reflections.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/car_data.h"
#include "data/tables/exl_scene_data.h"
#include "game/game.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/scenemanager.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

// Undoes UIToRealSpeed, apart from the fraction lost to floor. Both use two straight lines, split
// at 380 on the real side and 300 on the readout side, so the limits and the four constants have
// to change together.
double RealToUISpeed(double v) {
  if (v < 380) return std::floor((v - SPEED_CONVERTER_B) / SPEED_CONVERTER_A);
  return std::floor((v - SPEED_CONVERTER_D) / SPEED_CONVERTER_C);
}

double UIToRealSpeed(double u) {
  if (u < 300) return SPEED_CONVERTER_A * u + SPEED_CONVERTER_B;
  return SPEED_CONVERTER_C * u + SPEED_CONVERTER_D;
}

// An unknown name returns before anything is written, so the car keeps its earlier values and
// InitProperties does not run.
void Car::LoadProperty(std::string_view carName) {
  const CarData& cars = m_game.car_data;
  const ExlCarRow* row = cars.GetCarRow(carName);
  if (!row) {
    m_game.Log("car:LoadProperty: no car named " + std::string(carName));
    return;
  }
  m_properties = *row;
  m_maxStr = cars.GetCarDataByName(carName, "str").value_or(m_maxStr);
  m_nosMax = cars.GetCarDataByName(carName, "nos").value_or(m_nosMax);
  // The stat becomes the chain window in seconds: the default of 150 gives 3.
  m_chainWindow = cars.GetCarDataByName(carName, "ctrl").value_or(150) / 50;

  const double topSpeed = cars.GetCarDataByName(carName, "MAX_SPEED").value_or(0);
  for (int id = 0; id < platform::kCarParameterCount; ++id) {
    double value = 0;
    if (id == platform::MAX_SPEED) {
      value = UIToRealSpeed(topSpeed) / 3.6;
      m_maxSpeed = value;
    } else if (id == platform::NOS_ADD_SPEED) {
      // The two speeds are converted first and then subtracted. Converting the difference itself
      // would add the line's offset and could use the wrong side of the split at 300.
      value = (UIToRealSpeed(topSpeed * NOS_ADD_RATE) - UIToRealSpeed(topSpeed)) / 3.6;
    } else {
      value = cars.GetCarDataByName(carName, car_parameter::kNames[static_cast<std::size_t>(id)]).value_or(0);
    }
    SetParameter(id, value);
  }

  const std::string_view special = row->special;
  // One special is compared with four names, so at most one flag is true and those of a previously
  // loaded car are cleared.
  m_bLowDamage = special == "lowDamage";
  m_bHardBody = special == "hardBody";
  m_bLongRush = special == "longRush";
  m_bGreedyHand = special == "greedyHand";

  // This has to follow the stats above, because it fills the strength from m_maxStr.
  InitProperties();
  if (const ExlCarRow* driven = cars.GetCurCarRow(m_game.levelinfo.m_type)) {
    m_game.platform.world.SetEngineSound(m_object, driven->engine_sound);
  }
}

void Car::InitProperties() {
  m_mileage = 0;
  m_coinCount = 0;
  // A new race starts with enough in the tank for OnNos, which asks for at least 10.
  m_curNos = 20;
  m_bInNos = false;
  m_bSceneNos = false;
  m_curStr = m_maxStr;
  m_nosAdded = 0;
  m_nosSoundID = -1;
  m_bOverTakeChain = m_bHitChain = false;
  m_overTakeChainTimer = m_hitChainTimer = 0;
  m_overTakeChainCount = m_hitChainCount = 0;
  m_bullettime_timer = 0;
  m_bRampage = false;
  m_rushTimer = 0;
  m_skidTimer = 0;
  m_bCrash = m_bArrest = false;
  m_mileageStep = 1;
  m_bShowFlyTime = false;
}

void Car::ResetReflection() { ResetReflection(m_game.scenemanager.m_curScene); }

void Car::ResetReflection(std::string_view scene) {
  const ExlSceneRow* theme = FindSceneRow(scene);
  if (!theme) {
    m_game.Log("Error!!!!!!!!!!!  can not find scene name:" + std::string(scene));
    return;
  }
  const ExlSceneRow* tunnel = FindSceneRow("tunnel");
  // In a tunnel only the texture changes; the factor, parameters and colour stay those of the
  // scene. Without a tunnel row the scene's texture is used too.
  const std::string_view texture = m_game.levelinfo.m_bInTunnel && tunnel ? tunnel->texture : theme->texture;
  m_game.platform.world.SetReflection(
      m_object, {texture, theme->ReflectFactor, theme->AreaReflectParams, theme->AreaColor});
}

// --- Cut-scene controls ---

void Car::SlowDown() {
  m_game.platform.world.SetParameter(m_object, platform::POWER, Parameter(platform::POWER) / 2);
}

void Car::Brake() {
  m_brakePower = Parameter(platform::POWER);
  m_bBraking = true;
}

void Car::UpdateBrake(double t) {
  if (!m_bBraking || m_brakePower <= 0) return;
  // Power falls in a straight line to zero over m_brakeDur. With a power of 1000, a duration of 2
  // s and frames of 0.1 s, each frame takes 50.
  m_brakePower -= Parameter(platform::POWER) * t / m_brakeDur;
  // The last remainder snaps to 0, which stops further writes through the test above. NormalPower
  // ends the braking.
  if (m_brakePower < 1) m_brakePower = 0;
  m_game.platform.world.SetParameter(m_object, platform::POWER, m_brakePower);
}

void Car::NormalPower() {
  m_bBraking = false;
  m_game.platform.world.SetParameter(m_object, platform::POWER, Parameter(platform::POWER));
  // A scripted crawl ends with the scripted power: the car gets its top speed back.
  RestoreTopSpeed();
}

void Car::RestoreTopSpeed() {
  if (!m_maxSpeedBeforeSlow) return;
  m_maxSpeed = *m_maxSpeedBeforeSlow;
  m_maxSpeedBeforeSlow.reset();
  m_game.platform.world.SetParameter(m_object, platform::MAX_SPEED, m_maxSpeed);
}

void Car::VerySlow() {
  // Only the first call saves the top speed. A second one would otherwise save the crawl's 30, and
  // RestoreTopSpeed could not bring the real value back.
  if (!m_maxSpeedBeforeSlow) m_maxSpeedBeforeSlow = m_maxSpeed;
  // In metres per second, so 108 km/h.
  m_maxSpeed = 30;
  m_game.platform.world.SetParameter(m_object, platform::MAX_SPEED, 30);
}

void Car::SetTrack(int lane) { m_game.platform.world.SetLane(m_object, lane); }

void Car::Reset(int lane) {
  m_game.platform.world.SetLane(m_object, lane);
  m_game.platform.world.ResetUnit(m_object, lane);
}

void Car::EnableTilt(bool on) { m_game.platform.world.SetTilt(m_object, on); }

void Car::StopUnit() { m_game.platform.world.Stop(m_object); }

// --- Readouts ---

double Car::GetSpeed() const { return m_game.platform.world.SpeedKmh(m_object) / 3.6; }

double Car::GetMaxSpeedMeterPerS() const {
  // Read from the car data, so a crawl set by VerySlow does not change it.
  return UIToRealSpeed(m_game.car_data.GetCurCarData("MAX_SPEED", m_game.levelinfo.m_type).value_or(0)) / 3.6;
}

double Car::GetUISpeed() const { return RealToUISpeed(m_game.platform.world.SpeedKmh(m_object)); }

std::string_view Car::GetMileage() {
  // Reading the mileage also announces milestones in this race type, at most one per call. The
  // step advances even without a HUD.
  if (m_game.levelinfo.m_type == 0) {
    Hud* hud = GetHud();
    auto milestone = [&](double metres) {
      if (hud) hud->ShowMileageNumber(metres);
      ++m_mileageStep;
    };
    if (m_mileageStep == 1 && m_mileage > 1000) {
      milestone(1000);
    } else if (m_mileageStep == 2 && m_mileage > 5000) {
      milestone(5000);
    } else if (m_mileageStep >= 3 && std::floor(m_mileage / 10000) == m_mileageStep - 2) {
      milestone(std::floor(m_mileage / 10000) * 10000);
    }
  }
  // Written every frame, so by to_chars and not printf.
  char* text = m_mileageText.data();
  char* const last = text + m_mileageText.size();
  char* end = text;
  auto put = [&](std::string_view part) { end = std::copy(part.begin(), part.end(), end); };
  if (m_mileage > 10000) {
    // Hundredths of a kilometre, cut and not rounded, written in their shortest form.
    const auto cents = static_cast<long long>(std::floor(m_mileage / 10));
    // 12345 m gives 1234 hundredths and "12.34KM", 12300 m gives "12.3KM", and 12050 m keeps its
    // inner zero as "12.05KM".
    const long long whole = cents / 100;
    const long long part = cents % 100;
    end = std::to_chars(end, last, whole).ptr;
    if (part != 0) {
      *end++ = '.';
      *end++ = static_cast<char>('0' + part / 10);
      if (part % 10 != 0) *end++ = static_cast<char>('0' + part % 10);
    }
    put("KM");
  } else {
    end = std::to_chars(end, last, static_cast<long long>(std::floor(m_mileage))).ptr;
    put("m");
  }
  // The view points into m_mileageText, so the next call overwrites what an earlier caller still
  // holds.
  return {text, static_cast<std::size_t>(end - text)};
}

// The clamp matters because the drain in UpdateNitro can leave the tank slightly below 0.
double Car::GetNosRate() const { return m_nosMax > 0 ? std::clamp(m_curNos / m_nosMax, 0.0, 1.0) : 0; }

double Car::GetHealthRate() const { return m_maxStr > 0 ? std::clamp(m_curStr / m_maxStr, 0.0, 1.0) : 0; }

void Car::UpdateMileage(double t) {
  if (!IsRaceGoing() || m_game.levelinfo.m_helicopter) return;
  // Distance follows the displayed speed, not the real one: a readout of 180 for 2 s adds 100 m.
  m_mileage += RealToUISpeed(m_game.platform.world.SpeedKmh(m_object)) / 3.6 * t;
  m_game.task_manager.Reset("R_MILEAGE", m_mileage);
}

}  // namespace tarvik
