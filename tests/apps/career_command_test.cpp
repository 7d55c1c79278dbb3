// The program's "career" subcommand buys cars in the garage between races and lists them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"

namespace {

namespace fs = std::filesystem;

class CareerCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(TARVIK_BINARY_DIR) / "tarvik")) GTEST_SKIP() << "not built";
    m_dir = fs::temp_directory_path() / ("tarvik_career_" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // A save of a player past the tutorials with this much cash.
  std::string WriteSave(double cash) {
    const std::string path = (m_dir / "save.db").string();
    tarvik::headless::SqliteRecordStore::OpenResult opened = tarvik::headless::SqliteRecordStore::Open(path);
    EXPECT_TRUE(opened.store) << opened.error;
    tarvik::headless::HeadlessPlatform platform(std::move(opened.store), nullptr, 1);
    platform.ui.SetAcceptAllPages(true);
    tarvik::Game game(platform.View());
    tarvik::headless::StartUi(game);
    game.GameStart();
    tarvik::headless::MarkRaceTutorialsDone(game);
    game.record_account.m_tutorial_step = 8;
    game.currency.m_cash = cash;
    EXPECT_TRUE(game.SaveNow());
    return path;
  }

  // The summary line the command ends with.
  nlohmann::json Summary(const std::string& args) {
    const std::string cmd = "'" TARVIK_BINARY_DIR "/tarvik' career " + args + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0);
    std::istringstream lines(out);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
      if (!line.empty()) last = line;
    }
    const nlohmann::json j = nlohmann::json::parse(last, nullptr, false);
    return j.contains("summary") ? j["summary"] : nlohmann::json{};
  }

  fs::path m_dir;
};

TEST_F(CareerCommandTest, BuysTheFirstBetterCarTheCashCoversBeforeTheFirstRace) {
  const nlohmann::json summary = Summary("--seed 1 --save '" + WriteSave(60000) + "'");
  ASSERT_TRUE(summary.contains("cars_bought")) << summary.dump();
  const nlohmann::json& bought = summary["cars_bought"];
  ASSERT_EQ(bought.size(), 1u) << bought.dump();
  EXPECT_EQ(bought[0]["car"], "gtr");
  EXPECT_EQ(bought[0]["cash"], 50000);
  EXPECT_EQ(bought[0]["before"], "1_1");
}

TEST_F(CareerCommandTest, AFreshSaveCannotPayForABetterCarAndListsNone) {
  const nlohmann::json summary = Summary("--seed 1");
  ASSERT_TRUE(summary.contains("cars_bought")) << summary.dump();
  EXPECT_TRUE(summary["cars_bought"].empty());
}

}  // namespace
