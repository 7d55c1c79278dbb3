// The boss aircraft on the real player car and road world: the difficulty table, a whole fight
// through the graph with missiles that hit and miss, breaks, the pause of a crash, and the lane
// orders.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "playercar/car_fixture.h"
#include "traffic/entities/aircraft.h"
#include "traffic/helicopter_manager.h"

namespace tarvik {
namespace {

// The tests play the boss fight through its graph and judge it by the public state of Airplane and
// by what BossHud records: missile counts and control reversals, in call order. The fixture puts
// the real aircraft script in place, starts the race and then hooks in the recording Hud. A test
// calls StartBoss with a difficulty, advances with Frames, and asks Aircraft() for the live
// object. SetStep jumps straight to the phase under test, so only the whole-fight test goes
// through them in sequence.
class BossHud final : public Hud {
 public:
  void ShowMissile(int count) override { missiles.push_back(count); }
  void ReverseControl(bool reversed) override { reverse.push_back(reversed); }
  std::vector<int> missiles;
  std::vector<bool> reverse;
};

class BossAircraftTest : public testing::CarFixture {
 protected:
  BossAircraftTest() {
    RegisterAircraftScript(game());  // the real aircraft in place of the fixture's quiet one
    StartRace();
    info().m_hud = &bossHud;
  }
  // The difficulty is passed on as given; the node clamps it, as the 1.4 in the whole-fight test
  // shows. A failed lookup is recorded but does not stop the test: the caller gets null and must
  // assert before using the node.
  HelicopterManager* StartBoss(double dif) {
    EXPECT_TRUE(platform().entities.StartGraph(HelicopterManager::file));
    auto* node = dynamic_cast<HelicopterManager*>(platform().entities.graphs.FindNode(HelicopterManager::file, "boss"));
    EXPECT_NE(node, nullptr);
    if (node) node->SetDifRate(dif);
    return node;
  }
  // Null while no aircraft is on the road, and also when the script there is not an Airplane, so
  // callers check the result.
  Airplane* Aircraft() {
    return info().m_helicopter ? dynamic_cast<Airplane*>(world().ScriptOf(info().m_helicopter)) : nullptr;
  }
  BossHud bossHud;
};

TEST_F(BossAircraftTest, DifficultyTable) {
  Airplane plane(game());
  struct Case {
    double r;
    int shots1, shots2, salvos, chain, free, total;
    double interval1;
  };
  // In each row total is shots1 + shots2 + salvos: for 0.3 that is 8 + 6 + 8 = 22. Counts between
  // the ends are cut down, not rounded: shots1 falls from 10 to 5, so 0.3 gives 8.5 and 8 is
  // expected. The rows for -2 and 7 repeat those for 0 and 1, which pins the clamping.
  for (const Case& c : {Case{0, 10, 5, 5, 3, 4, 20, 3}, Case{0.3, 8, 6, 8, 3, 3, 22, 2.4},
                        Case{0.6, 7, 8, 11, 4, 2, 26, 1.8}, Case{1, 5, 10, 15, 6, 1, 30, 1},
                        Case{-2, 10, 5, 5, 3, 4, 20, 3}, Case{7, 5, 10, 15, 6, 1, 30, 1}}) {
    plane.SetDifficulty(c.r);
    EXPECT_EQ(plane.m_step1_MAX, c.shots1) << c.r;
    EXPECT_EQ(plane.m_step2_MAX, c.shots2) << c.r;
    EXPECT_EQ(plane.m_step3_MAX, c.salvos) << c.r;
    EXPECT_EQ(plane.m_step3_missle_chain, c.chain) << c.r;
    EXPECT_EQ(plane.m_step1_specialCount, c.free) << c.r;
    EXPECT_EQ(plane.m_missileTotolCount, c.total) << c.r;
    EXPECT_NEAR(plane.m_interval[0], c.interval1, 1e-9) << c.r;
  }
}

TEST_F(BossAircraftTest, AWholeFightThroughItsPhases) {
  car().m_curStr = 1e9;  // the car lives through every hit
  HelicopterManager* node = StartBoss(1.4);  // clamped to 1
  ASSERT_NE(node, nullptr);
  EXPECT_DOUBLE_EQ(node->m_dif, 1);
  EXPECT_TRUE(info().m_helicopter_manager.Holds(node));
  std::set<int> phases;
  int hitsBefore = info().m_hurtCount;
  bool sawBreak = false;
  // The cap of 14400 frames keeps a fight that never ends from hanging the test; the expectation
  // after the loop then reports it.
  for (int f = 0; f < 60 * 240 && platform().entities.IsGraphRunning(HelicopterManager::file); ++f) {
    Frames(1);
    // Fetched anew each frame, because the aircraft is gone by the end of the fight.
    if (Airplane* a = Aircraft()) {
      phases.insert(a->m_step);
      sawBreak = sawBreak || a->m_bBreaking;
    }
  }
  EXPECT_FALSE(platform().entities.IsGraphRunning(HelicopterManager::file)) << "the fight ends";
  // Compared as an exact set, so both a skipped phase and an unknown one fail.
  EXPECT_EQ(phases, (std::set<int>{-1, 0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(sawBreak);
  EXPECT_FALSE(info().m_helicopter);
  EXPECT_FALSE(info().m_helicopter_manager);
  EXPECT_GT(info().m_hurtCount, hitsBefore) << "aimed missiles hit the car standing in its lane";
  EXPECT_DOUBLE_EQ(tasks().m_bossScore, 180);
  ASSERT_FALSE(bossHud.missiles.empty());
  // The counter starts at the total for difficulty 1, 5 + 10 + 15 = 30, and has to reach 0 by the
  // end.
  EXPECT_EQ(bossHud.missiles.front(), 30);
  EXPECT_EQ(bossHud.missiles.back(), 0);
  // Exactly one switch on and one off: a fight that left the controls reversed would fail here.
  EXPECT_EQ(bossHud.reverse, (std::vector<bool>{true, false}));
}

TEST_F(BossAircraftTest, MissilesAtOtherLanesMiss) {
  car().m_curStr = 1e9;
  StartBoss(0);
  Frames(2);
  Airplane* a = Aircraft();
  ASSERT_NE(a, nullptr);
  a->SetStep(2);  // lane sweeps: every lane in turn
  const int before = info().m_hurtCount;
  int shots = 0;
  // The count is copied after each frame, including the one that leaves the phase, so it covers
  // the last shot. At difficulty 0 the phase has 5 shots.
  for (int f = 0; f < 60 * 20 && a->m_step == 2; ++f) {
    Frames(1);
    shots = a->m_step2_count;
  }
  Frames(120);  // the last missiles land
  const int hits = info().m_hurtCount - before;
  EXPECT_GT(hits, 0);
  EXPECT_LT(hits, shots) << "a sweep also fires at lanes the car is not in";
}

TEST_F(BossAircraftTest, AHitStartsABreakAndACrashPausesTheFight) {
  StartBoss(0.5);
  Frames(2);
  Airplane* a = Aircraft();
  ASSERT_NE(a, nullptr);
  a->SetStep(1);
  // The hit is reported to the car directly, so the break does not depend on a missile finding its
  // lane.
  car().OnMissileShot();
  EXPECT_TRUE(a->m_bBreaking);
  Frames(60);
  const int count = a->m_step1_count;
  EXPECT_EQ(count, 0) << "no shot during the break";
  Frames(200);
  EXPECT_GT(a->m_step1_count, 0);
  // With no strength left, the next damage wrecks the car.
  car().m_curStr = 0;
  car().GotDamage(1);  // the crash pauses the aircraft
  EXPECT_TRUE(a->m_pause);
  const int paused = a->m_step1_count;
  Frames(600);
  EXPECT_EQ(a->m_step1_count, paused);
  // The test does the revive by hand: it lifts the aircraft's pause and clears the game-over flag.
  // The count can only grow afterwards if the phase still has shots left.
  a->Pause(false);  // the revive
  info().m_bGameOver = false;
  Frames(600);
  EXPECT_GT(a->m_step1_count, paused);
}

TEST_F(BossAircraftTest, SuccessiveLaneOrdersNeverEndOnTheSameLane) {
  car().m_curStr = 1e9;
  StartBoss(1);
  Frames(2);
  Airplane* a = Aircraft();
  ASSERT_NE(a, nullptr);
  a->SetStep(3);
  int last = 0;
  std::set<std::vector<int>> orders;
  for (int f = 0; f < 60 * 30; ++f) {
    Frames(1);
    // An order is sampled when the last lane changes. The set drops repeats, so more than two
    // entries means at least three different orders out of the six possible for three lanes.
    if (a->m_lastTrack != last) {
      last = a->m_lastTrack;
      orders.insert({a->m_reorder_track.begin(), a->m_reorder_track.end()});
    }
    if (a->m_step != 3) break;
  }
  EXPECT_GT(orders.size(), 2u);
  for (const auto& o : orders) EXPECT_EQ(std::set<int>(o.begin(), o.end()), (std::set<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tarvik
