#pragma once
// What the race benchmarks share: a player car logic that takes every call and does nothing,
// and a race begun through the real lifecycle on a fresh headless platform.

#include <memory>
#include <string_view>

#include "core/records/record_account.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace tarvik::bench {

class BenchCar : public platform::EntityScript, public PlayerCar {
 public:
  void InitProperties() override {}
  void LoadProperty(std::string_view) override {}
  void ResetReflection() override {}
  void AddNos(double, bool) override {}
  void StopChainCounter() override {}
  void StopUnit() override {}
  void AddCoin(int) override {}
  void HitMagnet() override {}
  void HitNail(double) override {}
  bool OnMissileLess() override { return true; }
  void Repair() override {}
  bool OnRampage(double) override { return true; }
};

// A race of that level, begun: chosen, loaded over frames, reset and started.
struct BenchRace {
  BenchRace(int type, int index, bool log = true) {
    hp.ui.SetAcceptAllPages(true);
    hp.log.SetEnabled(log);
    game = std::make_unique<Game>(hp.View());
    game->platform.world.RegisterScript("car", [] { return std::make_unique<BenchCar>(); });
    headless::StartUi(*game);
    game->GameStart();
    game->record_account.m_tutorial_step = 3;
    game->ui.RegisterScript("Battle", hud);
    game->EnterGame();
    LevelInfo& li = game->levelinfo;
    li.SetLevel(type, index);
    li.StartLoading();
    headless::RunFrame(hp, *game);
    li.StartLevel();
    while (hp.entities.GetRaceState() == platform::RaceWorldState::Loading) headless::RunFrame(hp, *game);
    li.StartGame();
  }
  headless::HeadlessPlatform hp;
  std::unique_ptr<Game> game;
  std::shared_ptr<Hud> hud = std::make_shared<Hud>();
};

// A game past the buy-car step with level 1_4 chosen by hand (no loading) and the real player car
// logic on its unit, loaded and driving. The benchmarks add their own running state on top.
struct RealCarRace {
  RealCarRace() {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    headless::StartUi(*game);
    game->GameStart();
    game->record_account.m_tutorial_step = 3;
    LevelInfo& li = game->levelinfo;
    li.m_type = 1;
    li.m_index = 4;
    li.m_levelData = game->level_data.GetLevelData(1, 4);
    li.m_hud = hud.get();
    game->task_manager.Init();
    const std::string_view name = *game->car_data.GetCarName(game->car_data.GetCarIndex());
    li.m_player = platform.world.CreateUnit(
        {.model = game->car_data.GetCarRow(name)->file, .group = "Player", .name = "Player"});
    car = dynamic_cast<Car*>(li.GetPlayerClass());
    car->InitProperties();
    car->LoadProperty(name);
  }
  headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
  std::shared_ptr<Hud> hud = std::make_shared<Hud>();
  Car* car = nullptr;
};

}  // namespace tarvik::bench
