#pragma once
// A graph node's script as the graph runtime drives it: the ports it declares, in one constant
// table per module (inputs with their value kinds and handlers, outputs, entity events), its
// binding to the platform object, inputs, a per-frame update and its end. The game's `GraphNode`
// implements it, so the platform needs nothing of the race to load and run a graph.

#include <span>
#include <string_view>

#include "common/port_value.h"
#include "platform/node_object.h"

namespace tarvik::platform {

class NodeScript;

// The three values of an entity event; the first is always an entity id (a port value's id, not
// the road world's handle).
struct EntityEventValues {
  tarvik::EntityId entity;
  PortValue second;
  PortValue third;
};

using InputCall = void (*)(NodeScript& node, const PortValue& value);
using EntityEventCall = int (*)(NodeScript& node, const EntityEventValues& values);

struct InputPort {
  std::string_view name;
  std::string_view handler;
  PortKind kind = PortKind::Any;
  InputCall call = nullptr;
};

struct OutputPort {
  std::string_view name;
  PortKind kind = PortKind::Any;
};

struct EntityEventPort {
  std::string_view name;
  std::string_view handler;
  EntityEventCall call = nullptr;
};

// A module's declared ports, shared by all its instances.
struct NodeEvents {
  std::span<const InputPort> Inputs;
  std::span<const OutputPort> Outputs;
  std::span<const EntityEventPort> EntityEvents;

  const InputPort* FindInput(std::string_view name) const;
  const OutputPort* FindOutput(std::string_view name) const;
  const EntityEventPort* FindEntityEvent(std::string_view name) const;
};

class NodeScript {
 public:
  virtual ~NodeScript() = default;

  virtual const NodeEvents& Events() const = 0;
  // Binding to the platform object, once per instance.
  virtual void Init(NodeObject& obj) = 0;
  // Every frame while the node lives, with the elapsed seconds.
  virtual void Update(double t) = 0;
  // Calls the handler of a declared input of this script's table.
  virtual void FireInput(const InputPort& input, const PortValue& value) = 0;
  // The end of the node's graph: no more updates or inputs, the platform object let go.
  virtual void End() = 0;
  virtual bool IsEnded() const = 0;
};

}  // namespace tarvik::platform
