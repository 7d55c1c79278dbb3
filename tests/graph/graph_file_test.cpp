// The graph file format: what a good file holds, and a table of bad files that the loader
// refuses with the file, the line and the reason.

#include <gtest/gtest.h>

#include "graph/graph_fixture.h"
#include "headless/graph/embedded_files.h"
#include "headless/graph/graph_file.h"

namespace tarvik::testing {
namespace {

using headless::Builtin;
using headless::GraphLoad;

// Gives the loader tests a game to ask about script modules, since a graph may only name modules
// and ports that the game knows.
class GraphFileTest : public ::testing::Test {
 protected:
  // The path is only a label that appears in error texts; no file is opened. The callback lets the
  // loader look up a module's events in the game, which is how an unknown module or port is found.
  GraphLoad Load(const std::string& text) {
    Game& game = world.game();
    return headless::LoadGraph("graph/test.xml", text, [&game](std::string_view m) { return game.ScriptEvents(m); });
  }
  GraphWorld world;
};

TEST_F(GraphFileTest, AGoodFileHoldsItsNodesAndLinksWithTheirConstants) {
  GraphLoad load = Load(R"(<graph>
  <node id="start" builtin="entry"/>
  <node id="wait" builtin="delay" seconds="1.5"/>
  <node id="steps" builtin="sequence" outputs="2"/>
  <node id="where" builtin="literal" kind="vector3" value="1, 2 3"/>
  <node id="p" module="probe"/>
  <link from="start.Out" to="wait.In"/>
  <link from="wait.Out" to="steps.In"/>
  <link from="steps.Out1" to="p.Number" value="-2.5"/>
  <link from="steps.Out2" to="where.In"/>
  <link from="where.Out" to="p.Position"/>
  <link from="p.Value" to="p.Number"/>
</graph>)");
  // On failure the first error is printed; the check for an empty list keeps the message itself
  // from indexing into nothing.
  ASSERT_TRUE(load.graph) << (load.errors.empty() ? "" : load.errors[0].Text());
  const headless::GraphDef& g = *load.graph;
  // An assertion rather than an expectation, because the lines below index into the nodes.
  ASSERT_EQ(g.nodes.size(), 5u);
  EXPECT_EQ(g.nodes[1].builtin, Builtin::Delay);
  EXPECT_EQ(g.nodes[1].seconds, 1.5);
  EXPECT_EQ(g.nodes[2].outputs.size(), 2u);
  // The text was "1, 2 3": a comma and a plain space both separate the numbers.
  EXPECT_EQ(g.nodes[3].constant, PortValue(Vec3{1, 2, 3}));
  EXPECT_EQ(g.nodes[4].module, "probe");
  EXPECT_EQ(g.nodes[4].line, 6);
  ASSERT_EQ(g.links.size(), 6u);
  // The link's value is parsed for the input it leads to. Out1 is a pulse and Number a float, so
  // the pulse arrives there as -2.5.
  EXPECT_EQ(g.links[2].constant, PortValue(-2.5));
  // A link without a value attribute holds no constant at all, rather than a zero or an empty one.
  EXPECT_FALSE(g.links[3].constant);
  // The arguments are a node index and an output index, both from 0: node 2 is "steps" and output
  // 1 is its Out2. The answer lists link indices, here link 3, which leads to "where"; link 2
  // leaves from Out1 and is not included.
  EXPECT_EQ(g.LinksFrom(2, 1), std::vector<int>{3});
}

// One row of the table below: the name becomes part of the test's name, and the body is the whole
// text of the file.
struct BadFile {
  const char* name;
  std::string body;
  std::string error;  // the first error, as "file:line: reason"
};

// Joins the loader fixture with the parameter, so that each row runs as a test of its own with a
// fresh world.
class BadGraphFiles : public GraphFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadGraphFiles, AreRefusedWithTheFileTheLineAndTheReason) {
  GraphLoad load = Load(GetParam().body);
  EXPECT_FALSE(load.graph);
  // Has to stop the test when the list is empty, since the next line reads the first error.
  ASSERT_FALSE(load.errors.empty());
  EXPECT_EQ(load.errors[0].Text(), GetParam().error);
}

const std::string kProbe = "<graph>\n<node id=\"p\" module=\"probe\"/>\n";

INSTANTIATE_TEST_SUITE_P(
    Table, BadGraphFiles,
    ::testing::Values(
        BadFile{"Malformed", "<graph>\n<node id=\"a\" builtin=\"entry\">\n</graph>",
                "graph/test.xml:3: malformed XML: Start-end tags mismatch"},
        BadFile{"WrongRoot", "<nodes/>", "graph/test.xml:1: the root element must be <graph>, not <nodes>"},
        BadFile{"UnknownModule", "<graph>\n<node id=\"x\" module=\"warp_drive\"/>\n</graph>",
                "graph/test.xml:2: unknown module \"warp_drive\""},
        BadFile{"UnknownBuiltin", "<graph>\n<node id=\"x\" builtin=\"listen\"/>\n</graph>",
                "graph/test.xml:2: unknown built-in node \"listen\""},
        BadFile{"NeitherModuleNorBuiltin", "<graph><node id=\"x\"/></graph>",
                "graph/test.xml:1: node \"x\" names no module and no built-in node"},
        BadFile{"DuplicateId", kProbe + "<node id=\"p\" builtin=\"entry\"/>\n</graph>",
                "graph/test.xml:3: duplicate node id \"p\""},
        BadFile{"MissingId", "<graph><node builtin=\"entry\"/></graph>", "graph/test.xml:1: a node needs an id"},
        BadFile{"UnknownInput", kProbe + "<node id=\"e\" builtin=\"entry\"/>\n<link from=\"e.Out\" to=\"p.Jump\"/>\n</graph>",
                "graph/test.xml:4: unknown input \"Jump\" of \"p\" (probe)"},
        BadFile{"UnknownOutput", kProbe + "<link from=\"p.Done\" to=\"p.Pulse\"/>\n</graph>",
                "graph/test.xml:3: unknown output \"Done\" of \"p\" (probe)"},
        BadFile{"LinkToAMissingNode", kProbe + "<link from=\"p.Out\" to=\"q.Pulse\"/>\n</graph>",
                "graph/test.xml:3: link to a node that does not exist: \"q\""},
        BadFile{"LinkWithoutPort", kProbe + "<link from=\"p\" to=\"p.Pulse\"/>\n</graph>",
                "graph/test.xml:3: from \"p\" must be node.port"},
        BadFile{"PulseIntoAFloat", kProbe + "<link from=\"p.Out\" to=\"p.Number\"/>\n</graph>",
                "graph/test.xml:3: any output \"p\" (probe).Out does not fit float input \"p\" (probe).Number "
                "(give the link a value)"},
        BadFile{"TextConstantForAFloat", kProbe + "<link from=\"p.Out\" to=\"p.Number\" value=\"far\"/>\n</graph>",
                "graph/test.xml:3: value \"far\" does not fit float input \"p\" (probe).Number: a float wants a "
                "number, not \"far\""},
        BadFile{"BadBoolConstant", kProbe + "<link from=\"p.Out\" to=\"p.Flag\" value=\"yes\"/>\n</graph>",
                "graph/test.xml:3: value \"yes\" does not fit bool input \"p\" (probe).Flag: a bool wants true or "
                "false, not \"yes\""},
        BadFile{"ConstantOnAPulse", kProbe + "<link from=\"p.Out\" to=\"p.Pulse\" value=\"1\"/>\n</graph>",
                "graph/test.xml:3: value \"1\" does not fit any input \"p\" (probe).Pulse: a pulse carries no value"},
        BadFile{"DelayWithoutSeconds", "<graph>\n<node id=\"d\" builtin=\"delay\"/>\n</graph>",
                "graph/test.xml:2: delay \"d\" needs seconds, a number of at least 0"},
        BadFile{"NegativeDelay", "<graph>\n<node id=\"d\" builtin=\"delay\" seconds=\"-1\"/>\n</graph>",
                "graph/test.xml:2: delay \"d\" needs seconds, a number of at least 0"},
        BadFile{"SequenceOfNone", "<graph>\n<node id=\"s\" builtin=\"sequence\" outputs=\"0\"/>\n</graph>",
                "graph/test.xml:2: sequence \"s\" needs outputs, a whole number from 1 to 32"},
        BadFile{"LiteralOfAnEntity", "<graph>\n<node id=\"l\" builtin=\"literal\" kind=\"entity\" value=\"3\"/>\n</graph>",
                "graph/test.xml:2: literal \"l\" needs a kind: string, float, bool or vector3"},
        BadFile{"LiteralBadVector", "<graph>\n<node id=\"l\" builtin=\"literal\" kind=\"vector3\" value=\"1 2\"/>\n</graph>",
                "graph/test.xml:2: literal \"l\": a vector3 wants three numbers, not \"1 2\""},
        BadFile{"UnknownAttribute", "<graph>\n<node id=\"d\" builtin=\"delay\" secs=\"1\"/>\n</graph>",
                "graph/test.xml:2: unknown attribute secs on <node>"},
        BadFile{"UnknownElement", "<graph>\n<wire/>\n</graph>", "graph/test.xml:2: unknown element <wire>"}),
    [](const ::testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(GraphFileTest, EveryFaultOfAFileIsReported) {
  GraphLoad load = Load(kProbe + "<node id=\"x\" module=\"nope\"/>\n<link from=\"p.Out\" to=\"p.Jump\"/>\n</graph>");
  // Asserted so that both indices below exist.
  ASSERT_EQ(load.errors.size(), 2u);
  EXPECT_EQ(load.errors[0].line, 3);
  EXPECT_EQ(load.errors[1].line, 4);
}

TEST_F(GraphFileTest, AFileThatFailsToLoadStartsNothingLogsAndCountsAsAViolation) {
  // The file is added without complaint; its fault comes out when the graph is started.
  world.AddGraph("graph/bad.xml", "<graph>\n<node id=\"x\" module=\"nope\"/>\n</graph>");
  EXPECT_FALSE(world.platform().entities.StartGraph("graph/bad.xml"));
  EXPECT_FALSE(world.platform().entities.StartGraph("graph/missing.xml"));
  EXPECT_FALSE(world.platform().entities.IsGraphRunning("graph/bad.xml"));
  EXPECT_TRUE(world.platform().log.Contains("graph: graph/bad.xml:2: unknown module \"nope\""));
  // There is no text to point into, so this message carries the path but no line number.
  EXPECT_TRUE(world.platform().log.Contains("graph: graph/missing.xml: no such graph file"));
  // One violation for each of the two failed starts; asking whether a graph is running adds none.
  EXPECT_EQ(world.Violations(), 2);
}

TEST_F(GraphFileTest, EveryShippedGraphFileLoads) {
  for (const headless::EmbeddedFile& file : headless::GraphFiles()) {
    // Calls the loader directly instead of through Load, so that an error names the real path of
    // the file.
    GraphLoad load = headless::LoadGraph(file.path, file.text,
                                         [this](std::string_view m) { return world.game().ScriptEvents(m); });
    // An expectation, so one bad file does not hide the faults of those after it.
    EXPECT_TRUE(load.graph) << file.path << ": " << (load.errors.empty() ? "" : load.errors[0].Text());
    EXPECT_TRUE(file.path.starts_with("graph/")) << file.path;
  }
}

}  // namespace
}  // namespace tarvik::testing
