#pragma once
// The subcommands of the tarvik program; each lives in its own file.

namespace CLI {
class App;
}

namespace tarvik::app {

void AddBootCommand(CLI::App& app);
void AddCarsCommand(CLI::App& app);
void AddLevelsCommand(CLI::App& app);
void AddLayoutsCommand(CLI::App& app);
void AddGraphCommand(CLI::App& app);
void AddUiCommand(CLI::App& app);
void AddRaceCommand(CLI::App& app);
void AddCareerCommand(CLI::App& app);
void AddBalanceCommand(CLI::App& app);
void AddPlayCommand(CLI::App& app);

}  // namespace tarvik::app
