/*
 * Passes graph inputs on to the player car. The port table ties an input name to a handler, the
 * handler picks a `PlayerCarCall` and at times a number, and `CallPlayerCar` finds the car through
 * the race state and runs the matching method. Nothing about the car is cached for these calls, so
 * an input that arrives with no car present is logged and dropped.
 */
#include "race/nodes/car_controller.h"

#include <array>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/car/car.h"

namespace tarvik {

namespace {

// Only `ResetTrack` names a value kind, because its handler takes the lane as a double; the other
// handlers take nothing and ignore what arrives.
const InputPort kCarControllerInputs[] = {
    In<&CarController::Event_Start>("Start", "Event_Start"),
    In<&CarController::Event_CarBrake>("CarBrake", "Event_CarBrake"),
    In<&CarController::Event_CarUseNos>("CarUseNos", "Event_CarUseNos"),
    In<&CarController::Event_CarUseNosOver>("CarUseNosOver", "Event_CarUseNosOver"),
    In<&CarController::Event_CarGo>("CarGoNormalSpeed", "Event_CarGo"),
    In<&CarController::Event_CarSlow>("CarSlow", "Event_CarSlow"),
    In<&CarController::Event_Revive>("Revive", "Event_Revive"),
    In<&CarController::Event_MoveToMiddle>("MoveToMiddle", "Event_MoveToMiddle"),
    In<&CarController::Event_ResetTrack>("ResetTrack", "Event_ResetTrack", PortKind::Float),
    In<&CarController::Event_VerySlow>("VerySlow", "Event_VerySlow"),
    In<&CarController::Event_TiltOn>("TiltOn", "Event_TiltOn"),
    In<&CarController::Event_TiltOff>("TiltOff", "Event_TiltOff"),
    In<&CarController::Event_BulletTimeOn>("BulletTimeOn", "Event_BulletTimeOn"),
    In<&CarController::Event_BulletTimeOff>("BulletTimeOff", "Event_BulletTimeOff"),
};

// Indexed by the enumerator's number, so the order must follow `PlayerCarCall`: `SetTrack` is 6
// and reads the seventh entry. A call inserted in the enum needs its name at the same place here.
constexpr std::array<std::string_view, 11> kCallNames{
    "Brake", "SceneNos", "NosOver", "NormalPower", "SlowDown", "Revive",
    "SetTrack", "Reset", "VerySlow", "EnableTilt", "BulletTime",
};

}  // namespace

const NodeEvents CarController::kEvents{kCarControllerInputs, {}, {}};

std::string_view PlayerCarCallName(PlayerCarCall call) { return kCallNames[static_cast<std::size_t>(call)]; }

bool CallPlayerCar(Game& game, PlayerCarCall call, double value) {
  // The cast gives null both when there is no script and when the script is not a `Car`; both end
  // in the logged refusal.
  auto* car = dynamic_cast<Car*>(game.levelinfo.GetPlayerClass());
  if (!car) {
    game.Log("car_controller: " + std::string(PlayerCarCallName(call)) + "(" + NumberText(value) +
             ") not made: no player car");
    return false;
  }
  // Rounded to the nearest lane, halves away from zero: 0.6 gives 1, -0.4 gives 0. Only `SetTrack`
  // and `Reset` use it; `EnableTilt` and `BulletTime` read the raw value.
  const int lane = static_cast<int>(std::lround(value));
  switch (call) {
    case PlayerCarCall::Brake: car->Brake(); break;
    case PlayerCarCall::SceneNos: car->SceneNos(); break;
    case PlayerCarCall::NosOver: car->NosOver(); break;
    case PlayerCarCall::NormalPower: car->NormalPower(); break;
    case PlayerCarCall::SlowDown: car->SlowDown(); break;
    case PlayerCarCall::Revive: car->Revive(); break;
    case PlayerCarCall::SetTrack: car->SetTrack(lane); break;
    case PlayerCarCall::Reset: car->Reset(lane); break;
    case PlayerCarCall::VerySlow: car->VerySlow(); break;
    case PlayerCarCall::EnableTilt: car->EnableTilt(value != 0); break;
    case PlayerCarCall::BulletTime: car->BulletTime(value); break;
  }
  return true;
}

void CarController::Event_Start() {
  // An empty id here is only logged; the other inputs do not consult `m_player` and still look for
  // a car.
  m_player = m_game.levelinfo.m_player;
  if (!m_player) Log("Start: no player car to keep");
}

}  // namespace tarvik
