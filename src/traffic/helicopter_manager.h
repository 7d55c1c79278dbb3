#pragma once
// `helicopter_manager`: the node of "graph/helicopter_manager.xml", the boss aircraft's sequence.
// It brings the aircraft, switches the cameras, the HUD and the controls, and pays the escape.

#include <string_view>

#include "race/car/race_links.h"
#include "race/nodes/graph_node.h"
#include "race/timeline_links.h"

namespace tarvik {

class Airplane;

class HelicopterManager : public NodeModule<HelicopterManager>, public HelicopterLink {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;
  static constexpr std::string_view file = "graph/helicopter_manager.xml";
  static constexpr double helicopter_atk = kHelicopterAtk;

  // The difficulty 0 to 1 (clamped), set by the layout cell right after the graph starts.
  void SetDifRate(double difRate) override;
  // Called by the aircraft once its last salvo is out.
  void AttackOver() { Fire("AttackOver", true); }

  void Event_AddHelicopter();
  // The HUD opens (true) or closes (false), and the spawner is switched likewise, which clears
  // the road of traffic either way.
  void Event_HudShow(bool show);
  void Event_StartCamera();
  void Event_GameCamera_1();
  void Event_GameCamera_2();
  void Event_ReverseControl(bool reversed);
  void Event_SwitchTunnel();
  void Event_HelicopterLeave();
  void Event_NormalCamera();
  void Event_Over();

  // The aircraft's script while its unit lives.
  Airplane* Aircraft() const;

  double m_dif = 0;

 protected:
  void OnInit() override;
};

}  // namespace tarvik
