// The race counters' share of a racing frame: the car sets the mileage (which refreshes the HUD
// score and the three tasks) and counts rush and flight time. A steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "alloc_counter.h"
#include "bench_race.h"
#include "core/channel.h"
#include "core/records/record_account.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/task_manager.h"
#include "screens/race/faces/hud.h"

namespace {

using tarvik::Game;

class BenchCar final : public tarvik::bench::BenchCar {
 public:
  void AddNos(double amount, bool) override { m_nos += amount; }
  double m_nos = 0;
};

struct Racing {
  explicit Racing(int type, int index) {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartUi(*game);
    game->GameStart();
    game->record_account.m_tutorial_step = 3;
    tarvik::LevelInfo& li = game->levelinfo;
    li.m_type = type;
    li.m_index = index;
    li.m_levelData = game->level_data.GetLevelData(type, index);
    li.m_hud = hud.get();
    game->platform.world.RegisterScript("car", [] { return std::make_unique<BenchCar>(); });
    li.m_player = game->platform.world.CreateUnit({.model = "obj/gtr/gtr.zc", .group = "Player", .name = "Player"});
    game->task_manager.Init();
    if (type != 0) game->task_manager.Reset("R_STAGE_PERFECT", 1.0);
  }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
  std::shared_ptr<tarvik::Hud> hud = std::make_shared<tarvik::Hud>();
};

// One racing frame of a rush in the air on a career level: mileage, rush time, flight time.
void BM_RaceCountersFrame(benchmark::State& state) {
  Racing r(1, 4);
  tarvik::TaskManager& tasks = r.game->task_manager;
  constexpr double dt = tarvik::headless::kFrameTime;
  double mileage = 0;
  // Warm-up: every counter of the frame exists before measuring.
  tasks.Reset("R_MILEAGE", mileage);
  tasks.AddTime("R_NOS_TIME", dt);
  tasks.AddTime("R_FLY_TIME", dt);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    mileage += 30 * dt;
    tasks.Reset("R_MILEAGE", mileage);
    tasks.AddTime("R_NOS_TIME", dt);
    tasks.AddTime("R_FLY_TIME", dt);
  }
}
BENCHMARK(BM_RaceCountersFrame);

// An overtake with its chain bonus, pop-up and nitro.
void BM_RaceCountersOvertake(benchmark::State& state) {
  Racing r(0, 1);
  tarvik::TaskManager& tasks = r.game->task_manager;
  int chain = 0;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) tasks.AddCount("R_OVERTAKE_COUNT", ++chain % 20);
}
BENCHMARK(BM_RaceCountersOvertake);

}  // namespace
