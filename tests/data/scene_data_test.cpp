/*
 * Checks the scene table against a hand-written list of ten scenes, then checks lookups through
 * SceneData inside a game world. The table tests compare keys, segment files, textures and
 * reflection values in both directions, so neither a lost nor an extra scene gets by. The last
 * test covers a key that does not exist, which must give null and leave an error in the log.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "data/scene_data.h"
#include "data/tables/exl_scene_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Holds what differs from scene to scene. The reflection values are the same for all ten, so the
// test states them once in its loop.
struct SceneFact {
  const char* key;
  const char* forth;
  const char* turn;  // nullptr: the scene has no curves
  const char* texture;
};

const SceneFact kScenes[] = {
    {"senlin", "scene/levels/senlin/senlin.lv", "scene/levels/senlin_wan/senlin_wan.lv", "scene/cupemap/cubemap_1.dds"},
    {"desert", "scene/levels/desert/desert.lv", "scene/levels/desert_wan/desert_wan.lv", "scene/cupemap/cubemap_1.dds"},
    {"town", "scene/levels/town01/town01.lv", nullptr, "scene/cupemap/cubemap_1.dds"},
    {"tunnel", "scene/levels/tunnel_02/tunnel_02.lv", "scene/levels/tunnel_wan/tunnel_wan.lv",
     "scene/cupemap/cube_dong.dds"},
    {"shiqiang", "scene/levels/shiqiang/shiqiang.lv", "scene/levels/shiqiang_wan/shiqiang_wan.lv",
     "scene/cupemap/cubemap_1.dds"},
    {"bridge", "scene/levels/qiaotou/qiaotou.lv", "scene/levels/bridge/bridge.lv", "scene/cupemap/cubemap_1.dds"},
    {"shandao", "scene/levels/shandao/shandao.lv", "scene/levels/shandao_wan/shandao_wan.lv",
     "scene/cupemap/cubemap_1.dds"},
    {"xuedi", "scene/levels/xuedi/xuedi.lv", nullptr, "scene/cupemap/cubemap_1.dds"},
    {"xiagu", "scene/levels/xiagu/xiagu.lv", nullptr, "scene/cupemap/cubemap_1.dds"},
    {"gorge", "scene/levels/gorge/gorge.lv", nullptr, "scene/cupemap/cubemap_1.dds"},
};

TEST(SceneTable, HoldsExactlyTheTenScenes) {
  ASSERT_EQ(exl_scene_data.size(), std::size(kScenes));
  // The set drops repeated keys, so a set as large as the table proves the keys unique. With equal
  // counts and each expected key present, no unknown scene can be left over.
  std::set<std::string_view> keys;
  for (const ExlSceneRow& row : exl_scene_data) keys.insert(row.key);
  EXPECT_EQ(keys.size(), exl_scene_data.size());
  for (const SceneFact& fact : kScenes) EXPECT_TRUE(keys.count(fact.key)) << fact.key;
}

TEST(SceneTable, EachSceneHasItsFilesAndReflections) {
  for (const SceneFact& fact : kScenes) {
    SCOPED_TRACE(fact.key);
    const ExlSceneRow* row = FindSceneRow(fact.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->forth, fact.forth);
    // A scene without curves must hold an empty optional; an empty path would not pass.
    if (fact.turn) {
      EXPECT_EQ(row->turn, std::optional<std::string_view>(fact.turn));
    } else {
      EXPECT_FALSE(row->turn.has_value());
    }
    EXPECT_EQ(row->texture, fact.texture);
    EXPECT_EQ(row->ReflectFactor, 1);
    // The extra parentheses keep the commas inside the braces and angle brackets from being read
    // as macro argument separators.
    EXPECT_EQ(row->AreaReflectParams, (std::array<double, 3>{2, 4, 4}));
    EXPECT_EQ(row->AreaColor, (std::array<double, 3>{0.7, 0.7, 0.7}));
  }
}

TEST(SceneTable, SegmentFilesLieUnderTheLevelsFolder) {
  for (const ExlSceneRow& row : exl_scene_data) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_TRUE(row.forth.starts_with("scene/levels/") && row.forth.ends_with(".lv"));
    if (row.turn) {
      EXPECT_TRUE(row.turn->starts_with("scene/levels/") && row.turn->ends_with(".lv"));
    }
    EXPECT_TRUE(row.texture.starts_with("scene/cupemap/"));
  }
}

// Ten scenes less the four with a null turn in kScenes: town, xuedi, xiagu and gorge.
TEST(SceneTable, SixScenesHaveCurves) {
  int with_turn = 0;
  for (const ExlSceneRow& row : exl_scene_data) with_turn += row.turn ? 1 : 0;
  EXPECT_EQ(with_turn, 6);
}

TEST(SceneData, MissingSceneIsLoggedAndYieldsNothing) {
  // Boot() is not called, so these lookups depend only on the world being constructed.
  testing::GameWorld world;
  SceneData& scenes = world.game().scene_data;
  EXPECT_EQ(scenes.GetScene("moon"), nullptr);
  // The lookup above has to run first, since it writes this line, and the message must name the
  // key that was asked for.
  EXPECT_TRUE(world.platform().log.Contains("error!!!scene_data: can not find scene:moon"));
  EXPECT_FALSE(scenes.HasScene("moon"));

  ASSERT_NE(scenes.GetScene("bridge"), nullptr);
  // The straight segment of "bridge" lies in the qiaotou folder; the folder called bridge holds
  // its curve.
  EXPECT_EQ(scenes.GetScene("bridge")->forth, "scene/levels/qiaotou/qiaotou.lv");
  EXPECT_TRUE(scenes.HasScene("tunnel"));
}

}  // namespace
}  // namespace tarvik
