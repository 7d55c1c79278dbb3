// `tarvik graph check`: graph files in, their nodes and links or their errors out, as JSON.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs `graph check` on small graph files and on the shipped ones, and compares its JSON report
// and exit code. Write puts a file into the temporary folder and returns its path, which the test
// quotes and hands to Check. Check sends standard output to a file in the same folder, because
// std::system returns only a status, and reads it back once the program has ended. The folder is
// made and removed anew for each test.
class GraphCheckTest : public ::testing::Test {
 protected:
  GraphCheckTest() : m_dir(fs::temp_directory_path() / ("tarvik_graph_check_" + std::to_string(::getpid()))) {
    fs::create_directories(m_dir);
  }
  ~GraphCheckTest() override { fs::remove_all(m_dir); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = m_dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  // The exit code; the JSON printed on standard output.
  int Check(const std::string& args, Json& out) {
    const fs::path stdout_file = m_dir / "stdout";
    const std::string cmd = "'" TARVIK_BINARY_DIR "/tarvik' graph check " + args + " >'" + stdout_file.string() +
                            "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(stdout_file);
    // Output that is not JSON leaves a discarded value in out instead of throwing, so the exit
    // code is still returned.
    out = Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), nullptr, false);
    // The status packs more than the exit code, so it is unpacked first; -1 stands for a run that
    // did not exit normally and matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path m_dir;
};

TEST_F(GraphCheckTest, PrintsEachFileWithItsNodesAndLinksOrItsErrors) {
  const std::string good = Write("good.xml", R"(<graph>
  <node id="start" builtin="entry"/>
  <node id="detect" module="dist_detect"/>
  <link from="start.Out" to="detect.SetDist" value="80"/>
</graph>)");
  const std::string bad = Write("bad.xml", "<graph>\n<node id=\"x\" module=\"warp_drive\"/>\n</graph>");
  Json out;
  // One bad file makes the whole run exit with 1, yet the good file before it keeps its own ok and
  // its full listing.
  EXPECT_EQ(Check("'" + good + "' '" + bad + "'", out), 1);
  ASSERT_TRUE(out.is_object());
  EXPECT_EQ(out["ok"], false);
  ASSERT_EQ(out["files"].size(), 2u);
  const Json& g = out["files"][0];
  EXPECT_EQ(g["ok"], true);
  EXPECT_EQ(g["nodes"][1]["module"], "dist_detect");
  EXPECT_EQ(g["links"][0]["to"], "detect.SetDist");
  // The attribute text "80" comes back as a number.
  EXPECT_EQ(g["links"][0]["value"], 80);
  const Json& b = out["files"][1];
  EXPECT_EQ(b["ok"], false);
  EXPECT_EQ(b["errors"][0]["line"], 2);
  EXPECT_EQ(b["errors"][0]["reason"], "unknown module \"warp_drive\"");
}

TEST_F(GraphCheckTest, ChecksEveryShippedFileByDefault) {
  Json out;
  EXPECT_EQ(Check("", out), 0);
  EXPECT_EQ(out["ok"], true);
  for (const Json& file : out["files"]) EXPECT_EQ(file["ok"], true) << file.dump();
}

TEST_F(GraphCheckTest, AFileThatIsNeitherOnDiskNorShippedFails) {
  Json out;
  EXPECT_EQ(Check("graph/no_such_graph.xml", out), 1);
  EXPECT_EQ(out["files"][0]["errors"][0]["reason"], "no such graph file");
}

}  // namespace
}  // namespace tarvik
