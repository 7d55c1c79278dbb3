// The endless score board: the game-services board only in the edition that has game services.

#include <gtest/gtest.h>

#include <string>

#include "data/leaderboard_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

TEST(LeaderboardDataTest, BoardDependsOnGameServices) {
  struct Case {
    const char* edition;
    bool services;
  };
  for (const Case c : {Case{"", false}, Case{"ios", false}, Case{"android_tq", false}, Case{"googleplay", true}}) {
    SCOPED_TRACE(c.edition);
    testing::GameWorld world(c.edition);
    world.Boot();
    LeaderboardData& board = world.game().leaderboard_data;
    board.m_id = "board_of_the_edition";
    EXPECT_EQ(board.GetId(), c.services ? "board_of_the_edition" : "Rank");
    // An argument changes nothing.
    EXPECT_EQ(board.GetId(-1), board.GetId());
    EXPECT_EQ(board.GetId(std::string("Rank")), board.GetId());
  }
}

}  // namespace
}  // namespace tarvik
