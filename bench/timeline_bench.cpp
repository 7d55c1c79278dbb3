// The level timeline's share of a racing frame: the voice lock, the race timer, the relative
// mileage with the step test, and the time and distance limit checks; and one event run through
// the interpreter. A steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "core/records/record_account.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/nodes/node_registry.h"
#include "race/timeline_links.h"

namespace {

using tarvik::Game;

class BenchStreamer final : public tarvik::RaceMessageTarget {
 public:
  void HandleMsg(std::string_view, std::string_view param) override { m_size += param.size(); }
  std::size_t m_size = 0;
};

struct Timeline {
  Timeline() {
    platform.ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform.View());
    tarvik::headless::StartByHand(*game);
    game->record_account.m_tutorial_step = 3;
    tarvik::LevelInfo& li = game->levelinfo;
    li.m_type = 1;
    li.m_index = 4;
    // A row of our own with both limits far away, so every frame checks them and none ends it.
    row = std::make_shared<tarvik::LevelRow>(*game->level_data.GetLevelData(1, 4));
    row->event_track.clear();
    row->m_timeLimit = 1e9;
    row->m_distLimit = 1e12;
    li.m_levelData = row;
    li.m_relativeSpeed = 220;
    li.m_links.streamer = &streamer;
    game->task_manager.Init();
    // The player unit, with the player car's own logic as its script.
    tarvik::platform::World& world = platform.world;
    li.m_player = world.CreateUnit({.model = "obj/scirocco/scirocco.zc", .group = "Player", .name = "Player"});
    world.SetParameter(li.m_player, tarvik::platform::MAX_SPEED, 60);
    world.SetParameter(li.m_player, tarvik::platform::START_SPEED, 60);
    world.Start(li.m_player);
    node = std::static_pointer_cast<tarvik::LevelManager>(game->graph_nodes.Create("level_manager"));
    node->Event_Start();
    platform.log.SetEnabled(false);
  }
  tarvik::headless::HeadlessPlatform platform;
  std::unique_ptr<Game> game;
  std::shared_ptr<tarvik::LevelRow> row;
  std::shared_ptr<tarvik::LevelManager> node;
  BenchStreamer streamer;
};

// One racing frame of the timeline; a step (with no event) comes about every second.
void BM_TimelineFrame(benchmark::State& state) {
  Timeline t;
  constexpr double dt = tarvik::headless::kFrameTime;
  t.node->Update(dt);
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) t.node->Update(dt);
  benchmark::DoNotOptimize(t.node->m_eventStep);
}
BENCHMARK(BM_TimelineFrame);

// One "turn" event through the interpreter to the road streamer.
void BM_TimelineTurnEvent(benchmark::State& state) {
  Timeline t;
  tarvik::bench::AllocationCounter allocs(state);
  for (auto _ : state) t.node->HandleEvent(std::string_view("turn_3"));
  benchmark::DoNotOptimize(t.streamer.m_size);
}
BENCHMARK(BM_TimelineTurnEvent);

}  // namespace
