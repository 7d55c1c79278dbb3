// The race state's race lifecycle: loading, race reset, race begin with the player car, pause
// and resume, the tutorial graphs, and leaving the race.

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "data/tables/exl_car_color.h"
#include "data/tables/exl_car_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/race_graphs.h"
#include "race/scenemanager.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"
#include "traffic/police_manager.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

// The player car's unit: its group and the entity name the race finds it by.
constexpr std::string_view kPlayerGroup = "Player";
constexpr std::string_view kPlayerName = "Player";

// The tutorial race of chapter 1 that starts each tutorial graph, and the step it waits for.
struct TutorialRace {
  int index;
  std::string_view step;
  std::string_view graph;
};
constexpr TutorialRace kTutorials[] = {
    {1, "TUTORIAL_STEP_MOVE", GRAPH_TUTORIAL_MOVE},
    {2, "TUTORIAL_STEP_TILT", GRAPH_TUTORIAL_TILT},
    {3, "TUTORIAL_STEP_ITEM", GRAPH_TUTORIAL_USE_ITEM},
};

}  // namespace

bool LevelInfo::StartLoading() {
  if (m_phase != Phase::Idle) {
    m_game.Log("levelinfo:StartLoading: a race is already loading or running; ignored");
    return false;
  }
  if (!m_levelData) {
    m_game.Log("levelinfo:StartLoading: no level chosen; nothing loaded");
    return false;
  }
  const std::vector<std::string> missing = m_game.level_data.GetMissingLayouts(*m_levelData);
  if (!missing.empty()) {
    std::string keys;
    for (const std::string& key : missing) keys += (keys.empty() ? "" : ", ") + key;
    m_game.Log("levelinfo:StartLoading: level " + m_name + " does not start: traffic layout missing: " + keys);
    return false;
  }
  m_phase = Phase::Loading;
  m_bLevelStarted = false;
  m_game.ui.OpenWindow("loading");
  m_game.platform.entities.StartLoading();
  return true;
}

void LevelInfo::StartLevel() {
  if (m_phase != Phase::Loading || !m_levelData) {
    m_game.Log("levelinfo:StartLevel: no race is loading; ignored");
    return;
  }
  // One reset per loading, whoever asks first: the play count and "race_begin" count once.
  if (m_bLevelStarted) {
    m_game.Log("levelinfo:StartLevel: the race is already reset; ignored");
    return;
  }
  m_bLevelStarted = true;
  ResetRace();
  // The play count rises here only, once per race.
  m_game.record_level.PlayLevel(m_name);
}

void LevelInfo::ResetRace() {
  // 1. The road streamer for the level.
  m_game.scenemanager.Init();
  // 2.
  m_curSceneIndex = 1;
  m_bGameOver = false;
  m_bPause = false;
  m_relativeSpeed = m_levelData->m_relativeSpeed;
  m_aiCarList.clear();
  m_aiNum = 0;
  m_hurtCount = 0;
  // 3. The race counters.
  m_game.task_manager.Init();
  // 4. Level gold, item rewards and the record flag; the HUD; the aircraft and the scene
  //    detector of an earlier race.
  ResetResults();
  m_hud = m_game.ui.Script<Hud>("Battle");
  // The last race's end may have hidden the HUD (the game-over camera); this race shows it.
  if (m_hud) m_hud->SetVisible(true);
  m_helicopter = {};
  m_helicopter_manager.reset();
  m_scene_detect.reset();
  // 5.
  m_game.EventNotice("race_begin", NumberText(m_type) + "_" + NumberText(m_index));
  // 6.
  m_item_times = 1;
  m_reviveTimes = 0;
  m_bOnCutscene = false;
  m_coinCarrier = 0;
}

void LevelInfo::StartGame() {
  platform::EntitySystem& entities = m_game.platform.entities;
  if (m_phase != Phase::Loading || entities.GetRaceState() != platform::RaceWorldState::Loaded) {
    m_game.Log("levelinfo:StartGame: the race is not loaded; ignored");
    return;
  }
  m_phase = Phase::Racing;
  m_reviveTimes = 1;
  m_game.audio.PlayMusic(m_game.platform.random.Uniform() < 0.5 ? "stage_01" : "stage_02");
  CreatePlayerCar();
  entities.StartRace();

  platform::GameCamera& camera = m_game.platform.camera;
  camera.ClearTargets();
  if (m_player) camera.AddTarget(m_player);
  m_bTurning = m_bInTunnel = m_bInSwitching = m_bReviving = false;

  if (m_player) m_game.platform.world.Start(m_player);
  // Its nodes start the level timeline, the traffic spawner, the cameras and the race UI.
  entities.StartGraph(GRAPH_GAME_START);
  m_game.police_manager.Init();
  ConsumeLevelItem();

  if (m_hud) {
    if (m_game.tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE")) {
      m_hud->ControlAllOff();
    } else {
      m_hud->ControlAllOn();
    }
  } else {
    m_game.Log("levelinfo:StartGame: no HUD logic; its controls are left as they are");
  }
}

void LevelInfo::CreatePlayerCar() {
  const ExlCarRow* car = m_game.car_data.GetCurCarRow(m_type);
  if (!car) {
    m_game.Log("levelinfo:StartGame: no car to drive; the race has no player car");
    return;
  }
  platform::World& world = m_game.platform.world;
  m_player = world.CreateUnit({.model = car->file, .group = kPlayerGroup, .name = kPlayerName});
  if (!m_player) {
    m_game.Log("levelinfo:StartGame: the player car " + std::string(car->name) + " was not created");
    return;
  }
  PaintPlayerCar(car->name);
  world.SetPosition(m_player, m_pos);
  world.SetCollision(m_player, true);
  PlayerCar* logic = GetPlayerClass();
  if (!logic) {
    m_game.Log("levelinfo:StartGame: the player car's model binds no player car logic");
    return;
  }
  logic->InitProperties();
  logic->LoadProperty(car->name);
  logic->ResetReflection();
}

void LevelInfo::PaintPlayerCar(std::string_view carName) {
  platform::World& world = m_game.platform.world;
  const CarRecord* record = m_game.record_car.GetRecordByName(carName);
  const ExlCarRow* car = m_game.car_data.GetCarRow(carName);
  if (!record || !car) return;
  const ExlCarColorRow* colors = m_game.car_data.GetCarColor(carName);
  const int paint = record->paint;
  m_game.Log("levelinfo: player car " + std::string(carName) + " paint " + NumberText(paint));
  if (paint > 0) {
    const bool known = colors && paint <= static_cast<int>(colors->painting.size());
    if (known) {
      world.ActivateObject(m_player, car->paint_num);
      world.SetPaint(m_player, colors->painting[static_cast<std::size_t>(paint - 1)].img);
      return;
    }
    // A painting the car does not have: the car keeps its colour.
    m_game.Log("levelinfo: car " + std::string(carName) + " has no painting " + NumberText(paint) +
               "; its colour is used");
  }
  const std::optional<double> object = m_game.car_data.GetCurCarData("objNum", m_type);
  if (object) world.ActivateObject(m_player, static_cast<int>(*object));
  if (!record->color) {
    m_game.Log("levelinfo: car " + std::string(carName) + " has no colour; the model's own is kept");
    return;
  }
  const auto& c = *record->color;
  world.SetBodyColor(m_player, c[0] * c[3], c[1] * c[3], c[2] * c[3]);
}

void LevelInfo::LevelManagerStart() {
  if (m_type != 1) return;
  for (const TutorialRace& t : kTutorials) {
    if (m_index == t.index && m_game.tutorial.IsTutorialStep(t.step)) {
      m_game.platform.entities.StartGraph(t.graph);
      return;
    }
  }
}

void LevelInfo::Pause() {
  if (m_phase != Phase::Racing || m_bPause) {
    m_game.Log("levelinfo:Pause: no running race; ignored");
    return;
  }
  m_game.platform.entities.PauseRace();
  m_bPause = true;
}

void LevelInfo::Resume() {
  if (m_phase != Phase::Racing || !m_bPause) {
    m_game.Log("levelinfo:Resume: no paused race; ignored");
    return;
  }
  m_game.platform.entities.ResumeRace();
  m_bPause = false;
}

void LevelInfo::Stop() {
  m_game.Log("levelinfo:Stop");
  m_player = {};
  platform::GameCamera& camera = m_game.platform.camera;
  camera.ClearTargets();
  camera.Activate("", 0);
  platform::EntitySystem& entities = m_game.platform.entities;
  entities.StopRace();
  m_game.audio.PlayMusic("main");
  // Every graph the race started, not only the start graph: an end, chase, aircraft or tutorial
  // graph left running would go on acting in the menus, and a tutorial left half-way (its race
  // restarted or left from the pause page) would run twice in the next race.
  for (std::string_view graph : kRaceGraphs) {
    if (entities.IsGraphRunning(graph)) entities.RemoveGraph(graph);
  }
  // The registered nodes stay registered; their graphs are gone, so each slot reads as empty
  // and no node of this race is reached again.
  // The stop removed every unit.
  m_helicopter = {};
  m_aiCarList.clear();
  m_game.car_data.m_bInTrail = false;
  m_game.car_data.m_trailCarIndex = 0;
  // Fuel paid for a race that never closed is not refunded later.
  m_paidVitality = 0;
  m_phase = Phase::Idle;
}

void LevelInfo::StartHelicopter() {
  platform::World& world = m_game.platform.world;
  if (world.IsAlive(m_helicopter)) {
    // A second unit would be lost to the race: nothing would remove it.
    m_game.Log("levelinfo:StartHelicopter: an aircraft is already present; none added");
    return;
  }
  m_helicopter = world.CreateUnit({.model = kHelicopterModel, .group = "ELITE"});
}

void LevelInfo::StartTestLevel() {
  if (!m_game.options.developer_keys) {
    m_game.Log("levelinfo:StartTestLevel: developer keys are off");
    return;
  }
  if (m_bPause && m_phase == Phase::Racing) {
    Resume();
    return;
  }
  if (SetLevel(m_game.TestLevel.testType, m_game.TestLevel.testIndex)) StartLoading();
}

void LevelInfo::TestWin() {
  if (!m_game.options.developer_keys) {
    m_game.Log("levelinfo:TestWin: developer keys are off");
    return;
  }
  GameOver();
}

}  // namespace tarvik
