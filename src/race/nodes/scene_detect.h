#pragma once
// `scene_detect`: tells its graph when the player drives into a tunnel (the first link segment
// of a scene change). It registers on the race state while started.

#include "race/nodes/graph_node.h"

namespace tarvik {

class SceneDetect : public NodeModule<SceneDetect> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  // Registers as `levelinfo.m_scene_detect`.
  void Event_Start();
  // Empties that slot when it holds this detector.
  void Event_Over();
  // Fires `IntoTunnel` with true.
  void IntoTunnel() { Fire("IntoTunnel", true); }
};

}  // namespace tarvik
