/*
 * Boots one headless game and expects it to report itself started.
 */
#include <gtest/gtest.h>

#include "support/game_fixture.h"

TEST(Smoke, BootsOnHeadlessPlatform) {
  tarvik::testing::GameWorld world;
  world.Boot();
  EXPECT_TRUE(world.game().IsStarted());
}
