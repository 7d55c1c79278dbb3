// The player car's racing frame: its Update with nitro and a rush running (mileage, nitro, the
// rush counter and HUD timer, a running chain, magnet, a flight), alone and inside a whole
// headless frame with the road world. A steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/car/car.h"
#include "race/levelinfo.h"
#include "race/task_manager.h"
#include "screens/race/hud.h"

namespace {

using tarvik::Car;
using tarvik::Game;

struct Racing {
  Racing() {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartUi(*game);
    game->GameStart();
    game->record_account.m_tutorial_step = 3;
    tarvik::LevelInfo& li = game->levelinfo;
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
    platform.world.Start(li.m_player);
    // A rush that lasts: a scripted nitro that does not drain, invincibility, a chain, a flight.
    car->SceneNos();
    car->OnRampage(1e9);
    car->HitMagnet();
    car->OnOverTake();
    car->OnFlyBegin();
    car->m_chainWindow = 1e9;
    car->m_magnetTimeLimit = 1e9;
  }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
  std::shared_ptr<tarvik::Hud> hud = std::make_shared<tarvik::Hud>();
  Car* car = nullptr;
};

void BM_PlayerCarUpdate(benchmark::State& state) {
  Racing r;
  constexpr double dt = tarvik::headless::kFrameTime;
  r.car->Update(dt);  // warm-up: every counter of the frame exists
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    r.car->AddNos(1, false);
    r.car->Update(dt);
    benchmark::DoNotOptimize(r.car->m_mileage);
  }
}
BENCHMARK(BM_PlayerCarUpdate);

void BM_PlayerCarFrame(benchmark::State& state) {
  Racing r;
  tarvik::headless::RunFrame(r.platform, *r.game);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    tarvik::headless::RunFrame(r.platform, *r.game);
    benchmark::DoNotOptimize(r.car->m_mileage);
  }
}
BENCHMARK(BM_PlayerCarFrame);

}  // namespace
