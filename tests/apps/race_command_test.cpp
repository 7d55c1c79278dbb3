// The program's "race" subcommand plays one career race and prints its result.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Output {
  int code = -1;
  std::string out;
  std::string err;
};

class RaceCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TARVIK_BINARY_DIR) / "tarvik")) GTEST_SKIP() << "not built";
    m_dir = fs::temp_directory_path() / ("tarvik_race_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  Output Race(const std::string& args) {
    const fs::path err = m_dir / "stderr";
    const std::string cmd = "'" TARVIK_BINARY_DIR "/tarvik' race " + args + " 2>'" + err.string() + "'";
    Output o;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return o;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) o.out.append(buf, n);
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    FILE* e = fopen(err.c_str(), "r");
    if (e) {
      while (std::size_t n = fread(buf, 1, sizeof buf, e)) o.err.append(buf, n);
      fclose(e);
    }
    return o;
  }

  fs::path m_dir;
};

TEST_F(RaceCommandTest, PlaysARaceToOneJsonObject) {
  const Output o = Race("--level 1_4 --seed 5 --trace");
  ASSERT_EQ(o.code, 0) << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out, nullptr, false);
  ASSERT_TRUE(j.is_object()) << o.out;
  EXPECT_EQ(j["level"], "1_4");
  EXPECT_EQ(j["result"], "win");
  EXPECT_EQ(j["end"], "task_finished");
  for (const char* key : {"score", "stars", "coins", "cash", "exp", "items", "race_time", "mileage", "frames",
                          "revives", "counters"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  // The trace: one JSON object per line.
  const std::string first = o.err.substr(0, o.err.find('\n'));
  EXPECT_TRUE(nlohmann::json::parse(first, nullptr, false).contains("log")) << first;
  EXPECT_EQ(Race("--level 1_4 --seed 5").out, o.out);
}

TEST_F(RaceCommandTest, ACrashIsADeclinedReviveAndTheReviveChoiceSaysSo) {
  const Output o = Race("--level 1_4 --driver crash --revive pay");
  ASSERT_EQ(o.code, 0) << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out, nullptr, false);
  EXPECT_EQ(j["result"], "lose");
  EXPECT_EQ(j["end"], "broken");
  EXPECT_EQ(j["revive_declined"], true);
  EXPECT_NE(o.err.find("there is no revive page yet"), std::string::npos) << o.err;
}

TEST_F(RaceCommandTest, ALevelThatDoesNotExistOrCannotStartFails) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (const Case& c : {Case{"--level 7_1", "no such level"},
                        Case{"--level 5_25", "layouts not authored yet: data_level5index25"},
                        Case{"--level one", "<chapter>_<index>"}, Case{"--level 1_4 --driver fast", "auto, idle or crash"},
                        Case{"--level 1_4 --seed -1", "whole number"}}) {
    const Output o = Race(c.args);
    EXPECT_EQ(o.code, 1) << c.args;
    EXPECT_TRUE(o.out.empty()) << c.args;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << ": " << o.err;
  }
}

// --endless and --level 0_1 play the same endless race to its end, with the endless figures.
TEST_F(RaceCommandTest, AnEndlessRacePlaysToItsEndOrItsCap) {
  const Output o = Race("--endless --seed 2");
  ASSERT_EQ(o.code, 0) << o.err;
  const nlohmann::json j = nlohmann::json::parse(o.out, nullptr, false);
  ASSERT_TRUE(j.is_object()) << o.out;
  EXPECT_EQ(j["level"], "0_1");
  EXPECT_EQ(j["result"], "lose");
  for (const char* key : {"score", "coins", "cash", "mileage", "counters", "block", "chases_escaped", "bosses_survived"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_GE(j["block"].get<int>(), 1);
  EXPECT_EQ(Race("--level 0_1 --seed 2").out, o.out);
  // The cap ends it early, as a normal stop.
  const Output capped = Race("--endless --seed 2 --max-seconds 30");
  ASSERT_EQ(capped.code, 0) << capped.err;
  const nlohmann::json c = nlohmann::json::parse(capped.out, nullptr, false);
  EXPECT_EQ(c["result"], "unfinished");
  EXPECT_EQ(c["block"], 1);
  EXPECT_NE(capped.err.find("reached the cap of 30 s"), std::string::npos) << capped.err;
  // A career race is not played endless, and the cap is a time.
  for (const char* bad : {"--endless --level 1_4", "--max-seconds 0 --level 1_4", "--seed 2"}) {
    const Output b = Race(bad);
    EXPECT_EQ(b.code, 1) << bad;
    EXPECT_TRUE(b.out.empty()) << bad;
  }
}

TEST_F(RaceCommandTest, AGivenSaveKeepsTheRaceResult) {
  const std::string save = (m_dir / "save.db").string();
  ASSERT_EQ(Race("--level 1_4 --save '" + save + "'").code, 0);
  EXPECT_TRUE(fs::exists(save));
  // The second race plays on the stored save: its tutorials are already done.
  const Output again = Race("--level 1_4 --save '" + save + "'");
  EXPECT_EQ(again.code, 0) << again.err;
}

}  // namespace
