// `tarvik play --auto` in the endless mode: the automatic player waits on the ranking page for
// the list, pays the fuel there, races, and on the endless result leaves for the lobby once the
// fuel does not cover another race, all by touches; with a server that never answers it still
// gets past the wait.

#include <gmock/gmock.h>

#include "core/currency.h"
#include "core/records/record_account.h"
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
      g.record_account.m_bTagEndlessGuide = true;
      g.currency.m_vitality = 6;  // one endless race of 4
    });
    ASSERT_EQ(run.Script("seconds 4\ntap btn_start\nseconds 1\ntap btn_endless\n"), 0);
    ASSERT_EQ(run.Auto(), 0);
    const nlohmann::json end = run.Last();
    EXPECT_EQ(end["stopped"], "reached the lobby");
    int races = 0, exits = 0;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
      const std::string command = run.Line(i)["command"];
      races += command == "race auto" ? 1 : 0;
      exits += command == "tap btn_exit" ? 1 : 0;
    }
    EXPECT_EQ(races, 1);
    EXPECT_EQ(exits, 1);
    Game& game = run.session->game();
    EXPECT_LT(game.currency.m_vitality, 4) << "the race's fuel was paid, once";
    const headless::RankServer& server = run.session->platform().rankServer;
    ASSERT_EQ(server.Uploads().size(), 1u);
    EXPECT_EQ(server.BestScore(server.RaceIndex()) > 0, c.uploadKept);
    EXPECT_EQ(game.record_rank.m_curracescore, game.record_level.GetRecordByName("0_1").score);
  }
}

}  // namespace
}  // namespace tarvik::testing
