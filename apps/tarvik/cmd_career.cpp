// `tarvik career`: the career from a fresh or given save, played in order by the automatic
// driver; one JSON line per race and a summary.

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/tarvik/commands.h"
#include "apps/tarvik/common.h"
#include "apps/tarvik/race_session.h"
#include "headless/driver/career_runner.h"

namespace tarvik::app {

namespace {

struct CareerCommandOptions {
  std::string seed = "1";
  std::string save;
  std::string edition;
  std::string date;
};

int RunCareer(const CareerCommandOptions& o) {
  if (const std::string why = CheckSeed(o.seed); !why.empty()) {
    std::cerr << "tarvik career: " << why << '\n';
    return kExitUsage;
  }
  std::string error;
  std::optional<RaceSession> session = OpenRaceSession(
      {.save = o.save, .edition = o.edition, .seed = o.seed, .date = o.date, .command = "career"}, error);
  if (!session) {
    std::cerr << "tarvik career: " << error << '\n';
    return kExitFailed;
  }
  const auto start = std::chrono::steady_clock::now();
  headless::CareerRunner career(*session->platform, *session->game);
  const headless::CareerSummary summary = career.Play([](const headless::CareerRace& race) {
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(headless::RaceResultJson(race.level, race.result));
    line["attempt"] = race.attempt;
    line["fuel_wait"] = race.fuelWait;
    if (!race.result.error.empty()) line["error"] = race.result.error;
    std::cout << line.dump() << std::endl;
    // Progress for a long run.
    std::cerr << "tarvik career: " << race.level << " try " << race.attempt << ": " << line["result"].get<std::string>()
              << '\n';
  });
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  nlohmann::ordered_json out;
  out["summary"] = {{"races", summary.races}, {"levels_won", summary.levelsWon}, {"stars", summary.stars},
                    {"cash", summary.cash},   {"stop", summary.stop},            {"wall_time", wall}};
  std::cout << out.dump() << '\n';
  return kExitOk;
}

}  // namespace

void AddCareerCommand(CLI::App& app) {
  auto o = std::make_shared<CareerCommandOptions>();
  CLI::App* cmd = app.add_subcommand("career", "Play the career in order with the automatic driver; JSON lines");
  cmd->add_option("--seed", o->seed, "Seed of the random source, a whole number from 0 to 2^64 - 1");
  cmd->add_option("--save", o->save,
                  "Save file (SQLite), created with its folder when absent; without it, or while it holds no records, "
                  "the career starts from a fresh save");
  cmd->add_option("--edition", o->edition, "Edition of the game");
  cmd->add_option("--date", o->date,
                  "Start on this day (YYYY-MM-DD, at noon) instead of the real local clock; races and fuel waits "
                  "move it on")
      ->check(CheckDate);
  cmd->callback([o] {
    const int code = RunCareer(*o);
    if (code != kExitOk) throw CLI::RuntimeError(code);
  });
}

}  // namespace tarvik::app
