// Every written race of the first two chapters, and every race of the layouts we designed, plays to
// a result with the automatic driver: none may hang or end without one (a win is not required of
// every race).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "layout_check/career_profiles.h"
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

// The races of the layouts we designed from profiles (chapter 4 races 2-9 and 16-25, chapter 5).
std::vector<std::string> ProfiledRaces() { return layout_check::OwnCareerRaces(); }

INSTANTIATE_TEST_SUITE_P(Profiled, WrittenRace, ::testing::ValuesIn(ProfiledRaces()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return "race_" + p.param; });

// Chapter 3, races 1 to 12.
std::vector<std::string> ChapterThreeFirstTwelve() {
  std::vector<std::string> levels;
  for (int i = 1; i <= 12; ++i) levels.push_back("3_" + std::to_string(i));
  return levels;
}

INSTANTIATE_TEST_SUITE_P(ChapterThreeFirstTwelve, WrittenRace, ::testing::ValuesIn(ChapterThreeFirstTwelve()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return "race_" + p.param; });

// The described races of chapter 4.
std::vector<std::string> ChapterFourDescribed() {
  std::vector<std::string> levels{"4_1"};
  for (int i = 10; i <= 15; ++i) levels.push_back("4_" + std::to_string(i));
  return levels;
}

INSTANTIATE_TEST_SUITE_P(ChapterFourDescribed, WrittenRace, ::testing::ValuesIn(ChapterFourDescribed()),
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
