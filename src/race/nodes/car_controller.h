#pragma once
// `car_controller`: drives the player car from cut-scene and tutorial graphs. Every input is one
// call on the player car's script, looked up afresh each time through CallPlayerCar.

#include <string_view>

#include "platform/entity_id.h"
#include "race/nodes/graph_node.h"

namespace tarvik {

// The player car operations that car_controller calls.
enum class PlayerCarCall {
  Brake,        // engine power from full to 0 over 2 s
  SceneNos,     // scripted nitro that does not drain
  NosOver,      // nitro off
  NormalPower,  // braking ends, full power
  SlowDown,     // half power
  Revive,       // full strength and nitro, flags cleared, tilt on
  SetTrack,     // the lane (value)
  Reset,        // put on the lane (value) and the unit reset
  VerySlow,     // top speed 30 m/s
  EnableTilt,   // value 1 on, 0 off
  BulletTime,   // the unit's slow motion (value), 0 ends it
};

std::string_view PlayerCarCallName(PlayerCarCall call);

// The seam to the player car: makes the call on the player car's script and answers whether a
// player car took it. While there is none the call is logged and does nothing.
bool CallPlayerCar(Game& game, PlayerCarCall call, double value = 0);

class CarController : public NodeModule<CarController> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Keeps the player car's script; the other inputs look it up afresh.
  void Event_Start();
  void Event_CarBrake() { Call(PlayerCarCall::Brake); }
  void Event_CarUseNos() { Call(PlayerCarCall::SceneNos); }
  void Event_CarUseNosOver() { Call(PlayerCarCall::NosOver); }
  void Event_CarGo() { Call(PlayerCarCall::NormalPower); }
  void Event_CarSlow() { Call(PlayerCarCall::SlowDown); }
  void Event_Revive() { Call(PlayerCarCall::Revive); }
  void Event_MoveToMiddle() { Call(PlayerCarCall::SetTrack, 0); }
  void Event_ResetTrack(double lane) { Call(PlayerCarCall::Reset, lane); }
  void Event_VerySlow() { Call(PlayerCarCall::VerySlow); }
  void Event_TiltOn() { Call(PlayerCarCall::EnableTilt, 1); }
  void Event_TiltOff() { Call(PlayerCarCall::EnableTilt, 0); }
  void Event_BulletTimeOn() { Call(PlayerCarCall::BulletTime, 6); }
  void Event_BulletTimeOff() { Call(PlayerCarCall::BulletTime, 0); }

  // The player's unit kept at Start: a handle, so a car that has left the race is never reached.
  platform::EntityId m_player;

 private:
  void Call(PlayerCarCall call, double value = 0) { CallPlayerCar(m_game, call, value); }
};

}  // namespace tarvik
