// The program's "race" subcommand plays one career race and prints its result.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/currency.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"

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

// A save of a player past the race tutorials with this many crystals.
void WriteSave(const std::string& path, double crystals) {
  tarvik::headless::SqliteRecordStore::OpenResult opened = tarvik::headless::SqliteRecordStore::Open(path);
  ASSERT_TRUE(opened.store) << opened.error;
  tarvik::headless::HeadlessPlatform platform(std::move(opened.store), nullptr, 1);
  platform.ui.SetAcceptAllPages(true);
  tarvik::Game game(platform.View());
  tarvik::headless::StartByHand(game);
  tarvik::headless::MarkRaceTutorialsDone(game);
  game.currency.m_crystal = crystals;
  ASSERT_TRUE(game.SaveNow());
}

TEST_F(RaceCommandTest, ACrashIsAnsweredOnTheRevivePageAsTheChoiceSays) {
  struct Case {
    const char* revive;
    double crystals;
    int revives;
    bool declined;
    const char* why;  // of the last offer
  };
  // Five crystals pay the first revive; the second crash costs ten: the store opens, the offer is
  // refused. A video is offered only in editions with rewarded video.
  const Case cases[] = {
      {"quit", 100, 0, true, "the revive choice is quit"},
      {"pay", 5, 1, true, "the save's 0 crystals do not cover the revive's 10"},
      {"pay", 0, 0, true, "the save's 0 crystals do not cover the revive's 5"},
      {"video", 0, 0, true, "this edition has no rewarded video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.revive) + " " + std::to_string(c.crystals));
    const std::string save = (m_dir / (std::string(c.revive) + std::to_string(static_cast<int>(c.crystals)) + ".db")).string();
    WriteSave(save, c.crystals);
    const std::string args = "--level 1_4 --driver crash --seed 3 --revive " + std::string(c.revive) + " --save '" + save + "'";
    const Output o = Race(args);
    ASSERT_EQ(o.code, 0) << o.err;
    const nlohmann::json j = nlohmann::json::parse(o.out, nullptr, false);
    EXPECT_EQ(j["result"], "lose");
    EXPECT_EQ(j["end"], "broken");
    EXPECT_EQ(j["revives"], c.revives);
    EXPECT_EQ(j["revive_declined"], c.declined);
    // Each offer with its answer, and why the declined one was declined.
    ASSERT_EQ(j["revive_offers"].size(), static_cast<std::size_t>(c.revives + 1));
    EXPECT_EQ(j["revive_offers"].back()["answer"], "declined");
    EXPECT_EQ(j["revive_offers"].back()["why"], c.why);
    if (c.revives > 0) {
      EXPECT_EQ(j["revive_offers"][0]["answer"], "paid");
    }
  }
}

TEST_F(RaceCommandTest, AVideoReviveWhereVideosAreOfferedAndEachChoiceIsTheSameOnTheSameSeed) {
  const Output video = Race("--level 1_4 --driver crash --seed 3 --revive video --edition googleplay");
  ASSERT_EQ(video.code, 0) << video.err;
  const nlohmann::json j = nlohmann::json::parse(video.out, nullptr, false);
  // The video pays the first revive only; the second offer has none, and a fresh save no crystals.
  EXPECT_EQ(j["revives"], 1);
  EXPECT_EQ(j["revive_offers"][0]["answer"], "video");
  EXPECT_EQ(j["revive_offers"][1]["why"], "a video revives only the first time in a race");
  EXPECT_EQ(Race("--level 1_4 --driver crash --seed 3 --revive video --edition googleplay").out, video.out);
  const Output quit = Race("--level 1_4 --driver crash --seed 3 --revive quit");
  EXPECT_EQ(Race("--level 1_4 --driver crash --seed 3 --revive quit").out, quit.out);
  EXPECT_NE(nlohmann::json::parse(quit.out, nullptr, false)["frames"], j["frames"]);
  const Output bad = Race("--level 1_4 --revive maybe");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("pay, video or quit"), std::string::npos) << bad.err;
}

// Every career race has its layout; the reason printed for one without is the runner's (race_runner_test).
// What the command line asks that cannot be is refused with 2 before any save is touched.
TEST_F(RaceCommandTest, ALevelThatDoesNotExistOrABadOptionIsRefusedBeforeTheSaveIsOpened) {
  struct Case {
    const char* args;
    const char* message;
  };
  const std::string save = (m_dir / "untouched" / "save.db").string();
  for (const Case& c : {Case{"--level 7_1", "no such level"},
                        Case{"--level one", "<chapter>_<index>"}, Case{"--level 1_4 --driver fast", "auto, idle or crash"},
                        Case{"--level 1_4 --seed -1", "whole number"}, Case{"--level 1_4 --date 2026-13-01", "YYYY-MM-DD"}}) {
    const Output o = Race(std::string(c.args) + " --save '" + save + "'");
    EXPECT_EQ(o.code, 2) << c.args;
    EXPECT_TRUE(o.out.empty()) << c.args;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << ": " << o.err;
  }
  EXPECT_FALSE(fs::exists(save));
}

// The endless race starts on the ranking page, which pays the fuel once, whatever the rank
// server answers, and its result uploads the new score.
TEST_F(RaceCommandTest, AnEndlessRaceGoesThroughTheRankingPageWithEachRankServer) {
  struct Case {
    const char* mode;
    nlohmann::json race;
    nlohmann::json rank;
  };
  for (const Case& c : {Case{"normal", "race_51", 0}, Case{"slow", "race_51", 0}, Case{"none", nullptr, nullptr},
                        Case{"bad", "race_bad", nullptr}}) {
    const Output o = Race(std::string("--endless --seed 2 --date 2026-12-28 --rank-server ") + c.mode);
    ASSERT_EQ(o.code, 0) << c.mode << ": " << o.err;
    const nlohmann::json j = nlohmann::json::parse(o.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << o.out;
    const nlohmann::json& r = j["ranked"];
    EXPECT_EQ(r["server"], c.mode);
    EXPECT_EQ(r["list_shown"], true) << c.mode;
    EXPECT_EQ(r["race"], c.race) << c.mode;
    EXPECT_EQ(r["rank"], c.rank) << c.mode;
    EXPECT_EQ(r["fuel_paid"], 4) << c.mode << ": the endless race's fuel, paid once";
    EXPECT_EQ(r["new_record"], true) << c.mode;
    EXPECT_EQ(r["upload"], j["score"]) << c.mode;
    EXPECT_EQ(r["ranked_best"], j["score"]) << c.mode;
  }
  for (const char* bad : {"--endless --rank-server partial", "--endless --rank-server late"}) {
    const Output b = Race(bad);
    EXPECT_EQ(b.code, 2) << bad;
    EXPECT_NE(b.err.find("the rank server is normal, slow, none or bad"), std::string::npos) << b.err;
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
    EXPECT_EQ(b.code, 2) << bad;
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

// A crash driver on a race it never crashes in says so, rather than looking like any other run.
TEST_F(RaceCommandTest, ACrashDriverThatNeverCrashesSaysSo) {
  const Output o = Race("--level 2_5 --driver crash --seed 1 --max-seconds 30");
  EXPECT_EQ(o.code, 1);  // capped before its end
  const nlohmann::json j = nlohmann::json::parse(o.out, nullptr, false);
  EXPECT_EQ(j["notes"], nlohmann::json({"--driver crash: the car was never wrecked in this race"}));
  const nlohmann::json crashed = nlohmann::json::parse(Race("--level 1_4 --driver crash --seed 3").out, nullptr, false);
  EXPECT_FALSE(crashed.contains("notes"));
}

// With --trace every line on standard error is JSON: the log, notices and errors alike.
TEST_F(RaceCommandTest, UnderTraceEveryLineOfStandardErrorIsJson) {
  const Output capped = Race("--endless --seed 2 --max-seconds 5 --trace");
  ASSERT_EQ(capped.code, 0) << capped.err;
  const Output failed = Race("--level 2_5 --seed 1 --max-seconds 5 --trace");
  EXPECT_EQ(failed.code, 1);
  for (const Output* o : {&capped, &failed}) {
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = o->err.find('\n', at)) != std::string::npos; at = end + 1, ++lines) {
      const std::string line = o->err.substr(at, end - at);
      EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object()) << line;
    }
    EXPECT_GT(lines, 0u);
  }
  EXPECT_NE(failed.err.find("{\"error\":\"level 2_5: the race did not close\"}"), std::string::npos) << failed.err;
}

}  // namespace
