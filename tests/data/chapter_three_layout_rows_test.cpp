// Races 3_1 to 3_12 reach authored layouts through step 0 of their level rows, at block level 9, and
// the regional edition, which has no twin of them, plays the same layouts.

#include <gtest/gtest.h>

#include <string>

#include "data/level_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

TEST(ChapterThreeLayoutRowsTest, RacesOneToTwelveNameTheirAuthoredLayoutsAtBlockLevelNine) {
  for (const char* edition : {"googleplay", "android_tq"}) {
    testing::GameWorld world(edition);
    world.Boot();
    const LevelData& levels = world.game().level_data;
    for (int race = 1; race <= 12; ++race) {
      const std::string level = "3_" + std::to_string(race);
      const std::string layout = "data_level3index" + std::to_string(race);
      SCOPED_TRACE(std::string(edition) + " " + level);
      auto row = levels.GetLevelDataByName(level);
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(levels.GetMissingLayouts(*row).empty());
      const std::string* event = row->GetEvent(0) ? row->GetEvent(0)->AsString() : nullptr;
      ASSERT_NE(event, nullptr);
      EXPECT_EQ(*event, layout + "_9");
      const auto played = levels.GetLayoutForEvent(*event);
      ASSERT_NE(played, nullptr);
      EXPECT_EQ(played->name, layout);
    }
  }
}

}  // namespace
}  // namespace tarvik
