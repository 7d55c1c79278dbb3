/*
 * Resolves a port name within a module's declared ports through one shared linear scan; the first
 * match wins, and nullptr means no such port.
 */
#include "platform/node_script.h"

namespace tarvik::platform {

namespace {

// Returns a pointer into the table the span views, not a copy.
template <class Port>
const Port* FindPort(std::span<const Port> ports, std::string_view name) {
  for (const Port& port : ports) {
    if (port.name == name) return &port;
  }
  return nullptr;
}

}  // namespace

const InputPort* NodeEvents::FindInput(std::string_view name) const { return FindPort(Inputs, name); }
const OutputPort* NodeEvents::FindOutput(std::string_view name) const { return FindPort(Outputs, name); }
const EntityEventPort* NodeEvents::FindEntityEvent(std::string_view name) const {
  return FindPort(EntityEvents, name);
}

}  // namespace tarvik::platform
