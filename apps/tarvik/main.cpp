#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "apps/tarvik/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"tarvik: the racing game on its headless platform.\n"
               "Each subcommand prints one JSON object on standard output; errors go to standard error."};
  app.require_subcommand(1);
  tarvik::app::AddBootCommand(app);
  tarvik::app::AddCarsCommand(app);
  tarvik::app::AddLevelsCommand(app);
  tarvik::app::AddLayoutsCommand(app);
  try {
    CLI11_PARSE(app, argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "tarvik: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
