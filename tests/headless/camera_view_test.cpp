// The headless camera's projection: through the active profile at the followed unit, onto
// fractions of the screen.

#include "headless/av/camera_view.h"

#include <gtest/gtest.h>

#include "data/tables/exl_camera_profiles.h"
#include "headless/headless_platform.h"

namespace tarvik::headless {
namespace {

TEST(CameraView, APinholeMapsRightAndUpOntoTheScreen) {
  // Looking along the road from the origin; x of the world grows to the driver's left.
  const CameraView view{{0, 0, 0}, {0, 0, 1}};
  struct Case {
    Vec3 point;
    double x, y;
  };
  // A 90 degree field of view on a screen twice as wide as high.
  for (const Case& c : {Case{{0, 0, 5}, 0.5, 0.5}, Case{{-1, 1, 2}, 0.625, 0.75}, Case{{2, -2, 4}, 0.375, 0.25}}) {
    // The angle is the vertical one, and at 90 degrees half the screen height equals the depth.
    // {-1, 1, 2} is 1 up at depth 2, so y = 0.5 + 0.5 / 2 = 0.75. Across, the aspect of 2 halves
    // the offset, so x = 0.5 + 0.125 = 0.625, to the right because the world's x grows to the
    // left.
    const std::optional<platform::ScreenPoint> at = Project(view, c.point, 3.14159265358979 / 2, 2, 0.3);
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, c.x, 1e-9) << c.point.x << " " << c.point.y << " " << c.point.z;
    EXPECT_NEAR(at->y, c.y, 1e-9) << c.point.x << " " << c.point.y << " " << c.point.z;
  }
  EXPECT_FALSE(Project(view, {0, 0, -5}, 1, 1, 0.3)) << "behind the camera";
  EXPECT_FALSE(Project(view, {0, 0, 0.2}, 1, 1, 0.3)) << "before the near plane";
  EXPECT_FALSE(Project({{0, 5, 0}, {0, 0, 0}}, {0, 0, 1}, 1, 1, 0.3)) << "straight down has no horizon";
}

class CameraOnTheRoad : public ::testing::Test {
 protected:
  // The player is the followed unit and the car just something else to project. No profile is
  // active yet, so a test has to activate one before a point can be projected.
  CameraOnTheRoad() {
    player = hp.world.CreateUnit({"obj/scirocco/scirocco.zc", "Player", "Player"});
    car = hp.world.CreateUnit({"obj/ai_dakache/ai_dakache.zc", "AI"});
    hp.camera.SetProfiles(exl_camera_profiles);
    hp.camera.AddTarget(player);
  }
  HeadlessPlatform hp;
  platform::EntityId player, car;
};

TEST_F(CameraOnTheRoad, RoadProfilesStayOverTheRoadAndTheOthersRideWithTheCar) {
  struct Case {
    const char* profile;
    int lane;
    int side;  // where the car shows: -1 left of the centre, 0 on it, +1 right of it
  };
  // Lane 1 shows on the left in the forward road profiles and on the right in the reverse one,
  // which looks the other way. Camera_Back moves with the car, so it stays centred in either lane.
  for (const Case& c : {Case{"GameCamera_1", 0, 0}, Case{"GameCamera_1", 1, -1}, Case{"GameCamera_1", -1, 1},
                        Case{"GameCamera_5", 1, -1}, Case{"GameCamera_Reverse", 1, 1}, Case{"GameCamera_Reverse", -1, -1},
                        Case{"Camera_Back", 1, 0}, Case{"Camera_Back", -1, 0}}) {
    hp.camera.Activate(c.profile, 0);
    hp.world.SetLane(player, c.lane);
    const std::optional<platform::ScreenPoint> at = hp.camera.WorldToScreen(hp.world.Position(player));
    ASSERT_TRUE(at) << c.profile;
    // The margin lets a position that is off the centre by rounding alone still count as centred.
    const int side = at->x < 0.5 - 1e-6 ? -1 : at->x > 0.5 + 1e-6 ? 1 : 0;
    EXPECT_EQ(side, c.side) << c.profile << " lane " << c.lane << " x " << at->x;
    EXPECT_GT(at->y, 0) << c.profile;
    EXPECT_LT(at->y, 0.5) << c.profile << ": the camera looks down at the car";
  }
}

TEST_F(CameraOnTheRoad, NothingWithoutAProfileATargetOrInView) {
  EXPECT_FALSE(hp.camera.WorldToScreen({0, 0, 0})) << "no profile active";
  hp.camera.Activate("no_such_profile", 0);
  EXPECT_FALSE(hp.camera.WorldToScreen({0, 0, 0}));
  // A valid name brings the projection back after the unknown one, so the empty results above were
  // not lasting.
  hp.camera.Activate("GameCamera_1", 0);
  EXPECT_TRUE(hp.camera.WorldToScreen({0, 0, 0}));
  EXPECT_FALSE(hp.camera.WorldToScreen({0, 0, -30})) << "behind the camera";
  hp.world.PlaceAhead(car, 40, 0, 0);
  const std::optional<platform::ScreenPoint> ahead = hp.camera.WorldToScreen(hp.world.Position(car));
  ASSERT_TRUE(ahead);
  EXPECT_GT(ahead->y, hp.camera.WorldToScreen(hp.world.Position(player))->y) << "farther up the road, higher up the screen";
  hp.camera.ClearTargets();
  EXPECT_FALSE(hp.camera.WorldToScreen({0, 0, 0}));
  // The target is put back so that the last check rests on the unit's removal alone and not on an
  // empty target list.
  hp.camera.AddTarget(player);
  hp.world.Remove(player);
  EXPECT_FALSE(hp.camera.WorldToScreen({0, 0, 0})) << "the followed unit is gone";
}

}  // namespace
}  // namespace tarvik::headless
