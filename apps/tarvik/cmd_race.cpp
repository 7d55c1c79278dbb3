// `tarvik race`: one career race played headless by the automatic driver, its result as JSON.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "apps/tarvik/commands.h"
#include "apps/tarvik/race_session.h"
#include "headless/driver/race_runner.h"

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
  bool endless = false;
  double maxSeconds = 1200;
};

int Fail(const std::string& message) {
  std::cerr << "tarvik race: " << message << '\n';
  return 1;
}

// An endless race has no end of its own but a wreck or an arrest: the time cap is a normal stop.
bool EndlessCapped(const RaceCommandOptions& o, const headless::RaceResult& result) {
  if (!result.endless || result.closed) return false;
  std::cerr << "tarvik race: the endless race reached the cap of " << o.maxSeconds << " s\n";
  return true;
}

// The level to play: --endless is the endless level "0_1", as --level 0_1 is.
std::optional<headless::LevelName> ChosenLevel(RaceCommandOptions& o, std::string& error) {
  if (o.endless) {
    if (!o.level.empty() && o.level != "0_1") {
      error = "--endless plays the endless level 0_1, not " + o.level;
      return std::nullopt;
    }
    o.level = "0_1";
  }
  if (o.level.empty()) {
    error = "name a level with --level, or play --endless";
    return std::nullopt;
  }
  const std::optional<headless::LevelName> level = headless::ParseLevelName(o.level);
  if (!level) error = "the level is named <chapter>_<index>, like 1_4 (0_1 the endless race), not \"" + o.level + "\"";
  if (!(o.maxSeconds > 0)) {
    error = "--max-seconds must be above 0";
    return std::nullopt;
  }
  return level;
}

int RunRace(RaceCommandOptions& o) {
  std::string levelError;
  const std::optional<headless::LevelName> level = ChosenLevel(o, levelError);
  if (!level) return Fail(levelError);
  const std::optional<headless::DriverPolicy> policy = headless::ParseDriverPolicy(o.driver);
  if (!policy) return Fail("the driver is auto, idle or crash, not " + o.driver);
  const std::optional<headless::ReviveChoice> revive = headless::ParseReviveChoice(o.revive);
  if (!revive) return Fail("the revive choice is pay, video or quit, not " + o.revive);

  std::string error;
  std::optional<RaceSession> session =
      OpenRaceSession({.save = o.save, .edition = o.edition, .seed = o.seed, .trace = o.trace, .command = "race"}, error);
  if (!session) return Fail(error);

  headless::RaceRunner runner(*session->platform, *session->game);
  const headless::RaceResult result =
      runner.Run({.level = *level, .policy = *policy, .revive = *revive, .maxSeconds = o.maxSeconds});
  if (!result.started) return Fail("level " + o.level + ": " + result.error);
  std::cout << headless::RaceResultJson(o.level, result) << '\n';
  return EndlessCapped(o, result) ? 0 : !result.closed ? Fail("level " + o.level + ": " + result.error) : 0;
}

}  // namespace

void AddRaceCommand(CLI::App& app) {
  auto o = std::make_shared<RaceCommandOptions>();
  CLI::App* cmd = app.add_subcommand("race", "Play one career or endless race with the automatic driver; prints its result as JSON");
  cmd->add_option("--level", o->level, "The level, <chapter>_<index> (1_4; 0_1 is the endless race)");
  cmd->add_flag("--endless", o->endless, "Play the endless race (level 0_1) to a wreck, an arrest or --max-seconds");
  cmd->add_option("--max-seconds", o->maxSeconds, "Race time after which the race is given up (default 1200)");
  cmd->add_option("--seed", o->seed, "Seed of the random source");
  cmd->add_option("--driver", o->driver, "auto, idle or crash");
  cmd->add_option("--revive", o->revive, "How a revive offer is answered on the revive page: pay (crystals of the save), video or quit");
  cmd->add_option("--save", o->save, "Save file (SQLite); a fresh save without it");
  cmd->add_option("--edition", o->edition, "Edition of the game");
  cmd->add_flag("--trace", o->trace, "The notice and event log as JSON lines on standard error");
  cmd->callback([o] {
    const int code = RunRace(*o);
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace tarvik::app
