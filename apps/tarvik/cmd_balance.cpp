// `tarvik balance`: the late career races played by the automatic driver on several seeds each;
// writes the table of win rates and mean stars (Markdown) to a file or standard output.

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/tarvik/commands.h"
#include "headless/driver/career_balance.h"
#include "layout_check/career_profiles.h"

namespace tarvik::app {

namespace {

struct BalanceCommandOptions {
  std::vector<std::string> levels;  // empty: the races of the profiled layouts
  std::vector<std::uint64_t> seeds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  std::string car;  // empty: the car a player can own by then
  std::string save;  // a save whose current car, at its stored levels, plays instead
  std::string out;
};

int RunBalance(const BalanceCommandOptions& o) {
  std::vector<std::string> levels = o.levels;
  if (levels.empty()) {
    for (const layout_check::CareerProfile& p : layout_check::OwnCareerProfiles()) {
      levels.push_back(std::to_string(p.chapter) + "_" + std::to_string(p.race));
    }
  }
  std::optional<Table> savedCars;
  if (!o.save.empty()) {
    if (!o.car.empty()) {
      std::cerr << "tarvik balance: --car and --save name two cars; give one\n";
      return 1;
    }
    std::string error;
    savedCars = headless::ReadSavedCars(o.save, error);
    if (!savedCars) {
      std::cerr << "tarvik balance: " << error << '\n';
      return 1;
    }
  }
  std::vector<headless::BalanceRace> races;
  bool failed = false;
  for (const std::string& level : levels) {
    races.push_back(headless::PlayBalance(level, o.seeds, o.car, savedCars ? &*savedCars : nullptr));
    const headless::BalanceRace& r = races.back();
    std::cerr << "tarvik balance: " << level << " (" << r.car << "): " << r.wins << " of " << r.plays << " won, "
              << r.meanStars << " stars\n";
    for (const std::string& e : r.errors) std::cerr << "tarvik balance: " << level << ": " << e << '\n';
    failed = failed || !r.errors.empty();
  }
  const std::string table = headless::BalanceTable(races, o.seeds, o.car, o.save);
  if (o.out.empty()) {
    std::cout << table;
  } else {
    std::ofstream file(o.out);
    if (!(file << table)) {
      std::cerr << "tarvik balance: cannot write " << o.out << '\n';
      return 1;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace

void AddBalanceCommand(CLI::App& app) {
  auto o = std::make_shared<BalanceCommandOptions>();
  CLI::App* cmd = app.add_subcommand("balance", "Play the late career races on several seeds; a table of win rates");
  cmd->add_option("--levels", o->levels, "Races, <chapter>_<index> (default: chapter-4 races 2-9, 16-25 and chapter 5)")
      ->delimiter(',');
  cmd->add_option("--seeds", o->seeds, "Seeds, one play each")->delimiter(',')->capture_default_str();
  cmd->add_option("--car", o->car, "Play every race with this car at its first levels instead");
  cmd->add_option("--save", o->save,
                  "Play every race with the car of this save (of `tarvik career --save`) at its stored levels");
  cmd->add_option("--out", o->out, "Markdown file to write (standard output when not given)");
  cmd->callback([o] {
    const int code = RunBalance(*o);
    if (code != 0) throw CLI::RuntimeError(code);
  });
}

}  // namespace tarvik::app
