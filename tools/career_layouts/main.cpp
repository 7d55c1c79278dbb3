// career_layouts: writes the career layouts that we design ourselves from their profiles, each
// sharing no run of more than eight rows with any other layout of the folder. Run by hand; the
// build never runs it.
//
//   career_layouts --layouts content/traffic_data            (all 43)
//   career_layouts --layout data_level5index7                (one)

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "layout_check/career_profiles.h"
#include "layout_check/layout_rules.h"
#include "layout_check/layout_source.h"
#include "layout_check/layout_writer.h"
#include "traffic/layouts/layout_format.h"
#include "traffic/layouts/layout_library.h"

using namespace tarvik::layout_check;

// Generates a traffic layout for each of our own career profiles, or for the one named, and writes
// it as a text file into the layout folder. The known map links the rounds: it begins with the
// layouts read from the folder, and each new layout takes the place of its old entry, so later
// profiles are kept apart from what was just written. Failed checks go to stderr and do not hold a
// file back. The exit code is 1 if some layout failed a check and 2 if a file could not be
// written.
int main(int argc, char** argv) {
  CLI::App app{"career_layouts: writes the profiled career layouts."};
  std::string folder = "content/traffic_data";
  std::string only;
  app.add_option("--layouts", folder, "folder of the layout files")->capture_default_str();
  app.add_option("--layout", only, "write only this layout");
  bool table = false;
  app.add_flag("--table", table, "print the profiles as a Markdown table and write nothing");
  CLI11_PARSE(app, argc, argv);
  if (table) {
    std::cout << "| Layout | Rows | Cars | \"grp_all\" | Two-car rows | Nail patches | Coin lines | Coins at least | "
                 "Magnets | Chests | Rampages | Ramps | Big nitro | Turns | Event | Main task |\n"
              << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const CareerProfile& p : OwnCareerProfiles()) {
      std::cout << "| " << p.name << " | " << p.rows << " | " << p.carCells << " | " << p.allCars << " | " << p.twoCarRows
                << " | " << p.nailPatches << " | " << p.coinLines << " | " << p.coins << " | " << p.magnets << " | "
                << p.chests << " | " << p.wudiChests << " | " << p.rampCells << " | " << p.nosBig << " | " << p.turns
                << " | " << (p.police ? "police" : "-") << " | " << p.mainTask << " "
                << p.mainGoal << " |\n";
    }
    return 0;
  }

  std::map<std::string, CheckLayout> known = ReadLayoutFolder(folder);
  int failed = 0;
  for (const CareerProfile& p : OwnCareerProfiles()) {
    if (!only.empty() && p.name != only) continue;
    // The profile's own earlier layout must not count among those to keep apart from.
    known.erase(p.name);
    // Rebuilt for each profile; the pointers lead into known, which stays unchanged until the
    // generator is done with them.
    std::vector<const CheckLayout*> avoid;
    for (const auto& [name, layout] : known) avoid.push_back(&layout);
    CheckLayout layout = GenerateCareerLayout(p, avoid);
    // The generator tries at most 60 seeds and returns its last attempt even when none passed, so
    // the result is checked again here.
    std::vector<Finding> findings = CheckCareerProfile(p, layout);
    for (auto&& f : CheckCareerConventions(layout)) findings.push_back(std::move(f));
    for (auto&& f : CheckChapterConventions(layout)) findings.push_back(std::move(f));
    const std::string header = "# " + p.name + ": written by career_layouts from its profile (docs/career_profiles.md).\n";
    const std::filesystem::path path = std::filesystem::path(folder) / (p.name + ".txt");
    std::ofstream file(path);
    // Catches a failed open as well as a failed write; files written in earlier rounds stay.
    if (!(file << header << tarvik::FormatLayout(FromCheckLayout(layout)))) {
      std::cerr << "cannot write " << path << '\n';
      return 2;
    }
    std::cerr << p.name << ": " << findings.size() << " checks fail\n";
    for (const Finding& f : findings) std::cerr << "  " << f.fact << ": expected " << f.expected << ", actual " << f.actual << '\n';
    failed += findings.empty() ? 0 : 1;
    known[p.name] = std::move(layout);
  }
  return failed == 0 ? 0 : 1;
}
