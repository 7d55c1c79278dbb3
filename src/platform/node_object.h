#pragma once
// The platform object that a node, item or unit script drives: a graph node, a road item or a
// vehicle unit. The script reaches it only while it is bound; ending the script unbinds it.

#include <string_view>

#include "common/port_value.h"

namespace tarvik::platform {

class NodeObject {
 public:
  virtual ~NodeObject() = default;
  // Fires a declared output of the bound script; the graph decides what it reaches.
  virtual void ActivateOutput(std::string_view output, const PortValue& value) = 0;
  // The entity the object is (items and units); 0 for a graph node.
  virtual EntityId Entity() const { return {}; }
};

}  // namespace tarvik::platform
