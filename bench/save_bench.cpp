// Saves and loads on SQLite: a full career saved after play, and start-up on a save with 10,000
// level and 10,000 item entries.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../tests/support/full_career.h"
#include "core/records/record_config.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"

namespace {

namespace fs = std::filesystem;
using tarvik::Game;
using tarvik::headless::HeadlessPlatform;
using tarvik::headless::SqliteRecordStore;

// A folder of its own for one benchmark's save, removed afterwards.
struct SaveFolder {
  explicit SaveFolder(const std::string& name)
      : dir(fs::temp_directory_path() / ("tarvik_bench_" + std::to_string(::getpid()) + "_" + name)) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SaveFolder() { fs::remove_all(dir); }
  std::string Save() const { return (dir / "save.db").string(); }
  fs::path dir;
};

// A game started on the save at `path`.
struct Run {
  explicit Run(const std::string& path) {
    auto opened = SqliteRecordStore::Open(path);
    if (!opened.store) throw std::runtime_error(opened.error);
    store = opened.store.get();
    platform = std::make_unique<HeadlessPlatform>(std::move(opened.store));
    platform->ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform->View());
    tarvik::headless::StartUi(*game);
  }
  std::unique_ptr<HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  SqliteRecordStore* store = nullptr;
};

// What a race and the pages after it change: something in every record, so every record is
// written. Argument 1: the durable save of a purchase.
void BM_SaveFullCareer(benchmark::State& state) {
  SaveFolder folder("career");
  Run run(folder.Save());
  Game& g = *run.game;
  g.GameStart();
  tarvik::testing::PlayFullCareer(g);
  g.SaveNow();
  const bool durable = state.range(0) != 0;
  int n = 0;
  for (auto _ : state) {
    ++n;
    g.currency.m_cash += 1;
    g.record_level.m_levels[static_cast<std::size_t>(n % 100)].score += 1;
    g.record_car.AddCarTeamExp(1);
    g.record_item.AddItemCount("item_missile", 1);
    g.record_task.GetSlot(1)->step = n;
    g.record_achv.AddCount("A_MILEAGE", 1);
    g.record_login.m_luckstep[0] = n;
    g.record_rank.m_curracescore = n;
    g.record_config.ChangeCamera();
    const bool saved = durable ? g.platform.records.SaveAllDurable() : g.platform.records.SaveAll();
    if (!saved) state.SkipWithError("the save failed");
  }
  state.counters["records"] = static_cast<double>(g.platform.records.RegisteredNames().size());
}
BENCHMARK(BM_SaveFullCareer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::string LargeSave(const SaveFolder& folder) {
  Run run(folder.Save());
  Game& g = *run.game;
  g.GameStart();
  tarvik::testing::PlayFullCareer(g);
  for (int i = static_cast<int>(g.record_level.m_levels.size()); i < 10000; ++i) {
    tarvik::LevelEntry& e = g.record_level.GetRecordByName("9_" + std::to_string(i));
    e.task1 = true;
    e.playcount = i;
    e.score = i * 10.5;
  }
  for (int i = static_cast<int>(g.record_item.m_items.size()); i < 10000; ++i) {
    g.record_item.AddItemCount("item_bench_" + std::to_string(i), i);
  }
  g.SaveNow();
  return folder.Save();
}

// Start-up on the large save: the records' set-up, the read of every record and their loads.
void BM_StartUpOnLargeSave(benchmark::State& state) {
  SaveFolder folder("large");
  const std::string path = LargeSave(folder);
  std::size_t levels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>(path);
    state.ResumeTiming();
    run->game->GameStart();
    state.PauseTiming();
    levels = run->game->record_level.m_levels.size();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_StartUpOnLargeSave)->Unit(benchmark::kMillisecond);

// Opening the large save: its header, schema and integrity checks.
void BM_OpenLargeSave(benchmark::State& state) {
  SaveFolder folder("open");
  const std::string path = LargeSave(folder);
  for (auto _ : state) {
    auto opened = SqliteRecordStore::Open(path);
    benchmark::DoNotOptimize(opened.store.get());
  }
}
BENCHMARK(BM_OpenLargeSave)->Unit(benchmark::kMillisecond);

}  // namespace
