/*
 * Checks the effect table against a fixed list of names, then the lookup that the game uses on top
 * of it. The table test reads the static rows directly, while the lookup test goes through a game
 * world and also looks at the platform's log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/effect_data.h"
#include "data/tables/exl_effect_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

const char* const kEffects[] = {"exp_crash_1", "exp_crash_2", "dec_nos_begin", "dec_nos_loop", "dec_nos_over",
                                "dec_rush",    "item_missile", "exp_missile",  "sbl_missile",  "item_nos",
                                "item_nos_big", "exp_nos",     "exp_nos_big",  "item_coin",    "item_magnet",
                                "item_nail",   "dec_halo",    "dec_halo_left", "item_box",     "item_chest"};

TEST(EffectTable, HoldsTheTwentyEffectsUnderTheNosFolder) {
  // Equal sizes, unique row names and a row found for each listed name together mean that the
  // table holds exactly this list, with nothing extra.
  ASSERT_EQ(exl_effect_data.size(), std::size(kEffects));
  std::set<std::string_view> names;
  for (const ExlEffectRow& row : exl_effect_data) names.insert(row.name);
  EXPECT_EQ(names.size(), exl_effect_data.size());
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const ExlEffectRow* row = FindEffectRow(name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->file, "scene/effects/nos/" + std::string(name) + ".zdx");
  }
}

TEST(EffectData, GivesTheFileOrTheEmptyTextWithALogLine) {
  testing::GameWorld world;
  EffectData& effects = world.game().effect_data;
  EXPECT_EQ(effects.GetEffectFile("item_box"), "scene/effects/nos/item_box.zdx");
  // Has to come before the unknown name is asked for, because that request leaves the very text
  // whose absence is checked here.
  EXPECT_FALSE(world.platform().log.Contains("GetEffectFile failed"));
  EXPECT_EQ(effects.GetEffectFile("item_sparkle"), "");
  EXPECT_TRUE(world.platform().log.Contains("GetEffectFile failed: item_sparkle"));
}

}  // namespace
}  // namespace tarvik
