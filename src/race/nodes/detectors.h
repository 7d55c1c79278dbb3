#pragma once
// Detector nodes that report race moments to a graph (tutorials and cut-scenes wait on them):
// `control_detect` (player actions), `dist_detect` (a unit or the police within range, once)
// and `revive_detect` (the player revives or declines). Each registers on the race state;
// callers reach it only through its field and skip the call when the field is empty.

#include <string_view>

#include "race/nodes/graph_node.h"
#include "race/nodes/road_entity_kinds.h"

namespace tarvik {

class ControlDetect : public NodeModule<ControlDetect> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Switched on, and registered as `levelinfo.m_control_detect`.
  void Event_SwitchOn();
  // Switched off; the registration stays, so callers still reach it and nothing fires.
  void Event_SwitchOff() { m_bSwitchOn = false; }
  // While switched on, fires the output of that name with true and logs it.
  void ActivateOutput(std::string_view name);

  bool m_bSwitchOn = true;
};

// What a distance detector reads of a road unit's script (traffic car, nail strip, ramp).
class DetectableUnit {
 public:
  virtual ~DetectableUnit() = default;
  // The player's distance to the unit in metres, positive when the unit is ahead.
  virtual double PlayerDistance() const = 0;

  int m_type = 0;
  // Set once a detector has fired for the unit: no detector takes it again.
  bool bDetectOver = false;
};

class DistDetect : public NodeModule<DistDetect> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Registers as `levelinfo.m_dist_detect`; the detector may then fire once.
  void Event_Start();
  void Event_SetDist(double dist) { m_dist = dist; }
  void Event_SetType(double type) { m_type = static_cast<int>(type); }
  // Unregisters (when it is the registered detector) without firing.
  void Event_Over();

  // A unit offers itself every frame. Of the watched kind, not yet detected, and strictly
  // between 0 and m_dist ahead: marks the unit, fires `Out`, unregisters and answers true.
  bool Detect(DetectableUnit& unit);
  // The police chase offers its gap in metres every frame: in police mode a gap below m_dist
  // fires `Out` and unregisters.
  void PoliceDistDetect(double gap);

  int m_type = AI_TYPE_CAR;
  double m_dist = 50;  // metres

 private:
  void FireAndUnregister();
  bool m_bArmed = false;  // between Start and its firing or Over: at most one firing per Start
};

class ReviveDetect : public NodeModule<ReviveDetect> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void Revive() { Fire("Revive", true); }
  void ReviveQuit() { Fire("ReviveQuit", true); }

 protected:
  // Registers as `levelinfo.m_revive_detect`, replacing an earlier instance.
  void OnInit() override;
};

}  // namespace tarvik
