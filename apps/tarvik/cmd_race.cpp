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
};

int Fail(const std::string& message) {
  std::cerr << "tarvik race: " << message << '\n';
  return 1;
}

int RunRace(const RaceCommandOptions& o) {
  const std::optional<headless::LevelName> level = headless::ParseLevelName(o.level);
  if (!level) return Fail("the level is named <chapter>_<index>, like 1_4, not \"" + o.level + "\"");
  const std::optional<headless::DriverPolicy> policy = headless::ParseDriverPolicy(o.driver);
  if (!policy) return Fail("the driver is auto, idle or crash, not " + o.driver);
  const std::optional<headless::ReviveChoice> revive = headless::ParseReviveChoice(o.revive);
  if (!revive) return Fail("the revive choice is pay, video or quit, not " + o.revive);

  std::string error;
  std::optional<RaceSession> session =
      OpenRaceSession({.save = o.save, .edition = o.edition, .seed = o.seed, .trace = o.trace, .command = "race"}, error);
  if (!session) return Fail(error);

  headless::RaceRunner runner(*session->platform, *session->game);
  const headless::RaceResult result = runner.Run({.level = *level, .policy = *policy, .revive = *revive});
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
