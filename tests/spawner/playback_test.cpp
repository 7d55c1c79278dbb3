#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ai_car_data.h"
#include "spawner_fixture.h"
#include "traffic/helicopter_manager.h"
#include "traffic/police_manager.h"
#include "traffic/spawned_item.h"

namespace tarvik::testing {
namespace {

// A chest that records what the spawner hands it.
class RecordingChest final : public platform::EntityScript, public SpawnedChest {
 public:
  explicit RecordingChest(std::vector<std::string>& log) : m_log(log) {}
  void InitChest() override { m_log.push_back(m_property ? "init " + std::string(m_property->key) : "init"); }
  void SetFun(std::string_view func) override { m_log.push_back("fun " + std::string(func)); }

 private:
  std::vector<std::string>& m_log;
};

// Plays the whole layout by moving the relative mileage past each row; a wait-for-clear is ended
// by clearing the road.
int PlayToTheEnd(SpawnerRace& race) {
  AiManager& s = race.spawner();
  s.Update(headless::kFrameTime);  // the start burst
  int clears = 0;
  for (int frames = 0; s.m_state == AiManager::STATE_DATA && frames < 1000; ++frames) {
    // A police cell's arrival cut-scene hands over at once.
    if (race.info().m_bOnCutscene) race.game().police_manager.StartChasing();
    if (s.m_bWaitingForClear) {
      ++clears;
      race.info().RemoveAllAICar();
      race.platform().world.Step(headless::kFrameTime);
    }
    const std::size_t at = static_cast<std::size_t>(s.m_playerStep - 1);
    if (at < s.m_dataDistList.size()) s.m_relativeMileage = s.m_dataDistList[at] + 5;
    s.Update(headless::kFrameTime);
  }
  return clears;
}

TEST(Playback, TheTutorialLayoutPlaysEveryCellRuleItHolds) {
  SpawnerRace race;
  std::vector<std::string> chests;
  race.world().RegisterScript("chest", [&chests] { return std::make_unique<RecordingChest>(chests); });
  race.spawner().HandleMsg("msg_traffic_data", "data_tutor1_8");
  EXPECT_EQ(PlayToTheEnd(race), 1);  // row 39's centre "clear"
  EXPECT_EQ(race.spawner().m_state, AiManager::STATE_STOP);
  EXPECT_EQ(race.spawner().m_playerStep, 50);
  // Rows 14, 22 and 33 on every lane, row 48 in the centre: each chest set up again, then fixed.
  ASSERT_EQ(chests.size(), 20u);
  for (std::size_t i = 0; i < chests.size(); i += 2) {
    EXPECT_EQ(chests[i], "init chest");
    EXPECT_EQ(chests[i + 1], "fun wudi");
  }
  EXPECT_TRUE(race.Logged("police_manager: BeginChase playerRate 0.7 policeRate 0.6 policeSpeed 250"));
  EXPECT_TRUE(race.Logged("msg_traffic_data_over"));
  EXPECT_EQ(race.info().m_coinCarrier, 0);  // level 1_1 draws none from its groups
}

// The endless boss layouts call the aircraft with the difficulty of their cell, as the career
// layouts do.
TEST(Playback, AnEndlessBossLayoutHandsItsCellsDifficultyToTheAircraftSequence) {
  struct Case {
    const char* event;
    double dif;
  };
  for (const Case& c : {Case{"data_helicopter6", 0.6}, Case{"data_helicopter9", 0.9}, Case{"data_helicopter10", 1}}) {
    SpawnerRace race(0, 1);
    race.spawner().HandleMsg("msg_traffic_data", c.event);
    race.spawner().Update(headless::kFrameTime);  // the start burst spawns row 3, the boss row
    ASSERT_TRUE(race.platform().entities.IsGraphRunning(HelicopterManager::file)) << c.event;
    const HelicopterManager* boss = race.info().m_helicopter_manager.get();
    ASSERT_NE(boss, nullptr) << c.event;
    EXPECT_DOUBLE_EQ(boss->m_dif, c.dif) << c.event;
  }
}

TEST(Playback, AMissingLayoutEndsAtOnce) {
  SpawnerRace race;
  race.spawner().HandleMsg("msg_traffic_data", "data_nosuch_5");
  EXPECT_TRUE(race.Logged("no traffic layout for data_nosuch_5"));
  EXPECT_EQ(race.spawner().m_blockLevel, 5);
  race.spawner().Update(headless::kFrameTime);
  race.spawner().Update(headless::kFrameTime);
  EXPECT_EQ(race.spawner().m_state, AiManager::STATE_STOP);
}

TEST(Playback, NothingMovesWhileTheRaceIsPausedOrTheSpawnerStopped) {
  SpawnerRace race;
  AiManager& s = race.spawner();
  s.HandleMsg("msg_traffic_data", "data_tutor1_8");
  race.info().m_bPause = true;
  s.Update(headless::kFrameTime);
  EXPECT_FALSE(s.m_dataStarted);
  race.info().m_bPause = false;
  s.Event_Stop();
  s.Update(headless::kFrameTime);
  EXPECT_FALSE(s.m_dataStarted);
  s.Event_Start();
  s.Update(headless::kFrameTime);
  EXPECT_TRUE(s.m_dataStarted);
}

class ScriptedRows final : public AutoRowSource {
 public:
  std::array<TrafficType, 3> GetAutoData() override { return row; }
  int GetCoinCount() override { return 3; }
  std::string_view PlatItem() const override { return "coin"; }
  int PlatItemCount() const override { return 2; }
  std::array<TrafficType, 3> row{TrafficType::Block, TrafficType::Coin, TrafficType::NailBoth};
};

TEST(AutoTraffic, AGeneratedRowAppearsAtOneHundredFiftyMetres) {
  SpawnerRace race(0, 1);
  ScriptedRows rows;
  AiManager& s = race.spawner();
  s.m_rowSource = &rows;
  s.HandleMsg("msg_auto", "autotrfc_grp_big_8");
  EXPECT_EQ(s.m_aiGrp, "grp_big");
  EXPECT_EQ(s.m_blockLevel, 8);
  s.Update(headless::kFrameTime);  // a standing player gains nothing on the traffic
  EXPECT_EQ(race.At(150), 0u);
  s.m_tempMileage = 100;
  s.Update(headless::kFrameTime);
  EXPECT_EQ(s.m_tempMileage, 0);
  EXPECT_EQ(race.At(150), 4u);  // a car, the first coin, both nail halves
  EXPECT_EQ(race.info().GetAICarCount(), 1);
  EXPECT_EQ(race.world().Lane(s.GetLastAIObj()), -1);  // code 1 plays on track -1
}

TEST(AutoTraffic, AutoBeginReappliesTheLastAutomaticEvent) {
  SpawnerRace race(0, 1);
  AiManager& s = race.spawner();
  s.HandleMsg("msg_auto", "autotrfc_grp_big_8");
  s.HandleMsg("msg_autogrp", "autogrp_grp_little1");
  s.BlockLevelUp(1);
  EXPECT_EQ(s.m_aiGrp, "grp_little1");
  s.HandleMsg("msg_auto_stop", "auto_stop");
  EXPECT_EQ(s.m_state, AiManager::STATE_STOP);
  s.HandleMsg("msg_auto_begin", "auto_begin");
  EXPECT_EQ(s.m_state, AiManager::STATE_AUTO);
  EXPECT_EQ(s.m_aiGrp, "grp_big");
  EXPECT_EQ(s.m_blockLevel, 8);
}

}  // namespace
}  // namespace tarvik::testing

namespace tarvik::testing {
namespace {

class SpawnerHud final : public Hud {
 public:
  void ResetLevelStepInfo(double progress) override { steps.push_back(progress); }
  void ShowWarningInfo() override { ++warnings; }
  void ShowItemEffect(std::string_view item) override { effects.emplace_back(item); }
  std::vector<double> steps;
  int warnings = 0;
  std::vector<std::string> effects;
};

TEST(Hud, TakesTheLayoutProgressAndTheBurstEffects) {
  SpawnerRace race;
  SpawnerHud hud;
  race.info().m_hud = &hud;
  AiManager& s = race.spawner();
  s.HandleMsg("msg_traffic_data", "data_tutor1_8");
  s.Update(headless::kFrameTime);
  EXPECT_TRUE(hud.steps.empty());  // the start burst's frame does nothing else
  s.Update(headless::kFrameTime);
  ASSERT_EQ(hud.steps.size(), 1u);
  EXPECT_EQ(hud.steps[0], 0);  // -50 m of relative mileage is no progress
  s.m_relativeMileage = s.m_dataDistList.back() / 2;
  s.Update(headless::kFrameTime);
  EXPECT_DOUBLE_EQ(hud.steps.back(), 0.5);
  s.ChestCoin(5);
  s.ChestNos(2);
  EXPECT_EQ(hud.effects, (std::vector<std::string>{"coin", "nos"}));
}

}  // namespace
}  // namespace tarvik::testing
