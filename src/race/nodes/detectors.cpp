/*
 * Lets race code report moments to a graph through handles that the nodes place on the race state.
 * A control detector passes on named actions while switched on, a distance detector is armed by
 * its start input and disarms itself when it fires, and a revive detector registers as soon as it
 * is bound. The newest registration owns a slot, so an older node must not clear it blindly.
 */
#include "race/nodes/detectors.h"

#include <string>

#include "game/game.h"
#include "race/levelinfo.h"

namespace tarvik {

namespace {

const InputPort kControlDetectInputs[] = {
    In<&ControlDetect::Event_SwitchOn>("SwitchOn", "Event_SwitchOn"),
    In<&ControlDetect::Event_SwitchOff>("SwitchOff", "Event_SwitchOff"),
};
// "MoveDown" (the HUD's swipe) and "PoliceComing" (the chase start) are asked for by their
// callers too, so they are declared with the rest.
const OutputPort kControlDetectOutputs[] = {
    {"MoveLeft", PortKind::Any},  {"MoveRight", PortKind::Any},   {"MoveUp", PortKind::Any},
    {"MoveDown", PortKind::Any},  {"TiltRight", PortKind::Any},   {"TiltLeft", PortKind::Any},
    {"HitOver", PortKind::Any},   {"SelectIndex", PortKind::Any}, {"IntoTunnel", PortKind::Any},
    {"PoliceComing", PortKind::Any},
};

const InputPort kDistDetectInputs[] = {
    In<&DistDetect::Event_Start>("Start", "Event_Start"),
    In<&DistDetect::Event_SetDist>("SetDist", "Event_SetDist", PortKind::Float),
    In<&DistDetect::Event_SetType>("SetType", "Event_SetType", PortKind::Float),
    In<&DistDetect::Event_Over>("Over", "Event_Over"),
};
const OutputPort kDistDetectOutputs[] = {{"Out", PortKind::Any}};

const OutputPort kReviveDetectOutputs[] = {{"Revive", PortKind::Any}, {"ReviveQuit", PortKind::Any}};

}  // namespace

const NodeEvents ControlDetect::kEvents{kControlDetectInputs, kControlDetectOutputs, {}};
const NodeEvents DistDetect::kEvents{kDistDetectInputs, kDistDetectOutputs, {}};
// With no inputs a graph cannot start this node; `OnInit` registers it instead.
const NodeEvents ReviveDetect::kEvents{{}, kReviveDetectOutputs, {}};

void ControlDetect::Event_SwitchOn() {
  m_bSwitchOn = true;
  // The switch is on from construction, but callers can reach the node only once this handler has
  // filled the slot.
  m_game.levelinfo.m_control_detect = HandleOf(*this);
}

void ControlDetect::ActivateOutput(std::string_view name) {
  if (!m_bSwitchOn) return;
  Log("ActivateOutput ", name);
  Fire(name, true);
}

void DistDetect::Event_Start() {
  m_bArmed = true;
  m_game.levelinfo.m_dist_detect = HandleOf(*this);
}

void DistDetect::Event_Over() {
  m_bArmed = false;
  NodeHandle<DistDetect>& slot = m_game.levelinfo.m_dist_detect;
  // If detector B started after A, the slot holds B; A's `Over` then disarms A and leaves B
  // registered.
  if (slot.Holds(this)) slot.reset();
}

bool DistDetect::Detect(DetectableUnit& unit) {
  if (!m_bArmed || unit.m_type != m_type || unit.bDetectOver) return false;
  const double distance = unit.PlayerDistance();
  // With `m_dist` 50, a unit at 49.9 fires, while 50, 0 and -3 do not. The negated form also turns
  // away a NaN distance.
  if (!(distance > 0 && distance < m_dist)) return false;
  unit.bDetectOver = true;
  FireAndUnregister();
  return true;
}

void DistDetect::PoliceDistDetect(double gap) {
  // Unlike `Detect` there is no lower bound, so a gap of 0 or below fires too.
  if (m_bArmed && m_type == AI_TYPE_POLICE && gap < m_dist) FireAndUnregister();
}

void DistDetect::FireAndUnregister() {
  // Unregister first: what the output reaches may start this detector again.
  Event_Over();
  Fire("Out", true);
}

// `Init` has already stored the platform object, so the outputs can fire from the moment the slot
// is filled.
void ReviveDetect::OnInit() { m_game.levelinfo.m_revive_detect = HandleOf(*this); }

}  // namespace tarvik
