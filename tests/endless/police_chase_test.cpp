// The police chase on the real player car: the arrival cut-scene and its hand-over, an escape, an
// arrest, the tutorial chase that cannot arrest, the warning and the siren, the chase sized by
// time, and each chase's own speed.

#include <string>
#include <vector>

#include "playercar/car_fixture.h"
#include "race/nodes/node_registry.h"
#include "traffic/police_controller.h"
#include "traffic/police_manager.h"

namespace tarvik {
namespace {

class ChaseHud final : public Hud {
 public:
  void PoliceComing(double, double, double gap) override { lines.push_back("PoliceComing " + std::to_string(int(gap))); }
  void ResetMileageBar(double, double, double) override { ++bars; }
  void ChasingWarning(bool on) override { lines.push_back(on ? "Warning on" : "Warning off"); }
  void PoliceGone() override { lines.push_back("PoliceGone"); }
  std::vector<std::string> lines;
  int bars = 0;
};

class PoliceChaseTest : public testing::CarFixture {
 protected:
  PoliceChaseTest() {
    StartRace();
    info().m_hud = &chaseHud;
    police().Init();
  }
  PoliceManager& police() { return game().police_manager; }
  // Frames of the running race with the chase updated after each, as the timeline does.
  void ChaseFrames(int n, double dt = headless::kFrameTime) {
    for (int i = 0; i < n && police().m_bBegin; ++i) {
      Frames(1, dt);
      police().Update(dt);
    }
  }
  bool Played(std::string_view file) const {
    for (const auto& s : m_platformSounds()) {
      if (s.file.find(file) != std::string::npos) return true;
    }
    return false;
  }
  const std::vector<headless::PlayedSound>& m_platformSounds() const { return platformRef().sound.Played(); }
  const headless::HeadlessPlatform& platformRef() const { return const_cast<PoliceChaseTest*>(this)->platform(); }
  double BossCount() { return tasks().m_bossScore; }

  ChaseHud chaseHud;
};

TEST_F(PoliceChaseTest, TheArrivalHandsOverToTheChase) {
  police().BeginChase(0.9, 0.8, 300);
  EXPECT_TRUE(info().m_bOnCutscene);
  EXPECT_TRUE(platform().entities.IsGraphRunning(PoliceManager::kGraph));
  EXPECT_FALSE(police().m_bBegin);
  // No spawner offers a police car here: the cut-scene goes on by itself the next frames.
  Frames(3);
  EXPECT_TRUE(police().m_bBegin);
  EXPECT_FALSE(info().m_bOnCutscene);
  EXPECT_FALSE(platform().entities.IsGraphRunning(PoliceManager::kGraph));
  EXPECT_NE(police().m_soundChannel, 0) << "the siren of the cut-scene is the chase's";
  EXPECT_EQ(chaseHud.lines.front(), "PoliceComing 300");
}

TEST_F(PoliceChaseTest, AChaseIsEscapedAtTheEndOfTheTrack) {
  police().BeginChase(0.95, 0.5, 100);  // the police far behind and slow
  police().StartChasing();
  ChaseFrames(60 * 60);
  EXPECT_FALSE(police().m_bBegin);
  EXPECT_GE(police().m_playerPos, police().m_totalLength);
  EXPECT_FALSE(car().m_bArrest);
  EXPECT_TRUE(Played("now you see SS"));
  EXPECT_EQ(chaseHud.lines.back(), "PoliceGone");
  EXPECT_EQ(BossCount(), 100) << "the escape scores the police speed";
  EXPECT_GT(chaseHud.bars, 0);
}

TEST_F(PoliceChaseTest, APoliceCloserThanTenMetresArrests) {
  police().BeginChase(0.2, 0.1, 600);
  police().StartChasing();
  ChaseFrames(60 * 20);
  EXPECT_FALSE(police().m_bBegin);
  EXPECT_TRUE(car().m_bArrest);
  EXPECT_TRUE(platform().log.Contains("level_manager:GameOver(1)"));
  EXPECT_FALSE(Played("now you see SS"));
  EXPECT_EQ(chaseHud.lines.back(), "PoliceGone");
  // The warning came on before the arrest.
  EXPECT_NE(std::find(chaseHud.lines.begin(), chaseHud.lines.end(), "Warning on"), chaseHud.lines.end());
}

TEST_F(PoliceChaseTest, TheFirstTutorialChaseCannotArrest) {
  game().record_account.m_tutorial_step = 1;  // TUTORIAL_STEP_MOVE
  police().BeginChase(0.1, 0.05, 20);          // replaced by 0.7, 0.6 and 360 km/h
  EXPECT_DOUBLE_EQ(police().m_playerPos, 2100);
  EXPECT_DOUBLE_EQ(police().m_policePos, 1800);
  EXPECT_DOUBLE_EQ(police().m_policeSpeed, 360);
  police().StartChasing();
  ChaseFrames(60 * 120);
  EXPECT_FALSE(car().m_bArrest);
  EXPECT_FALSE(police().m_bBegin);
  EXPECT_TRUE(Played("now you see SS"));
}

TEST_F(PoliceChaseTest, AChaseAddsThePresetOrThePreviousChasesSpeed) {
  police().SetPoliceSpeed(270);
  police().BeginChase(std::string_view("0.6"), "0.5", "30");
  EXPECT_DOUBLE_EQ(police().m_policeSpeed, 300);
  police().StartChasing();
  police().GetEnd();
  // A second three-value chase in the race adds the first chase's speed; ending it kept it.
  police().BeginChase(0.6, 0.5, 250);
  EXPECT_DOUBLE_EQ(police().m_policeSpeed, 550);
  // The next race begins at 0 again.
  police().Init();
  police().BeginChase(0.6, 0.5, 250);
  EXPECT_DOUBLE_EQ(police().m_policeSpeed, 250);
  EXPECT_FALSE(police().BeginChaseText("0.6", "x", "250"));
}

struct GapCase {
  double gap;  // metres between player and police at a test
  bool arrest;
  bool warning;
};

class PoliceGapTest : public PoliceChaseTest, public ::testing::WithParamInterface<GapCase> {};

// The tests every 0.2 s compare the gap with 10 m (arrest) and 150 m (warning), both inclusive.
TEST_P(PoliceGapTest, TheArrestAndWarningBoundariesAreInclusive) {
  const GapCase& c = GetParam();
  police().BeginChase(0.5, 0.4, 0);
  police().StartChasing();
  police().m_policeSpeed = 0;
  police().m_playerPos = 1000;
  police().m_policePos = 1000 - c.gap;
  police().m_resetTimer = PoliceManager::m_resetInterval + 0.01;
  police().Update(0);  // no time passes: the test sees exactly this gap
  EXPECT_EQ(car().m_bArrest, c.arrest);
  EXPECT_EQ(police().m_bBegin, !c.arrest);
  EXPECT_EQ(police().m_bWarning, c.warning);
}

INSTANTIATE_TEST_SUITE_P(Gaps, PoliceGapTest,
                         ::testing::Values(GapCase{10, true, false}, GapCase{10.01, false, true},
                                           GapCase{150, false, true}, GapCase{150.01, false, false}));

TEST_F(PoliceChaseTest, ANewChaseDuringTheArrivalRestartsItsCutScene) {
  police().BeginChase(0.9, 0.8, 300);
  police().BeginChase(0.9, 0.7, 300);
  const std::vector<std::string> running = platform().entities.graphs.RunningGraphs();
  EXPECT_EQ(std::count(running.begin(), running.end(), std::string(PoliceManager::kGraph)), 1);
  EXPECT_DOUBLE_EQ(police().m_policePos, 2100);
}

TEST_F(PoliceChaseTest, TheSirenHasOneChannelAndLoopsUntilTheChaseEnds) {
  police().AlarmStart();
  const auto first = police().m_soundChannel;
  police().AlarmStart();
  EXPECT_FALSE(platform().sound.IsPlaying(first));
  const auto siren = police().m_soundChannel;
  EXPECT_TRUE(platform().sound.IsPlaying(siren));
  // The cut-scene's AlarmStop does nothing: the siren is the chase's.
  auto controller = std::dynamic_pointer_cast<PoliceController>(game().graph_nodes.Create("police_controller"));
  ASSERT_NE(controller, nullptr);
  controller->Event_AlarmStop();
  EXPECT_TRUE(platform().sound.IsPlaying(siren));
  police().BeginChase(0.5, 0.3, 200);
  police().StartChasing();
  police().GetEnd();
  EXPECT_FALSE(platform().sound.IsPlaying(siren));
  EXPECT_EQ(police().m_soundChannel, 0);
}

TEST_F(PoliceChaseTest, TheSirenGrowsLouderAsTheGapCloses) {
  police().AlarmStart();
  struct Case {
    double playerRate, policeRate, volume;
  };
  for (const Case& c : {Case{0.5, 0.3, 0.3}, Case{0.5, 0.4, 0.3}, Case{0.5, 0.45, 0.3 + 150.0 / 150},
                        Case{0.5, 0.44, 0.3 + 120.0 / 150}}) {
    police().BeginChase(c.playerRate, c.policeRate, 0);
    police().StartChasing();
    EXPECT_NEAR(platform().sound.Volume(police().m_soundChannel), std::min(1.0, c.volume), 1e-9) << c.policeRate;
  }
}

TEST_F(PoliceChaseTest, AChaseByTimeSizesTheTrackAndClampsItsSpeed) {
  const double v = RealToUISpeed(car().m_maxSpeed * 3.6) / 3.6;
  police().BeginChaseByTime(20, 5, 3, 250, 300);
  const double normal = v * 20, nitro = v * Car::NOS_ADD_RATE * 5, gap = v * 3 + 10;
  const double length = std::max(3000.0, normal + nitro + gap);
  EXPECT_DOUBLE_EQ(police().m_totalLength, length);
  EXPECT_NEAR(police().m_playerPos, length - normal - nitro, 1e-6);
  EXPECT_NEAR(police().m_playerPos - police().m_policePos, gap, 1e-6);
  const double unlimited = (nitro + normal + gap - 10) / 25 * 3.6;
  EXPECT_DOUBLE_EQ(police().m_policeSpeed, std::clamp(unlimited, 250.0, 300.0));
  // A long chase lengthens the track and it stays so.
  police().BeginChaseByTime(200, 10, 4, 250, 300);
  EXPECT_GT(police().m_totalLength, 3000);
  const double longer = police().m_totalLength;
  police().BeginChaseByTime(15, 1, 2, 250, 300);
  EXPECT_DOUBLE_EQ(police().m_totalLength, longer);
}

TEST_F(PoliceChaseTest, ARaceEndDuringAChaseTakesTheEscapePath) {
  police().BeginChase(0.5, 0.3, 200);
  police().StartChasing();
  info().m_bGameOver = true;
  police().GetEnd();
  EXPECT_FALSE(police().m_bBegin);
  EXPECT_TRUE(Played("now you see SS"));
  police().GetEnd();  // only once
  EXPECT_EQ(std::count(chaseHud.lines.begin(), chaseHud.lines.end(), "PoliceGone"), 1);
}

}  // namespace
}  // namespace tarvik
