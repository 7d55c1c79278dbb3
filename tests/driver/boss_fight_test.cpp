// The boss fight through its real path: a layout row with the aircraft's cell starts the aircraft
// graph, the aircraft takes the cell's difficulty, the road is cleared and held clear while it is
// there, the fight runs through its phases, and the race ends only after it. The three career
// races with a boss, played as `tarvik race` plays them, end after their boss has attacked.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "support/game_fixture.h"
#include "support/layout_fixture.h"
#include "traffic/ai_manager.h"
#include "traffic/entities/aircraft.h"
#include "traffic/helicopter_manager.h"

namespace tarvik::testing {
namespace {

// Race 1-4's layout replaced by one that ends on its boss row: single cars, the cleared road and
// the warning, then the aircraft at difficulty 0.7.
constexpr std::string_view kBossLayout =
    "1   0            0               0\n"
    "2   grp_little1  0               0\n"
    "3   0            grp_little1     0\n"
    "4   0            0               grp_little1\n"
    "5   grp_little1  0               0\n"
    "6   0            coin_3          0\n"
    "7   0            0               grp_little1\n"
    "8   grp_little1  0               0\n"
    "9   0            grp_little1     0\n"
    "10  clear        warning         0\n"
    "11  0            helicopter_0.7  0\n";

struct BossWorld : GameWorld {
  explicit BossWorld(std::uint64_t seed = 7) : GameWorld("", seed) {
    Boot();
    headless::MarkRaceTutorialsDone(game());
    game().EnterGame();
  }
  void UseBossLayout() {
    std::vector<EmbeddedLayoutFile> files = LayoutFilesWithout("data_level1index4");
    files.push_back({.name = "data_level1index4", .path = "data_level1index4", .text = kBossLayout});
    game().level_data.m_traffic_data.Build(LoadLayoutLibrary(files), LayoutCollections());
  }
  LevelInfo& info() { return game().levelinfo; }
  Airplane* Aircraft() {
    const platform::EntityId unit = info().m_helicopter;
    return unit ? dynamic_cast<Airplane*>(platform().world.ScriptOf(unit)) : nullptr;
  }
};

// What a race showed of its boss, frame by frame.
struct FightLog {
  std::set<int> phases;
  int firstFightFrame = -1;  // the aircraft is there
  int lastFightFrame = -1;
  int shots = 0;             // missiles fired at the lanes
  int carsDuringFight = 0;   // traffic cars on the road while the aircraft was there, at most
  bool spawnerHeld = true;   // the spawner waited for a clear road (or was off) the whole fight
  double difficulty = -1;    // the sequence's, as the aircraft arrived
  int missilesShownAtArrival = -1;
  int endFrame = -1;         // the race closed
};

FightLog Play(BossWorld& w, std::string_view level, bool unbreakable) {
  headless::RaceRunner runner(w.platform(), w.game());
  headless::RaceResult result;
  FightLog log;
  EXPECT_TRUE(runner.Begin({.level = *headless::ParseLevelName(level)}, result)) << result.error;
  if (auto* car = dynamic_cast<Car*>(w.info().GetPlayerClass()); car && unbreakable) car->m_curStr = 1e9;
  for (int frame = 0; runner.Step(result); ++frame) {
    if (Airplane* plane = w.Aircraft()) {
      if (log.firstFightFrame < 0) {
        log.firstFightFrame = frame;
        if (const HelicopterManager* boss = w.info().m_helicopter_manager.get()) log.difficulty = boss->m_dif;
        log.missilesShownAtArrival = plane->m_missileTotolCount;
      } else {
        // From the frame after the arrival the road stays clear.
        log.carsDuringFight = std::max(log.carsDuringFight, w.info().GetAICarCount());
      }
      log.lastFightFrame = frame;
      log.phases.insert(plane->m_step);
      log.shots = std::max(log.shots, plane->m_step1_count + plane->m_step2_count + plane->m_step3_count);
      if (const AiManager* spawner = w.info().m_aiManager.get()) {
        log.spawnerHeld = log.spawnerHeld && (spawner->m_bWaitingForClear || !spawner->m_enabled);
      }
    }
    if (w.info().m_bGameOver && log.endFrame < 0) log.endFrame = frame;
  }
  runner.Finish(result);
  EXPECT_TRUE(result.closed) << level << ": " << result.error;
  return log;
}

TEST(BossFight, ALayoutThatEndsOnItsBossRowEndsTheRaceOnlyAfterTheFight) {
  BossWorld w;
  w.UseBossLayout();
  const FightLog log = Play(w, "1_4", true);  // the car lives through every hit
  ASSERT_GE(log.firstFightFrame, 0) << "the boss row brought the aircraft";
  EXPECT_DOUBLE_EQ(log.difficulty, 0.7) << "the cell's difficulty reached the aircraft sequence";
  Airplane reference(w.game());
  reference.SetDifficulty(0.7);
  EXPECT_EQ(log.missilesShownAtArrival, reference.m_missileTotolCount);
  EXPECT_EQ(log.carsDuringFight, 0) << "no traffic while the aircraft is there";
  EXPECT_TRUE(log.spawnerHeld);
  EXPECT_EQ(log.phases, (std::set<int>{-1, 0, 1, 2, 3, 4, 5}));
  EXPECT_GE(log.shots, reference.m_step1_MAX + reference.m_step2_MAX + reference.m_step3_MAX);
  ASSERT_GE(log.endFrame, 0);
  EXPECT_GT(log.endFrame, log.lastFightFrame) << "the race ends after the aircraft has gone";
  EXPECT_FALSE(w.platform().log.Contains("not built yet"));
  EXPECT_DOUBLE_EQ(w.game().task_manager.m_bossScore, 100 + 80 * 0.7) << "the escape was paid";
}

class BossRaceTest : public ::testing::TestWithParam<const char*> {};

// `tarvik race --level X --seed 7`: the boss attacks through its three phases before the race
// ends.
TEST_P(BossRaceTest, TheRaceEndsAfterItsBossHasAttacked) {
  BossWorld w;
  const FightLog log = Play(w, GetParam(), false);
  ASSERT_GE(log.firstFightFrame, 0);
  EXPECT_TRUE(log.phases.count(3)) << "the salvos of phase 3 came";
  EXPECT_GT(log.shots, 0);
  EXPECT_EQ(log.carsDuringFight, 0);
  ASSERT_GE(log.endFrame, 0);
  EXPECT_GT(log.endFrame, log.lastFightFrame);
}

INSTANTIATE_TEST_SUITE_P(CareerBosses, BossRaceTest, ::testing::Values("1_5", "2_4", "1_10"),
                         [](const auto& p) { return "Race" + std::string(p.param); });

}  // namespace
}  // namespace tarvik::testing
