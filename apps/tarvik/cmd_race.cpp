// `tarvik race`: one career race played headless by the automatic driver, its result as JSON.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/tarvik/commands.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik::app {

namespace {

struct RaceCommandOptions {
  std::string level;
  std::string seed = "1";
  std::string driver = "auto";
  std::string revive = "quit";
  std::string save;
  std::string edition;
  bool trace = false;
};

int Fail(const std::string& message) {
  std::cerr << "tarvik race: " << message << '\n';
  return 1;
}

int RunRace(const RaceCommandOptions& o) {
  const std::optional<headless::LevelName> level = headless::ParseLevelName(o.level);
  if (!level) return Fail("the level is named <chapter>_<index>, like 1_4, not \"" + o.level + "\"");
  std::uint64_t seed = 0;
  const auto [end, ec] = std::from_chars(o.seed.data(), o.seed.data() + o.seed.size(), seed);
  if (o.seed.empty() || ec != std::errc() || end != o.seed.data() + o.seed.size()) {
    return Fail("the seed must be a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + o.seed);
  }
  const std::optional<headless::DriverPolicy> policy = headless::ParseDriverPolicy(o.driver);
  if (!policy) return Fail("the driver is auto, idle or crash, not " + o.driver);
  if (o.revive != "pay" && o.revive != "video" && o.revive != "quit") {
    return Fail("the revive choice is pay, video or quit, not " + o.revive);
  }
  if (o.revive != "quit") {
    std::cerr << "tarvik race: there is no revive page yet: a crash ends the race as a declined revive, --revive "
              << o.revive << " is not used\n";
  }

  // A save given that does not exist yet is a fresh save, as no save at all is.
  bool fresh = true;
  std::unique_ptr<headless::RecordStoreBase> store;
  if (o.save.empty()) {
    store = std::make_unique<headless::MemoryRecordStore>(std::make_shared<headless::StoredRecords>());
  } else {
    std::error_code error;
    fresh = !std::filesystem::exists(o.save, error);
    headless::SqliteRecordStore::OpenResult opened = headless::SqliteRecordStore::Open(o.save);
    if (!opened.store) return Fail(opened.error);
    opened.store->SetNotice([](const std::string& line) { std::cerr << "tarvik race: " << line << '\n'; });
    store = std::move(opened.store);
  }
  headless::RecordStoreBase* records = store.get();
  auto platform = std::make_unique<headless::HeadlessPlatform>(std::move(store), nullptr, seed);
  platform->ui.SetEdition(o.edition);
  platform->ui.SetAcceptAllPages(true);
  if (o.trace) {
    const headless::SimClock& clock = platform->clock;
    platform->log.SetSink([&clock](std::string_view line) {
      std::cerr << nlohmann::json{{"t", clock.Seconds()}, {"log", line}}.dump(-1, ' ', false,
                                                                              nlohmann::json::error_handler_t::replace)
                << '\n';
    });
  }
  auto game = std::make_unique<Game>(platform->View());
  headless::StartUi(*game);
  game->GameStart();
  if (records->LoadFailed()) return Fail("cannot read the save " + o.save);
  if (fresh) headless::MarkRaceTutorialsDone(*game);
  game->EnterGame();

  headless::RaceRunner runner(*platform, *game);
  const headless::RaceResult result = runner.Run({.level = *level, .policy = *policy});
  if (!result.started) return Fail("level " + o.level + ": " + result.error);
  std::cout << headless::RaceResultJson(o.level, result) << '\n';
  if (!result.closed) return Fail("level " + o.level + ": " + result.error);
  return 0;
}

}  // namespace

void AddRaceCommand(CLI::App& app) {
  auto o = std::make_shared<RaceCommandOptions>();
  CLI::App* cmd = app.add_subcommand("race", "Play one career race with the automatic driver; prints its result as JSON");
  cmd->add_option("--level", o->level, "The level, <chapter>_<index> (1_4)")->required();
  cmd->add_option("--seed", o->seed, "Seed of the random source");
  cmd->add_option("--driver", o->driver, "auto, idle or crash");
  cmd->add_option("--revive", o->revive, "pay, video or quit (no revive page yet: always quit)");
  cmd->add_option("--save", o->save, "Save file (SQLite); a fresh save without it");
  cmd->add_option("--edition", o->edition, "Edition of the game");
  cmd->add_flag("--trace", o->trace, "The notice and event log as JSON lines on standard error");
  cmd->callback([o] {
    const int code = RunRace(*o);
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace tarvik::app
