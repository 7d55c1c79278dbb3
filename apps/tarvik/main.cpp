#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <string>

#include "apps/tarvik/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"tarvik: the racing game on its headless platform.\n"
               "Each subcommand prints one JSON object on standard output; errors go to standard error."};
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
  tarvik::app::AddPlayCommand(app);
  // A word where the subcommand belongs that names none is named back.
  if (argc > 1 && argv[1][0] != '-') {
    std::string names;
    bool known = false;
    for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
      known = known || sub->get_name() == argv[1];
      names += (names.empty() ? "" : ", ") + sub->get_name();
    }
    if (!known) {
      std::cerr << "tarvik: unknown subcommand " << argv[1] << "; the subcommands are " << names << '\n';
      return 1;
    }
  }
  try {
    CLI11_PARSE(app, argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tarvik: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
