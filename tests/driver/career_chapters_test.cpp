// Every written race of the first two chapters plays to a result with the automatic driver: none
// may hang or end without one (a win is not required of every race).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "support/game_fixture.h"

namespace tarvik::testing {
namespace {

class WrittenRace : public ::testing::TestWithParam<std::string> {};

TEST_P(WrittenRace, PlaysToAResult) {
  GameWorld world("", 7);
  world.Boot();
  headless::MarkRaceTutorialsDone(world.game());
  world.game().EnterGame();
  headless::RaceRunner runner(world.platform(), world.game());
  const headless::RaceResult r = runner.Run({.level = *headless::ParseLevelName(GetParam())});
  EXPECT_TRUE(r.started) << r.error;
  EXPECT_TRUE(r.closed) << r.error;
  EXPECT_GT(r.frames, 0);
}

std::vector<std::string> ChapterOneAndTwo() {
  std::vector<std::string> levels;
  for (int i = 1; i <= 10; ++i) levels.push_back("1_" + std::to_string(i));
  for (int i = 1; i <= 15; ++i) levels.push_back("2_" + std::to_string(i));
  return levels;
}

INSTANTIATE_TEST_SUITE_P(ChaptersOneAndTwo, WrittenRace, ::testing::ValuesIn(ChapterOneAndTwo()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return "race_" + p.param; });

}  // namespace
}  // namespace tarvik::testing

namespace tarvik::testing {
namespace {

std::vector<std::string> ChapterThreeRaces13To25() {
  std::vector<std::string> levels;
  for (int i = 13; i <= 25; ++i) levels.push_back("3_" + std::to_string(i));
  return levels;
}

INSTANTIATE_TEST_SUITE_P(ChapterThreeRaces13To25, WrittenRace, ::testing::ValuesIn(ChapterThreeRaces13To25()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return "race_" + p.param; });

}  // namespace
}  // namespace tarvik::testing
