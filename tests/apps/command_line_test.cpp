// The command line as a whole: each command prints one JSON document (career JSON lines), the exit
// codes say done (0), could not (1) or asked what cannot be (2), options that cannot be used are
// refused before anything runs, and error messages name the real cause.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/run_program.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::ProgramRun;
using testing::RunTarvik;

// Runs the built program through RunTarvik and judges it from outside, by exit code, standard
// output and standard error. The tests are mostly tables: a loop runs each row's arguments and
// compares the code and a piece of the error text, with the arguments in the failure message to
// tell rows apart. Each test works in a temporary folder of its own, which the constructor makes
// and the destructor removes. Saves, tables and asset folders are written there before the program
// starts, and In turns their names into quoted arguments.
class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() {
    // The process id keeps test programs running at the same time apart, and the test name keeps
    // tests within one process apart.
    m_dir = fs::temp_directory_path() / ("tarvik_cli_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a run that was killed may have left a folder of this name;
    // its files must not reach this test.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  ~CommandLineTest() override { fs::remove_all(m_dir); }
  // The quotes keep a name with spaces, such as "not a save.db", one argument, so a name must not
  // hold a single quote itself. An empty name gives the folder with a slash at its end.
  std::string In(const std::string& name) const { return "'" + (m_dir / name).string() + "'"; }

  fs::path m_dir;
};

TEST_F(CommandLineTest, EachCommandPrintsOneJsonDocument) {
  const std::vector<std::string> commands = {
      "boot --save " + In("save.db"), "cars", "levels", "layouts", "layouts data_level1index4", "graph check",
      "ui", "ui --page public_bar", "race --level 1_4", "race --endless --max-seconds 10",
      "balance --levels 1_4 --seeds 1"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const ProgramRun r = RunTarvik(command);
    EXPECT_EQ(r.code, 0) << r.err;
    // Without exceptions a bad text becomes a discarded value, so the check below can show the
    // first 200 characters. Parsing takes the whole output, so a second document after the first
    // fails too.
    const Json doc = Json::parse(r.out, nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << r.out.substr(0, 200);
    EXPECT_TRUE(doc.is_object());
  }
  // The career: one JSON line per race and the summary last.
  const ProgramRun career = RunTarvik("career");
  ASSERT_EQ(career.code, 0) << career.err;
  std::size_t lines = 0;
  Json last;
  // Each turn takes the text from at up to the next newline, then starts just behind it. For
  // "{a}\n{b}\n" that is two turns, and the search from the end of the text stops the loop. Text
  // after the final newline would not be counted, so each line must end with one.
  for (std::size_t at = 0, end; (end = career.out.find('\n', at)) != std::string::npos; at = end + 1, ++lines) {
    last = Json::parse(career.out.substr(at, end - at), nullptr, false);
    ASSERT_TRUE(last.is_object()) << career.out.substr(at, end - at);
  }
  // More than one line means at least one race came before the summary.
  EXPECT_GT(lines, 1u);
  EXPECT_TRUE(last.contains("summary"));
}

TEST_F(CommandLineTest, ExitCodesSayDoneCouldNotOrCannotBe) {
  struct Case {
    std::string args;
    int code;
  };
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // program opens it.
  std::ofstream(m_dir / "not a save.db") << "this is no save";
  // The rows with 2 ask for something that cannot be, such as an unknown option or 30 February, a
  // date of the right form but no real day. The rows with 1 are well-formed requests that fail
  // when carried out.
  const Case cases[] = {
      {"--help", 0},
      {"", 2},
      {"nosuch", 2},
      {"boot --bogus", 2},
      {"boot --frames x", 2},
      {"boot --date 2026-02-30", 2},
      {"race --level 9_9", 2},
      {"race --level 1_4 --revive maybe", 2},
      {"career --seed -3", 2},
      {"ui --assets " + In("nowhere"), 2},
      {"boot --save " + In("not a save.db"), 1},
      {"race --level 1_4 --save " + In("not a save.db"), 1},
      {"race --level 2_5 --driver crash --max-seconds 5", 1},
      {"graph check nosuch.xml", 1},
      {"layouts data_nosuch", 1},
  };
  for (const Case& c : cases) {
    const ProgramRun r = RunTarvik(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.err;
    if (c.code != 0) {
      EXPECT_FALSE(r.err.empty()) << c.args;
    }
  }
}

// What `tarvik levels` names as a race's layouts, `tarvik layouts` takes.
TEST_F(CommandLineTest, LevelsNameLayoutsTheWayLayoutsTakesThem) {
  // Parsed with exceptions on: output that is not JSON ends the test here.
  const Json levels = Json::parse(RunTarvik("levels").out);
  std::string names;
  int career = 0;
  for (const Json& level : levels["levels"]) {
    if (level["type"] == 0) {
      EXPECT_TRUE(level["layouts"].empty());  // the endless scheduler writes its own
      continue;
    }
    ++career;
    EXPECT_FALSE(level["layouts"].empty()) << level["name"];
    // Each name brings its own leading space, so the list can follow "layouts" directly in the
    // command below.
    for (const Json& name : level["layouts"]) names += " " + name.get<std::string>();
    // Not every level has regional layouts. The keys are tested first because [] on a const Json
    // must not be given a missing key.
    if (level.contains("regional") && level["regional"].contains("layouts")) {
      for (const Json& name : level["regional"]["layouts"]) names += " " + name.get<std::string>();
    }
  }
  EXPECT_EQ(career, 100);
  // Positions count from 0, so this is the fifth level, with a list of just one name.
  EXPECT_EQ(levels["levels"][4]["layouts"], Json({"data_level1index4"}));
  // All names go into one run: a single unknown name makes the command exit with 1, so one exit
  // code answers for the whole list.
  const ProgramRun r = RunTarvik("layouts" + names);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
}

// A level, car, seed or file that cannot be is refused at once, not after the other races played.
TEST_F(CommandLineTest, BalanceRefusesWhatCannotBePlayedBeforeItPlays) {
  struct Case {
    std::string args;
    std::string told;
  };
  // In the list rows a good value stands before the bad one: 1_4 could be played before 9_9 is
  // reached, so a check made race by race would be caught. The upper bound for seeds is 2^64 - 1,
  // the largest unsigned 64-bit number. In("") names the test's folder itself.
  const Case cases[] = {
      {"--levels 1_4,9_9", "no level 9_9"},
      {"--levels 1_4 --car delorean", "no car delorean"},
      {"--levels 1_4 --seeds 1,-1", "the seed must be a whole number from 0 to 18446744073709551615, not -1"},
      {"--levels 1_4 --out " + In("missing/table.md"), "the folder " + (m_dir / "missing").string() + " does not exist"},
      {"--levels 1_4 --out " + In(""), "is a folder, not a file"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = RunTarvik("balance " + c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << c.args << ": " << r.err;
    // A " won, " in the error output is taken as the sign of a played race.
    EXPECT_EQ(r.err.find(" won, "), std::string::npos) << "played: " << r.err;
  }
  // The table goes to --out, the figures to standard output as JSON.
  const ProgramRun r = RunTarvik("balance --levels 1_4,1_5 --seeds 1,2 --out " + In("table.md"));
  // Two levels with two seeds make four races, reported as one entry per level: two entries, each
  // with 2 plays.
  ASSERT_EQ(r.code, 0) << r.err;
  const Json j = Json::parse(r.out);
  ASSERT_EQ(j["races"].size(), 2u);
  EXPECT_EQ(j["races"][0]["level"], "1_4");
  EXPECT_EQ(j["races"][0]["plays"], 2);
  EXPECT_EQ(j["seeds"], Json({1, 2}));
  const std::string table = testing::ReadWhole(m_dir / "table.md");
  EXPECT_NE(table.find("1_4"), std::string::npos) << table;
  EXPECT_NE(table.find('|'), std::string::npos) << table;
}

TEST_F(CommandLineTest, UiAssetErrorsNameTheRealCause) {
  fs::create_directories(m_dir / "empty");
  fs::create_directories(m_dir / "broken" / "ui");
  // The page tag is cut off before its closing bracket, so the file is found but cannot be parsed.
  std::ofstream(m_dir / "broken" / "ui" / "tarvik.zui") << "<collection>\n<page name=\"x\"\n";
  struct Case {
    std::string args;
    std::string cwd;
    int code;
    std::string told;
  };
  // A folder that exists but lacks a usable ui/tarvik.zui gives 1; a path that is missing or is no
  // folder gives 2. The relative row starts the program in m_dir, so its message must show both
  // the path as given and the full path it led to.
  const Case cases[] = {
      {"ui --assets " + In("empty"), "", 1,
       "ui/tarvik.zui: no such file in " + (m_dir / "empty").string() + " (the folder holds no ui/ folder"},
      {"ui --assets " + In("broken"), "", 1, "ui/tarvik.zui:"},
      {"ui --assets assets", m_dir.string(), 2,
       "the assets folder " + (m_dir / "assets").string() + " (assets from the current folder " + m_dir.string() +
           ") does not exist"},
      {"ui --assets " + In("broken/ui/tarvik.zui"), "", 2, "is not a folder"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = RunTarvik(c.args, c.cwd);
    EXPECT_EQ(r.code, c.code) << c.args;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << c.args << ": " << r.err;
  }
  // The parse error is told first, before what follows from it.
  const ProgramRun broken = RunTarvik("ui --assets " + In("broken"));
  // Position 0 means the output begins with this text; finding it further down would fail.
  EXPECT_EQ(broken.err.find("tarvik ui: ui/tarvik.zui:"), 0u) << broken.err;
  // A relative folder that is there is read from the current folder.
  fs::create_directories(m_dir / "mine" / "ui");
  // Three steps up from tests/apps/command_line_test.cpp: apps, tests, then the root that holds
  // assets.
  const fs::path sources = fs::path(__FILE__).parent_path().parent_path().parent_path();
  fs::copy_file(sources / "assets" / "ui" / "tarvik.zui", m_dir / "mine" / "ui" / "tarvik.zui");
  const ProgramRun relative = RunTarvik("ui --edition googleplay --assets mine", m_dir.string());
  EXPECT_EQ(relative.code, 0) << relative.err;
}

}  // namespace
}  // namespace tarvik
