/*
 * Runs the police chase as two positions on a virtual track, and the gap between them decides the
 * outcome. BeginChase places both sides and starts the arrival cut-scene; StartChasing, called
 * from that cut-scene, sets `m_bBegin`, and Update does nothing until then. Update moves both
 * positions and ends the chase through GotArrest or GetEnd, which clear the flag. Speeds are kept
 * in km/h and divided by 3.6 before they move a position.
 */
#include "traffic/police_manager.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/tutorial.h"
#include "game/game.h"
#include "race/car/car.h"
#include "race/car/race_links.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik {

namespace {
// On the 3000 track set by Init, these rates put the player at 2100 and the police at 1800, a gap
// of 300 with 900 left to go.
constexpr double kPlayerRateTutorial = 0.7;
constexpr double kPoliceRateTutorial = 0.6;
constexpr double kPoliceSpeedTutorial = 360;
constexpr double kRampageSlowdown = 20;  // m/s the police loses while the player is invincible
}  // namespace

bool PoliceManager::InFirstTutorial() const { return m_game.tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE"); }

void PoliceManager::Init() {
  m_bBegin = false;
  m_resetTimer = 0;
  m_bWarning = false;
  m_policeSpeed = 0;
  // BeginChaseByTime can only lengthen the track, so this is where it returns to its normal
  // length.
  m_totalLength = 3000;
  m_bArriving = false;
}

// Text that is not a number is logged and leaves the stored speed as it was.
void PoliceManager::SetPoliceSpeed(std::string_view speed) {
  if (const std::optional<double> v = NumberInText(speed)) {
    SetPoliceSpeed(*v);
  } else {
    m_game.Log("police_manager: policeSpeed '", speed, "' is not a number");
  }
}

bool PoliceManager::BeginChaseText(std::string_view playerRate, std::string_view policeRate, std::string_view policeSpeed) {
  // All three values are read before anything changes, so a false result means that no chase was
  // started and no state was touched.
  const auto a = NumberInText(playerRate), b = NumberInText(policeRate), c = NumberInText(policeSpeed);
  if (!a || !b || !c) {
    m_game.Log("police_manager: BeginChase with a value that is not a number: ", playerRate, " ", policeRate, " ",
               policeSpeed);
    return false;
  }
  BeginChase(*a, *b, *c);
  return true;
}

void PoliceManager::BeginChase(double playerRate, double policeRate, double policeSpeed) {
  m_game.Log("police_manager: BeginChase playerRate ", playerRate, " policeRate ", policeRate, " policeSpeed ",
             policeSpeed);
  if (InFirstTutorial()) {
    playerRate = kPlayerRateTutorial;
    policeRate = kPoliceRateTutorial;
    policeSpeed = kPoliceSpeedTutorial;
  }
  m_playerRate = playerRate;
  m_policeRate = policeRate;
  m_policePos = policeRate * m_totalLength;
  m_playerPos = playerRate * m_totalLength;
  m_dist = m_playerPos - m_policePos;
  // Adds the preset of "policeSpeed", or the speed of the race's previous chase.
  m_policeSpeed = policeSpeed + m_policeSpeed;
  // A chase begun during a chase restarts its cut-scene from the start.
  if (m_bArriving) m_game.platform.entities.RemoveGraph(kGraph);
  m_bArriving = m_game.platform.entities.StartGraph(kGraph);
  if (!m_bArriving) m_game.Log("police_manager: ", kGraph, " did not start");
  m_game.levelinfo.m_bOnCutscene = true;
}

// Works backwards from the times to the rates and the police speed. With v 50, normalTime 10,
// nosTime 0 and distTime 2, the player has 500 to go and the police start 100 plus MIN_DIST
// behind. The police must cover 600 in 10 s, which is 216 km/h before the limits, and are then
// MIN_DIST behind as the player reaches the end.
void PoliceManager::BeginChaseByTime(double normalTime, double nosTime, double distTime, double minSpeed,
                                     double maxSpeed) {
  const Car* car = dynamic_cast<const Car*>(m_game.levelinfo.GetPlayerClass());
  if (!car) {
    m_game.Log("police_manager: BeginChaseByTime without a player car");
    return;
  }
  const double v = RealToUISpeed(car->m_maxSpeed * 3.6) / 3.6;
  const double normal = v * normalTime;
  const double nitro = v * Car::NOS_ADD_RATE * nosTime;
  const double gap = v * distTime + MIN_DIST;
  // The track must hold the whole run and the gap, or `policeRate` would drop below 0.
  m_totalLength = std::max(m_totalLength, gap + normal + nitro);
  const double playerRate = (m_totalLength - normal - nitro) / m_totalLength;
  const double policeRate = (m_totalLength - normal - nitro - gap) / m_totalLength;
  // With no time at all the division is skipped and the top speed is used.
  double speed = normalTime + nosTime > 0 ? (nitro + normal + gap - MIN_DIST) / (normalTime + nosTime) * 3.6 : maxSpeed;
  if (speed > maxSpeed) {
    speed = maxSpeed;
  } else if (speed < minSpeed) {
    speed = minSpeed;
  }
  m_game.Log("police_manager: BeginChaseByTime track ", m_totalLength, " normal ", normal, " nitro ", nitro, " gap ",
             gap, " speed ", speed);
  // This has to come before the call, because BeginChase adds its argument to the stored speed.
  m_policeSpeed = 0;  // the preset is dropped
  BeginChase(playerRate, policeRate, speed);
}

void PoliceManager::StartChasing() {
  m_game.platform.entities.RemoveGraph(kGraph);
  m_bArriving = false;
  m_game.levelinfo.m_bOnCutscene = false;
  m_bBegin = true;
  m_resetTimer = 0;
  if (Hud* hud = m_game.levelinfo.m_hud) hud->PoliceComing(m_playerRate, m_policeRate, m_dist);
  ResetVolume();
  if (ControlDetect* detect = m_game.levelinfo.m_control_detect.get()) detect->ActivateOutput("PoliceComing");
  m_game.audio.PlaySound("police_come", false);
}

void PoliceManager::Update(double t) {
  if (!m_bBegin) return;
  const Car* car = dynamic_cast<const Car*>(m_game.levelinfo.GetPlayerClass());
  const bool rampage = car && car->m_bRampage;
  m_policePos += (rampage ? m_policeSpeed / 3.6 - kRampageSlowdown : m_policeSpeed / 3.6) * t;
  const double playerKmh = car ? car->GetSpeed() * 3.6 : 0;
  // The player's speed goes through RealToUISpeed, as in BeginChaseByTime. Both must use the same
  // scale, or the planned times would not match the chase.
  m_playerPos += t * RealToUISpeed(playerKmh) / 3.6;
  m_dist = m_playerPos - m_policePos;

  m_resetTimer += t;
  // Positions move on every call, but the outcome and the HUD are handled once per interval.
  // Arrest is tested before the end of the track, so outside the first tutorial a player who meets
  // both conditions is arrested.
  if (m_resetTimer > m_resetInterval) {
    m_resetTimer = 0;
    if (m_dist <= MIN_DIST) {
      if (InFirstTutorial()) {
        m_policePos = m_playerPos + MIN_DIST;
        m_dist = m_playerPos - m_policePos;
      } else {
        GotArrest();
        return;
      }
    }
    if (m_playerPos >= m_totalLength) {
      GetEnd();
      return;
    }
    Hud* hud = m_game.levelinfo.m_hud;
    if (m_dist <= WARNING_DIST) {
      // The HUD is told only when the warning state changes, not at each interval.
      if (!m_bWarning && hud) hud->ChasingWarning(true);
      m_bWarning = true;
    } else {
      if (m_bWarning && hud) hud->ChasingWarning(false);
      m_bWarning = false;
    }
    m_policeRate = m_policePos / m_totalLength;
    m_playerRate = m_playerPos / m_totalLength;
    if (hud) hud->ResetMileageBar(m_playerRate, m_policeRate, m_dist);
  }
  if (DistDetect* detect = m_game.levelinfo.m_dist_detect.get()) detect->PoliceDistDetect(m_dist);
  ResetVolume();
}

void PoliceManager::ResetVolume() {
  // The siren is at 0.3 from twice WARNING_DIST outwards and grows as the gap closes: 0.8 at 1.5
  // times that distance, and the full 1.0 from 1.3 times inwards.
  m_volume = m_dist > 2 * WARNING_DIST ? 0.3 : std::min(1.0, 0.3 + (2 * WARNING_DIST - m_dist) / WARNING_DIST);
  if (m_soundChannel != 0) m_game.platform.sound.SetVolume(m_soundChannel, m_volume);
}

void PoliceManager::StopSiren() {
  if (m_soundChannel != 0) m_game.platform.sound.Stop(m_soundChannel);
  m_soundChannel = 0;
}

void PoliceManager::AlarmStart() {
  // The old loop is stopped first, since its channel number is about to be overwritten and it
  // could no longer be stopped through it.
  StopSiren();
  m_soundChannel = m_game.audio.PlaySound("patrol_wagon", true);
}

void PoliceManager::GotArrest() {
  m_bBegin = false;
  if (Hud* hud = m_game.levelinfo.m_hud) hud->PoliceGone();
  RaceGameOver(m_game, OVER_TYPE_ARREST);
  StopSiren();
  if (PlayerCar* car = m_game.levelinfo.GetPlayerClass()) car->m_bArrest = true;
}

void PoliceManager::GetEnd() {
  // A second call does nothing, so one chase reports a single escape to the task manager.
  if (!m_bBegin) return;
  m_bBegin = false;
  m_bWarning = false;
  if (Hud* hud = m_game.levelinfo.m_hud) hud->PoliceGone();
  StopSiren();
  m_game.task_manager.EscapePolice(m_policeSpeed);
  m_game.audio.PlaySound("police_rid", false);
}

}  // namespace tarvik
