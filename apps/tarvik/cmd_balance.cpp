// `tarvik balance`: the late career races played by the automatic driver on several seeds each;
// prints their figures as JSON and writes the table of win rates and mean stars (Markdown) to --out.

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "apps/tarvik/common.h"
#include "apps/tarvik/commands.h"
#include "headless/driver/career_balance.h"
#include "layout_check/career_profiles.h"

namespace tarvik::app {

namespace {

// Each field keeps its initial value when its option is left out, so an empty string or list means
// "not given" throughout this command.
struct BalanceCommandOptions {
  std::vector<std::string> levels;  // empty: the races of the profiled layouts
  std::vector<std::string> seeds{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
                                 "17", "18", "19", "20"};
  std::string car;  // empty: the car a player can own by then
  std::string save;  // a save whose current car, at its stored levels, plays instead
  std::string out;
};

// Why the options cannot be played; empty when they can. Checked before the first play, so that a
// long run never ends on a typing error.
std::string CheckOptions(const BalanceCommandOptions& o, const std::vector<std::string>& levels,
                         std::vector<std::uint64_t>& seeds) {
  // The catalogue is built once and answers for both the level names and the car.
  const Catalogue catalogue;
  for (const std::string& level : levels) {
    if (!catalogue.HasLevel(level)) return "no level " + level + " (levels are <chapter>_<index>, like 4_2)";
  }
  if (!o.car.empty() && !catalogue.HasCar(o.car)) return "no car " + o.car;
  if (o.seeds.empty()) return "--seeds names no seed";
  // CheckSeed has to come before std::stoull, which throws on text that is no number or is too
  // large, and would read "12x" as 12. Seeds are appended in the order given and repeats are kept,
  // so "3,3" yields two entries. After a refusal the vector may hold the seeds that came before
  // the bad one; the caller stops then and does not use them.
  for (const std::string& seed : o.seeds) {
    if (std::string why = CheckSeed(seed); !why.empty()) return why;
    seeds.push_back(std::stoull(seed));
  }
  if (!o.out.empty()) {
    namespace fs = std::filesystem;
    // With an error code these calls report trouble through their result instead of throwing, so a
    // path that cannot be examined counts as absent.
    std::error_code ec;
    const fs::path out = o.out;
    fs::path folder = out.parent_path();
    // A bare name such as "table.md" has an empty parent path, which stands for the current
    // folder.
    if (folder.empty()) folder = ".";
    if (fs::is_directory(out, ec)) return "--out " + o.out + " is a folder, not a file";
    // A file that exists needs write permission on itself. A new one needs its folder to exist and
    // to allow both writing and entering, since creating a file changes the folder.
    if (fs::exists(out, ec)) {
      if (::access(out.c_str(), W_OK) != 0) return "--out " + o.out + " cannot be written";
    } else if (!fs::is_directory(folder, ec)) {
      return "--out " + o.out + ": the folder " + folder.string() + " does not exist";
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
      return "--out " + o.out + ": the folder " + folder.string() + " cannot be written";
    }
  }
  return {};
}

// Checks everything first, then plays the races one by one with a progress line each on standard
// error. The Markdown table is written next and the JSON goes to standard output last, so standard
// output carries nothing but the JSON document.
int RunBalance(const BalanceCommandOptions& o) {
  const std::vector<std::string> levels = o.levels.empty() ? layout_check::OwnCareerRaces() : o.levels;
  std::vector<std::uint64_t> seeds;
  if (const std::string why = CheckOptions(o, levels, seeds); !why.empty()) {
    std::cerr << "tarvik balance: " << why << '\n';
    return kExitUsage;
  }
  // Stays empty without --save, which is how the loop below tells that no saved car takes part.
  std::optional<Table> savedCars;
  if (!o.save.empty()) {
    if (!o.car.empty()) {
      std::cerr << "tarvik balance: --car and --save name two cars; give one\n";
      return kExitUsage;
    }
    std::string error;
    savedCars = headless::ReadSavedCars(o.save, error);
    if (!savedCars) {
      std::cerr << "tarvik balance: " << error << '\n';
      return kExitUsage;
    }
  }
  std::vector<headless::BalanceRace> races;
  // A race with errors does not stop the run: the rest are still played and reported, and the flag
  // only changes the exit code at the end.
  bool failed = false;
  for (const std::string& level : levels) {
    races.push_back(headless::PlayBalance(level, seeds, o.car, savedCars ? &*savedCars : nullptr));
    // This reference points into the vector and holds only until the next push_back, which may
    // move the elements.
    const headless::BalanceRace& r = races.back();
    std::cerr << "tarvik balance: " << level << " (" << r.car << "): " << r.wins << " of " << r.plays << " won, "
              << r.meanStars << " stars\n";
    for (const std::string& e : r.errors) std::cerr << "tarvik balance: " << level << ": " << e << '\n';
    failed = failed || !r.errors.empty();
  }
  if (!o.out.empty()) {
    std::ofstream file(o.out);
    // Testing the stream after the insertion catches a failed open as well, because writing to an
    // unopened stream leaves it in a failed state. On failure the command ends before any JSON is
    // printed.
    if (!(file << headless::BalanceTable(races, seeds, o.car, o.save))) {
      std::cerr << "tarvik balance: cannot write " << o.out << '\n';
      return kExitFailed;
    }
  }
  nlohmann::ordered_json out;
  out["seeds"] = seeds;
  // Both branches are spelled as JSON values because the conditional operator needs one common
  // type. An option left out prints as null, not as an empty string.
  out["car"] = o.car.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.car);
  out["save"] = o.save.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.save);
  out["out"] = o.out.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.out);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const headless::BalanceRace& r : races) {
    // The outer list holds pairs that begin with a string, so it becomes an object, while the
    // three values after "levels" become an array in the order engine, body, nos.
    list.push_back({{"level", r.level},
                    {"car", r.car},
                    {"levels", {r.engine, r.body, r.nos}},
                    {"plays", r.plays},
                    {"wins", r.wins},
                    {"mean_stars", r.meanStars},
                    {"ends", r.ends},
                    {"errors", r.errors}});
  }
  out["races"] = std::move(list);
  std::cout << out.dump() << '\n';
  return failed ? kExitFailed : kExitOk;
}

}  // namespace

void AddBalanceCommand(CLI::App& app) {
  // CLI11 keeps references to these fields and fills them during parsing, after this function has
  // returned. The callback's copy of the shared pointer keeps them alive until then.
  auto o = std::make_shared<BalanceCommandOptions>();
  CLI::App* cmd = app.add_subcommand("balance", "Play the late career races on several seeds; a table of win rates");
  cmd->add_option("--levels", o->levels, "Races, <chapter>_<index> (default: chapter-4 races 2-9, 16-25 and chapter 5)")
      ->delimiter(',');
  cmd->add_option("--seeds", o->seeds, "Seeds, one play each, whole numbers from 0 to 2^64 - 1 (default 1 to 20)")
      ->delimiter(',');
  cmd->add_option("--car", o->car, "Play every race with this car at its first levels instead");
  cmd->add_option("--save", o->save,
                  "Play every race with the car of this save (of `tarvik career --save`) at its stored levels");
  cmd->add_option("--out", o->out, "Markdown file to write the table to (docs/career_balance.md); the figures are "
                                   "printed as JSON either way");
  // A callback returns nothing, so a code other than success leaves as an exception that carries
  // it.
  cmd->callback([o] {
    const int code = RunBalance(*o);
    if (code != kExitOk) throw CLI::RuntimeError(code);
  });
}

}  // namespace tarvik::app
