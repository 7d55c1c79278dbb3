// The HUD's frame steps that stand on the platform: the phone's tilt reaches the tutorial's control
// detector, and the career label "st_car_info" goes where the camera shows the car.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "race/nodes/graph_node.h"
#include "race/nodes/node_registry.h"
#include "race_screens_fixture.h"
#include "support/recording_node_object.h"

namespace tarvik::testing {
namespace {

class HudPlatformSteps : public RaceScreens {
 protected:
  // The tilt outputs the detector fired.
  std::vector<std::string> Tilts() {
    std::vector<std::string> tilts;
    for (const std::string& o : object.outputs) {
      if (o.starts_with("Tilt")) tilts.push_back(o);
    }
    object.outputs.clear();
    return tilts;
  }
  RecordingNodeObject object;
};

TEST_F(HudPlatformSteps, EveryFrameOfATiltFiresTheDetectorsOutput) {
  Race();
  // Without a detector a tilt changes nothing.
  platform().world.SetTilt(info().m_player, true);
  platform().world.TiltPhone(1);
  Frames(2);
  std::shared_ptr<GraphNode> detect = game().graph_nodes.Create("control_detect");
  ASSERT_TRUE(detect);
  detect->Init(object);
  detect->FireInput("SwitchOn");
  struct Case {
    bool steering;
    int phone;
    std::vector<std::string> fired;  // over three frames
  };
  const std::vector<std::string> left(3, "TiltLeft");
  const std::vector<std::string> right(3, "TiltRight");
  for (const Case& c : {Case{true, 1, left}, Case{true, -1, right}, Case{true, 0, {}}, Case{false, 1, {}}}) {
    platform().world.SetTilt(info().m_player, c.steering);
    platform().world.TiltPhone(c.phone);
    Tilts();
    Frames(3);
    EXPECT_EQ(Tilts(), c.fired) << c.steering << " " << c.phone;
  }
}

TEST_F(HudPlatformSteps, TheCarInfoLabelStandsWhereTheCameraShowsTheCar) {
  Race(1, 4);
  platform::UiControl& label = Control("st_car_info");
  headless::RoadWorld& road = platform().world;
  const auto labelAtCar = [&] {
    const std::optional<platform::ScreenPoint> at = platform().camera.WorldToScreen(road.Position(info().m_player));
    ASSERT_TRUE(at);
    EXPECT_NEAR(label.LayoutPos().x, platform().ui.LayoutWidth() * (at->x - 0.5), 1e-9);
    EXPECT_NEAR(label.LayoutPos().y, platform().ui.LayoutHeight() * (at->y - 0.5), 1e-9);
  };
  // The race camera behind the car, as it stands once the start shots are over.
  platform().camera.Activate("GameCamera_1", 0);
  road.SetLane(info().m_player, 0);
  Frame();
  EXPECT_TRUE(label.IsVisible());
  labelAtCar();
  const double centre = label.LayoutPos().x;
  EXPECT_LT(label.LayoutPos().y, 0) << "the camera looks down at the car";
  // The road camera stays over the road: the car, and its label, cross the screen with the lane.
  road.SetLane(info().m_player, 1);
  Frame();
  labelAtCar();
  EXPECT_LT(label.LayoutPos().x, centre - 50) << "the driver's left is the screen's left";
  road.SetLane(info().m_player, -1);
  Frame();
  labelAtCar();
  EXPECT_GT(label.LayoutPos().x, centre + 50);
}

}  // namespace
}  // namespace tarvik::testing
