// `tarvik career`: the career from a fresh or given save, played in order by the automatic
// driver, each race reached by taps on the chapter map, the level list and the level start
// dialog; one JSON line per race (with the items taken and bought there) and a summary.

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/tarvik/commands.h"
#include "apps/tarvik/common.h"
#include "apps/tarvik/race_session.h"
#include "headless/driver/car_mechanic.h"
#include "headless/driver/car_shopper.h"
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
  // Between races the player buys the next better car in the garage, then spends part items,
  // kits and balance on the car it drives, through the garage's and the workshop's buttons.
  headless::CarShopper shopper(*session->platform, *session->game);
  headless::CarMechanic mechanic(*session->platform, *session->game);
  nlohmann::ordered_json bought = nlohmann::ordered_json::array();
  nlohmann::ordered_json workshop = nlohmann::ordered_json::array();
  nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
  std::string chapter;  // of the race played last
  // Where the driven car stands once a chapter's races are over.
  const auto chapterDone = [&] {
    const headless::DrivenCar car = headless::DrivenCarOf(*session->game);
    chapters.push_back({{"chapter", std::stoi(chapter)},
                        {"car", car.car},
                        {"engine", car.engine},
                        {"body", car.body},
                        {"nos", car.nos},
                        {"rank", car.rank},
                        {"grade", car.grade}});
  };
  career.m_beforeRace = [&](const std::string& level) {
    const std::string this_chapter = level.substr(0, level.find('_'));
    if (!chapter.empty() && this_chapter != chapter) chapterDone();
    chapter = this_chapter;
    for (const headless::CarBought& car : shopper.BuyBetterCars()) {
      bought.push_back({{"car", car.car}, {"cash", car.cash}, {"before", level}});
    }
    if (!shopper.Problem().empty()) std::cerr << "tarvik career: garage: " << shopper.Problem() << '\n';
    for (const headless::WorkshopDone& work : mechanic.Visit()) {
      workshop.push_back({{"car", work.car},
                          {"work", work.work},
                          {"from", work.from},
                          {"to", work.to},
                          {"cash", work.cash},
                          {"crystals", work.crystals},
                          {"items", work.items},
                          {"before", level}});
    }
    if (!mechanic.Problem().empty()) std::cerr << "tarvik career: workshop: " << mechanic.Problem() << '\n';
  };
  const headless::CareerSummary summary = career.Play([](const headless::CareerRace& race) {
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(headless::RaceResultJson(race.level, race.result));
    line["attempt"] = race.attempt;
    line["fuel_wait"] = race.fuelWait;
    line["fuel_paid"] = race.fuelPaid;
    line["items_taken"] = race.taken;
    line["items_bought"] = race.bought;
    line["items_short"] = race.shortItems;
    if (!race.result.error.empty()) line["error"] = race.result.error;
    std::cout << line.dump() << std::endl;
    // Progress for a long run.
    std::cerr << "tarvik career: " << race.level << " try " << race.attempt << ": " << line["result"].get<std::string>()
              << '\n';
  });
  if (!chapter.empty()) chapterDone();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  nlohmann::ordered_json out;
  out["summary"] = {{"races", summary.races},   {"levels_won", summary.levelsWon}, {"stars", summary.stars},
                    {"cash", summary.cash},     {"stop", summary.stop},            {"cars_bought", bought},
                    {"workshop", workshop},     {"chapters", chapters},           {"wall_time", wall}};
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
