#pragma once
// A booted game in a running career race with the real player car on the headless road world:
// the player unit is created through the world (which binds the car module to it), a recording
// HUD stands in for the page "Battle", and test scripts stand in for traffic cars and missiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/base/random.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik::testing {

using platform::EntityId;

// Every notice the car gives the HUD, as text lines ("ShowTakeoverChain 2").
class CarHud final : public Hud {
 public:
  void ShowTakeoverChain(int c) override { Note("ShowTakeoverChain " + std::to_string(c)); }
  void HideTakeoverChain() override { Note("HideTakeoverChain"); }
  void ShowHitChain(int c) override { Note("ShowHitChain " + std::to_string(c)); }
  void HideHitChain() override { Note("HideHitChain"); }
  void BeginTaskTimer() override { Note("BeginTaskTimer"); }
  // Overwrites the last value and adds no note, so tests that compare the whole of `notes` are not
  // disturbed by timer updates.
  void ResetTaskTimer(std::string_view, double s) override { timer = s; }
  void BeginTaskTimer2() override { Note("BeginTaskTimer2"); }
  void ResetTaskTimer2(std::string_view, double s) override { timer2 = s; }
  void ShowItemEffect(std::string_view item) override { Note("ShowItemEffect " + std::string(item)); }
  // The fraction is cut off, so 1000.0 is noted as "ShowMileageNumber 1000".
  void ShowMileageNumber(double m) override { Note("ShowMileageNumber " + std::to_string(static_cast<int>(m))); }
  void TaskTimerOver() override { Note("TaskTimerOver"); }
  void TaskTimerOver2() override { Note("TaskTimerOver2"); }
  void SetVisible(bool v) override { Note(v ? "Show" : "Hide"); }

  // Matches whole lines including the argument: "ShowItemEffect" alone counts 0, "ShowItemEffect
  // time" counts that item.
  int Count(std::string_view line) const { return static_cast<int>(std::count(notes.begin(), notes.end(), line)); }
  void Note(std::string line) { notes.push_back(std::move(line)); }
  // In call order, and kept across several races of one test; clear it before counting afresh.
  std::vector<std::string> notes;
  double timer = 0;
  double timer2 = 0;
};

// A traffic car: the first rear hit does `atk` damage, the first side hit counts.
class TrafficScript : public platform::EntityScript, public HittableCar {
 public:
  // Every call is counted but only the first pays out: two hits return 200 and then 0, with
  // rearHits at 2.
  double GotHitDmg() override {
    ++rearHits;
    if (m_bHit) return 0;
    m_bHit = true;
    return atk;
  }
  bool GotHitOver() override {
    ++sideHits;
    if (m_bCrash) return false;
    m_bCrash = true;
    return true;
  }
  double atk = 200;
  int rearHits = 0;
  int sideHits = 0;

 private:
  // The two flags are independent, so a rear hit does not use up the side hit that counts.
  bool m_bHit = false;
  bool m_bCrash = false;
};

// Still a TrafficScript, so ScriptOf with its default type finds this one too.
class CoinCarrierScript final : public TrafficScript, public CoinCarrier {
 public:
  void DropCoins() override { ++drops; }
  int drops = 0;
};

class TankerScript final : public TrafficScript, public OilTanker {
 public:
  void Explode() override { ++explosions; }
  int explosions = 0;
};

// The homing missile: keeps its launch record and flies at the target at the car's top speed.
class MissileScript final : public platform::EntityScript, public HomingMissile {
 public:
  explicit MissileScript(platform::World& world) : m_world(world) {}
  // Has to run before Create, which uses the id for the position, the behaviour and the motion.
  void Init(EntityId self) override { m_self = self; }
  void Create(const MissileLaunch& l) override {
    launch = l;
    // Read before the track motion is set, so it holds the place of launch and not a later point
    // of the flight.
    launchedAt = m_world.Position(m_self);
    m_world.RunBehaviour(m_self, "missile");
    m_world.SetTrackMotion(m_self, {l.castId, l.targetId, l.maxspeed, 0.5, 20});
  }
  void OnHitEntity(EntityId target) override {
    // Passes on the launching unit's id from the launch record, so a hit is only meaningful after
    // Create.
    m_world.SendMessage(target, platform::kMissileHitMessage, launch.castId, 0, 0);
  }
  void OnDie() override { m_world.Remove(m_self); }
  EntityId Self() const { return m_self; }

  MissileLaunch launch;
  Vec3 launchedAt;

 private:
  platform::World& m_world;
  EntityId m_self;
};

// Takes every event and does nothing (the aircraft).
class QuietScript final : public platform::EntityScript {
 public:
  bool OnFireMissile(EntityId, EntityId) override { return true; }
};

inline constexpr const char* kTrafficModel = "obj/ai_dakache/ai_dakache.zc";
inline constexpr const char* kCoinCarrierModel = "obj/ai_yunchaoche/yunchaoche.zc";
inline constexpr const char* kTankerModel = "obj/ai_youche/ai_youche.zc";
inline constexpr const char* kAircraftModel = "obj/ai_feiji/ai_feiji.zc";

class CarFixture : public ::testing::Test {
 protected:
  CarFixture() {
    // A fixed seed makes the random draws repeat from run to run.
    auto random = std::make_unique<headless::SeededRandom>(7);
    m_platform = std::make_unique<headless::HeadlessPlatform>(nullptr, std::move(random));
    m_platform->ui.SetAcceptAllPages(true);
    m_game = std::make_unique<Game>(m_platform->View());
    headless::StartUi(*m_game);
    m_game->GameStart();
    // The crash tests depend on this: at step 1 a car with no strength left drives on instead of
    // being wrecked.
    m_game->record_account.m_tutorial_step = 3;  // past the buy-car step
    m_game->ui.RegisterScript("Battle", hud);
    platform::World& w = m_platform->world;
    w.RegisterScript("ai_car", [this] { return std::make_unique<TrafficScript>(); });
    w.RegisterScript("ai_movable", [this] { return std::make_unique<TrafficScript>(); });
    w.RegisterScript("coin_vehicle", [this] { return std::make_unique<CoinCarrierScript>(); });
    w.RegisterScript("tank_wagon", [this] { return std::make_unique<TankerScript>(); });
    w.RegisterScript("missile", [this] {
      auto m = std::make_unique<MissileScript>(m_platform->world);
      // The raw pointer is taken before ownership goes to the world with the return, so an entry
      // is valid only while the world keeps that script.
      missiles.push_back(m.get());
      return m;
    });
    w.RegisterScript("airplane", [] { return std::make_unique<QuietScript>(); });
  }

  Game& game() { return *m_game; }
  headless::HeadlessPlatform& platform() { return *m_platform; }
  headless::RoadWorld& world() { return m_platform->world; }
  LevelInfo& info() { return m_game->levelinfo; }
  TaskManager& tasks() { return m_game->task_manager; }

  // The car of that index at its start levels; a running career race of level 1_1 with it.
  Car& StartRace(int carIndex = 1, int type = 1, int index = 1) {
    CarData& cars = m_game->car_data;
    cars.SetCarIndex(carIndex);
    const std::string_view name = *cars.GetCarName(carIndex);
    const ExlCarRow* row = cars.GetCarRow(name);
    CarRecord* record = m_game->record_car.GetRecordByName(name);
    // Set before LoadProperty below, so the stats are those of the start levels whatever the
    // record held.
    record->lv_engine = record->lv_body = record->lv_nos = row->init_level;

    LevelInfo& li = info();
    li.m_type = type;
    li.m_index = index;
    // The row is dereferenced on the next line, so type and index must name an existing level;
    // type 0 with index 1 is the endless race.
    li.m_levelData = m_game->level_data.GetLevelData(type, index);
    li.m_name = li.m_levelData->m_name;
    // Cleared on each call because one test may start several races and leave a flag set.
    li.m_bGameOver = li.m_bPause = li.m_bReviving = li.m_bOnCutscene = false;
    li.m_hud = hud.get();
    tasks().Init();

    li.m_player = world().CreateUnit({.model = row->file, .group = "Player", .name = "Player"});
    Car* car = dynamic_cast<Car*>(li.GetPlayerClass());
    EXPECT_NE(car, nullptr);
    car->InitProperties();
    car->LoadProperty(name);
    // Started last, once the loaded stats are in the unit's parameters.
    world().Start(li.m_player);
    return *car;
  }
  Car& car() { return *dynamic_cast<Car*>(info().GetPlayerClass()); }
  EntityId player() const { return m_game->levelinfo.m_player; }

  EntityId AddTraffic(double ahead, int lane, double speed = 10, const char* model = kTrafficModel) {
    const EntityId c = world().CreateUnit({.model = model, .group = "AI"});
    // In metres per second, like the player's 260 / 3.6. Top and start speed are equal, so the
    // unit has no higher speed to build up to.
    world().SetParameter(c, platform::MAX_SPEED, speed);
    world().SetParameter(c, platform::START_SPEED, speed);
    world().PlaceAhead(c, ahead, lane, 0);
    world().Start(c);
    return c;
  }
  template <class T = TrafficScript>
  T* ScriptOf(EntityId id) {
    // Null when the unit's script is not a T.
    return dynamic_cast<T*>(world().ScriptOf(id));
  }

  void Frames(int n, double dt = headless::kFrameTime) {
    // Run gets its frame count by rounding to the nearest whole frame: 0.5 s at 0.05 s is ten
    // frames.
    for (int i = 0; i < n; ++i) headless::RunFrame(*m_platform, *m_game, dt);
  }
  // Frames until `seconds` have passed.
  void Run(double seconds, double dt = headless::kFrameTime) { Frames(static_cast<int>(std::lround(seconds / dt)), dt); }

  // How often a file was played.
  int Played(std::string_view file) const {
    // Counts exact file names over everything played in the test, earlier races included.
    int n = 0;
    for (const auto& s : m_platform->sound.Played()) n += s.file == file;
    return n;
  }
  // A missing counter reads -1, which keeps it apart from one that stands at 0.
  double Counter(std::string_view name) const { return m_game->task_manager.GetTaskValue(name).value_or(-1); }

  std::shared_ptr<CarHud> hud = std::make_shared<CarHud>();
  std::vector<MissileScript*> missiles;

 private:
  // Declared before the game, which is built on its view, so the game is destroyed first.
  std::unique_ptr<headless::HeadlessPlatform> m_platform;
  std::unique_ptr<Game> m_game;
};

}  // namespace tarvik::testing
