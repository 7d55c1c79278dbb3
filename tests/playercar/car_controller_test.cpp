// `car_controller` driving the real player car, the control detector's "HitOver", and the calls
// made while no player car exists.

#include "car_fixture.h"
#include "race/nodes/car_controller.h"
#include "race/nodes/detectors.h"
#include "race/nodes/node_registry.h"
#include "support/recording_node_object.h"

namespace tarvik::testing {
namespace {

// Fires the inputs of car_controller at the real player car and reads the effect from the car,
// from its unit in the headless world and from the log. StartRace has to come before any input
// meant to reach a car, and gradual effects need Run to move time on. Nodes report their outputs
// to one recording object. The later tests take the car away, or never create it, and expect log
// lines and null results instead.
class CarControllerTest : public CarFixture {
 protected:
  // Init ties the node to the recording object before any input is fired. The vector owns the
  // node, so the raw pointer is good for the whole test; it is null if the module is not a T.
  template <class T>
  T* Node(std::string_view module) {
    nodes.push_back(game().graph_nodes.Create(module));
    nodes.back()->Init(object);
    return dynamic_cast<T*>(nodes.back().get());
  }
  // Reads the value the world's unit holds, which the tests compare separately from the car's own
  // field such as m_maxSpeed.
  double UnitParameter(int id) { return world().Inspect(player())->params[static_cast<std::size_t>(id)]; }

  // Declared before nodes and therefore destroyed after them, so it outlives the nodes initialised
  // with it.
  RecordingNodeObject object;
  std::vector<std::shared_ptr<GraphNode>> nodes;
};

TEST_F(CarControllerTest, StartKeepsThePlayersUnit) {
  StartRace(1);
  auto* n = Node<CarController>("car_controller");
  n->FireInput("Start");
  EXPECT_EQ(n->m_player, player());
}

TEST_F(CarControllerTest, BrakeTakesThePowerToZeroInTwoSecondsAndGoNormalGivesItBack) {
  StartRace(1);
  auto* n = Node<CarController>("car_controller");
  n->FireInput("CarBrake");
  Run(1);
  // Halfway through the two-second fall from 1000000, with a tolerance of 1 for the sum of the
  // frame steps.
  EXPECT_NEAR(UnitParameter(platform::POWER), 500000, 1);
  Run(1.1);
  // 2.1 s in all, just past the end of the fall: the power stops at exactly 0 and does not go
  // negative.
  EXPECT_DOUBLE_EQ(UnitParameter(platform::POWER), 0);
  n->FireInput("CarGoNormalSpeed");
  EXPECT_DOUBLE_EQ(UnitParameter(platform::POWER), 1000000);
  // A brake still at work would pull the power down again during this second.
  Run(1);
  EXPECT_DOUBLE_EQ(UnitParameter(platform::POWER), 1000000);
  n->FireInput("CarSlow");
  EXPECT_DOUBLE_EQ(UnitParameter(platform::POWER), 500000);
}

TEST_F(CarControllerTest, ScriptedNitroAndItsEnd) {
  Car& c = StartRace(1);
  auto* n = Node<CarController>("car_controller");
  n->FireInput("CarUseNos");
  EXPECT_TRUE(c.m_bInNos && c.m_bSceneNos);
  Run(1);
  // One second of scripted nitro leaves the starting stock of 20 untouched.
  EXPECT_DOUBLE_EQ(c.m_curNos, 20);
  n->FireInput("CarUseNosOver");
  EXPECT_FALSE(c.m_bInNos || c.m_bSceneNos);
}

TEST_F(CarControllerTest, VerySlowCrawlsAndNormalPowerOrReviveGiveTheTopSpeedBack) {
  for (const char* restore : {"CarGoNormalSpeed", "Revive"}) {
    Car& c = StartRace(1);
    const double top = c.m_maxSpeed;
    auto* n = Node<CarController>("car_controller");
    n->FireInput("VerySlow");
    // The second VerySlow must not store the crawl speed of 30 as the one to give back, or the
    // restore below would end at 30 instead of top.
    n->FireInput("VerySlow");
    EXPECT_DOUBLE_EQ(c.m_maxSpeed, 30);
    EXPECT_DOUBLE_EQ(UnitParameter(platform::MAX_SPEED), 30);
    n->FireInput(restore);
    EXPECT_DOUBLE_EQ(c.m_maxSpeed, top) << restore;
    EXPECT_DOUBLE_EQ(UnitParameter(platform::MAX_SPEED), top) << restore;
    // Clears the old car and lets a frame pass, so the next restore input is tried on a newly
    // started race.
    world().Remove(player());
    Frames(1);
  }
}

TEST_F(CarControllerTest, LanesTiltAndSlowMotion) {
  StartRace(1);
  auto* n = Node<CarController>("car_controller");
  n->FireInput("ResetTrack", -1.0);
  EXPECT_EQ(world().Lane(player()), -1);
  n->FireInput("MoveToMiddle");
  EXPECT_EQ(world().Lane(player()), 0);
  n->FireInput("TiltOn");
  EXPECT_TRUE(world().State(player()) & platform::STATE_TILT);
  n->FireInput("TiltOff");
  EXPECT_FALSE(world().State(player()) & platform::STATE_TILT);
  n->FireInput("BulletTimeOn");
  EXPECT_TRUE(world().SlowMotionOn());
  n->FireInput("BulletTimeOff");
  EXPECT_FALSE(world().SlowMotionOn());
}

TEST_F(CarControllerTest, ReviveAfterACrashKeepsTiltOffWhenTheTutorialHadItOff) {
  Car& c = StartRace(1);
  auto* n = Node<CarController>("car_controller");
  n->FireInput("TiltOff");
  // 1000 is far more than the car's strength of 380, so one call is enough for the crash.
  c.GotDamage(1000);
  ASSERT_TRUE(c.m_bCrash);
  n->FireInput("Revive");
  EXPECT_FALSE(c.IsFail());
  // Revive must bring the car back without undoing the earlier TiltOff.
  EXPECT_FALSE(world().State(player()) & platform::STATE_TILT);
}

TEST_F(CarControllerTest, WithoutAPlayerCarEveryInputLogsAndDoesNothing) {
  auto* n = Node<CarController>("car_controller");
  n->FireInput("Start");
  n->FireInput("CarUseNos");
  // The log names the car's call and its argument, not the input: CarUseNos appears as
  // SceneNos(0), and ResetTrack with 1.0 as Reset(1).
  EXPECT_TRUE(platform().log.Contains("car_controller: SceneNos(0) not made: no player car"));
  // The second half covers a car that existed and was removed, as opposed to one never created.
  StartRace(1);
  world().Remove(player());
  Frames(1);
  n->FireInput("ResetTrack", 1.0);
  EXPECT_TRUE(platform().log.Contains("car_controller: Reset(1) not made: no player car"));
}

TEST_F(CarControllerTest, HandlersForTheHudAndPickUpsFindNoCarOnceItWasRemoved) {
  EXPECT_EQ(PlayerCarFor(game(), "OnNos"), nullptr);
  EXPECT_TRUE(platform().log.Contains("car:OnNos: no player car"));
  StartRace(1);
  EXPECT_NE(PlayerCarFor(game(), "AddCoin"), nullptr);
  world().Remove(player());
  // No frame runs after the removal: the lookup must fail at once, not from the next frame on.
  EXPECT_EQ(PlayerCarFor(game(), "AddCoin"), nullptr);
  EXPECT_TRUE(platform().log.Contains("car:AddCoin: no player car"));
  EXPECT_EQ(info().GetPlayerClass(), nullptr);
  tasks().AddCount("R_OVERTAKE_COUNT");  // the counters' nitro finds no car and nothing breaks
}

TEST_F(CarControllerTest, AFirstSideHitFiresTheControlDetectorsHitOver) {
  Car& c = StartRace(1);
  auto* detect = Node<ControlDetect>("control_detect");
  detect->FireInput("SwitchOn");
  const EntityId ai = AddTraffic(40, 1);
  c.OnHitCar(ai, 1);
  c.OnHitCar(ai, 1);
  // Two side hits by the same car give a single HitOver.
  EXPECT_EQ(object.outputs, (std::vector<std::string>{"HitOver"}));
}

}  // namespace
}  // namespace tarvik::testing
