/*
 * Turns the XML text of a graph into a GraphDef, or into a list of errors with file and line.
 * LoadGraph runs a Loader once: it reads the nodes, then the links, which are checked against the
 * ports of the nodes they name, and last builds the index from outputs to links. A module node
 * gets its ports from the module lookup, a built-in node from its kind. Faults are gathered so
 * that one load can report several, but a single fault is enough to give no graph.
 */
#include "headless/graph/graph_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "common/number_text.h"

namespace tarvik::headless {

namespace {

// The largest count ReadBuiltin accepts for a sequence; its error message quotes the same
// constant.
constexpr int kMaxSequenceOutputs = 32;

// Read in both directions, by BuiltinFromName and BuiltinName. Builtin::None has no row, so a file
// cannot ask for it. A new built-in node needs a row here and a case in ReadBuiltin.
constexpr std::array<std::pair<Builtin, std::string_view>, 4> kBuiltinNames{{
    {Builtin::Entry, "entry"},
    {Builtin::Delay, "delay"},
    {Builtin::Sequence, "sequence"},
    {Builtin::Literal, "literal"},
}};

std::optional<Builtin> BuiltinFromName(std::string_view name) {
  for (const auto& [b, n] : kBuiltinNames) {
    if (n == name) return b;
  }
  return std::nullopt;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// "x y z" or "x, y, z".
std::optional<Vec3> ParseVector(std::string_view text) {
  // Any run of spaces and commas separates two numbers, so "1,,2 3" reads as 1, 2, 3. Other white
  // space does not separate; it stays part of the number's text.
  std::array<double, 3> parts{};
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != ',') ++j;
    // The piece is empty only when separators end the text; "1 2 3 " is still three numbers.
    if (j > i) {
      auto n = NumberInText(text.substr(i, j - i));
      // A fourth number is refused here, before it could be written past the end of the array.
      if (!n || count == 3) return std::nullopt;
      parts[count++] = *n;
    }
    i = j;
  }
  if (count != 3) return std::nullopt;
  return Vec3{parts[0], parts[1], parts[2]};
}

// A constant for a port of that kind, or the reason it does not fit.
std::variant<PortValue, std::string> ParseConstant(PortKind kind, std::string_view text) {
  // In the returned variant a std::string is the reason for a failure, so string constants have to
  // be wrapped in PortValue or the callers would take them for errors. Any text fits a string
  // port, the empty one included.
  switch (kind) {
    case PortKind::String: return PortValue(text);
    case PortKind::Float:
      if (auto n = NumberInText(text)) return PortValue(*n);
      return "a float wants a number, not " + Quoted(text);
    case PortKind::Bool:
      if (text == "true") return PortValue(true);
      if (text == "false") return PortValue(false);
      return "a bool wants true or false, not " + Quoted(text);
    case PortKind::Vector3:
      if (auto v = ParseVector(text)) return PortValue(*v);
      return "a vector3 wants three numbers, not " + Quoted(text);
    case PortKind::Entity: return std::string("an entity can not be a constant");
    case PortKind::Any: break;
  }
  return std::string("a pulse carries no value");
}

// Turns byte offsets into 1-based line numbers.
class Lines {
 public:
  // Keeps the offset at which each line after the first begins. For "ab\ncd" that is just 3.
  explicit Lines(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') m_starts.push_back(static_cast<std::ptrdiff_t>(i + 1));
    }
  }
  int At(std::ptrdiff_t offset) const {
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return static_cast<int>(it - m_starts.begin()) + 1;
  }

 private:
  std::vector<std::ptrdiff_t> m_starts;
};

// Good for one Run, since Done moves the errors out. It holds a view of the text and a reference
// to the lookup, so both must outlive it.
class Loader {
 public:
  Loader(std::string_view file, std::string_view text, const ModuleLookup& modules)
      : m_file(file), m_text(text), m_lines(text), m_modules(modules) {}

  GraphLoad Run() {
    auto def = std::make_shared<GraphDef>();
    def->file = m_file;
    pugi::xml_document doc;
    // With the encoding fixed as UTF-8 the text is not converted, so pugixml's offsets are byte
    // offsets into m_text, as Lines needs them. The text itself is not changed: load_buffer parses
    // a copy.
    pugi::xml_parse_result parsed = doc.load_buffer(m_text.data(), m_text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
      Error(m_lines.At(parsed.offset), std::string("malformed XML: ") + parsed.description());
      // Without a well-formed tree there is nothing more to check, so this fault and a wrong root
      // element end the load at once. Later faults are collected.
      return Done(nullptr);
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "graph") {
      Error(LineOf(root), "the root element must be <graph>, not <" + std::string(root.name()) + ">");
      return Done(nullptr);
    }
    CheckAttributes(root, {});
    for (pugi::xml_node child : root.children()) {
      // Text between the elements is passed over without an error.
      if (child.type() != pugi::node_element) continue;
      std::string_view name = child.name();
      if (name == "node") {
        ReadNode(*def, child);
      } else if (name != "link") {
        Error(LineOf(child), "unknown element <" + std::string(name) + ">");
      }
    }
    // Links wait until every node is read, so a link may stand above its nodes in the file. From
    // here on def.nodes no longer grows, which keeps the node references in ReadLink valid.
    for (pugi::xml_node link : root.children("link")) ReadLink(*def, link);
    if (!m_errors.empty()) return Done(nullptr);
    IndexLinks(*def);
    return Done(std::move(def));
  }

 private:
  GraphLoad Done(std::shared_ptr<const GraphDef> def) { return GraphLoad{std::move(def), std::move(m_errors)}; }

  void Error(int line, std::string reason) { m_errors.push_back({m_file, line, std::move(reason)}); }
  int LineOf(const pugi::xml_node& node) const { return m_lines.At(node.offset_debug()); }

  // Reports attributes outside the allowed list, so that a misspelt name is not silently ignored.
  // A missing attribute is not noticed here; pugixml reads it as an empty value, which the caller
  // has to judge.
  void CheckAttributes(const pugi::xml_node& node, std::initializer_list<std::string_view> allowed) {
    for (pugi::xml_attribute a : node.attributes()) {
      if (std::find(allowed.begin(), allowed.end(), std::string_view(a.name())) == allowed.end()) {
        Error(LineOf(node), "unknown attribute " + std::string(a.name()) + " on <" + node.name() + ">");
      }
    }
  }

  void ReadNode(GraphDef& def, const pugi::xml_node& xml) {
    NodeDef node;
    node.line = LineOf(xml);
    node.id = xml.attribute("id").value();
    pugi::xml_attribute module = xml.attribute("module");
    pugi::xml_attribute builtin = xml.attribute("builtin");
    // The tests exclude one another, so only a usable id enters m_ids. A dot is refused because
    // Endpoint splits "node.port" at the first one.
    if (node.id.empty()) {
      Error(node.line, "a node needs an id");
    } else if (node.id.find('.') != std::string::npos) {
      Error(node.line, "node id " + Quoted(node.id) + " may not hold a dot");
    } else if (!m_ids.insert(node.id).second) {
      Error(node.line, "duplicate node id " + Quoted(node.id));
    }
    if (module && builtin) {
      Error(node.line, "node " + Quoted(node.id) + " names both a module and a built-in node");
      def.nodes.push_back(std::move(node));
      return;
    }
    if (module) {
      CheckAttributes(xml, {"id", "module"});
      node.module = module.value();
      // Without a lookup, every module counts as unknown.
      node.events = m_modules ? m_modules(node.module) : nullptr;
      if (!node.events) {
        Error(node.line, "unknown module " + Quoted(node.module));
      } else {
        // The ports keep the module's order, so an index found by FindInput or FindOutput is also
        // the index in the module's own list.
        for (const platform::InputPort& p : node.events->Inputs) node.inputs.push_back({std::string(p.name), p.kind});
        for (const platform::OutputPort& p : node.events->Outputs) node.outputs.push_back({std::string(p.name), p.kind});
      }
    } else if (builtin) {
      auto kind = BuiltinFromName(builtin.value());
      if (!kind) {
        Error(node.line, "unknown built-in node " + Quoted(builtin.value()));
        def.nodes.push_back(std::move(node));
        return;
      }
      node.builtin = *kind;
      ReadBuiltin(node, xml);
    } else {
      Error(node.line, "node " + Quoted(node.id) + " names no module and no built-in node");
    }
    // A faulty node keeps its place: links to it find it, and are judged only when its ports
    // are known.
    def.nodes.push_back(std::move(node));
  }

  // Adds the ports of a built-in node and reads its settings. Each case names its own allowed
  // attributes, and faults are reported through Error, with no return value: the caller keeps the
  // node either way.
  void ReadBuiltin(NodeDef& node, const pugi::xml_node& xml) {
    switch (node.builtin) {
      case Builtin::Entry:
        CheckAttributes(xml, {"id", "builtin"});
        node.outputs.push_back({"Out", PortKind::Any});
        return;
      case Builtin::Delay: {
        CheckAttributes(xml, {"id", "builtin", "seconds", "clock"});
        // Both ports are added before the settings are checked, so links of a delay with a bad
        // setting can still be judged.
        node.inputs.push_back({"In", PortKind::Any});
        node.outputs.push_back({"Out", PortKind::Any});
        // The attribute may be left out; "race" changes nothing either. A wrong clock does not end
        // the case, so wrong seconds are reported in the same load.
        if (const pugi::xml_attribute clock = xml.attribute("clock")) {
          const std::string_view value = clock.value();
          if (value == "frame") {
            node.frameClock = true;
          } else if (value != "race") {
            Error(node.line, "delay " + Quoted(node.id) + " has clock " + Quoted(std::string(value)) +
                                 "; it is \"race\" or \"frame\"");
          }
        }
        auto seconds = NumberInText(xml.attribute("seconds").value());
        if (!seconds || *seconds < 0) {
          Error(node.line, "delay " + Quoted(node.id) + " needs seconds, a number of at least 0");
          return;
        }
        node.seconds = *seconds;
        return;
      }
      case Builtin::Sequence: {
        CheckAttributes(xml, {"id", "builtin", "outputs"});
        node.inputs.push_back({"In", PortKind::Any});
        auto count = NumberInText(xml.attribute("outputs").value());
        // The range is tested as a double, so the cast to int below always fits; the floor test
        // refuses a count such as 2.5.
        if (!count || *count < 1 || *count > kMaxSequenceOutputs || *count != std::floor(*count)) {
          Error(node.line, "sequence " + Quoted(node.id) + " needs outputs, a whole number from 1 to " +
                               std::to_string(kMaxSequenceOutputs));
          return;
        }
        // Names count from 1: outputs="3" gives Out1, Out2 and Out3.
        for (int i = 1; i <= static_cast<int>(*count); ++i) node.outputs.push_back({"Out" + std::to_string(i), PortKind::Any});
        return;
      }
      case Builtin::Literal: {
        CheckAttributes(xml, {"id", "builtin", "kind", "value"});
        node.inputs.push_back({"In", PortKind::Any});
        auto kind = PortKindFromName(xml.attribute("kind").value());
        // A pulse carries no value and an entity cannot be written as text, so neither can be a
        // literal.
        if (!kind || *kind == PortKind::Any || *kind == PortKind::Entity) {
          Error(node.line, "literal " + Quoted(node.id) + " needs a kind: string, float, bool or vector3");
          return;
        }
        node.outputs.push_back({"Out", *kind});
        // Tests that the attribute is there, not that it holds text: value="" is a proper constant
        // of kind string.
        if (!xml.attribute("value")) {
          Error(node.line, "literal " + Quoted(node.id) + " needs a value");
          return;
        }
        auto value = ParseConstant(*kind, xml.attribute("value").value());
        if (auto* reason = std::get_if<std::string>(&value)) {
          Error(node.line, "literal " + Quoted(node.id) + ": " + *reason);
          return;
        }
        node.constant = std::get<PortValue>(value);
        return;
      }
      // Not reached from ReadNode, as BuiltinFromName never yields None.
      case Builtin::None: return;
    }
  }

  // "node.Port" → the node's index and the port name.
  std::optional<std::pair<int, std::string_view>> Endpoint(const GraphDef& def, std::string_view text, int line,
                                                            std::string_view what) {
    // Splits at the first dot: "start.Out1" gives node "start" and port "Out1". Text with no dot,
    // or with nothing before or after it, is refused. Whether the port exists is left to ReadLink,
    // which knows if an input or an output is wanted.
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) {
      Error(line, std::string(what) + " " + Quoted(text) + " must be node.port");
      return std::nullopt;
    }
    std::string_view id = text.substr(0, dot);
    int index = def.FindNode(id);
    if (index < 0) {
      Error(line, "link " + std::string(what) + " a node that does not exist: " + Quoted(id));
      return std::nullopt;
    }
    // The port name is a view into the attribute's text, valid as long as the XML document in Run.
    return std::pair{index, text.substr(dot + 1)};
  }

  // Resolves both ends, then the ports, then the kinds, and adds the link only when all of them
  // hold. IndexLinks relies on that: it uses the link's node and output as indexes without
  // checking.
  void ReadLink(GraphDef& def, const pugi::xml_node& xml) {
    const int line = LineOf(xml);
    CheckAttributes(xml, {"from", "to", "value"});
    auto from = Endpoint(def, xml.attribute("from").value(), line, "from");
    auto to = Endpoint(def, xml.attribute("to").value(), line, "to");
    // Tested only after both ends were looked up, so a link with two bad ends reports both. The ok
    // flag below does the same for the ports.
    if (!from || !to) return;
    const NodeDef& source = def.nodes[static_cast<std::size_t>(from->first)];
    const NodeDef& target = def.nodes[static_cast<std::size_t>(to->first)];
    // A node that failed to load reports its own fault; its links are not judged.
    if ((source.builtin == Builtin::None && !source.events) || (target.builtin == Builtin::None && !target.events)) return;
    LinkDef link;
    link.from = from->first;
    link.to = to->first;
    link.line = line;
    link.output = source.FindOutput(from->second);
    link.input = target.FindInput(to->second);
    bool ok = true;
    if (link.output < 0) {
      Error(line, "unknown output " + Quoted(from->second) + " of " + Describe(source));
      ok = false;
    }
    if (link.input < 0) {
      Error(line, "unknown input " + Quoted(to->second) + " of " + Describe(target));
      ok = false;
    }
    if (!ok) return;
    const PortKind out = source.outputs[static_cast<std::size_t>(link.output)].kind;
    const PortKind in = target.inputs[static_cast<std::size_t>(link.input)].kind;
    const std::string port = Describe(target) + "." + std::string(to->second);
    // With a value on the link only the input's kind counts: a bool output may lead to a float
    // input given value="2". A pulse input refuses any value, through ParseConstant.
    if (pugi::xml_attribute value = xml.attribute("value")) {
      auto constant = ParseConstant(in, value.value());
      if (auto* reason = std::get_if<std::string>(&constant)) {
        Error(line, "value " + Quoted(value.value()) + " does not fit " + std::string(PortKindName(in)) + " input " +
                        port + ": " + *reason);
        return;
      }
      link.constant = std::get<PortValue>(constant);
    } else if (in != PortKind::Any && in != out) {
      // A pulse input takes every kind of output. The reverse does not hold: the Out of an entry
      // node carries no value, so it cannot feed a float input unless the link has one.
      Error(line, std::string(PortKindName(out)) + " output " + Describe(source) + "." + std::string(from->second) +
                      " does not fit " + std::string(PortKindName(in)) + " input " + port + " (give the link a value)");
      return;
    }
    def.links.push_back(std::move(link));
  }

  // Names a node in messages by id and type, as in "wait" (delay); a module node shows its module
  // name.
  static std::string Describe(const NodeDef& node) {
    return Quoted(node.id) + " (" + (node.builtin == Builtin::None ? node.module : std::string(BuiltinName(node.builtin))) + ")";
  }

  // Numbers the outputs of all nodes in one row. Nodes with 2, 0 and 3 outputs get the bases 0, 2
  // and 2, five slots in all, and output 1 of the third node is slot 2 + 1 = 3. Each slot lists
  // the indexes of its links. Nodes or links added afterwards would not be in the index, so this
  // runs last.
  static void IndexLinks(GraphDef& def) {
    def.out_base.clear();
    int total = 0;
    for (const NodeDef& node : def.nodes) {
      def.out_base.push_back(total);
      total += static_cast<int>(node.outputs.size());
    }
    def.out_links.assign(static_cast<std::size_t>(total), {});
    for (std::size_t i = 0; i < def.links.size(); ++i) {
      // Links are taken in order, so those that share an output stay in the order of the file.
      const LinkDef& link = def.links[i];
      def.out_links[static_cast<std::size_t>(def.out_base[static_cast<std::size_t>(link.from)] + link.output)].push_back(
          static_cast<int>(i));
    }
  }

  std::string m_file;
  std::string_view m_text;
  Lines m_lines;
  const ModuleLookup& m_modules;
  // Serves only to find duplicates; links look their nodes up with FindNode.
  std::set<std::string, std::less<>> m_ids;
  std::vector<GraphError> m_errors;
};

// Works on any indexed list whose elements have a name. The first match wins, and -1 means none;
// callers must test for it before using the result as an index.
template <class Ports>
int FindByName(const Ports& ports, std::string_view name) {
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (ports[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Builtin::None, the mark of a module node, has no row in the table and gives "module".
std::string_view BuiltinName(Builtin builtin) {
  for (const auto& [b, n] : kBuiltinNames) {
    if (b == builtin) return n;
  }
  return "module";
}

int NodeDef::FindInput(std::string_view name) const { return FindByName(inputs, name); }
int NodeDef::FindOutput(std::string_view name) const { return FindByName(outputs, name); }

// A linear search that gives the first match, or -1. Should an id be there twice while loading,
// links are judged against the first node, and the load fails on the duplicate.
int GraphDef::FindNode(std::string_view id) const {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// A line of 0 or less is left out: "a.xml:12: reason" with a line, "a.xml: reason" without.
std::string GraphError::Text() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

// The Loader lives only within this call, so its view of the text and its reference to the lookup
// cannot outlast the arguments.
GraphLoad LoadGraph(std::string_view file, std::string_view text, const ModuleLookup& modules) {
  return Loader(file, text, modules).Run();
}

}  // namespace tarvik::headless
