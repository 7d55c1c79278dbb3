// The program's "play" subcommand: a script from a file or standard input, the automatic player,
// one JSON line per command and the exit code of a refused command.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Starts the program's play command through a shell and gathers what it leaves behind: the exit
// code, one parsed JSON value per output line, and the error text. PlayCommand::Play does this for
// each test, feeding the script text in through a file and catching standard error in another, so
// that only standard output comes through the pipe. The code stays -1 if the pipe cannot be opened
// or the run does not exit normally, which no test accepts.
struct Output {
  int code = -1;
  std::vector<nlohmann::json> lines;
  std::string err;
};

class PlayCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TARVIK_BINARY_DIR) / "tarvik")) GTEST_SKIP() << "not built";
    m_dir = fs::temp_directory_path() / ("tarvik_play_cli_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  Output Play(const std::string& args, const std::string& input = "") {
    const fs::path in = m_dir / "stdin";
    const fs::path err = m_dir / "stderr";
    // Written even when input is empty: the shell cannot start the command if the file behind < is
    // missing, and a file from an earlier call is overwritten.
    std::ofstream(in) << input;
    const std::string cmd =
        "'" TARVIK_BINARY_DIR "/tarvik' play " + args + " <'" + in.string() + "' 2>'" + err.string() + "'";
    Output o;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return o;
    std::string out;
    // The output is read to its end before pclose waits, since a program blocked on a full pipe
    // would never exit.
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    // A line that is not JSON is kept as a discarded value, so the number of lines still matches
    // the output.
    for (std::string line; std::getline(lines, line);) o.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    std::ifstream e(err);
    o.err.assign(std::istreambuf_iterator<char>(e), {});
    return o;
  }

  fs::path m_dir;
};

TEST_F(PlayCommand, RunsAScriptFromStandardInputAndStopsAtTheFirstRefusedCommand) {
  // Three commands go in and two lines come out: the wait succeeds, the tap is refused, and show
  // is never run.
  const Output o = Play("--script - --seed 3", "seconds 3.1\ntap btn_opendoublecry\nshow\n");
  EXPECT_EQ(o.code, 1);
  ASSERT_EQ(o.lines.size(), 2u);
  EXPECT_EQ(o.lines[0]["pages"], nlohmann::json::array({"mainpage"}));
  EXPECT_EQ(o.lines[1]["ok"], false);
  EXPECT_EQ(o.lines[1]["error"], "\"btn_opendoublecry\" is on the page \"gamemodel\", which is not open");
}

TEST_F(PlayCommand, RunsAScriptFileOnASaveThatTheNextRunReads) {
  const fs::path script = m_dir / "first.txt";
  std::ofstream(script) << "seconds 3.1\ntap btn_start\n";
  // The inner save folder does not exist yet, so the run has to create it along with the file.
  const std::string save = (m_dir / "save" / "save.db").string();
  const Output first = Play("--script '" + script.string() + "' --save '" + save + "'");
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.lines.back()["pages"], nlohmann::json::array({"loading"}));
  EXPECT_TRUE(fs::exists(save));
}

TEST_F(PlayCommand, TheAutomaticPlayerEndsWithItsReason) {
  const Output o = Play("--auto --days 1");
  EXPECT_EQ(o.code, 0) << o.err;
  ASSERT_FALSE(o.lines.empty());
  EXPECT_EQ(o.lines.back()["command"], "auto");
  ASSERT_TRUE(o.lines.back()["stopped"].is_string());
  EXPECT_FALSE(o.lines.back()["stopped"].get<std::string>().empty());
  // On the way: the first race, which the move tutorial leads, won.
  bool raced = false;
  // The command is tested first because && stops there for other lines, which may have no "race"
  // key to look up in a const value.
  for (const nlohmann::json& line : o.lines) {
    raced = raced || (line["command"].get<std::string>().starts_with("race auto") && line["race"]["level"] == "1_1" && line["race"]["result"] == "win");
  }
  EXPECT_TRUE(raced);
}

TEST_F(PlayCommand, NeedsAScriptOrTheAutomaticPlayer) {
  // Neither source of commands is refused, and so are both at once.
  EXPECT_EQ(Play("").code, 1);
  EXPECT_EQ(Play("--auto --script -").code, 1);
  const Output o = Play("--script '" + (m_dir / "nosuch.txt").string() + "'");
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("cannot read the script"), std::string::npos) << o.err;
}

TEST_F(PlayCommand, RefusesAnUnknownSpendingOrNoDays) {
  const struct {
    const char* args;
    const char* error;
  } cases[] = {
      {"--auto --spend cash", "--spend is none or crystals, not cash"},
      {"--auto --days 0", "--days must be a whole number from 1"},
  };
  for (const auto& c : cases) {
    const Output o = Play(c.args);
    EXPECT_EQ(o.code, 1) << c.args;
    // No output line at all shows that the option was refused before the player made a move.
    EXPECT_TRUE(o.lines.empty()) << c.args;
    EXPECT_NE(o.err.find(c.error), std::string::npos) << c.args << ": " << o.err;
  }
}

}  // namespace
