// The program's "career" subcommand buys cars in the garage and upgrades the driven car in the
// workshop between races, and lists both in its summary with the car's levels after each chapter.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/driver/start_by_hand.h"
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

  // A save of a player past the tutorials with this much cash, and what `more` adds to it.
  std::string WriteSave(double cash, const std::function<void(tarvik::Game&)>& more = {}) {
    const std::string path = (m_dir / "save.db").string();
    tarvik::headless::SqliteRecordStore::OpenResult opened = tarvik::headless::SqliteRecordStore::Open(path);
    EXPECT_TRUE(opened.store) << opened.error;
    tarvik::headless::HeadlessPlatform platform(std::move(opened.store), nullptr, 1);
    platform.ui.SetAcceptAllPages(true);
    tarvik::Game game(platform.View());
    tarvik::headless::StartByHand(game);
    tarvik::headless::MarkRaceTutorialsDone(game);
    game.record_account.m_tutorial_step = 8;
    game.currency.m_cash = cash;
    if (more) more(game);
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

TEST_F(CareerCommandTest, UpgradesTheDrivenCarBetweenRacesAndShowsItsLevelsAfterEachChapter) {
  // The car a new player drives, owned, with part items for its engine and nitro.
  const std::string save = WriteSave(20000, [](tarvik::Game& game) {
    game.record_car.UnlockCar("porsche911");
    game.item_data.AddItemCount("eg_eg_4", 3);
    game.item_data.AddItemCount("nos_kit_4", 4);
  });
  const nlohmann::json summary = Summary("--seed 1 --save '" + save + "'");
  ASSERT_TRUE(summary.contains("workshop")) << summary.dump();
  const nlohmann::json& work = summary["workshop"];
  ASSERT_GE(work.size(), 2u) << work.dump();
  // Before the first race: the engine from 7 with the best engine parts, then the nitro.
  EXPECT_EQ(work[0]["car"], "porsche911");
  EXPECT_EQ(work[0]["work"], "engine");
  EXPECT_EQ(work[0]["from"], 7);
  EXPECT_GT(work[0]["to"].get<int>(), 7);
  EXPECT_GT(work[0]["cash"].get<double>(), 0);
  EXPECT_EQ(work[0]["before"], "1_1");
  bool nitro = false;
  for (const nlohmann::json& w : work) nitro = nitro || w["work"] == "nos";
  EXPECT_TRUE(nitro) << work.dump();
  // The chapters played, each with where the car stood at its end.
  ASSERT_TRUE(summary.contains("chapters"));
  const nlohmann::json& chapters = summary["chapters"];
  ASSERT_GE(chapters.size(), 1u);
  EXPECT_EQ(chapters[0]["chapter"], 1);
  EXPECT_EQ(chapters[0]["car"], "porsche911");
  EXPECT_GT(chapters[0]["engine"].get<int>(), 7);
  EXPECT_GT(chapters[0]["nos"].get<int>(), 7);
  EXPECT_EQ(chapters[0]["body"], 7);
}

}  // namespace
