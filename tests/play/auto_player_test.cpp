// `tarvik play --auto`: the automatic player goes from the logo pages as far as the built screens
// reach, by touches only: through the first race on a fresh install, and from the lobby on through
// the career on a save past the race tutorials, day after day, with every change of what the
// player holds in its ledger.

#include <gmock/gmock.h>

#include <map>
#include <numeric>

#include "core/records/record_car.h"
#include "play/play_fixture.h"
#include "race/levelinfo.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

using Pages = std::vector<std::string>;

std::vector<std::string> Commands(const PlayRun& run) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < run.lines.size(); ++i) out.push_back(run.Line(i)["command"]);
  return out;
}

// A player past the race tutorials who owns the car of the first race, as the buy-car tutorial
// leaves it.
void PastTheTutorials(PlayRun& run, const std::function<void(Game&)>& change = {}) {
  run.SaveOfAPlayerPastTheRaceTutorials([&](Game& g) {
    g.record_car.UnlockCar("porsche911");
    if (change) change(g);
  });
}

// The lines of one kind of command.
std::vector<nlohmann::json> LinesOf(const PlayRun& run, std::string_view command) {
  std::vector<nlohmann::json> out;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    nlohmann::json line = run.Line(i);
    if (line["command"].get<std::string>().starts_with(command)) out.push_back(std::move(line));
  }
  return out;
}

TEST(AutoPlayer, PlaysTheCareerOnFromTheLobbyByTouchesOverTwoDays) {
  PlayRun run;
  PastTheTutorials(run);
  run.autoOptions.days = 2;
  EXPECT_EQ(run.Auto(), 0) << run.lines.back();
  const nlohmann::json end = run.Last();
  EXPECT_EQ(end["command"], "auto");
  EXPECT_EQ(end["stopped"], "the days ran out");
  // Each day opens on the logo pages and goes in by the start button, then the lobby's stage button.
  const std::vector<std::string> commands = Commands(run);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "tap btn_start"), 2);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "days 1"), 1);
  EXPECT_THAT(commands, ::testing::Contains("tap btn_stage"));
  EXPECT_THAT(commands, ::testing::Contains("tap btn_continue_garage"));
  for (const std::string& c : commands) {
    EXPECT_THAT(c, ::testing::AnyOf(::testing::StartsWith("seconds"), ::testing::StartsWith("frames"),
                                    ::testing::StartsWith("tap "), ::testing::StartsWith("race auto"),
                                    ::testing::StartsWith("level "), ::testing::StartsWith("garage "),
                                    "draws", "days 1", "auto"));
  }
  // Races reached through the map's level walk, each with its result, the career going on.
  const std::vector<nlohmann::json> races = LinesOf(run, "race");
  const std::vector<nlohmann::json> walks = LinesOf(run, "level ");
  ASSERT_FALSE(races.empty());
  const auto career = std::count_if(races.begin(), races.end(), [](const nlohmann::json& r) { return r["race"]["level"] != "0_1"; });
  EXPECT_GE(static_cast<std::ptrdiff_t>(walks.size()), career);
  for (const nlohmann::json& r : races) EXPECT_TRUE(r["race"].contains("result")) << r;
  const nlohmann::json& summary = end["summary"];
  EXPECT_EQ(summary["days"], 2);
  EXPECT_EQ(summary["races"], races.size());
  EXPECT_GT(summary["wins"].get<int>(), 0);
  EXPECT_GT(summary["stars"][0].get<int>(), 0);
  EXPECT_EQ(summary["cars"][0]["car"], "porsche911");
  EXPECT_GT(summary["economy"]["cash"]["earned"]["races"].get<double>(), 0);
  // The first day's free draws were taken from the lobby.
  ASSERT_FALSE(LinesOf(run, "draws").empty());
  EXPECT_GT(LinesOf(run, "draws").front()["draws"]["gold"].get<int>(), 0);
}

TEST(AutoPlayer, EveryChangeOfWhatThePlayerHoldsIsInExactlyOneLedgerRow) {
  PlayRun run;
  PastTheTutorials(run, [](Game& g) { g.record_login.m_isnewday = true; });
  run.autoOptions.days = 2;
  ASSERT_EQ(run.Auto(), 0) << run.lines.back();
  // From the first line with balances to the last, the rows add up to the whole change.
  std::optional<nlohmann::json> first;
  double cash = 0, crystal = 0;
  std::map<std::string, int> kinds;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    const nlohmann::json line = run.Line(i);
    if (!first && !line["cash"].is_null()) first = line;
    if (!line.contains("ledger")) continue;
    ASSERT_TRUE(first) << "a row before the balances: " << line;
    const nlohmann::json& row = line["ledger"];
    ++kinds[row["book"]];
    cash += row.value("cash", 0.0);
    crystal += row.value("crystal", 0.0);
  }
  const nlohmann::json end = run.Last();
  EXPECT_DOUBLE_EQ(end["cash"].get<double>() - (*first)["cash"].get<double>(), cash);
  EXPECT_DOUBLE_EQ(end["crystal"].get<double>() - (*first)["crystal"].get<double>(), crystal);
  // The sign-in day and races were booked as theirs.
  EXPECT_GT(kinds["sign_in"], 0);
  EXPECT_GT(kinds["race"], 0);
  EXPECT_GT(kinds["level"], 0);
  EXPECT_EQ(end["summary"]["economy"]["rows"], std::accumulate(kinds.begin(), kinds.end(), 0,
                                                               [](int sum, const auto& k) { return sum + k.second; }));
}

TEST(AutoPlayer, WithCrystalsToSpendItBuysThemInTheStoreWhenAnItemIsShort) {
  PlayRun run;
  PastTheTutorials(run);
  run.autoOptions.spendCrystals = true;
  ASSERT_EQ(run.Auto(), 0) << run.lines.back();
  const std::vector<nlohmann::json> approvals = LinesOf(run, "store approve");
  ASSERT_EQ(approvals.size(), 1u);
  EXPECT_EQ(approvals.front()["pages"][0], "iap_shop");
  EXPECT_GT(run.Last()["summary"]["economy"]["crystal"]["earned"]["purchases"].get<double>(), 0);
  // Without it, the player never asks the store.
  PlayRun thrifty;
  PastTheTutorials(thrifty);
  ASSERT_EQ(thrifty.Auto(), 0);
  EXPECT_TRUE(LinesOf(thrifty, "store").empty());
  EXPECT_FALSE(thrifty.Last()["summary"]["economy"]["crystal"]["earned"].contains("purchases"));
}

TEST(AutoPlayer, PlaysAFreshInstallThroughTheFirstRaceAsTheMoveTutorialLeads) {
  PlayRun run;
  EXPECT_EQ(run.Auto(), 0);
  // The start tap goes straight into race 1_1, whose steer tutorial the driver follows to a win.
  nlohmann::json race;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    if (run.Line(i)["command"].get<std::string>().starts_with("race auto") && race.is_null()) race = run.Line(i)["race"];
  }
  ASSERT_FALSE(race.is_null());
  EXPECT_EQ(race["level"], "1_1");
  EXPECT_EQ(race["result"], "win");
  EXPECT_FALSE(run.session->platform().entities.IsGraphRunning("graph/tutorial_move.xml"));
}

TEST(AutoPlayer, TheSameSeedPlaysTheSameWay) {
  PlayRun a, b, c;
  for (PlayRun* run : {&a, &b, &c}) {
    PastTheTutorials(*run);
    run->autoOptions.days = 2;
  }
  c.options().seed = 2;
  a.Auto();
  b.Auto();
  c.Auto();
  EXPECT_EQ(a.lines, b.lines);
  // The seed is what makes it the same: another seed races otherwise.
  EXPECT_NE(a.lines, c.lines);
}

TEST(AutoPlayer, APageWithoutAStepEndsTheRunThere) {
  PlayRun run;
  PastTheTutorials(run);
  run.Open();
  // The options dialog, which the player has no step for, over the first page.
  run.session->game().ui.OpenDialog("option");
  EXPECT_EQ(run.Auto(), 0);
  EXPECT_EQ(run.Last()["stopped"], "no step for the page \"option\" yet");
}

}  // namespace
}  // namespace tarvik::testing
