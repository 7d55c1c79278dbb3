// Every race of the layouts we designed starts and plays to a result with the automatic driver
// (a win is not required of every race; the balance check measures that).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "layout_check/career_profiles.h"
#include "support/game_fixture.h"

namespace tarvik::testing {
namespace {

class ProfiledRace : public ::testing::TestWithParam<std::string> {};

TEST_P(ProfiledRace, PlaysToAResult) {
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

std::vector<std::string> ProfiledRaces() {
  std::vector<std::string> levels;
  for (const layout_check::CareerProfile& p : layout_check::OwnCareerProfiles()) {
    levels.push_back(std::to_string(p.chapter) + "_" + std::to_string(p.race));
  }
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Profiled, ProfiledRace, ::testing::ValuesIn(ProfiledRaces()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return "race_" + p.param; });

}  // namespace
}  // namespace tarvik::testing
