#include <CLI/CLI.hpp>

#include "apps/tarvik/commands.h"

namespace tarvik::app {

void AddCarsCommand(CLI::App&) {}

}  // namespace tarvik::app
