#include <CLI/CLI.hpp>

#include "apps/tarvik/commands.h"

namespace tarvik::app {

void AddLevelsCommand(CLI::App&) {}

}  // namespace tarvik::app
