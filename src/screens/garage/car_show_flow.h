#pragma once
// `car_show_flow`, the node of "graph/car_show.xml": the show of a new car. While it runs the
// garage page is hidden (it stays open) and the game camera follows the showroom's car through
// three views, each a jump to one profile and a 6 s move to another, then back to the showroom's
// own view. The graph file decides when each input fires.

#include "race/nodes/graph_node.h"

namespace tarvik {

namespace platform {
class GameCamera;
}

class CarShowFlow : public NodeModule<CarShowFlow> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Seconds of each view's move, and of the way back to the showroom's view.
  static constexpr double kViewMove = 6;
  static constexpr double kBack = 3;

  void Event_Start();
  void Event_SwitchCamera_1() { SwitchCamera(1); }
  void Event_SwitchCamera_2() { SwitchCamera(2); }
  void Event_SwitchCamera_3() { SwitchCamera(3); }
  void Event_SwitchCamera_default();
  void Event_Over();

  platform::GameCamera* m_camera = nullptr;

 protected:
  void OnInit() override;

 private:
  // The camera kept at binding (the game camera).
  platform::GameCamera& Camera();
  void SwitchCamera(int view);
  void ShowGarage(bool visible);
};

}  // namespace tarvik
