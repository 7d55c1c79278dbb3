/*
 * Stands between the platform and a node's handlers: binding, inputs, entity events and outputs
 * pass through here and are turned away once the node has ended. `Init` must come before the first
 * output, and `End` is final because nothing clears its flag.
 */
#include "race/nodes/graph_node.h"

#include <string>

#include "game/game.h"

namespace tarvik {

void GraphNode::Init(platform::NodeObject& obj) {
  if (m_ended) {
    Log("Init after the end");
    return;
  }
  // Stored before `OnInit`, so a module's start-up can already fire outputs.
  m_object = &obj;
  OnInit();
}

void GraphNode::FireInput(std::string_view input, const PortValue& value) {
  const InputPort* port = Events().FindInput(input);
  if (!port) {
    Log("no input " + std::string(input));
    return;
  }
  FireInput(*port, value);
}

void GraphNode::FireInput(const InputPort& input, const PortValue& value) {
  if (m_ended) {
    Log("input " + std::string(input.name) + " after the end ignored");
    return;
  }
  // Without this check a misfit would reach the handler as its type's empty value, for example 0.0
  // for a double.
  if (!value.Fits(input.kind)) {
    Log("input " + std::string(input.name) + " wants " + std::string(PortKindName(input.kind)) + ", got " +
        value.Describe());
    return;
  }
  input.call(*this, value);
}

int GraphNode::TakeEntityEvent(std::string_view event, const EntityEventValues& values) {
  // Refusals are silent here, and the caller cannot tell them from a handler that answered 0.
  if (m_ended) return 0;
  const EntityEventPort* port = Events().FindEntityEvent(event);
  if (!port) return 0;
  return port->call(*this, values);
}

void GraphNode::Fire(std::string_view output, const PortValue& value) {
  if (m_ended || !m_object) {
    Log("output " + std::string(output) + (m_ended ? " after the end ignored" : " before binding ignored"));
    return;
  }
  m_object->ActivateOutput(output, value);
}

void GraphNode::End() {
  // This flag also makes each `NodeHandle` on the node read as empty.
  m_ended = true;
  m_object = nullptr;
}

// Joined only when the log keeps lines: some nodes log every frame of an input.
void GraphNode::Log(std::string_view line) const { m_game.Log(m_module, ": ", line); }
void GraphNode::Log(std::string_view line, std::string_view more) const { m_game.Log(m_module, ": ", line, more); }

}  // namespace tarvik
