// The level rows of races 3_1 to 3_25 start their own layouts: each names "data_level3index<M>" at
// the chapter's block level 9, then "over", and every edition finds the plain layout (none of them
// has a regional twin), which passes the start-up check.

#include <gtest/gtest.h>

#include <string>

#include "data/level_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

TEST(ChapterThreeLayoutRowsTest, EachRowStartsItsOwnLayoutAtBlockLevelNine) {
  for (const char* edition : {"googleplay", "android_tq"}) {
    testing::GameWorld world(edition);
    world.Boot();
    for (const auto& e : world.game().level_data.CheckLayouts().errors) ADD_FAILURE() << e.Text();
    const LevelData& levels = world.game().level_data;
    for (int race = 1; race <= 25; ++race) {
      const std::string level = "3_" + std::to_string(race);
      const std::string layout = "data_level3index" + std::to_string(race);
      SCOPED_TRACE(std::string(edition) + " " + level);
      auto row = levels.GetLevelDataByName(level);
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(levels.GetMissingLayouts(*row).empty());
      const std::string* event = row->GetEvent(0) ? row->GetEvent(0)->AsString() : nullptr;
      ASSERT_NE(event, nullptr);
      EXPECT_EQ(*event, layout + "_9");
      const std::string* over = row->GetEvent(1) ? row->GetEvent(1)->AsString() : nullptr;
      ASSERT_NE(over, nullptr);
      EXPECT_EQ(*over, "over");
      const auto played = levels.GetLayoutForEvent(*event);
      ASSERT_NE(played, nullptr);
      EXPECT_EQ(played->name, layout);
    }
  }
}

}  // namespace
}  // namespace tarvik
