#pragma once
// Stand-ins for race nodes whose modules are built elsewhere (the traffic spawner `ai_manager`
// and the race UI node `ui_manager`), so that the race start and end graphs load and run today.
// Each declares only the inputs those graphs wire, under the real module's names, and logs each
// input it takes; the race UI node's `OverWndShow` already closes the race, as the real node
// does. They are registered only under names no real module has taken.

#include <string_view>

#include "race/nodes/graph_node.h"

namespace tarvik {

class GraphNodeRegistry;

class PendingNode : public GraphNode {
 public:
  using GraphNode::GraphNode;

 protected:
  void Note(std::string_view input) const;
};

class PendingAiManager : public PendingNode {
 public:
  using PendingNode::PendingNode;
  static const NodeEvents kEvents;
  const NodeEvents& Events() const override { return kEvents; }

  void Event_Start() { Note("Start"); }
};

class PendingUiManager : public PendingNode {
 public:
  using PendingNode::PendingNode;
  static const NodeEvents kEvents;
  const NodeEvents& Events() const override { return kEvents; }

  void Event_Start() { Note("Start"); }
  void Event_ShowHud() { Note("HudSHow"); }
  void Event_HideHud() { Note("HudHide"); }
  // The results: `levelinfo:GameOver`, once per race.
  void Event_ShowOver();
  void Event_BlackOut() { Note("BlackOut"); }
  void Event_Black() { Note("Black"); }
  void Event_ShowReviveWnd() { Note("ReviveWndShow"); }
  void Evnet_HideReviveWnd() { Note("ReviveWndHide"); }
  void Event_ShowReviveBox() { Note("ReviveBoxShow"); }
};

// Registers each stand-in whose module name is still free.
void RegisterPendingNodes(GraphNodeRegistry& registry);

}  // namespace tarvik
