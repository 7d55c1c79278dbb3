#include "traffic/police_controller.h"

#include <cmath>
#include <string>

#include "game/game.h"
#include "race/levelinfo.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/police_car.h"
#include "traffic/police_manager.h"

namespace tarvik {

namespace {

const InputPort kInputs[] = {
    In<&PoliceController::Event_Create>("Create", "Event_Create", PortKind::Float),
    In<&PoliceController::Event_SetDist>("SetDist", "Event_SetDist", PortKind::Float),
    In<&PoliceController::Event_SetTrack>("SetTrack", "Event_SetTrack", PortKind::Float),
    In<&PoliceController::Event_Brake>("Brake", "Event_Brake"),
    In<&PoliceController::Event_Remove>("Remove", "Event_Remove"),
    In<&PoliceController::Event_AlarmStart>("AlarmStart", "Event_AlarmStart"),
    In<&PoliceController::Event_AlarmStop>("AlarmStop", "Event_AlarmStop"),
    In<&PoliceController::Event_CameraFocus>("CameraFocus", "Event_CameraFocus"),
    In<&PoliceController::Event_BeginChasing>("PoliceManager_Begin", "Event_BeginChasing"),
};
const OutputPort kOutputs[] = {{"GetTarget", PortKind::Any}};

}  // namespace

const NodeEvents PoliceController::kEvents{kInputs, kOutputs, {}};

PoliceCar* PoliceController::PoliceCarScript() const {
  if (!m_policeCar) return nullptr;
  return dynamic_cast<PoliceCar*>(m_game.platform.world.ScriptOf(m_policeCar));
}

PoliceController::~PoliceController() {
  if (PoliceCar* car = PoliceCarScript(); car && car->m_controller == this) car->m_controller = nullptr;
}

void PoliceController::Event_Create(double lane) {
  m_trackNum = static_cast<int>(std::lround(lane));
  // A source set by hand (tests), else the race's spawner, reached through its node slot so that
  // an ended spawner is never called.
  PoliceCarSource* source = m_game.police_manager.m_policeCarSource;
  if (!source) source = m_game.levelinfo.m_aiManager.get();
  m_policeCar = source ? source->CreatePoliceCar(m_targetDist, m_trackNum) : platform::EntityId{};
  PoliceCar* car = PoliceCarScript();
  if (!car) {
    // Without a police car on the road the arrival has nothing to wait for: it goes on at once,
    // so the race never stands in the cut-scene for good.
    Log("no police car could be created; the arrival goes on without it");
    m_bArriveWithoutCar = true;
    return;
  }
  car->m_controller = this;
}

void PoliceController::Event_SetDist(double dist) {
  m_targetDist = dist;
  if (PoliceCar* car = PoliceCarScript()) car->SetTargetDist(dist);
}

void PoliceController::Event_SetTrack(double lanes) {
  m_trackNum = static_cast<int>(std::lround(lanes));
  if (PoliceCar* car = PoliceCarScript()) car->ChangeLane(m_trackNum);
}

void PoliceController::Event_Brake() {
  if (PoliceCar* car = PoliceCarScript()) car->Brake();
}

void PoliceController::Update(double /*t*/) {
  if (!m_bArriveWithoutCar) return;
  m_bArriveWithoutCar = false;
  OnGetTarget();
}

void PoliceController::Event_Remove() {
  if (PoliceCar* car = PoliceCarScript()) car->RemoveSelf();
  m_policeCar = {};
  // The camera that followed the police car goes back to the player.
  if (m_bCameraOnPolice) {
    m_bCameraOnPolice = false;
    m_game.platform.camera.ClearTargets();
    m_game.platform.camera.AddTarget(m_game.levelinfo.m_player);
  }
}

void PoliceController::Event_AlarmStart() { m_game.police_manager.AlarmStart(); }

void PoliceController::Event_AlarmStop() {}

void PoliceController::Event_CameraFocus() {
  if (!PoliceCarScript()) return;
  m_game.platform.camera.ClearTargets();
  m_game.platform.camera.AddTarget(m_policeCar);
  m_bCameraOnPolice = true;
}

void PoliceController::Event_BeginChasing() { m_game.police_manager.StartChasing(); }

}  // namespace tarvik
