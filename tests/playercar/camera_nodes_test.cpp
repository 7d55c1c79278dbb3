// The race camera nodes: every input's profile and transition, as the camera recorder saw them.

#include "car_fixture.h"
#include "core/records/record_config.h"
#include "data/camera_data.h"
#include "race/cameras/camera_nodes.h"
#include "race/nodes/node_registry.h"
#include "screens/race/faces/blackscreen.h"
#include "screens/race/faces/revive.h"

namespace tarvik::testing {
namespace {

// Fires inputs at race camera nodes and checks which profile and transition reach the headless
// camera recorder. The fixture creates each node by module name through the game's registry and
// keeps it alive. Last and Activations read the recorder shared by all nodes, so a check sees the
// latest activation whichever node made it. Two recording scripts take the place of the black
// screen and revive pages, so that screen steps can be checked by their calls.
class RecordingBlackScreen final : public BlackScreen {
 public:
  void BlackIn() override { calls.emplace_back("BlackIn"); }
  void BlackOut() override { calls.emplace_back("BlackOut"); }
  std::vector<std::string> calls;
};

// Counts only the box requests. The test fires both ShowReviveWnd and ShowReviveBox and expects 1,
// so opening the page alone must not reach this method.
class RecordingRevive final : public Revive {
 public:
  void ShowReviveBox() override { ++boxes; }
  int boxes = 0;
};

class CameraNodes : public CarFixture {
 protected:
  // The reference stays valid while later calls grow the vector, because it refers to the node
  // behind the shared pointer and not to the vector's element. The check is an EXPECT because a
  // fatal assertion needs a function that returns void.
  GraphNode& Node(std::string_view module) {
    nodes.push_back(game().graph_nodes.Create(module));
    EXPECT_NE(nodes.back(), nullptr) << module;
    return *nodes.back();
  }
  // The last activation: profile and transition.
  std::pair<std::string, double> Last() const {
    const auto& a = m_platformCamera().Activations();
    // Before the first activation the pair is empty, so a node that stays silent shows up as a
    // plain mismatch instead of a read from an empty list.
    return a.empty() ? std::pair<std::string, double>{} : a.back();
  }
  std::size_t Activations() const { return m_platformCamera().Activations().size(); }
  const headless::CameraRecorder& m_platformCamera() const {
    // Last and Activations are const while platform() is reached here as non-const; the cast only
    // serves reading the recorder.
    return const_cast<CameraNodes*>(this)->platform().camera;
  }

  // Owns every node of a test until the fixture goes, so a second node can be started while the
  // first is still alive.
  std::vector<std::shared_ptr<GraphNode>> nodes;
};

TEST_F(CameraNodes, EveryFixedInputActivatesItsProfileWithItsTransition) {
  struct Case {
    const char* module;
    const char* input;
    const char* profile;
    double transition;
  };
  // The module is part of the case: Camera_win_2 has transition 0 on camera_manager but 4 on
  // camera_game_over. Inputs and profiles also differ in letter case, as Camera_over_1 gives
  // Camera_Over_1.
  const Case cases[] = {
      {"camera_manager", "Camera_1_1", "Camera_1_1", 0},
      {"camera_manager", "Camera_1_2", "Camera_1_2", 5},
      {"camera_manager", "Camera_2_1", "Camera_2_1", 0},
      {"camera_manager", "Camera_2_2", "Camera_2_2", 5},
      {"camera_manager", "Camera_3_1", "Camera_3_1", 0},
      {"camera_manager", "Camera_3_2", "Camera_3_2", 4},
      {"camera_manager", "Camera_4_1", "Camera_4_1", 0},
      {"camera_manager", "Camera_over_1", "Camera_Over_1", 3},
      {"camera_manager", "Camera_win_1", "Camera_Win_1", 0},
      {"camera_manager", "Camera_win_2", "Camera_Win_2", 0},
      {"camera_manager", "Camera_win_3", "Camera_Win_3", 0},
      {"camera_manager", "Camera_win_4", "Camera_Win_4", 3},
      {"camera_manager", "Camera_win_5", "Camera_Win_5", 4},
      {"camera_manager", "Camera_arrest_1", "Camera_Arrest_1", 0},
      {"camera_manager", "Camera_arrest_2", "Camera_Arrest_2", 0},
      {"camera_manager", "Camera_hitOver", "Camera_HitOver", 0},
      {"camera_game_over", "Camera_over_1", "Camera_Over_1", 3},
      {"camera_game_over", "Camera_win_1", "Camera_Win_1", 0},
      {"camera_game_over", "Camera_win_2", "Camera_Win_2", 4},
  };
  for (const Case& k : cases) {
    // Neighbouring rows name different profiles, so an input that activates nothing leaves the
    // previous row's profile in Last and fails the comparison.
    Node(k.module).FireInput(k.input);
    EXPECT_EQ(Last(), (std::pair<std::string, double>{k.profile, k.transition})) << k.module << " " << k.input;
    // Every profile a node names is in the profile table.
    EXPECT_NE(game().camera_data.GetProfiles().Find(k.profile), nullptr) << k.profile;
  }
}

TEST_F(CameraNodes, TheGameCameraIsTheChosenOneWithItsFieldOfView) {
  struct Case {
    int width, height;
    const char* profile;
    double fov;
  };
  const platform::CameraProfiles& table = game().camera_data.GetProfiles();
  // One chosen camera, 2, leads to two profiles. The tall 480x800 screen gets GameCamera_2 with
  // fov, the wide 800x480 screen gets GameCamera_5 with fov2.
  const Case cases[] = {{480, 800, "GameCamera_2", table.fov}, {800, 480, "GameCamera_5", table.fov2}};
  game().record_config.m_camera = 2;
  for (const Case& k : cases) {
    platform().ui.SetScreen(k.width, k.height);
    GraphNode& n = Node("camera_manager");
    n.FireInput("GameCamera");
    EXPECT_EQ(Last(), (std::pair<std::string, double>{k.profile, 2}));
    EXPECT_DOUBLE_EQ(platform().camera.Fov(), k.fov);
    // Same profile as GameCamera, but with transition 0 instead of 2.
    n.FireInput("GameCamera_now");
    EXPECT_EQ(Last(), (std::pair<std::string, double>{k.profile, 0}));
  }
}

TEST_F(CameraNodes, WhileTheAircraftIsPresent) {
  // The nodes learn of the aircraft through m_helicopter, so the unit's id has to be stored there
  // before any input is fired.
  info().m_helicopter = world().CreateUnit({.model = kAircraftModel, .group = "ELITE"});
  GraphNode& manager = Node("camera_manager");
  manager.FireInput("GameCamera");
  manager.FireInput("Camera_over_1");
  // A count is needed here, since both inputs must leave no activation at all.
  EXPECT_EQ(Activations(), 0u);
  // GameCamera_now still gets through, but it is turned to GameCamera_Reverse.
  manager.FireInput("GameCamera_now");
  EXPECT_EQ(Last(), (std::pair<std::string, double>{"GameCamera_Reverse", 0}));
  // The block belongs to camera_manager: the same input on camera_game_over activates its profile
  // with the usual transition of 3.
  Node("camera_game_over").FireInput("Camera_over_1");
  EXPECT_EQ(Last(), (std::pair<std::string, double>{"Camera_Over_1", 3}));
}

TEST_F(CameraNodes, TheSwitchKeepsItsTransitionForTheFollowingActivations) {
  GraphNode& s = Node("camera_switch");
  s.FireInput("SetCamera", std::string("Camera_Front"));
  EXPECT_EQ(Last(), (std::pair<std::string, double>{"Camera_Front", 0}));
  // The duration arrives as text and stays in the node, so this one SetDur gives 2.5 to both
  // Camera_Back and Camera_Police_Coming_1.
  s.FireInput("SetDur", std::string("2.5"));
  s.FireInput("SetCamera", std::string("Camera_Back"));
  EXPECT_EQ(Last(), (std::pair<std::string, double>{"Camera_Back", 2.5}));
  s.FireInput("SetCamera", std::string("Camera_Police_Coming_1"));
  EXPECT_EQ(Last(), (std::pair<std::string, double>{"Camera_Police_Coming_1", 2.5}));
  // Text that is not wholly a number sets the transition to 0. "fast" replaces the 2.5 kept from
  // above, and "2.5s" is not read as 2.5 up to its last letter.
  for (const char* bad : {"fast", "", "2.5s"}) {
    s.FireInput("SetDur", std::string(bad));
    s.FireInput("SetCamera", std::string("Camera_LeftBack"));
    EXPECT_EQ(Last(), (std::pair<std::string, double>{"Camera_LeftBack", 0})) << bad;
  }
  s.FireInput("SetCamera", std::string("No_Such_Profile"));  // handed on unchanged
  EXPECT_EQ(Last().first, "No_Such_Profile");
}

TEST_F(CameraNodes, TheLastNodeStartedIsTheRacesCameraNode) {
  GraphNode& manager = Node("camera_manager");
  GraphNode& over = Node("camera_game_over");
  manager.FireInput("Start");
  EXPECT_TRUE(info().m_cameraManager.Holds(dynamic_cast<CameraManager*>(&manager)));
  over.FireInput("Start");
  // The second Start takes the place over although the first node has not ended.
  EXPECT_TRUE(info().m_cameraManager.Holds(dynamic_cast<CameraManager*>(&over)));
  over.End();
  // Ending the holder leaves the place empty; it does not go back to the manager node, which is
  // still alive.
  EXPECT_FALSE(info().m_cameraManager);
}

TEST_F(CameraNodes, TheGameOverNodesScreenSteps) {
  auto black = std::make_shared<RecordingBlackScreen>();
  auto revive = std::make_shared<RecordingRevive>();
  // The scripts are registered before any input is fired, and the test keeps its own pointers to
  // read the recorded calls afterwards.
  game().ui.RegisterScript("blackscreen", black);
  game().ui.RegisterScript("revive", revive);
  GraphNode& over = Node("camera_game_over");
  over.FireInput("Start");
  over.FireInput("HideHud");
  over.FireInput("ShowHud");
  over.FireInput("BlackScreenIn");
  over.FireInput("BlackScreenOut");
  over.FireInput("ReturnGame");
  over.FireInput("ShowReviveWnd");
  over.FireInput("ShowReviveBox");
  // Comparing the whole list also shows that the other inputs send the HUD no notes.
  EXPECT_EQ(hud->notes, (std::vector<std::string>{"Hide", "Show"}));
  EXPECT_EQ(black->calls, (std::vector<std::string>{"BlackIn", "BlackOut"}));
  EXPECT_TRUE(platform().ui.IsOpen("revive"));
  EXPECT_EQ(revive->boxes, 1);
  // This checks that the node offers the output, not that it was fired.
  EXPECT_NE(over.Events().FindOutput("QuitRevive"), nullptr);
  EXPECT_EQ(Activations(), 0u);
}

TEST_F(CameraNodes, ShowOverInfoClosesTheRace) {
  StartRace(1);
  // Without this the later check could pass on a race that was already over.
  ASSERT_FALSE(info().m_bGameOver);
  Node("camera_game_over").FireInput("ShowOverInfo");
  EXPECT_TRUE(info().m_bGameOver);
  // The log line shows that the race was closed through levelinfo, not just by the flag being set.
  EXPECT_TRUE(platform().log.Contains("levelinfo:GameOver"));
}

}  // namespace
}  // namespace tarvik::testing
