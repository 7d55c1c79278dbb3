#pragma once
// Small scenes on the road world: a world with its trace on and test scripts bound to the module
// names the model and segment tables use, so tests read like the race they model.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "headless/base/log.h"
#include "headless/base/random.h"
#include "headless/world/road_world.h"

namespace tarvik::testing {

using headless::RoadWorld;
using platform::EntityId;
using platform::EntityScript;

inline constexpr double kDt = 1.0 / 30.0;
inline constexpr const char* kPlayerModel = "obj/scirocco/scirocco.zc";
inline constexpr const char* kTrafficModel = "obj/ai_dakache/ai_dakache.zc";
inline constexpr const char* kCoinModel = "obj/items/item_coin.zc";
inline constexpr const char* kRampModel = "obj/items/item_platform.zc";
inline constexpr const char* kMissileModel = "obj/items/item_missile.zc";

// Takes every event; the world's trace says which came.
class TakeAll : public EntityScript {
 public:
  explicit TakeAll(RoadWorld& world) : m_world(world) {}
  void Init(EntityId self) override { m_self = self; }
  bool Enter(EntityId) override { return true; }
  bool Leave(EntityId) override { return true; }
  bool OnOverTake() override { return true; }
  bool OnHitCar(EntityId, int) override { return true; }
  bool OnCrashCar(EntityId, int) override { return true; }
  bool OnFlyBegin() override { return true; }
  bool OnFlyAct() override { return true; }
  bool OnFlyOver() override { return true; }
  bool OnMissileShot() override { return true; }
  bool OnFireMissile(EntityId, EntityId) override { return true; }

 protected:
  RoadWorld& m_world;
  EntityId m_self;
};

// The homing missile: hands its behaviour the track, speeds up, reports hits by message 1003.
class TestMissile final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  void Create(EntityId caster, EntityId target, double speed, double maxSpeed) {
    m_caster = caster;
    m_speed = speed;
    m_max = maxSpeed;
    m_world.RunBehaviour(m_self, "missile");
    m_world.Attach(m_self, "bullet");
    m_world.SetTrackMotion(m_self, {caster, target, speed, 0.5, 20});
  }
  void Update(double t) override {
    if (m_max == 0) return;
    m_accel += 20 * t;
    m_speed = std::min(m_max, m_speed + m_accel * t);
    m_world.SetMissileSpeed(m_self, m_speed);
  }
  void OnHitEntity(EntityId target) override { m_world.SendMessage(target, platform::kMissileHitMessage, m_caster, 0, 0); }
  void OnDie() override { m_world.Remove(m_self); }

 private:
  EntityId m_caster;
  double m_speed = 0;
  double m_max = 0;
  double m_accel = 100;
};

// The player car: launches each missile it is told of, toward the target the world chose, from
// 6 to 21 m above and 5 to 15 m behind the car, drawn from the seeded random source.
class TestCar final : public TakeAll {
 public:
  TestCar(RoadWorld& world, platform::Random& random) : TakeAll(world), m_random(random) {}
  bool OnFireMissile(EntityId missile, EntityId target) override {
    targets.push_back(target);
    Vec3 at = m_world.Position(m_self);
    at.y += 6 + 15 * m_random.Uniform();
    at.z -= 5 + 10 * m_random.Uniform();
    m_world.SetPosition(missile, at);
    if (auto* m = dynamic_cast<TestMissile*>(m_world.ScriptOf(missile))) {
      m->Create(m_self, target, m_world.SpeedKmh(m_self) / 3.6, 4 * 72);
    }
    return true;
  }
  bool OnCrashCar(EntityId car, int) override {
    if (m_coinsOnCrash > 0) m_world.ThrowCoins(car, m_coinsOnCrash);
    return true;
  }
  int m_coinsOnCrash = 0;
  std::vector<EntityId> targets;  // of each missile fired

 private:
  platform::Random& m_random;
};

// Traffic: takes its removal.
class TestTraffic final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  void RemoveCar() override { ++removed; }
  static inline int removed = 0;
};

// A coin leaves the road when the player takes it.
class TestCoin final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  bool Enter(EntityId) override {
    m_world.Remove(m_self);
    return true;
  }
};

// A ramp sets the jump bit on the car that enters and clears it when the car leaves.
class TestRamp final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  bool Enter(EntityId car) override {
    m_world.SetStateBits(car, platform::STATE_JUMP);
    return true;
  }
  bool Leave(EntityId car) override {
    m_world.ClearStateBits(car, platform::STATE_JUMP);
    return true;
  }
};

// A segment end trigger: once, it advances the road when the player enters.
class TestSegmentEnd final : public TakeAll {
 public:
  using TakeAll::TakeAll;
  platform::TriggerProperties Properties() const override { return {.bTriggerOnce = true, .bEnable = enabled}; }
  bool Enter(EntityId other) override {
    if (m_active && other == m_world.FindUnit("Player")) {
      m_active = false;
      m_world.AdvanceSegment();
    }
    return true;
  }
  static inline bool enabled = true;

 private:
  bool m_active = true;
};

// Hands out the files it was given, in turn; the last one again and again.
class ListSource final : public platform::SegmentSource {
 public:
  explicit ListSource(std::vector<std::string_view> files) : m_files(std::move(files)) {}
  std::string_view GetNextScene() override {
    ++asked;
    const std::string_view f = m_files[std::min(m_next, m_files.size() - 1)];
    ++m_next;
    return f;
  }
  int asked = 0;

 private:
  std::vector<std::string_view> m_files;
  std::size_t m_next = 0;
};

class WorldTest : public ::testing::Test {
 protected:
  explicit WorldTest(std::uint64_t seed = 1) : random(seed) {
    world.EnableTrace(true);
    TestTraffic::removed = 0;
    TestSegmentEnd::enabled = true;
    auto take = [this] { return std::make_unique<TakeAll>(world); };
    world.RegisterScript("car", [this] { return std::make_unique<TestCar>(world, random); });
    for (const char* m : {"ai_car", "ai_movable", "coin_vehicle", "tank_wagon"}) {
      world.RegisterScript(m, [this] { return std::make_unique<TestTraffic>(world); });
    }
    for (const char* m : {"police", "airplane", "nos", "nos_big", "magnet", "chest", "nail"}) {
      world.RegisterScript(m, take);
    }
    world.RegisterScript("coin", [this] { return std::make_unique<TestCoin>(world); });
    world.RegisterScript("platform", [this] { return std::make_unique<TestRamp>(world); });
    world.RegisterScript("missile", [this] { return std::make_unique<TestMissile>(world); });
    for (const char* m :
         {"switchlevel", "senlin", "desert", "town", "tunnel", "shiqiang", "bridge", "shandao", "xuedi", "xiagu"}) {
      world.RegisterScript(m, [this] { return std::make_unique<TestSegmentEnd>(world); });
    }
  }

  // The player car at road position `at` on a lane, driving `speed` m/s toward that top speed.
  EntityId AddPlayer(double at = 0, int lane = 0, double speed = 60) {
    const EntityId p = world.CreateUnit({.model = kPlayerModel, .group = "Player", .name = "Player"});
    world.SetParameter(p, platform::MAX_SPEED, speed);
    world.SetParameter(p, platform::START_SPEED, speed);
    world.SetPosition(p, {lane * 3.5, 0, at});
    world.Start(p);
    return p;
  }
  // A traffic car `ahead` metres ahead of the player on a lane at `speed` m/s.
  EntityId AddTraffic(double ahead, int lane, double speed = 40, const char* model = kTrafficModel) {
    const EntityId c = world.CreateUnit({.model = model, .group = "AI"});
    world.SetParameter(c, platform::MAX_SPEED, speed);
    world.SetParameter(c, platform::START_SPEED, speed);
    world.PlaceAhead(c, ahead, lane, 0);
    world.Start(c);
    return c;
  }
  EntityId AddItem(const char* model, double ahead, int lane, double height, int type) {
    return world.CreateItem({.model = model, .distance = ahead, .lane = lane, .height = height, .type = type});
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      world.Step(kDt);
      world.UpdateScripts(kDt);
    }
  }
  // Steps until the event comes (true) or `limit` steps passed.
  bool StepUntil(const char* event, int limit = 600) {
    const std::size_t before = Count(event);
    for (int i = 0; i < limit; ++i) {
      Steps(1);
      if (Count(event) > before) return true;
    }
    return false;
  }
  std::size_t Count(const char* event) const {
    std::size_t n = 0;
    for (const auto& e : world.Trace()) n += std::strcmp(e.event, event) == 0;
    return n;
  }
  const headless::TraceEvent* Last(const char* event) const {
    const auto& t = world.Trace();
    for (auto it = t.rbegin(); it != t.rend(); ++it) {
      if (std::strcmp(it->event, event) == 0) return &*it;
    }
    return nullptr;
  }
  const headless::WorldEntity& E(EntityId id) const {
    const headless::WorldEntity* e = world.Inspect(id);
    EXPECT_NE(e, nullptr);
    static const headless::WorldEntity kNone;
    return e ? *e : kNone;
  }

  headless::HeadlessLog log;
  headless::SeededRandom random;
  RoadWorld world{log};
};

}  // namespace tarvik::testing
