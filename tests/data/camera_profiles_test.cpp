/*
 * Holds the camera profile table to a second, hand-listed copy of its values, then checks how the
 * game picks from it. The table tests read exl_camera_profiles directly and need no game. The last
 * two build a GameWorld and go through CameraData and the record config, where the camera number
 * and the screen size together decide the profile name and the field of view. A row added, moved
 * or changed in the table has to be changed in the list here as well, because the two are compared
 * position by position.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>

#include "core/records/record_config.h"
#include "data/camera_data.h"
#include "data/tables/exl_camera_profiles.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

using V3 = std::array<double, 3>;
constexpr const char* kRoad = "RoadCameraProfile";
constexpr const char* kFixed = "FixedLocalOffsetProfile";
constexpr const char* kPov = "POVProfile";

// One expected row. An empty focus or side means the table must leave that field unset, which is
// different from zero: Camera_3_1 has a focus of {0, 0, 0}, while Camera_BackPov has none.
struct ProfileFact {
  const char* name;
  const char* type;
  V3 pos;
  std::optional<V3> focus;
  std::optional<double> side;
};

// The profiles in table order.
const ProfileFact kProfiles[] = {
    {"GameCamera_1", kRoad, {0, 4.5, -6}, V3{0, 1.5, 3}, 6},
    {"GameCamera_2", kRoad, {0, 6, -8}, V3{0, 2, 4}, 50},
    {"GameCamera_3", kRoad, {0, 3, -4}, V3{0, 1, 0}, 50},
    {"GameCamera_4", kRoad, {0, 6, -12}, V3{0, 1, 4}, 50},
    {"GameCamera_5", kRoad, {0, 4.5, -10}, V3{0, 0.5, 3}, 6},
    {"GameCamera_6", kRoad, {0, 3, -8}, V3{0, 1, 0}, 50},
    {"GameCamera_Side", kFixed, {8, 4, 0}, V3{0, 2, 0}, std::nullopt},
    {"Camera_Back", kFixed, {0, 5, -10}, V3{0, 2, 0}, std::nullopt},
    {"Camera_Front", kFixed, {2, 0.5, 8}, V3{0, 0, 2}, std::nullopt},
    {"Camera_LeftFront", kFixed, {-5, 0.2, 0}, V3{0, 2, 0}, std::nullopt},
    {"Camera_LeftBack", kFixed, {-2, 0.5, -10}, V3{5, 0, 5}, std::nullopt},
    {"Camera_BackPov", kPov, {1, 0.2, -5}, std::nullopt, std::nullopt},
    {"Camera_1_1", kPov, {1.5, -0.2, -1}, std::nullopt, std::nullopt},
    {"Camera_1_2", kPov, {1, -0.2, -3}, std::nullopt, std::nullopt},
    {"Camera_2_1", kFixed, {-1, 1.5, 4}, V3{-0.5, 0, 2}, std::nullopt},
    {"Camera_2_2", kFixed, {-1, 1.5, 2}, V3{-0.5, 0, 0}, std::nullopt},
    {"Camera_3_1", kFixed, {3, 4, 5}, V3{0, 0, 0}, std::nullopt},
    {"Camera_3_2", kFixed, {3, 4, -6}, V3{0, 0, 0}, std::nullopt},
    {"Camera_4_1", kRoad, {-1, 2, -3}, V3{0, -1, 3}, std::nullopt},
    {"Camera_Over_1", kFixed, {0, 3, -5}, V3{0, 0, 0}, std::nullopt},
    {"Camera_Win_1", kFixed, {-1, 1.5, 6}, V3{0, 0, 0}, std::nullopt},
    {"Camera_Win_2", kFixed, {-2, 3, 2}, V3{0, 0, 0}, std::nullopt},
    {"Camera_Win_3", kFixed, {-5, 6, -2}, V3{0, 0, 0}, std::nullopt},
    {"Camera_Win_4", kFixed, {0, 8, -8}, V3{0, 0, 0}, std::nullopt},
    {"Camera_Win_5", kPov, {1, 2, -5}, std::nullopt, std::nullopt},
    {"Camera_Arrest_1", kFixed, {2, 2, 20}, V3{0, 0, 0}, std::nullopt},
    {"Camera_Arrest_2", kFixed, {0.5, 4, -6}, V3{0, 0, 0}, std::nullopt},
    {"Camera_HitOver", kFixed, {1, 8, 8}, V3{0, 1, 0}, std::nullopt},
    {"Camera_heli_start", kFixed, {2, 15, -20}, V3{0, 0, 0}, std::nullopt},
    {"Camera_heli_game_1", kFixed, {0.5, 3, 5}, V3{0, 0, 0}, std::nullopt},
    {"GameCamera_Reverse", kRoad, {0, 4, 10}, V3{0, 2, 3}, 6},
    {"Camera_Police_Coming_1", kFixed, {0, 1.5, 4}, V3{0, 1, 0}, std::nullopt},
    {"Camera_Police_Coming_2", kFixed, {-2, 1.5, 4}, V3{-2, 1, 0}, std::nullopt},
    {"Camera_Police_Coming_3", kFixed, {-4, 1.5, -26}, V3{0, 1, 0}, std::nullopt},
    {"Camera_Police_Coming_4", kFixed, {1, 1.5, -26}, V3{0, 1, 0}, std::nullopt},
    {"Camera_garage_1_1", kFixed, {1, 1, 2}, V3{0, 0, 1}, std::nullopt},
    {"Camera_garage_1_2", kFixed, {1, 1, 4}, V3{0, 0, 0}, std::nullopt},
    {"Camera_garage_2_1", kFixed, {-2, 0.5, 1}, V3{0, 0, 1}, std::nullopt},
    {"Camera_garage_2_2", kFixed, {-1.5, 0.5, -1}, V3{0, 0, -1}, std::nullopt},
    {"Camera_garage_3_1", kFixed, {0, 0.5, -3}, V3{0, 0, 0}, std::nullopt},
    {"Camera_garage_3_2", kFixed, {0, 1.5, -3}, V3{0, 0, 0}, std::nullopt},
};

// The first fov checks pin the stored values exactly. The later two show where they come from: 100
// and 60 degrees turned into radians with 3.1415 for pi, so putting in a more precise pi would
// break both pairs.
TEST(CameraTable, GlobalParameters) {
  const platform::CameraProfiles& t = exl_camera_profiles;
  EXPECT_EQ(t.mass, 10);
  EXPECT_EQ(t.radius, 1);
  EXPECT_EQ(t.fov, 1.745277777777778);
  EXPECT_EQ(t.fov2, 1.0471666666666668);
  EXPECT_DOUBLE_EQ(t.fov, 100 * 3.1415 / 180);
  EXPECT_DOUBLE_EQ(t.fov2, 60 * 3.1415 / 180);
  EXPECT_EQ(t.near, 0.3);
  EXPECT_EQ(t.far, 410);
}

// Both sizes are asserted before the loop, since one index walks both arrays and a shorter table
// would be read past its end.
TEST(CameraTable, TheFortyOneProfilesInOrder) {
  ASSERT_EQ(exl_camera_profiles.profiles.size(), std::size(kProfiles));
  ASSERT_EQ(std::size(kProfiles), 41u);
  for (std::size_t i = 0; i < std::size(kProfiles); ++i) {
    const ProfileFact& fact = kProfiles[i];
    const platform::CameraProfile& row = exl_camera_profiles.profiles[i];
    SCOPED_TRACE(fact.name);
    EXPECT_EQ(row.name, fact.name);
    EXPECT_EQ(row.type, fact.type);
    EXPECT_EQ(row.pos_offset, fact.pos);
    // Two optionals are equal when both are empty or both hold equal values, so this also fails if
    // a field is present on one side only.
    EXPECT_EQ(row.focus_offset, fact.focus);
    EXPECT_EQ(row.side_offset, fact.side);
    EXPECT_EQ(row.reverse, std::string(fact.name) == "GameCamera_Reverse");
  }
}

// States the rules by kind over the table alone, so they also hold for a new row whose facts were
// copied wrongly into the list.
TEST(CameraTable, FieldsPresentByKind) {
  std::set<std::string_view> names;
  for (const platform::CameraProfile& p : exl_camera_profiles.profiles) {
    SCOPED_TRACE(std::string(p.name));
    // insert reports false in second when the name is already in the set, which makes a duplicate
    // name fail here.
    EXPECT_TRUE(names.insert(p.name).second);
    // Points of view have no focus; only road cameras carry a side offset (6 or 50) or look back.
    EXPECT_EQ(p.focus_offset.has_value(), p.type != kPov);
    // A road camera may go without a side offset, as Camera_4_1 does, so only a value that is
    // present is checked.
    if (p.side_offset) {
      EXPECT_EQ(p.type, kRoad);
      EXPECT_TRUE(*p.side_offset == 6 || *p.side_offset == 50);
    }
    if (p.reverse) {
      EXPECT_EQ(p.type, kRoad);
    }
  }
}

// Offsets are x, y, z seen from the car: negative z is behind it and negative x is to its left.
TEST(CameraTable, NamesFollowTheCarFrame) {
  const platform::CameraProfiles& t = exl_camera_profiles;
  EXPECT_EQ(t.Find("Camera_Back")->pos_offset[2], -10);
  EXPECT_EQ(t.Find("Camera_Front")->pos_offset[2], 8);
  EXPECT_LT(t.Find("Camera_LeftFront")->pos_offset[0], 0);
  EXPECT_LT(t.Find("Camera_LeftBack")->pos_offset[0], 0);
  // The six chosen race cameras are road cameras behind the car.
  for (int n = 1; n <= 6; ++n) {
    const platform::CameraProfile* p = t.Find("GameCamera_" + std::to_string(n));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, kRoad);
    EXPECT_LT(p->pos_offset[2], 0);
  }
  // The numbered race cameras end at 6, and an unknown name gives a null pointer.
  EXPECT_EQ(t.Find("GameCamera_7"), nullptr);
}

TEST(CameraData, MissingProfileIsLoggedAndYieldsNothing) {
  testing::GameWorld world;
  CameraData& cameras = world.game().camera_data;
  // Comparing addresses shows that CameraData hands out the table itself and not a copy.
  EXPECT_EQ(&cameras.GetProfiles(), &exl_camera_profiles);
  EXPECT_EQ(cameras.GetProfile("Camera_Nowhere"), nullptr);
  EXPECT_TRUE(world.platform().log.Contains("can not find camera profile:Camera_Nowhere"));
  ASSERT_NE(cameras.GetProfile("Camera_garage_3_2"), nullptr);
}

// The chosen race camera names a profile of the table and takes the field of view of the screen.
TEST(CameraData, ChosenRaceCameraAndFieldOfView) {
  struct Case {
    int camera;
    int width;
    int height;
    const char* profile;
    double fov;
  };
  // A wide screen adds 3 to the camera number and takes the narrower field of view: camera 2 gives
  // GameCamera_5 at 800x480 but GameCamera_2 at 480x800.
  const Case cases[] = {
      {2, 800, 480, "GameCamera_5", 1.0471666666666668},
      {2, 480, 800, "GameCamera_2", 1.745277777777778},
      {1, 800, 480, "GameCamera_4", 1.0471666666666668},
      {3, 480, 800, "GameCamera_3", 1.745277777777778},
  };
  testing::GameWorld world;
  Game& game = world.game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    // The screen and the camera number must be set before the name is asked for, as both go into
    // it. One world serves all the cases, so a name or field of view kept from the case before
    // would show up as a failure.
    world.platform().ui.SetScreen(c.width, c.height);
    game.record_config.m_camera = c.camera;
    const std::string name = game.record_config.GetCurCamera();
    EXPECT_EQ(name, c.profile);
    EXPECT_NE(game.camera_data.GetProfile(name), nullptr);
    EXPECT_EQ(game.camera_data.GetCurFov(), c.fov);
  }
}

}  // namespace
}  // namespace tarvik
