// Road segments: the table, the look-ahead, the end triggers and refused files.

#include <algorithm>
#include <set>

#include "data/tables/exl_ai_car_data.h"
#include "data/tables/exl_car_data.h"
#include "data/tables/exl_scene_data.h"
#include "headless/world/model_table.h"
#include "headless/world/segment_table.h"
#include "world_fixture.h"

namespace tarvik::testing {
namespace {

// Tests the road's segments in a headless world: first the segment and model tables, then roads
// fed from a ListSource. BeginRoad asks the source for three files and each end trigger the player
// enters asks for one more, so the source's count and the "Enter" events in the trace show how far
// the road has advanced. The source has to be set before BeginRoad. At 60 m/s a step covers 2 m.
constexpr std::string_view kSenlin = "scene/levels/senlin/senlin.lv";
constexpr std::string_view kSenlinTurn = "scene/levels/senlin_wan/senlin_wan.lv";
constexpr std::string_view kLinkBegin = "scene/levels/tunnel/tunnel.lv";
constexpr std::string_view kLinkOver = "scene/levels/tunnel_03/tunnel_03.lv";

class Segments : public WorldTest {};

TEST_F(Segments, TableHoldsEverySceneFile) {
  // The fixture registers the same names for TestSegmentEnd, so a new trigger module has to be
  // added in both places.
  const std::set<std::string_view> modules{"switchlevel", "senlin", "desert", "town", "tunnel",
                                           "shiqiang", "bridge", "shandao", "xuedi", "xiagu"};
  for (const ExlSceneRow& scene : exl_scene_data) {
    const auto* forth = headless::FindSegment(scene.forth);
    ASSERT_NE(forth, nullptr) << scene.forth;
    EXPECT_TRUE(modules.count(forth->triggerModule)) << scene.forth;
    if (scene.turn) {
      const auto* turn = headless::FindSegment(*scene.turn);
      ASSERT_NE(turn, nullptr) << *scene.turn;
      EXPECT_LT(turn->length, forth->length) << "curves are shorter";
    }
  }
  EXPECT_EQ(headless::FindSegment(kLinkBegin)->triggerModule, "tunnel");
  EXPECT_EQ(headless::FindSegment(kLinkOver)->triggerModule, "tunnel");
  std::set<std::string_view> used;
  for (const auto& row : headless::SegmentTable()) {
    EXPECT_GT(row.length, 0);
    used.insert(row.triggerModule);
  }
  // Equality works both ways: no row names a module outside the set, and no name in the set goes
  // unused.
  EXPECT_EQ(used, modules) << "every trigger module serves some segment";
}

TEST_F(Segments, ModelTableHoldsEveryRaceModel) {
  for (const ExlCarRow& car : exl_car_data) {
    const auto* row = headless::FindModel(car.file);
    ASSERT_NE(row, nullptr) << car.file;
    EXPECT_EQ(row->module, "car");
  }
  for (const ExlAiCarRow& obj : exl_ai_car_data) {
    EXPECT_NE(headless::FindModel(obj.file), nullptr) << obj.key;
  }
  EXPECT_EQ(headless::FindModel("obj/ai_yunchaoche/yunchaoche.zc")->module, "coin_vehicle");
  EXPECT_EQ(headless::FindModel("obj/ai_youche/ai_youche.zc")->module, "tank_wagon");
  EXPECT_EQ(headless::FindModel("obj/ai_jingche/ai_jingche.zc")->module, "police");
  EXPECT_EQ(headless::FindModel("obj/ai_feiji/ai_feiji.zc")->module, "airplane");
  EXPECT_EQ(headless::FindModel(kMissileModel)->module, "missile");
}

TEST_F(Segments, LookAheadAndAdvance) {
  ListSource source({kSenlin, kSenlinTurn, kLinkBegin, kLinkOver, kSenlin});
  world.SetSegmentSource(&source);
  world.BeginRoad();
  EXPECT_EQ(source.asked, 3);
  EXPECT_EQ(world.LaidSegments(), (std::vector<std::string>{std::string(kSenlin), std::string(kSenlinTurn),
                                                              std::string(kLinkBegin)}));
  AddPlayer(0, 0, 60);
  // The first end trigger stands at 240 m: entered once the car's front is 1 m short of it.
  ASSERT_TRUE(StepUntil("Enter"));
  // Frame / 30 * 60 is the distance driven at 60 m/s; the tolerance of 2 m is one step's travel.
  EXPECT_NEAR(static_cast<double>(Last("Enter")->frame) / 30 * 60, 240 - 3.25, 2);
  EXPECT_EQ(source.asked, 4);
  EXPECT_EQ(world.LaidSegments().back(), kLinkOver);
  // 240 + 180 + 120 + 120: the player drives on over every segment laid.
  Steps(30 * 10);
  // Ten more seconds add 600 m to about 237 m. At 837 m the car has passed the ends at 240, 420,
  // 540 and 660 m but not the fifth at 900 m, so the source has been asked 3 + 4 times.
  EXPECT_EQ(Count("Enter"), 4u);
  EXPECT_EQ(source.asked, 7);
}

TEST_F(Segments, PlayerSegmentCounts) {
  ListSource source({kSenlin});
  world.SetSegmentSource(&source);
  world.BeginRoad();
  const EntityId p = AddPlayer(0, 0, 60);
  EXPECT_EQ(world.PlayerSegment(), 1);
  Steps(119);  // 238 m: still short of the first end at 240 m
  EXPECT_EQ(world.PlayerSegment(), 1);
  Steps(3);
  EXPECT_EQ(world.PlayerSegment(), 2);
  (void)p;
}

TEST_F(Segments, EndTriggerEnterCountsOnce) {
  ListSource source({kSenlin});
  world.SetSegmentSource(&source);
  world.BeginRoad();
  AddTraffic(200, 0, 60);  // passes every trigger before the player
  AddPlayer(0, 0, 60);
  // The player drives 300 m, past the end at 240 m but short of the one at 480 m; the traffic car
  // crosses both.
  Steps(150);
  EXPECT_EQ(Count("Enter"), 1u) << "only the player enters triggers";
  EXPECT_EQ(source.asked, 4);
}

TEST_F(Segments, DisabledTriggerAdvancesNothing) {
  // Set before the road is laid, because the trigger reports it through Properties. The fixture's
  // constructor sets it back to true for the next test.
  TestSegmentEnd::enabled = false;
  ListSource source({kSenlin});
  world.SetSegmentSource(&source);
  world.BeginRoad();
  AddPlayer(0, 0, 60);
  Steps(150);
  EXPECT_EQ(Count("Enter"), 0u);
  EXPECT_EQ(source.asked, 3);
}

TEST_F(Segments, UnknownFileRefused) {
  ListSource source({kSenlin, "scene/levels/nowhere/nowhere.lv", kSenlin});
  world.SetSegmentSource(&source);
  world.BeginRoad();
  // The refused middle file still uses up one of the three requests, and no other file is laid in
  // its place.
  EXPECT_EQ(world.Violations(), 1);
  EXPECT_TRUE(log.Contains("strict: unknown segment file scene/levels/nowhere/nowhere.lv"));
  EXPECT_EQ(world.LaidSegments().size(), 2u) << "the refused file lays nothing";
  EXPECT_TRUE(world.PreloadSegment(kSenlin));
  EXPECT_TRUE(world.PreloadSegment(kLinkBegin));
  // Names are matched in full: without .lv the file is unknown, which makes the second violation
  // and keeps it out of Preloads.
  EXPECT_FALSE(world.PreloadSegment("scene/levels/senlin/senlin"));
  EXPECT_EQ(world.Preloads(), (std::vector<std::string>{std::string(kSenlin), std::string(kLinkBegin)}));
  EXPECT_EQ(world.Violations(), 2);
}

}  // namespace
}  // namespace tarvik::testing
