// `tarvik play --auto` in the endless mode: the automatic player waits on the ranking page for
// the list, pays the fuel there, races, and on the endless result leaves for the lobby once the
// fuel does not cover another race, all by touches; with a server that never answers it still
// gets past the wait.

#include <gmock/gmock.h>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "core/records/record_rank.h"
#include "headless/phone/rank_server.h"
#include "play/play_fixture.h"

namespace tarvik::testing {
namespace {

struct ModeCase {
  headless::RankServerMode mode;
  bool uploadKept;  // the server took the upload
};

TEST(RankedAutoPlayer, PlaysAnEndlessRaceFromTheRankingPageAndLeavesWhenTheFuelIsShort) {
  for (const ModeCase c : {ModeCase{headless::RankServerMode::Normal, true}, ModeCase{headless::RankServerMode::None, false}}) {
    PlayRun run;
    run.options().rankServer = c.mode;
    run.SaveOfAPlayerPastTheRaceTutorials([](Game& g) {
      g.record_car.UnlockCar("porsche911");
      g.record_account.m_bTagEndlessGuide = true;
      g.currency.m_vitality = 6;  // one endless race of 4
    });
    ASSERT_EQ(run.Script("seconds 4\ntap btn_start\nseconds 1\ntap btn_endless\n"), 0);
    ASSERT_EQ(run.Auto(), 0) << run.lines.back();
    // The first race is the ranked one the script opened; short of fuel after it, the player
    // leaves the result for the lobby and goes on with the career.
    int ranked = 0, exits = 0, firstRace = -1, firstExit = -1;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
      const nlohmann::json line = run.Line(i);
      const std::string command = line["command"];
      if (command.starts_with("race auto") && line.contains("race")) {
        if (firstRace < 0) firstRace = static_cast<int>(i);
        ranked += line["race"]["level"] == "0_1" ? 1 : 0;
      }
      if (command == "tap btn_exit") {
        ++exits;
        if (firstExit < 0) firstExit = static_cast<int>(i);
      }
    }
    ASSERT_GE(firstRace, 0);
    EXPECT_EQ(run.Line(static_cast<std::size_t>(firstRace))["race"]["level"], "0_1");
    EXPECT_GT(firstExit, firstRace);
    EXPECT_GE(ranked, 1);
    EXPECT_LE(ranked, 2) << "two ranked races a day at most";
    EXPECT_GE(exits, 1);
    Game& game = run.session->game();
    const headless::RankServer& server = run.session->platform().rankServer;
    ASSERT_GE(server.Uploads().size(), 1u);
    EXPECT_EQ(server.BestScore(server.RaceIndex()) > 0, c.uploadKept);
    EXPECT_EQ(game.record_rank.m_curracescore, game.record_level.GetRecordByName("0_1").score);
  }
}

}  // namespace
}  // namespace tarvik::testing
