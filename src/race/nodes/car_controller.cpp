#include "race/nodes/car_controller.h"

#include <array>
#include <string>

#include "common/number_text.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/player_car.h"

namespace tarvik {

namespace {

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

constexpr std::array<std::string_view, 11> kCallNames{
    "Brake", "SceneNos", "NosOver", "NormalPower", "SlowDown", "Revive",
    "SetTrack", "Reset", "VerySlow", "EnableTilt", "BulletTime",
};

}  // namespace

const NodeEvents CarController::kEvents{kCarControllerInputs, {}, {}};

std::string_view PlayerCarCallName(PlayerCarCall call) { return kCallNames[static_cast<std::size_t>(call)]; }

bool CallPlayerCar(Game& game, PlayerCarCall call, double value) {
  const std::string text = std::string(PlayerCarCallName(call)) + "(" + NumberText(value) + ")";
  if (!game.levelinfo.GetPlayerClass()) {
    game.Log("car_controller: " + text + " not made: no player car");
    return false;
  }
  // The player car work routes each call to its operation here.
  game.Log("car_controller: " + text + " not made: the player car does not take it yet");
  return false;
}

void CarController::Event_Start() {
  m_player = m_game.levelinfo.m_player;
  if (!m_player) Log("Start: no player car to keep");
}

}  // namespace tarvik
