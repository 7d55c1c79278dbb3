// The race lifecycle of the headless entity system: game initialisation, loading with a
// progress that rises over frames, start, pause, resume and stop.

#include <gtest/gtest.h>

#include "graph/graph_fixture.h"

namespace tarvik::testing {
namespace {

using platform::RaceWorldState;

// Counts the clean-up calls, so a test can see that stopping a race empties the world exactly
// once.
struct CountingContents : headless::RaceContents {
  void RemoveAllUnitsAndItems() override { ++removals; }
  int removals = 0;
};

class EntitySystemTest : public ::testing::Test {
 protected:
  headless::HeadlessEntitySystem& entities() { return world.platform().entities; }
  GraphWorld world;
};

TEST_F(EntitySystemTest, ARaceGoesThroughLoadingStartPauseResumeAndStop) {
  CountingContents contents;
  // StopRace calls back through this pointer, so contents has to be alive until then.
  entities().SetContents(&contents);
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Idle);
  entities().InitGame();
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Ready);
  entities().StartLoading();
  EXPECT_EQ(entities().GetLoadingProgress(), 0);
  double last = 0;
  // Runs one frame fewer than loading takes: each of these frames must raise the progress yet keep
  // it below 1, and the frame after the loop completes it.
  for (int frame = 1; frame < headless::HeadlessEntitySystem::kLoadingFrames; ++frame) {
    world.Frame();
    EXPECT_GT(entities().GetLoadingProgress(), last);
    EXPECT_LT(entities().GetLoadingProgress(), 1);
    EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Loading);
    last = entities().GetLoadingProgress();
  }
  world.Frame();
  EXPECT_EQ(entities().GetLoadingProgress(), 1);
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Loaded);
  entities().StartRace();
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Running);
  entities().PauseRace();
  EXPECT_TRUE(entities().IsPaused());
  entities().ResumeRace();
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Running);
  entities().StopRace();
  // Stopping leads back to Ready, not Idle, so another loading needs no new InitGame.
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Ready);
  EXPECT_EQ(contents.removals, 1);
  // The requests are recorded in call order, one entry for each call made above.
  EXPECT_EQ(entities().Requests(), (std::vector<std::string>{"init", "load", "start", "pause", "resume", "stop"}));
  EXPECT_EQ(world.Violations(), 0);
}

TEST_F(EntitySystemTest, RequestsOutOfOrderAreRefusedLoggedAndCounted) {
  entities().StartLoading();  // before game initialisation
  entities().InitGame();
  entities().StartRace();  // before loading
  entities().PauseRace();  // no race
  entities().StartLoading();
  // A single frame leaves loading unfinished, so the start that follows comes too early.
  world.Frame();
  entities().StartRace();  // loading not complete
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Loading);
  // Four requests were refused: the load before initialisation, the start before loading, the
  // pause without a race and the start during loading. InitGame and the second StartLoading were
  // in order and do not count.
  EXPECT_EQ(world.Violations(), 4);
  EXPECT_TRUE(world.platform().log.Contains("strict: entity start refused while loading"));
}

TEST_F(EntitySystemTest, LeavingDuringLoadingIsAllowedAndLoadingCanBeginAgain) {
  entities().InitGame();
  entities().StartLoading();
  world.Frames(3);
  entities().StopRace();
  EXPECT_EQ(entities().GetLoadingProgress(), 0);
  // Keeps frames running after the stop to show that the abandoned loading does not go on and
  // finish by itself.
  world.Frames(20);
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Ready);
  entities().StartLoading();
  // The full number of frames is needed again, because the three frames of the first attempt were
  // dropped with it.
  world.Frames(headless::HeadlessEntitySystem::kLoadingFrames);
  EXPECT_EQ(entities().GetRaceState(), RaceWorldState::Loaded);
  EXPECT_EQ(world.Violations(), 0);
}

}  // namespace
}  // namespace tarvik::testing
