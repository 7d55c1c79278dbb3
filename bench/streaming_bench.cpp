// Road streaming frames: a race of 1_1 begun through the real lifecycle, the player at 100 m/s
// so that it enters a segment end trigger (count, advance, next file, flags) every 72 frames,
// with twenty nail strips and ramps held ahead on the other lanes, each offered to the distance
// detector in its Update. A scene change and a turn are asked for every few segments.

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "alloc_counter.h"
#include "bench_race.h"
#include "core/records/record_account.h"
#include "data/tables/exl_ai_car_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "race/player_car.h"
#include "race/scenemanager.h"
#include "screens/race/faces/hud.h"

namespace {

using tarvik::Game;
namespace platform = tarvik::platform;

struct Streaming {
  Streaming() {
    tarvik::LevelInfo& li = game->levelinfo;
    platform::World& world = game->platform.world;
    world.SetParameter(li.m_player, platform::START_SPEED, 100);
    world.SetParameter(li.m_player, platform::MAX_SPEED, 100);
    world.Start(li.m_player);
    for (int i = 0; i < 20; ++i) {
      const tarvik::ExlAiCarRow* row = tarvik::FindAiCarRow(i % 2 ? "item_nail_left" : "item_platform");
      const platform::EntityId item = world.CreateItem(
          {.model = row->file, .distance = 30.0 + 10 * i, .lane = i % 4 < 2 ? 1 : -1, .type = row->type});
      world.PlaceRelative(item, 30.0 + 10 * i, 0);
    }
  }
  tarvik::bench::BenchRace race{1, 1, false};
  tarvik::headless::HeadlessPlatform& hp = race.hp;
  std::unique_ptr<Game>& game = race.game;
};

void BM_StreamingFrame(benchmark::State& state) {
  Streaming s;
  tarvik::SceneManager& streamer = s.game->scenemanager;
  int frame = 0;
  // Warm-up over the first requests: their message slots exist from then on.
  streamer.HandleMsg("msg_turning", "turn_2");
  streamer.HandleMsg("msg_switch_scene", "scene_desert");
  for (int i = 0; i < 300; ++i) tarvik::headless::RunFrame(s.hp, *s.game);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) {
    if (++frame % 720 == 0) streamer.HandleMsg("msg_switch_scene", frame % 1440 ? "scene_desert" : "scene_senlin");
    if (frame % 720 == 360) streamer.HandleMsg("msg_turning", "turn_2");
    tarvik::headless::RunFrame(s.hp, *s.game);
  }
  state.counters["segments"] = s.game->levelinfo.m_curSceneIndex;
}
BENCHMARK(BM_StreamingFrame);

}  // namespace
