// What the race pages share with the race's modules, on a real race with the real HUD: the boss
// aircraft's HUD and traffic switch, its tunnel switch and its salvos past zero, the race UI
// node's traffic inputs, the HUD's developer key 52, the chase bar read from the police chase, and
// the coin flash that each coin restarts.

#include <string>

#include "core/records/record_level.h"
#include "race/level_manager.h"
#include "race/nodes/ui_manager_node.h"
#include "race/scenemanager.h"
#include "race_screens_fixture.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/aircraft.h"
#include "traffic/helicopter_manager.h"
#include "traffic/police_manager.h"

namespace tarvik::testing {
namespace {

class RaceLinks : public RaceScreens {
 protected:
  AiManager& Spawner() { return *info().m_aiManager.get(); }
  Airplane* Aircraft() {
    const platform::EntityId unit = info().m_helicopter;
    return unit ? dynamic_cast<Airplane*>(platform().world.ScriptOf(unit)) : nullptr;
  }
  // A traffic car of the spawner, 80 m ahead in the middle lane.
  void AddTrafficCar() { Spawner().CreateAI("ai_pika", 0, 80); }
  int VisibleMissileIcons() {
    int shown = 0;
    for (int i = 1; i <= HudPage::kMissileIcons; ++i) shown += Control("missile_" + std::to_string(i)).IsVisible();
    return shown;
  }
};

TEST_F(RaceLinks, TheAircraftsHudShowSwitchesTheHudAndTheTraffic) {
  Race();
  ASSERT_TRUE(platform().entities.StartGraph(HelicopterManager::file));
  auto* boss = dynamic_cast<HelicopterManager*>(platform().entities.graphs.FindNode(HelicopterManager::file, "boss"));
  ASSERT_NE(boss, nullptr);
  AddTrafficCar();
  ASSERT_EQ(info().GetAICarCount(), 1);

  boss->Event_HudShow(false);
  EXPECT_FALSE(game().ui.IsOpen("Battle"));
  EXPECT_FALSE(Spawner().m_enabled);
  EXPECT_EQ(info().GetAICarCount(), 0) << "the road is cleared";

  AddTrafficCar();
  boss->Event_HudShow(true);
  EXPECT_TRUE(game().ui.IsOpen("Battle"));
  EXPECT_TRUE(Spawner().m_enabled);
  EXPECT_EQ(info().GetAICarCount(), 0) << "switching traffic on clears the road too";
}

TEST_F(RaceLinks, TheAircraftsTunnelSwitchIsTheTimelinesSceneTunnelEvent) {
  Race();
  ASSERT_TRUE(platform().entities.StartGraph(HelicopterManager::file));
  auto* boss = dynamic_cast<HelicopterManager*>(platform().entities.graphs.FindNode(HelicopterManager::file, "boss"));
  ASSERT_NE(boss, nullptr);
  boss->Event_SwitchTunnel();
  EXPECT_TRUE(Logged("level_manager:HandleEvent!!"));
  const auto& messages = game().scenemanager.m_msgList;
  ASSERT_TRUE(messages.contains("msg_switch_scene"));
  EXPECT_EQ(messages.at("msg_switch_scene"), "scene_tunnel");
  EXPECT_TRUE(game().scenemanager.m_bSwitching);
}

TEST_F(RaceLinks, TheRaceUiNodesLevelDelaySwitchesTheSpawner) {
  Race();
  auto* ui = dynamic_cast<UiManagerNode*>(platform().entities.graphs.FindNode("graph/game_start.xml", "ui"));
  ASSERT_NE(ui, nullptr);
  AddTrafficCar();
  ui->Event_LevelDelayOff();
  EXPECT_FALSE(Spawner().m_enabled);
  EXPECT_EQ(info().GetAICarCount(), 0);
  AddTrafficCar();
  ui->Event_LevelDelayOn();
  EXPECT_TRUE(Spawner().m_enabled);
  EXPECT_EQ(info().GetAICarCount(), 0);
  EXPECT_FALSE(Logged("not built yet"));
}

// Without the graph's HelicopterLeave the salvos go on past the last one counted; the HUD's count
// falls below 0 and shows no icon.
TEST_F(RaceLinks, SalvosGoOnUntilTheAircraftIsSentAwayAndTheHudShowsNoLessThanNone) {
  Race();
  info().StartHelicopter();  // no aircraft sequence: difficulty 0, five salvos counted
  Airplane* plane = Aircraft();
  ASSERT_NE(plane, nullptr);
  plane->SetStep(3);
  plane->m_step1_count = plane->m_step1_MAX;
  plane->m_step2_count = plane->m_step2_MAX;
  plane->m_step3_count = plane->m_step3_MAX;
  for (int f = 0; f < 30 * 10 && plane->m_step3_count < plane->m_step3_MAX + 2; ++f) {
    Frame();
    plane->m_bBreaking = false;  // hits would hold the fire back
  }
  EXPECT_EQ(plane->m_step, 3);
  EXPECT_EQ(plane->m_step3_count, plane->m_step3_MAX + 2);
  EXPECT_LT(plane->MissilesLeft(), 0);
  EXPECT_TRUE(Control("win_missile_list").IsVisible());
  EXPECT_EQ(VisibleMissileIcons(), 0);
}

TEST_F(RaceLinks, DeveloperKey52StartsTheAircraftWithTheOption) {
  Race();
  platform().ui.KeyUp(52);
  EXPECT_FALSE(info().m_helicopter);
  EXPECT_TRUE(Logged("key:52"));

  game().options.developer_keys = true;
  const int lanes = hud().m_LaneMove;
  platform().ui.KeyUp(52);
  ASSERT_NE(Aircraft(), nullptr) << "StartHelicopter made the aircraft unit";
  EXPECT_EQ(platform().world.Inspect(info().m_helicopter)->model, LevelInfo::kHelicopterModel);
  EXPECT_EQ(hud().m_LaneMove, -lanes);
  const auto& cameras = platform().camera.Activations();
  ASSERT_GE(cameras.size(), 2u);
  EXPECT_EQ(cameras[cameras.size() - 2].first, "GameCamera_Side");
  EXPECT_EQ(cameras.back().first, "GameCamera_Reverse");
  // A second press adds no second aircraft.
  const platform::EntityId first = info().m_helicopter;
  platform().ui.KeyUp(52);
  EXPECT_EQ(info().m_helicopter, first);
  EXPECT_FALSE(Logged("not built yet"));
}

// A race left during a chase: the next race's HUD shows no police icon, and its progress icon
// follows the layout again.
TEST_F(RaceLinks, TheChaseBarIsThePoliceChasesAlsoAfterARaceLeftDuringAChase) {
  Race(1, 4);  // no time or distance limit: the bar shows the layout's progress
  PoliceManager& police = game().police_manager;
  police.BeginChase(0.9, 0.8, 200);
  police.StartChasing();
  EXPECT_TRUE(Control("icon_police").IsVisible());
  info().Stop();
  ASSERT_TRUE(police.m_bBegin) << "the chase was left running";

  Race(1, 4);
  EXPECT_FALSE(police.m_bBegin);
  EXPECT_FALSE(hud().m_bPoliceComing);
  EXPECT_FALSE(Control("icon_police").IsVisible());
  hud().ResetLevelStepInfo(0.5);
  EXPECT_DOUBLE_EQ(Control("icon_player").AnimationTime(), 0.5);
}

// Each coin restarts the HUD's coin flash once its last flash is over.
TEST_F(RaceLinks, ACoinRestartsTheCoinFlashOnceItsLastFlashIsOver) {
  Race();
  platform::UiControl& flash = Control("ani_start_hud");
  EXPECT_TRUE(flash.CurrentAnimation().empty()) << "the opening stops it";
  platform::World& road = platform().world;
  auto pickUp = [&] {
    const platform::EntityId coin = Spawner().CreateItem("coin", road.Lane(info().m_player), 60);
    ASSERT_TRUE(coin);
    road.ScriptOf(coin)->Enter(info().m_player);
  };
  pickUp();
  EXPECT_EQ(flash.CurrentAnimation(), "ani_start_hud");
  Frames(3);
  const double midway = flash.AnimationTime();
  ASSERT_GT(midway, 0);
  pickUp();  // during the flash: it plays on
  EXPECT_DOUBLE_EQ(flash.AnimationTime(), midway);
  Frames(15);
  ASSERT_TRUE(flash.IsAnimationOver());
  pickUp();
  EXPECT_FALSE(flash.IsAnimationOver());
  EXPECT_DOUBLE_EQ(flash.AnimationTime(), 0);
}

}  // namespace
}  // namespace tarvik::testing
