#pragma once
// The event-graph file format (docs/graph_files.md): nodes that are game modules or built-in
// nodes of the runner, and links from an output to an input with an optional constant. Loading
// checks every name and value kind against the declared ports and refuses a file with the file,
// the line and the reason of each fault.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/port_value.h"
#include "platform/node_script.h"

namespace tarvik::headless {

// Built-in nodes of the runner.
enum class Builtin {
  None,      // a game module
  Entry,     // fires `Out` on the next frame after the graph starts
  Delay,     // `In` (re)starts a countdown of `seconds` of race time (or of any time, for the
             // menus' graphs: `clock="frame"`); `Out` at its end
  Sequence,  // `In` fires `Out1` … `OutN` in order
  Literal,   // `In` fires `Out` with the node's constant
};

std::string_view BuiltinName(Builtin builtin);

struct PortDef {
  std::string name;
  PortKind kind = PortKind::Any;
};

struct NodeDef {
  std::string id;
  std::string module;  // game modules only
  Builtin builtin = Builtin::None;
  double seconds = 0;  // delay, race time
  bool frameClock = false;  // delay: counts every frame's time, also outside a race
  PortValue constant;  // literal
  int line = 0;
  // The node's ports: the module's declared ones, or the built-in's.
  const platform::NodeEvents* events = nullptr;
  std::vector<PortDef> inputs;
  std::vector<PortDef> outputs;

  int FindInput(std::string_view name) const;
  int FindOutput(std::string_view name) const;
};

struct LinkDef {
  int from = 0;  // node index
  int output = 0;
  int to = 0;
  int input = 0;
  std::optional<PortValue> constant;
  int line = 0;
};

struct GraphDef {
  std::string file;
  std::vector<NodeDef> nodes;
  std::vector<LinkDef> links;
  // Links by source: the links of output o of node n are
  // links[out_links[out_base[n] + o][k]].
  std::vector<int> out_base;
  std::vector<std::vector<int>> out_links;

  const std::vector<int>& LinksFrom(int node, int output) const {
    return out_links[static_cast<std::size_t>(out_base[static_cast<std::size_t>(node)] + output)];
  }
  int FindNode(std::string_view id) const;
};

struct GraphError {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string reason;

  // "graph/x.xml:12: unknown module \"foo\""
  std::string Text() const;
};

struct GraphLoad {
  std::shared_ptr<const GraphDef> graph;  // set when the file loaded
  std::vector<GraphError> errors;
};

// The declared ports of a game module, or nothing for an unknown one.
using ModuleLookup = std::function<const platform::NodeEvents*(std::string_view module)>;

GraphLoad LoadGraph(std::string_view file, std::string_view text, const ModuleLookup& modules);

}  // namespace tarvik::headless
