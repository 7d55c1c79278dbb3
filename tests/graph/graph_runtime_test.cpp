// The graph runtime: starting graphs by file with fresh instances, entry pulses on the next
// frame, delays on race time, sequences and constants, removal, and handlers that start or
// remove graphs while they run.

#include <gtest/gtest.h>

#include "graph/graph_fixture.h"
#include "race/levelinfo.h"

namespace tarvik::testing {
namespace {

using Lines = std::vector<std::string>;

// entry → 1 s delay → sequence of three: a number, a text, and a literal passed on.
const char* kTimeline = R"(<graph>
  <node id="start" builtin="entry"/>
  <node id="wait" builtin="delay" seconds="1"/>
  <node id="steps" builtin="sequence" outputs="3"/>
  <node id="seven" builtin="literal" kind="float" value="7"/>
  <node id="a" module="probe_a"/>
  <node id="b" module="probe_b"/>
  <link from="start.Out" to="wait.In"/>
  <link from="wait.Out" to="steps.In"/>
  <link from="steps.Out1" to="a.Number" value="5"/>
  <link from="steps.Out2" to="b.Text" value="go"/>
  <link from="steps.Out3" to="seven.In"/>
  <link from="seven.Out" to="a.Number"/>
</graph>)";

class GraphRuntimeTest : public ::testing::Test {
 protected:
  // Adding a file does not start it. Each test starts the graph itself, some of them more than
  // once.
  GraphRuntimeTest() { world.AddGraph("graph/timeline.xml", kTimeline); }
  headless::HeadlessEntitySystem& entities() { return world.platform().entities; }
  GraphWorld world;
};

TEST_F(GraphRuntimeTest, ATimelineRunsInOrderOnRaceTime) {
  ASSERT_TRUE(entities().StartGraph("graph/timeline.xml"));
  // Init of every node before the start returns; nothing fires inside the start call.
  EXPECT_EQ(world.Journal(), (Lines{"probe_a Init", "probe_b Init"}));
  world.Frame();  // the entry pulse: the delay begins
  // The delay of 1 s lasts 30 frames and begins in the entry frame, which does not count towards
  // it. The chain therefore fires in frame 1 + 30 = 31, and this stops one short of that.
  world.Frames(29);
  EXPECT_EQ(world.Journal().size(), 2u);  // 29 of the 30 frames of race time
  world.Frame();
  // The three sequence outputs run in one frame, in the order of their numbers. The value on a
  // link is what arrives, hence 5 and "go"; the third output goes through the literal, which
  // passes on its own 7.
  EXPECT_EQ(world.Journal(), (Lines{"probe_a Init", "probe_b Init", "probe_a Number 5", "probe_b Text go",
                                    "probe_a Number 7"}));
  EXPECT_EQ(world.Violations(), 0);
}

TEST_F(GraphRuntimeTest, ADelayStandsStillWhileTheRaceIsNotGoing) {
  entities().StartGraph("graph/timeline.xml");
  world.Frames(11);  // entry, then 10 frames of race time
  world.game().levelinfo.m_bPause = true;
  world.Frames(100);
  world.game().levelinfo.m_bPause = false;
  // The paused frames add nothing: 10 frames before the pause and 19 after it make 29 of the 30,
  // so the delay is still one frame short.
  world.Frames(19);
  EXPECT_EQ(world.Journal().size(), 2u);
  world.Frame();
  EXPECT_EQ(world.Journal().size(), 5u);
}

TEST_F(GraphRuntimeTest, EachStartMakesFreshInstances) {
  entities().StartGraph("graph/timeline.xml");
  Probe* first = world.Node("graph/timeline.xml", "a");
  world.Frames(3);
  // Updates come once per frame, the entry frame included.
  EXPECT_EQ(first->updates, 3);
  entities().RemoveGraph("graph/timeline.xml");
  entities().StartGraph("graph/timeline.xml");
  Probe* second = world.Node("graph/timeline.xml", "a");
  ASSERT_NE(second, nullptr);
  // The addresses are not compared, since a new node may be given the address of a freed one. The
  // count of 0 and the second pair of Init lines show that the instance is new.
  EXPECT_EQ(second->updates, 0);
  EXPECT_EQ(world.Journal(), (Lines{"probe_a Init", "probe_b Init", "probe_a Init", "probe_b Init"}));
}

TEST_F(GraphRuntimeTest, ARemovedGraphsNodesGetNoUpdatesInputsOrPulses) {
  entities().StartGraph("graph/timeline.xml");
  world.Frames(5);
  // Shared ownership keeps the node readable after its graph is gone; the raw pointer from Node
  // does not extend its life.
  std::shared_ptr<GraphNode> kept = world.Node("graph/timeline.xml", "a")->shared_from_this();
  auto* a = static_cast<Probe*>(kept.get());
  entities().RemoveGraph("graph/timeline.xml");
  EXPECT_FALSE(entities().IsGraphRunning("graph/timeline.xml"));
  EXPECT_TRUE(a->IsEnded());
  // 60 frames are well past the 30 of the delay, so a timeline that was still alive would have
  // fired by now.
  world.Frames(60);
  EXPECT_EQ(a->updates, 5);
  a->FireInput("Pulse");
  a->Emit();  // firing an output of an ended node: a logged no-op
  EXPECT_EQ(world.Journal().size(), 2u);
  EXPECT_TRUE(world.platform().log.Contains("probe_a: output Out after the end ignored"));
  // Expected to be 0 although the test still holds a node: an instance kept from outside does not
  // count as live.
  EXPECT_EQ(world.graphs().LiveNodeCount(), 0u);
}

TEST_F(GraphRuntimeTest, RemovingAFileEndsEveryRunningInstanceOfIt) {
  entities().StartGraph("graph/timeline.xml");
  entities().StartGraph("graph/timeline.xml");
  // Two starts of one file give two running graphs, and the single removal below has to end both.
  EXPECT_EQ(world.graphs().RunningGraphs().size(), 2u);
  entities().RemoveGraph("graph/timeline.xml");
  EXPECT_TRUE(world.graphs().RunningGraphs().empty());
  entities().RemoveGraph("graph/timeline.xml");
  EXPECT_TRUE(world.platform().log.Contains("graph: remove graph/timeline.xml: not running"));
}

TEST_F(GraphRuntimeTest, AHandlerThatRemovesItsOwnGraphStopsTheRestOfTheChain) {
  world.AddGraph("graph/self.xml", R"(<graph>
  <node id="start" builtin="entry"/>
  <node id="steps" builtin="sequence" outputs="3"/>
  <node id="a" module="probe_a"/>
  <node id="remover" module="event_graph"/>
  <node id="b" module="probe_b"/>
  <link from="start.Out" to="steps.In"/>
  <link from="steps.Out1" to="a.Pulse"/>
  <link from="steps.Out2" to="remover.RemoveGraph" value="graph/self.xml"/>
  <link from="steps.Out3" to="b.Pulse"/>
</graph>)");
  entities().StartGraph("graph/self.xml");
  world.Frame();
  // Out3 is still due when Out2 removes the graph. If the sequence went on regardless, "probe_b
  // Pulse" would follow here.
  EXPECT_EQ(world.Journal(), (Lines{"probe_a Init", "probe_b Init", "probe_a Pulse"}));
  EXPECT_FALSE(entities().IsGraphRunning("graph/self.xml"));
  world.Frames(3);
  EXPECT_EQ(world.Violations(), 0);
}

TEST_F(GraphRuntimeTest, AHandlerMayRemoveItsGraphAndFireAfterwards) {
  world.AddGraph("graph/self.xml", R"(<graph>
  <node id="start" builtin="entry"/>
  <node id="a" module="probe_a"/>
  <node id="b" module="probe_b"/>
  <link from="start.Out" to="a.Pulse"/>
  <link from="a.Out" to="b.Pulse"/>
</graph>)");
  entities().StartGraph("graph/self.xml");
  Probe* a = world.Node("graph/self.xml", "a");
  // The hook runs inside the Pulse handler, so the node is still on the call stack when its graph
  // is removed. It has to stay alive until the handler returns, or the Emit below would touch
  // freed memory.
  a->on_pulse = [&] {
    entities().RemoveGraph("graph/self.xml");
    a->Emit();  // after the end: reaches nothing
  };
  world.Frames(2);
  EXPECT_EQ(world.Journal(), (Lines{"probe_a Init", "probe_b Init", "probe_a Pulse"}));
}

TEST_F(GraphRuntimeTest, AHandlerThatStartsAnotherGraphInitsItAtOnceAndPulsesItNextFrame) {
  world.AddGraph("graph/first.xml", R"(<graph>
  <node id="start" builtin="entry"/>
  <node id="a" module="probe_a"/>
  <link from="start.Out" to="a.Pulse"/>
</graph>)");
  world.AddGraph("graph/second.xml", R"(<graph>
  <node id="start" builtin="entry"/>
  <node id="b" module="probe_b"/>
  <link from="start.Out" to="b.Pulse"/>
</graph>)");
  entities().StartGraph("graph/first.xml");
  world.Node("graph/first.xml", "a")->on_pulse = [&] {
    entities().StartGraph("graph/second.xml");
    entities().RemoveGraph("graph/first.xml");
  };
  world.Frame();
  // The new graph's Init shows inside the frame that started it, its entry pulse does not. That
  // pulse comes one frame later, although the graph whose handler started it has been removed by
  // then.
  EXPECT_EQ(world.Journal(), (Lines{"probe_a Init", "probe_a Pulse", "probe_b Init"}));
  world.Frame();
  EXPECT_EQ(world.Journal().back(), "probe_b Pulse");
  EXPECT_EQ(world.graphs().RunningGraphs(), Lines{"graph/second.xml"});
}

TEST_F(GraphRuntimeTest, AnUpdateThatRestartsItsOwnGraphEndsTheOldNodesAndUpdatesTheNewOnesNextFrame) {
  entities().StartGraph("graph/timeline.xml");
  Probe* old_a = world.Node("graph/timeline.xml", "a");
  Probe* old_b = world.Node("graph/timeline.xml", "b");
  // Keeps the old b alive, so that its update count can be read after its graph has been removed.
  std::shared_ptr<GraphNode> keep_b = old_b->shared_from_this();
  bool restarted = false;
  // The hook sits on the old instance alone. The new a begins with an empty on_update, so the
  // restart does not repeat itself frame after frame.
  old_a->on_update = [&] {
    if (restarted) return;
    restarted = true;
    entities().RemoveGraph("graph/timeline.xml");
    entities().StartGraph("graph/timeline.xml");
  };
  world.Frame();
  EXPECT_EQ(old_b->updates, 0);  // its graph ended before its turn
  Probe* new_a = world.Node("graph/timeline.xml", "a");
  // The new node was made while the old one was still inside its Update, so the two can not share
  // an address.
  ASSERT_NE(new_a, old_a);
  // A node made during a frame's updates waits for the next frame, even though a frame is in
  // progress.
  EXPECT_EQ(new_a->updates, 0);
  world.Frame();
  EXPECT_EQ(new_a->updates, 1);
  EXPECT_EQ(world.graphs().RunningGraphs().size(), 1u);
}

TEST_F(GraphRuntimeTest, AnUndeclaredOutputIsAViolation) {
  entities().StartGraph("graph/timeline.xml");
  // Name and value kind are checked inside the call, so both violations are there without a frame
  // being run.
  world.Node("graph/timeline.xml", "a")->Fire("Jump");
  world.Node("graph/timeline.xml", "a")->Fire("Value", true);  // a float output fired with a bool
  EXPECT_EQ(world.Violations(), 2);
  EXPECT_TRUE(world.platform().log.Contains("strict: graph graph/timeline.xml: node a (probe_a) has no output Jump"));
}

TEST_F(GraphRuntimeTest, ALoopOfLinksIsCutNotFollowedForever) {
  world.AddGraph("graph/loop.xml", R"(<graph>
  <node id="a" module="probe_a"/>
  <link from="a.Out" to="a.Emit"/>
</graph>)");
  entities().StartGraph("graph/loop.xml");
  // Emit fires Out, whose link calls Emit again, so without a limit the recursion would run until
  // the stack is used up. The run is cut at a depth of 64 and counted as one violation, not as one
  // for each level.
  world.Node("graph/loop.xml", "a")->Emit();
  EXPECT_EQ(world.Violations(), 1);
  EXPECT_TRUE(world.platform().log.Contains("strict: graph graph/loop.xml: links from a run deeper than 64"));
}

TEST_F(GraphRuntimeTest, TheGameGoingEndsEveryGraph) {
  entities().StartGraph("graph/timeline.xml");
  // Held so that the node can still be asked after the restart; IsEnded then shows that it was
  // ended and not merely let go.
  std::shared_ptr<GraphNode> kept = world.Node("graph/timeline.xml", "a")->shared_from_this();
  world.Restart();
  EXPECT_TRUE(kept->IsEnded());
}

}  // namespace
}  // namespace tarvik::testing
