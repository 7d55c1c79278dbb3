#pragma once
// A game entered on the headless platform whose race state plays real races: the road world with
// the scripted player car bound to the player models, a recording HUD, and the loading page's
// part played by the fixture (StartLevel on the second frame, StartGame once loading is done).

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/records/record_account.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/cameras/camera_nodes.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/nodes/detectors.h"
#include "race/nodes/scene_detect.h"
#include "race/traffic_car.h"
#include "race/race_fixture.h"
#include "support/game_fixture.h"
#include "support/layout_fixture.h"
#include "traffic/ai_manager.h"
#include "traffic/helicopter_manager.h"
#include "traffic/layouts/layout_files.h"
#include "traffic/layouts/layout_library.h"
#include "traffic/layouts/traffic_collections.h"

namespace tarvik::testing {

// The layout of level 1_4, until the career layouts are written.
inline constexpr std::string_view kTestLayoutText =
    "1 0 ai_dakache 0\n"
    "2 coin_3 0 0\n"
    "3 0 0 ai_dakache\n";

class RaceStateWorld {
 public:
  explicit RaceStateWorld(bool developerKeys = false) {
    world.Boot();
    BindScriptedCar(game());
    game().record_account.m_tutorial_step = 3;  // past the first race and the buy-car step
    game().ui.RegisterScript("Battle", hud);
    if (developerKeys) game().options.developer_keys = true;
    game().EnterGame();
  }

  Game& game() { return world.game(); }
  headless::HeadlessPlatform& platform() { return world.platform(); }
  LevelInfo& info() { return game().levelinfo; }
  void Frame() { world.Frame(); }
  void Frames(int n) { world.Frames(n); }
  bool Logged(std::string_view text) { return platform().log.Contains(text); }

  // The registry as start-up builds it, with a small test layout under that name in place of
  // any written one.
  void AddCareerLayout(std::string_view name = "data_level1index4") {
    std::vector<EmbeddedLayoutFile> files = FilesWithout(name);
    m_names.emplace_back(name);
    files.push_back({.name = m_names.back(), .path = m_names.back(), .text = kTestLayoutText});
    game().level_data.m_traffic_data.Build(LoadLayoutLibrary(files), LayoutCollections());
  }
  // The registry as start-up builds it, without that layout (and without twins of it).
  void RemoveLayout(std::string_view name) { testing::RemoveLayout(game(), name); }
  static std::vector<EmbeddedLayoutFile> FilesWithout(std::string_view name) { return testing::LayoutFilesWithout(name); }

  // What the loading page does: StartLevel on its second frame, StartGame once loading is done.
  // The loading progress of each frame, in order.
  std::vector<double> Load() {
    std::vector<double> progress;
    Frame();
    info().StartLevel();
    while (platform().entities.GetRaceState() == platform::RaceWorldState::Loading) {
      Frame();
      progress.push_back(platform().entities.GetLoadingProgress());
    }
    info().StartGame();
    return progress;
  }

  // Choose, load and begin a race.
  void Race(int type, int index) {
    info().SetLevel(type, index);
    info().StartLoading();
    Load();
  }

  ScriptedCar* Car() { return dynamic_cast<ScriptedCar*>(info().GetPlayerClass()); }

  // No registration slot of the race state reaches a node: each is empty or holds an ended one.
  bool SlotsReachNothing() {
    LevelInfo& li = info();
    return !li.m_levelManager && !li.m_aiManager && !li.m_cameraManager && !li.m_control_detect &&
           !li.m_dist_detect && !li.m_scene_detect && !li.m_revive_detect && !li.m_helicopter_manager;
  }

  int Violations() { return platform().entities.Violations() + platform().world.Violations(); }

  GameWorld world;
  std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();

 private:
  std::deque<std::string> m_names;  // stable: the files name their layouts by view
};

// A traffic car: unregisters itself and removes its unit, and records its speed resets. It can be
// told to take another car with it, as a crash does.
class TestTraffic final : public platform::EntityScript, public TrafficCar {
 public:
  explicit TestTraffic(Game& game) : m_game(game) {}
  void Init(platform::EntityId self) override { m_self = self; }
  void RemoveSelf() override {
    ++removals;
    m_game.levelinfo.RemoveAICar(index);
    m_game.platform.world.Remove(m_self);
    if (alsoRemove) {
      if (TrafficCar* other = m_game.levelinfo.GetAICar(alsoRemove)) other->RemoveSelf();
    }
  }
  void ResetSpeed(double relativeSpeed) override { speeds.push_back(relativeSpeed); }

  int removals = 0;
  int alsoRemove = 0;  // registry index of a car this one takes with it
  std::vector<double> speeds;

 private:
  Game& m_game;
  platform::EntityId m_self;
};

}  // namespace tarvik::testing
