// A scripted scene: the player changes lanes past traffic, hits a car, takes a ramp and flies,
// collects coins with the magnet, fires missiles and is shot at by the aircraft. Its event trace
// is checked against the expected one, and the same run twice gives the same trace.

#include <sstream>

#include "world_fixture.h"

namespace tarvik::testing {
namespace {

class SceneRun : public WorldTest {
 public:
  explicit SceneRun(std::uint64_t seed = 1) : WorldTest(seed) {}
  void TestBody() override {}

  void Run() {
    const EntityId p = Name(AddPlayer(0, 0, 60), "player");
    Name(AddTraffic(40, 0, 30), "A");   // passed in the next lane
    Name(AddTraffic(150, 1, 30), "B");  // run into from behind
    Name(AddItem(kRampModel, 400, 0, 0, 2), "ramp");
    for (int i = 0; i < 5; ++i) Name(AddItem(kCoinModel, 600 + 20 * i, -1, 0, 4), "coin");  // for the magnet
    const EntityId heli = Name(world.CreateUnit({.model = "obj/ai_feiji/ai_feiji.zc", .group = "ELITE"}), "heli");
    world.Start(heli);
    world.PlaceRelative(heli, -50, 10);

    world.ChangeLane(p, 1);  // out of A's lane
    StepUntil("OnOverTake");
    StepUntil("OnHitCar");   // into B's back
    world.ChangeLane(p, -1);  // around B
    StepUntil("OnFlyOver");  // over the ramp
    world.SetCoinAttraction(p, true);
    Steps(90);
    Name(AddTraffic(100, 0, 30), "C");  // the missiles' targets
    Name(AddTraffic(150, 1, 30), "D");
    world.FireMissiles(p, 2, kMissileModel);
    for (const auto& e : world.Trace()) {
      if (std::strcmp(e.event, "OnFireMissile") == 0) Name(e.other, "missile");
    }
    StepUntil("OnDie");
    StepUntil("OnDie");
    world.FireMissileAtLane(heli, 0.5, world.Lane(p));
    StepUntil("OnMissileShot");
    Steps(30);
  }

  EntityId Name(EntityId id, std::string name) {
    m_names.emplace_back(id, std::move(name));
    return id;
  }
  std::string NameOf(EntityId id) const {
    if (!id) return "-";
    for (const auto& [known, name] : m_names) {
      if (known == id) return name;
    }
    return "?";
  }
  // One line per event: frame, event, to whom, the id it carries, the value.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& e : world.Trace()) {
      std::ostringstream line;
      line << e.frame << ' ' << e.event << ' ' << NameOf(e.to) << ' ' << NameOf(e.other) << ' ' << e.value;
      out.push_back(line.str());
    }
    return out;
  }

  const RoadWorld& World() const { return world; }

 private:
  std::vector<std::pair<EntityId, std::string>> m_names;
};

TEST(Scene, ScriptedSceneGivesTheExpectedTrace) {
  SceneRun run;
  run.Run();
  // frame, event, to whom, the id it carries, the value
  const std::vector<std::string> expected = {
      "41 OnOverTake player A 0",
      "91 RemoveCar A - 0",
      "146 OnHitCar player B 0",
      "191 OnOverTake player B 0",
      "223 Enter ramp player 0",
      "231 OnFlyBegin player - 0",
      "231 Leave ramp player 0",
      "254 RemoveCar B - 0",
      "260 OnFlyAct player - 0",
      "289 OnFlyOver player - 0",
      "321 Enter coin player 0",
      "331 Enter coin player 0",
      "341 Enter coin player 0",
      "351 Enter coin player 0",
      "361 Enter coin player 0",
      "379 OnFireMissile player missile 0",
      "379 OnFireMissile player missile 0",
      "415 OnHitEntity missile C 0",
      "415 OnMessage C player 1003",
      "415 OnCrashCar player C -1",
      "415 OnDie missile - 0",
      "423 OnHitEntity missile D 0",
      "423 OnMessage D player 1003",
      "423 OnCrashCar player D -1",
      "423 OnDie missile - 0",
      "438 OnFireMissile heli - 0",
      "474 OnMissileShot player - 0",
      "475 RemoveCar C - 0",
      "483 RemoveCar D - 0",
  };
  EXPECT_EQ(run.Lines(), expected);
  EXPECT_EQ(run.World().Violations(), 0);
}

TEST(Determinism, SameSceneTwiceSameTrace) {
  SceneRun first(7);
  first.Run();
  SceneRun second(7);
  second.Run();
  ASSERT_FALSE(first.World().Trace().empty());
  EXPECT_EQ(first.World().Trace(), second.World().Trace());
  EXPECT_EQ(first.World().TraceHash(), second.World().TraceHash());
  EXPECT_EQ(first.World().TraceHash(), 12792578581597051359u) << "recorded value: a change of behaviour shows here";
  // Another seed launches the missiles from elsewhere: they hit at other frames.
  SceneRun other(8);
  other.Run();
  EXPECT_NE(other.World().TraceHash(), first.World().TraceHash());
}

}  // namespace
}  // namespace tarvik::testing
