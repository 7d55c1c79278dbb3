/*
 * Start turns a file's cached definition into a graph of fresh nodes, and from then on values
 * travel along its links by direct calls. A script's ActivateOutput checks the output and calls
 * Fire, Fire walks the links and calls Receive, and Receive hands the value to the target script
 * or runs a built-in node, which may call Fire again. A whole chain therefore finishes before
 * ActivateOutput returns. Handlers can end a graph in the middle of this, so End only sets a flag
 * that the loops test again after a handler has run. Connect must have supplied a game before
 * Start can succeed.
 */
#include "headless/graph/graph_runtime.h"

#include <algorithm>

#include "headless/graph/embedded_files.h"

namespace tarvik::headless {

namespace {

// A chain of links deeper than this is a loop in the graph's wiring: it is cut, not followed
// until the stack runs out.
constexpr int kMaxDepth = 64;
// A delay ends when less than this is left, so that 1 s of 1/30 s frames ends on frame 30.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

// The object a script receives in Init and fires its outputs through. It refers back to its graph
// and keeps only an index, so the graph must stay at a fixed address for as long as the node
// exists.
struct GraphRuntime::Node final : platform::NodeObject {
  Node(GraphRuntime& rt, Graph& g, int i) : runtime(rt), graph(g), index(i) {}

  void ActivateOutput(std::string_view output, const PortValue& value) override;

  GraphRuntime& runtime;
  Graph& graph;
  int index;
  std::shared_ptr<platform::NodeScript> script;  // game modules
  // Delays: the race time left, and the frame they were (re)started in.
  bool counting = false;
  double remaining = 0;
  std::int64_t armed_frame = 0;
};

// One running instance of a file. Several instances may share one definition, and the shared
// pointer keeps that definition alive after the cache has dropped it.
struct GraphRuntime::Graph {
  std::shared_ptr<const GraphDef> def;
  std::vector<std::unique_ptr<Node>> nodes;
  std::int64_t started_frame = 0;
  bool entry_pending = true;
  bool ended = false;

  const NodeDef& Def(int node) const { return def->nodes[static_cast<std::size_t>(node)]; }
};

// The entry point for scripts. The ended test comes first because a script may still fire while
// its End runs; such an output is logged and dropped without counting as a violation. An unknown
// name or a value of the wrong kind does count, and nothing is delivered.
void GraphRuntime::Node::ActivateOutput(std::string_view output, const PortValue& value) {
  const NodeDef& def = graph.Def(index);
  if (graph.ended) {
    runtime.m_log.Write("graph " + graph.def->file + ": output " + std::string(output) + " of ended node " + def.id +
                        " ignored");
    return;
  }
  const int out = def.FindOutput(output);
  if (out < 0) {
    runtime.Violation("graph " + graph.def->file + ": node " + def.id + " (" + def.module + ") has no output " +
                      std::string(output));
    return;
  }
  const PortKind kind = def.outputs[static_cast<std::size_t>(out)].kind;
  if (!value.Fits(kind)) {
    runtime.Violation("graph " + graph.def->file + ": output " + def.id + "." + std::string(output) + " is " +
                      std::string(PortKindName(kind)) + ", fired with " + value.Describe());
    return;
  }
  runtime.Fire(graph, index, out, value);
}

GraphRuntime::GraphRuntime(platform::Log& log) : m_log(log) {}

// With a game connected this ends every graph, so scripts get their End call before they are
// destroyed. Without one it returns at once, since Start refuses to run graphs then.
GraphRuntime::~GraphRuntime() { Connect(nullptr); }

void GraphRuntime::Connect(platform::GameCallbacks* game) {
  if (game == m_game) return;
  for (auto& graph : m_graphs) End(*graph);
  // Cached definitions point to port tables obtained from the previous game, so they must be
  // loaded again for the next one.
  m_loaded.clear();
  m_game = game;
  CollectEnded();
}

void GraphRuntime::Violation(const std::string& line) {
  ++m_violations;
  m_log.Write("strict: " + line);
}

void GraphRuntime::AddFile(std::string file, std::string text) {
  // Dropping the cached load makes the next Start parse the new text. Graphs already running keep
  // the old definition.
  m_loaded.erase(file);
  m_files.insert_or_assign(std::move(file), std::move(text));
}

// Added files hide embedded ones of the same name. The view of an added file points into the
// stored string, so it holds only until AddFile replaces that text.
std::optional<std::string_view> GraphRuntime::FileText(std::string_view file) const {
  auto it = m_files.find(file);
  if (it != m_files.end()) return std::string_view(it->second);
  return FindGraphFile(file);
}

// Failures are cached too: a missing or faulty file gives the same errors until AddFile supplies
// it or the game changes. The returned reference stays usable until one of those drops the entry.
const GraphLoad& GraphRuntime::Load(std::string_view file) {
  auto it = m_loaded.find(file);
  if (it != m_loaded.end()) return it->second;
  GraphLoad load;
  if (auto text = FileText(file)) {
    platform::GameCallbacks* game = m_game;
    load = LoadGraph(file, *text, [game](std::string_view module) { return game ? game->ScriptEvents(module) : nullptr; });
  } else {
    load.errors.push_back({std::string(file), 0, "no such graph file"});
  }
  return m_loaded.emplace(std::string(file), std::move(load)).first->second;
}

bool GraphRuntime::Start(std::string_view file) {
  PushBounded(m_requests, kRecordedLimit, m_droppedRequests, file);
  if (!m_game) {
    Violation("graph " + std::string(file) + ": no game to bind its nodes");
    return false;
  }
  const GraphLoad& load = Load(file);
  if (!load.graph) {
    for (const GraphError& e : load.errors) m_log.Write("graph: " + e.Text());
    Violation("graph " + std::string(file) + " not started: it does not load");
    return false;
  }
  auto graph = std::make_unique<Graph>();
  graph->def = load.graph;
  graph->started_frame = m_frame;
  const std::vector<NodeDef>& defs = graph->def->nodes;
  graph->nodes.reserve(defs.size());
  // All nodes are made before the first Init, because an Init may fire an output whose link leads
  // to a node later in the list. If a module can not be made, the graph is discarded before it is
  // listed as running.
  for (std::size_t i = 0; i < defs.size(); ++i) {
    auto node = std::make_unique<Node>(*this, *graph, static_cast<int>(i));
    if (defs[i].builtin == Builtin::None) {
      node->script = m_game->CreateScript(defs[i].module);
      if (!node->script) {
        Violation("graph " + std::string(file) + ": module " + defs[i].module + " can not be made");
        return false;
      }
    }
    graph->nodes.push_back(std::move(node));
  }
  m_log.Write("graph: start " + std::string(file));
  // The graph is listed before any Init runs, so that a handler can find or remove it by file. The
  // reference taken below is to the graph itself, which stays in place when further starts make
  // the vector grow.
  m_graphs.push_back(std::move(graph));
  Graph& started = *m_graphs.back();
  // Init may start or remove graphs, this one included.
  for (auto& node : started.nodes) {
    if (started.ended) break;
    if (node->script) node->script->Init(*node);
  }
  return true;
}

void GraphRuntime::End(Graph& graph) {
  if (graph.ended) return;
  // Setting the flag before the scripts' End calls makes a nested removal return at once and keeps
  // outputs fired from End from being delivered.
  graph.ended = true;
  for (auto& node : graph.nodes) {
    if (node->script) node->script->End();
    node->counting = false;
  }
}

void GraphRuntime::Remove(std::string_view file) {
  bool found = false;
  // Walking by index stays valid if a script's End starts another graph and the vector grows.
  for (std::size_t i = 0; i < m_graphs.size(); ++i) {
    Graph& graph = *m_graphs[i];
    if (graph.ended || graph.def->file != file) continue;
    End(graph);
    found = true;
  }
  m_log.Write(found ? "graph: remove " + std::string(file) : "graph: remove " + std::string(file) + ": not running");
}

bool GraphRuntime::IsRunning(std::string_view file) const {
  return std::any_of(m_graphs.begin(), m_graphs.end(),
                     [&](const auto& g) { return !g->ended && g->def->file == file; });
}

void GraphRuntime::Fire(Graph& graph, int node, int output, const PortValue& value) {
  // The depth is shared by all graphs and counts nested Fire calls: 64 may be open at once and the
  // 65th is refused. Only that branch is cut; the callers go on with their remaining links.
  if (m_depth >= kMaxDepth) {
    Violation("graph " + graph.def->file + ": links from " + graph.Def(node).id + " run deeper than " +
              std::to_string(kMaxDepth) + "; the chain is cut");
    return;
  }
  ++m_depth;
  const GraphDef& def = *graph.def;
  for (int index : def.LinksFrom(node, output)) {
    if (graph.ended) break;
    const LinkDef& link = def.links[static_cast<std::size_t>(index)];
    // A link's constant replaces the fired value for that link alone: if `true` is fired and one
    // link holds 3, its target gets 3 and the other targets still get `true`.
    Receive(graph, link.to, link.input, link.constant ? *link.constant : value);
  }
  --m_depth;
}

void GraphRuntime::Receive(Graph& graph, int node, int input, const PortValue& value) {
  const NodeDef& def = graph.Def(node);
  Node& target = *graph.nodes[static_cast<std::size_t>(node)];
  const PortKind kind = def.inputs[static_cast<std::size_t>(input)].kind;
  // Checked here as well as at the output, because a link's constant or an output of kind Any can
  // bring a value the input does not take.
  if (!value.Fits(kind)) {
    Violation("graph " + graph.def->file + ": input " + def.id + "." + def.inputs[static_cast<std::size_t>(input)].name +
              " is " + std::string(PortKindName(kind)) + ", given " + value.Describe());
    return;
  }
  switch (def.builtin) {
    case Builtin::None:
      // The same index is used for the definition's inputs and the module's declared inputs, so
      // both lists must keep the same order.
      target.script->FireInput(def.events->Inputs[static_cast<std::size_t>(input)], value);
      return;
    case Builtin::Delay:
      // A pulse during a running countdown starts it again from the full time; pulses do not add
      // up.
      target.counting = true;
      target.remaining = def.seconds;
      target.armed_frame = m_frame;
      return;
    case Builtin::Sequence:
      // Each output's whole chain runs before the next output fires, and a chain that ends the
      // graph stops the rest.
      for (int out = 0; out < static_cast<int>(def.outputs.size()) && !graph.ended; ++out) Fire(graph, node, out, true);
      return;
    case Builtin::Literal:
      Fire(graph, node, 0, def.constant);
      return;
    case Builtin::Entry:
      return;
  }
}

void GraphRuntime::Update(double dt, double race_dt) {
  ++m_frame;
  ++m_updating;
  // Graphs started during this step wait for the next frame; removed ones are skipped.
  const std::size_t count = m_graphs.size();
  for (std::size_t i = 0; i < count; ++i) {
    Graph& graph = *m_graphs[i];
    for (std::size_t n = 0; n < graph.nodes.size() && !graph.ended; ++n) {
      platform::NodeScript* script = graph.nodes[n]->script.get();
      if (script && !script->IsEnded()) script->Update(dt);
    }
  }
  // Counted again, so graphs started by the script updates above are included. Their entry pulses
  // still wait, because their start frame equals the current one: a graph started during frame 7
  // pulses in frame 8.
  const std::size_t timers = m_graphs.size();
  for (std::size_t i = 0; i < timers; ++i) {
    Graph& graph = *m_graphs[i];
    if (graph.ended) continue;
    if (graph.entry_pending && graph.started_frame < m_frame) {
      graph.entry_pending = false;
      for (std::size_t n = 0; n < graph.nodes.size() && !graph.ended; ++n) {
        if (graph.Def(static_cast<int>(n)).builtin == Builtin::Entry) Fire(graph, static_cast<int>(n), 0, true);
      }
    }
    for (std::size_t n = 0; n < graph.nodes.size() && !graph.ended; ++n) {
      Node& node = *graph.nodes[n];
      // A delay armed earlier in this same pass must not lose this frame's time. Armed in frame 10
      // with 1 s and 1/30 s frames, it is first reduced in frame 11 and fires in frame 40.
      if (!node.counting || node.armed_frame >= m_frame) continue;
      node.remaining -= graph.Def(static_cast<int>(n)).frameClock ? dt : race_dt;
      if (node.remaining <= kTimeEpsilon) {
        // Cleared before firing, so that a chain leading back into this delay can arm it again;
        // clearing it afterwards would cancel the new countdown.
        node.counting = false;
        Fire(graph, static_cast<int>(n), 0, true);
      }
    }
  }
  --m_updating;
}

void GraphRuntime::CollectEnded() {
  // Ended graphs may still have handlers on the call stack while an update or a Fire is open. The
  // call then does nothing, and they stay until a later call finds both counters at zero.
  if (m_updating > 0 || m_depth > 0) return;
  std::erase_if(m_graphs, [](const auto& g) { return g->ended; });
}

std::vector<std::string> GraphRuntime::RunningGraphs() const {
  std::vector<std::string> files;
  for (const auto& g : m_graphs) {
    if (!g->ended) files.push_back(g->def->file);
  }
  return files;
}

// Built-in nodes are counted along with the scripts.
std::size_t GraphRuntime::LiveNodeCount() const {
  std::size_t n = 0;
  for (const auto& g : m_graphs) {
    if (!g->ended) n += g->nodes.size();
  }
  return n;
}

// Searches from the newest instance back. A built-in node has no script, so its id gives null just
// as an unknown id does.
platform::NodeScript* GraphRuntime::FindNode(std::string_view file, std::string_view id) const {
  for (auto it = m_graphs.rbegin(); it != m_graphs.rend(); ++it) {
    const Graph& g = **it;
    if (g.ended || g.def->file != file) continue;
    const int index = g.def->FindNode(id);
    if (index >= 0) return g.nodes[static_cast<std::size_t>(index)]->script.get();
  }
  return nullptr;
}

}  // namespace tarvik::headless
