// The node model: declared ports, handler calls with their value kinds, the end of a node, and
// registration handles that read as empty once their node has ended.

#include <gtest/gtest.h>

#include <vector>

#include "race/nodes/graph_node.h"
#include "race/nodes/node_registry.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Records handler calls in the instance rather than in the log, so a test can check one node
// without a running graph.
class Probe : public NodeModule<Probe> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void Pulse() { calls.push_back("pulse"); }
  void Number(double d) { calls.push_back("number " + std::to_string(static_cast<int>(d))); }
  void Text(std::string_view s) { calls.push_back("text " + std::string(s)); }
  void Any(const PortValue& v) { calls.push_back("value " + v.Describe()); }
  // The 1 comes back out of TakeEntityEvent, which tells a handled event from the 0 given for an
  // event with no handler or for an ended node.
  int Hit(const EntityEventValues& v) {
    calls.push_back("hit " + std::to_string(v.entity.id));
    return 1;
  }
  void OnInit() override { calls.push_back("init"); }

  std::vector<std::string> calls;
};

const InputPort kProbeInputs[] = {
    In<&Probe::Pulse>("Pulse", "Pulse"),
    In<&Probe::Number>("Number", "Number", PortKind::Float),
    In<&Probe::Text>("Text", "Text", PortKind::String),
    In<&Probe::Any>("Any", "Any"),
};
const OutputPort kProbeOutputs[] = {{"Out", PortKind::Any}};
const EntityEventPort kProbeEntityEvents[] = {OnEntity<&Probe::Hit>("OnHitCar", "Hit")};
const NodeEvents Probe::kEvents{kProbeInputs, kProbeOutputs, kProbeEntityEvents};

// Takes the place of the graph behind a node: what the node fires arrives here as text, so a
// Fire("Out") without a value is kept as "Out true".
struct RecordingObject : platform::NodeObject {
  void ActivateOutput(std::string_view output, const PortValue& value) override {
    fired.push_back(std::string(output) + " " + value.Describe());
  }
  std::vector<std::string> fired;
};

class GraphNodeTest : public ::testing::Test {
 protected:
  // Create gives null for an unregistered name, so the module is registered before a test body
  // runs.
  GraphNodeTest() { world.game().graph_nodes.Register<Probe>("probe"); }
  std::shared_ptr<Probe> Make() {
    // The cast is unchecked; it holds because "probe" was registered with this very type.
    return std::static_pointer_cast<Probe>(world.game().graph_nodes.Create("probe"));
  }
  testing::GameWorld world;
};

TEST_F(GraphNodeTest, HandlersReceiveTheirValueKinds) {
  auto node = Make();
  RecordingObject obj;
  // Init calls OnInit, which puts the leading "init" into the calls, and ties the node to the
  // object that receives its outputs.
  node->Init(obj);
  node->FireInput("Pulse");
  node->FireInput("Number", 7.0);
  node->FireInput("Text", "go");
  node->FireInput("Any", true);
  EXPECT_EQ(node->TakeEntityEvent("OnHitCar", {EntityId{4}, 0, {}}), 1);
  EXPECT_EQ(node->TakeEntityEvent("OnFlyBegin", {}), 0);
  EXPECT_EQ(node->calls, (std::vector<std::string>{"init", "pulse", "number 7", "text go", "value true", "hit 4"}));
  EXPECT_EQ(node->Module(), "probe");
}

TEST_F(GraphNodeTest, AValueOfTheWrongKindOrAnUnknownInputChangesNothing) {
  auto node = Make();
  node->FireInput("Number", "seven");
  node->FireInput("Missing");
  // The node was never initialised, so there is no "init" entry either: an empty list means that
  // neither input reached a handler.
  EXPECT_TRUE(node->calls.empty());
  EXPECT_TRUE(world.platform().log.Contains("probe: input Number wants float, got \"seven\""));
  EXPECT_TRUE(world.platform().log.Contains("probe: no input Missing"));
}

TEST_F(GraphNodeTest, AnEndedNodeTakesNothingAndItsOutputsAreLoggedNoOps) {
  auto node = Make();
  RecordingObject obj;
  node->Init(obj);
  node->Fire("Out");
  node->End();
  node->Fire("Out");
  node->FireInput("Pulse");
  EXPECT_EQ(node->TakeEntityEvent("OnHitCar", {EntityId{4}, 0, {}}), 0);
  // One entry for two calls of Fire: the one before End went through, the one after it was dropped
  // and logged.
  EXPECT_EQ(obj.fired, std::vector<std::string>{"Out true"});
  EXPECT_EQ(node->calls, std::vector<std::string>{"init"});
  EXPECT_TRUE(world.platform().log.Contains("probe: output Out after the end ignored"));
}

TEST_F(GraphNodeTest, AHandleReadsAsEmptyOnceItsNodeHasEnded) {
  auto node = Make();
  NodeHandle<Probe> handle = HandleOf(*node);
  EXPECT_EQ(handle.get(), node.get());
  node->End();
  EXPECT_EQ(handle.get(), nullptr);
  // Holds compares the stored instance whether or not it has ended, while get answers null for an
  // ended one.
  EXPECT_TRUE(handle.Holds(node.get()));
  node.reset();  // the handle keeps the instance: nothing dangles
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(GraphNodeTest, TheRegistryMakesAFreshInstanceEachTimeAndNothingForAnUnknownModule) {
  auto a = Make();
  auto b = Make();
  EXPECT_NE(a, b);
  EXPECT_EQ(world.game().graph_nodes.Create("no_such_module"), nullptr);
  // The answer is the address of the type's static table, not a copy of it.
  EXPECT_EQ(world.game().graph_nodes.EventsOf("probe"), &Probe::kEvents);
}

}  // namespace
}  // namespace tarvik
