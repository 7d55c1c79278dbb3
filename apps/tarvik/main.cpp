/*
 * Registers the subcommands, parses the command line and turns the outcome into the exit code of
 * the process. The chosen subcommand runs inside parse through its callback, and a failure there
 * comes back as an exception.
 */
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>

#include "apps/tarvik/commands.h"
#include "apps/tarvik/common.h"

int main(int argc, char** argv) {
  using tarvik::app::kExitFailed;
  using tarvik::app::kExitUsage;
  CLI::App app{"tarvik: the racing game on its headless platform.\n"
               "Each subcommand prints one JSON document on standard output (career: one JSON line per race and\n"
               "a summary line); errors and notices go to standard error. Exit codes: 0 done, 1 the command\n"
               "could not do its work, 2 the command line asks for what cannot be."};
  app.require_subcommand(1);
  tarvik::app::AddBootCommand(app);
  tarvik::app::AddCarsCommand(app);
  tarvik::app::AddLevelsCommand(app);
  tarvik::app::AddLayoutsCommand(app);
  tarvik::app::AddGraphCommand(app);
  tarvik::app::AddUiCommand(app);
  tarvik::app::AddRaceCommand(app);
  tarvik::app::AddCareerCommand(app);
  tarvik::app::AddBalanceCommand(app);
  // A word where the subcommand belongs that names none is named back.
  if (argc > 1 && argv[1][0] != '-') {
    std::string names;
    bool known = false;
    // Nothing has been parsed yet, so no subcommand counts as selected; the filter that accepts
    // everything lists the registered ones.
    for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
      known = known || sub->get_name() == argv[1];
      names += (names.empty() ? "" : ", ") + sub->get_name();
    }
    if (!known) {
      std::cerr << "tarvik: unknown subcommand " << argv[1] << "; the subcommands are " << names << '\n';
      return kExitUsage;
    }
  }
  try {
    // RuntimeError derives from ParseError, so its handler has to stay first, or a subcommand's
    // exit code 1 would be turned into the usage code 2.
    app.parse(argc, argv);
  } catch (const CLI::RuntimeError& e) {
    // A subcommand's own outcome, already told.
    return e.get_exit_code();
  } catch (const CLI::ParseError& e) {
    // Help prints and exits 0; any other refusal of the command line is a usage error.
    return app.exit(e) == 0 ? 0 : kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "tarvik: " << e.what() << '\n';
    return kExitFailed;
  }
  return 0;
}
