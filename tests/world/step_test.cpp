// The world step's place in the frame: pause, and scripts updated after the motion.

#include "world_fixture.h"

namespace tarvik::testing {
namespace {

// Writes down where its unit stood at each update.
class Watcher final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  void Update(double elapsed) override {
    seen.push_back(m_world.Position(m_self).z);
    total += elapsed;
  }
  std::vector<double> seen;
  double total = 0;
};

class WorldStep : public WorldTest {
 protected:
  // Runs after the fixture's constructor has registered TestCar for "car", so this later
  // registration is the one the player gets; Watch relies on that.
  WorldStep() { world.RegisterScript("car", [this] { return std::make_unique<Watcher>(world); }); }
  Watcher& Watch(EntityId p) { return *dynamic_cast<Watcher*>(world.ScriptOf(p)); }
};

TEST_F(WorldStep, ScriptsUpdateAfterStep) {
  const EntityId p = AddPlayer(0, 0, 30);
  Steps(3);
  EXPECT_EQ(Watch(p).seen.size(), 3u);
  // 30 m/s is 1 m a step, so the updates see 1, 2 and 3 m; scripts run before the motion would see
  // 0 first.
  EXPECT_NEAR(Watch(p).seen[0], 1, 1e-9) << "the first update sees the first step's motion";
  EXPECT_NEAR(Watch(p).seen[2], 3, 1e-9);
  EXPECT_NEAR(Watch(p).total, 3 * kDt, 1e-12);
}

TEST_F(WorldStep, PausedWorldStandsStill) {
  const EntityId p = AddPlayer(0, 0, 60);
  AddTraffic(10, 0, 30);
  world.SetPaused(true);
  Steps(60);
  EXPECT_EQ(E(p).s, 0);
  EXPECT_TRUE(world.Trace().empty());
  // Steps calls UpdateScripts apart from Step, so pausing the world stops motion and events but
  // not the updates.
  EXPECT_EQ(Watch(p).seen.size(), 60u) << "scripts still run; they test the race state themselves";
  world.SetPaused(false);
  // The player closes in by 1 m a step, so the 10 m gap is gone well within 30 steps.
  ASSERT_TRUE(StepUntil("OnHitCar", 30));
}

TEST_F(WorldStep, ClearEmptiesTheRoad) {
  ListSource source({"scene/levels/senlin/senlin.lv"});
  world.SetSegmentSource(&source);
  world.BeginRoad();
  world.PreloadSegment("scene/levels/senlin/senlin.lv");
  const EntityId p = AddPlayer(0, 0, 60);
  AddTraffic(10, 1, 30);
  // An id kept from before Clear is dead afterwards, and the name "Player" no longer finds a unit.
  world.Clear();
  EXPECT_EQ(world.LiveCount(), 0u);
  EXPECT_FALSE(world.IsAlive(p));
  EXPECT_FALSE(world.FindUnit("Player"));
  EXPECT_TRUE(world.LaidSegments().empty());
  EXPECT_EQ(world.Preloads().size(), 1u) << "preloads stay for the next race";
  EXPECT_EQ(world.PlayerSegment(), 1);
}

}  // namespace
}  // namespace tarvik::testing
