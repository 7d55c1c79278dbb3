#pragma once
// `police_controller`: the node of "graph/police_coming.xml" that creates, steers and removes the
// police car of the arrival cut-scene, starts its siren and hands over to the chase.

#include "platform/entity_id.h"
#include "race/nodes/graph_node.h"

namespace tarvik {

class PoliceCar;

class PoliceController : public NodeModule<PoliceController> {
 public:
  using NodeModule::NodeModule;
  // A police car that outlives the cut-scene no longer reports to it.
  ~PoliceController() override;
  static const NodeEvents kEvents;

  void Event_Create(double lane);
  void Event_SetDist(double dist);
  void Event_SetTrack(double lanes);
  void Event_Brake();
  void Event_Remove();
  void Event_AlarmStart();
  // Nothing: the siren loops until the chase ends.
  void Event_AlarmStop();
  void Event_CameraFocus();
  void Event_BeginChasing();
  // The police car has reached its target distance: output `GetTarget`.
  void OnGetTarget() { Fire("GetTarget", true); }
  // Carries the arrival on one frame after a Create that found no police car.
  void Update(double t) override;

  // The police car while its unit lives (looked up by its unit, so never a dangling pointer).
  PoliceCar* PoliceCarScript() const;

  platform::EntityId m_policeCar;
  double m_targetDist = 0;
  int m_trackNum = 0;

 private:
  bool m_bArriveWithoutCar = false;
  bool m_bCameraOnPolice = false;
};

}  // namespace tarvik
