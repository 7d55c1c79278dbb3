#include <CLI/CLI.hpp>

#include "apps/tarvik/commands.h"

namespace tarvik::app {

void AddBootCommand(CLI::App&) {}

}  // namespace tarvik::app
