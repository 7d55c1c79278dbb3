#include <CLI/CLI.hpp>

#include "apps/tarvik/commands.h"

int main(int argc, char** argv) {
  CLI::App app{"tarvik: the racing game on its headless platform"};
  app.require_subcommand(1);
  tarvik::app::AddBootCommand(app);
  tarvik::app::AddCarsCommand(app);
  tarvik::app::AddLevelsCommand(app);
  CLI11_PARSE(app, argc, argv);
  return 0;
}
