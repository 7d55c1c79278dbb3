// `tarvik play --auto`: the automatic player goes from the logo pages as far as the built screens
// reach, by touches only: through the first race on a fresh install, to the lobby on a save past
// the race tutorials.

#include <gmock/gmock.h>

#include "play/play_fixture.h"
#include "race/levelinfo.h"

namespace tarvik::testing {
namespace {

using Pages = std::vector<std::string>;

std::vector<std::string> Commands(const PlayRun& run) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < run.lines.size(); ++i) out.push_back(run.Line(i)["command"]);
  return out;
}

TEST(AutoPlayer, ReachesTheLobbyOnASavePastTheRaceTutorialsByTouchesOnly) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials();
  EXPECT_EQ(run.Auto(), 0);
  const nlohmann::json end = run.Last();
  EXPECT_EQ(end["command"], "auto");
  EXPECT_EQ(end["stopped"], "reached the lobby");
  EXPECT_EQ(run.PagesOf(end), Pages{"gamemodel"});
  // Waits on the logo, then one tap.
  const std::vector<std::string> commands = Commands(run);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "tap btn_start"), 1);
  for (const std::string& c : commands) {
    EXPECT_THAT(c, ::testing::AnyOf(::testing::StartsWith("seconds"), ::testing::StartsWith("tap"), "auto"));
  }
}

TEST(AutoPlayer, PlaysAFreshInstallThroughTheFirstRaceAsTheMoveTutorialLeads) {
  PlayRun run;
  EXPECT_EQ(run.Auto(), 0);
  // The start tap goes straight into race 1_1, whose steer tutorial the driver follows to a win.
  nlohmann::json race;
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    if (run.Line(i)["command"] == "race auto") race = run.Line(i)["race"];
  }
  ASSERT_FALSE(race.is_null());
  EXPECT_EQ(race["level"], "1_1");
  EXPECT_EQ(race["result"], "win");
  EXPECT_FALSE(run.session->platform().entities.IsGraphRunning("graph/tutorial_move.xml"));
}

TEST(AutoPlayer, TheSameSeedPlaysTheSameWay) {
  PlayRun a, b;
  a.SaveOfAPlayerPastTheRaceTutorials();
  b.SaveOfAPlayerPastTheRaceTutorials();
  a.Auto();
  b.Auto();
  EXPECT_EQ(a.lines, b.lines);
}

TEST(AutoPlayer, APageWithoutAStepEndsTheRunThere) {
  PlayRun run;
  run.SaveOfAPlayerPastTheRaceTutorials([](Game& g) { g.record_login.m_isnewday = true; });
  EXPECT_EQ(run.Auto(), 0);
  // The day's sign-in opens the reward centre over the lobby; its screen is not built yet.
  EXPECT_EQ(run.Last()["stopped"], "no step for the page \"reward\" yet");
  EXPECT_EQ(run.PagesOf(run.Last()), (Pages{"reward", "gamemodel"}));
}

}  // namespace
}  // namespace tarvik::testing
