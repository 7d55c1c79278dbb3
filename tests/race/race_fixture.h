#pragma once
// A booted game with a chosen level and a race in progress, for the race counters and the race
// results: a scripted player car (the script of a real player unit of the road world), a
// recording HUD and a scripted endless reward draw stand in for the modules that the race builds
// around them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "data/tables/exl_car_data.h"
#include "game/game.h"
#include "headless/base/random.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/endless_reward_draw.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik::testing {

// The player car as the counters see it: the chain counts it books when the race ends, and what
// it was handed.
class ScriptedCar final : public platform::EntityScript, public PlayerCar {
 public:
  explicit ScriptedCar(Game& game) : m_game(game) {}

  void InitProperties() override { calls.emplace_back("InitProperties"); }
  void Init(platform::EntityId self) override { m_self = self; }
  // Loading gives the unit a start and top speed (m/s), as the real car's stats do.
  void LoadProperty(std::string_view carName) override {
    calls.push_back("LoadProperty " + std::string(carName));
    m_game.platform.world.SetParameter(m_self, platform::START_SPEED, 20);
    m_game.platform.world.SetParameter(m_self, platform::MAX_SPEED, 40);
  }
  void ResetReflection() override { calls.emplace_back("ResetReflection"); }

  void AddNos(double amount, bool bRate) override {
    if (!bRate) nosAdded += amount;
    if (bRate) nosRate += amount;
  }
  void StopChainCounter() override {
    ++stopChainCalls;
    if (onStopChain) onStopChain();
    m_game.task_manager.ResetChainTask("R_OVERTAKE_CHAIN", overtakeChain);
    m_game.task_manager.ResetChainTask("R_HIT_CHAIN", hitChain);
    overtakeChain = hitChain = 0;
  }
  void StopUnit() override { ++stopUnitCalls; }
  void AddCoin(int count) override { itemCalls.push_back("AddCoin " + std::to_string(count)); }
  void HitMagnet() override { itemCalls.emplace_back("HitMagnet"); }
  void HitNail(double damage) override { itemCalls.push_back("HitNail " + NumberText(damage)); }
  bool OnMissileLess() override {
    itemCalls.emplace_back("OnMissileLess");
    return true;
  }
  void Repair() override { itemCalls.emplace_back("Repair"); }
  bool OnRampage(double seconds) override {
    itemCalls.push_back("OnRampage " + NumberText(seconds));
    return true;
  }

  int overtakeChain = 0;  // running chains, booked at the race end
  int hitChain = 0;
  double nosAdded = 0;
  double nosRate = 0;  // percentages of the capacity asked for
  std::vector<std::string> itemCalls;  // what the road items called, in order
  int stopChainCalls = 0;
  int stopUnitCalls = 0;
  std::function<void()> onStopChain;
  std::vector<std::string> calls;  // the race state's creation calls, in order

 private:
  Game& m_game;
  platform::EntityId m_self;
};

// Binds the scripted car to the player car models, as the player car module binds its own.
inline void BindScriptedCar(Game& game) {
  game.platform.world.RegisterScript("car", [&game] { return std::make_unique<ScriptedCar>(game); });
}

// A player unit of the current car's model, registered as "Player", as race begin makes it.
inline platform::EntityId CreatePlayerUnit(Game& game) {
  const ExlCarRow* row = game.car_data.GetCurCarRow(game.levelinfo.m_type);
  return game.platform.world.CreateUnit({.model = row->file, .group = "Player", .name = "Player"});
}

class RecordingHud final : public Hud {
 public:
  void ResetScore(double score) override { lastScore = score; }
  void ShowAchv(std::string_view name) override { achv.emplace_back(name); }
  void ShowAddedScore(std::string_view name, double score) override { added.emplace_back(name, score); }
  void TaskTimerOver() override { ++timerOver; }
  void TaskTimerOver2() override { ++timerOver2; }
  void ControlAllOff() override { controls.emplace_back("off"); }
  void ControlAllOn() override { controls.emplace_back("on"); }

  std::optional<double> lastScore;
  std::vector<std::string> achv;
  std::vector<std::pair<std::string, double>> added;
  int timerOver = 0;
  int timerOver2 = 0;
  std::vector<std::string> controls;  // "off" and "on", in order
};

// Hands out the given keys in turn and records which reward item numbers were asked for.
class ScriptedRewardDraw final : public EndlessRewardDraw {
 public:
  std::optional<std::string> GetRewardItem(int itemNum) override {
    asked.push_back(itemNum);
    if (keys.empty()) return std::nullopt;
    return keys[(asked.size() - 1) % keys.size()];
  }
  std::vector<std::string> keys{"evo_kit_b"};
  std::vector<int> asked;
};

class RaceWorld {
 public:
  explicit RaceWorld(std::string edition = "")
      : m_storage(std::make_shared<headless::StoredRecords>()) {
    auto random = std::make_unique<headless::ScriptedRandom>();
    m_random = random.get();
    m_platform = std::make_unique<headless::HeadlessPlatform>(
        std::make_unique<headless::MemoryRecordStore>(m_storage), std::move(random));
    m_platform->ui.SetEdition(std::move(edition));
    m_platform->ui.SetAcceptAllPages(true);
    m_game = std::make_unique<Game>(m_platform->View());
    BindScriptedCar(*m_game);
    headless::StartUi(*m_game);
    m_game->GameStart();
    m_game->record_account.m_tutorial_step = 3;  // past the buy-car step: saving is on
    m_game->ui.RegisterScript("Battle", hud);
    m_game->levelinfo.m_endlessRewardDraw = &draw;
    UseCar(1);
  }

  Game& game() { return *m_game; }
  headless::HeadlessPlatform& platform() { return *m_platform; }
  LevelInfo& info() { return m_game->levelinfo; }
  TaskManager& tasks() { return m_game->task_manager; }
  headless::ScriptedRandom& random() { return *m_random; }
  int Saves() const { return m_platform->records->SaveCount(); }

  // The current car, at its start levels plus the given part levels above them.
  void UseCar(int index, int extraEngine = 0, int extraBody = 0) {
    m_game->car_data.SetCarIndex(index);
    const auto name = m_game->car_data.GetCarName(index);
    CarRecord* record = m_game->record_car.GetRecordByName(*name);
    const ExlCarRow* row = m_game->car_data.GetCarRow(*name);
    record->lv_engine = row->init_level + extraEngine;
    record->lv_body = row->init_level + extraBody;
    record->lv_nos = row->init_level;
  }

  // The level selection: the catalogue's row, with the edition's fuel cost written into it.
  void Choose(int type, int index) {
    LevelInfo& li = info();
    li.m_type = type;
    li.m_index = index;
    li.m_levelData = m_game->level_data.GetLevelData(type, index);
    li.m_levelData->m_vitality = m_game->channel.m_vitality;
    li.m_name = li.m_levelData->m_name;
    li.m_mainTaskNum = 1;
  }

  // What the race reset and the race begin do for the counters and the results; the timeline's
  // start sets the perfect-race counter in a career race.
  void StartRace() {
    LevelInfo& li = info();
    li.m_bGameOver = li.m_bPause = li.m_bReviving = li.m_bOnCutscene = false;
    tasks().Init();
    li.ResetResults();
    li.m_hud = hud.get();
    m_game->record_level.PlayLevel(li.m_name);
    // A race begins with a fresh player unit; the one of an earlier race goes.
    if (li.m_player) m_game->platform.world.Remove(li.m_player);
    li.m_player = CreatePlayerUnit(*m_game);
    car = dynamic_cast<ScriptedCar*>(m_game->platform.world.ScriptOf(li.m_player));
    if (li.m_type != 0) tasks().Reset("R_STAGE_PERFECT", 1.0);
  }

  // The level start pays the race's fuel.
  void PayFuel() {
    const double cost = info().m_levelData->m_vitality;
    m_game->currency.m_vitality -= cost;
    info().SetPaidVitality(cost);
  }

  // Counter events as the car reports them.
  void Overtakes(int n) {
    for (int i = 0; i < n; ++i) tasks().AddCount("R_OVERTAKE_COUNT", ++car->overtakeChain);
  }
  void KnockOvers(int n) {
    for (int i = 0; i < n; ++i) tasks().AddCount("R_HIT_OVER_COUNT", ++car->hitChain);
  }
  void EndChains() {
    tasks().ResetChainTask("R_OVERTAKE_CHAIN", car->overtakeChain);
    tasks().ResetChainTask("R_HIT_CHAIN", car->hitChain);
    car->overtakeChain = car->hitChain = 0;
  }
  void Coins(int n) {
    for (int i = 0; i < n; ++i) {
      car->m_coinCount += 1;
      tasks().AddCount("R_COIN_COUNT");
    }
  }
  void Drive(double metres) {
    car->m_mileage = metres;
    tasks().Reset("R_MILEAGE", metres);
  }

  std::shared_ptr<RecordingHud> hud = std::make_shared<RecordingHud>();
  ScriptedCar* car = nullptr;  // the player unit's script, while the unit lives
  ScriptedRewardDraw draw;

 private:
  std::shared_ptr<headless::StoredRecords> m_storage;
  headless::ScriptedRandom* m_random = nullptr;
  std::unique_ptr<headless::HeadlessPlatform> m_platform;
  std::unique_ptr<Game> m_game;
};

}  // namespace tarvik::testing
