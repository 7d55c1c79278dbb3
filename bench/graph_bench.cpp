// The graph runtime's frame paths: one output delivered along a link with a constant, and one
// frame of Update over 50 live nodes with the built-in timers. Neither allocates.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/nodes/graph_node.h"
#include "race/nodes/node_registry.h"

namespace {

using tarvik::Game;
using tarvik::GraphNode;

// A node with a float input, a pulse output and an Update that does a little work.
class BenchNode final : public tarvik::NodeModule<BenchNode> {
 public:
  using NodeModule::NodeModule;
  static const tarvik::NodeEvents kEvents;
  void Take(double v) { m_sum += v; }
  void Update(double t) override { m_time += t; }
  double m_sum = 0;
  double m_time = 0;
};

const tarvik::InputPort kInputs[] = {tarvik::In<&BenchNode::Take>("Take", "Take", tarvik::PortKind::Float)};
const tarvik::OutputPort kOutputs[] = {{"Out", tarvik::PortKind::Any}};
const tarvik::NodeEvents BenchNode::kEvents{kInputs, kOutputs, {}};

struct Graphs {
  explicit Graphs(const std::string& body) {
    game = std::make_unique<Game>(platform.View());
    game->graph_nodes.Register<BenchNode>("bench_node");
    platform.entities.graphs.AddFile("graph/bench.xml", body);
    platform.entities.StartGraph("graph/bench.xml");
  }
  GraphNode* Node(const char* id) {
    return static_cast<GraphNode*>(platform.entities.graphs.FindNode("graph/bench.xml", id));
  }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
};

// One output reaching one input through a link that carries a constant.
void BM_GraphOutputToConstantInput(benchmark::State& state) {
  Graphs g(R"(<graph>
  <node id="from" module="bench_node"/>
  <node id="to" module="bench_node"/>
  <link from="from.Out" to="to.Take" value="2.5"/>
</graph>)");
  GraphNode* from = g.Node("from");
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) from->Fire("Out");
  benchmark::DoNotOptimize(static_cast<BenchNode*>(g.Node("to"))->m_sum);
}
BENCHMARK(BM_GraphOutputToConstantInput);

// One frame of the graph step: Update of 50 live nodes, then the timers of a running delay.
void BM_GraphFrame50Nodes(benchmark::State& state) {
  std::string body = "<graph>\n<node id=\"start\" builtin=\"entry\"/>\n<node id=\"wait\" builtin=\"delay\" seconds=\"1e9\"/>\n";
  body += "<link from=\"start.Out\" to=\"wait.In\"/>\n";
  for (int i = 0; i < 50; ++i) body += "<node id=\"n" + std::to_string(i) + "\" module=\"bench_node\"/>\n";
  body += "</graph>";
  Graphs g(body);
  constexpr double dt = tarvik::headless::kFrameTime;
  g.platform.entities.UpdateGraphs(dt, dt);  // the entry pulse: the delay runs from here on
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    g.platform.entities.UpdateGraphs(dt, dt);
    g.platform.entities.CollectEnded();
  }
  state.counters["nodes"] = static_cast<double>(g.platform.entities.graphs.LiveNodeCount());
}
BENCHMARK(BM_GraphFrame50Nodes);

}  // namespace
