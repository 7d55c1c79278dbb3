#pragma once
// The event graphs of a race, by the paths the game names them. The race state starts the start
// graph and the tutorials and removes every one of them when the race is left.

#include <array>
#include <string_view>

namespace tarvik {

inline constexpr std::string_view GRAPH_GAME_START = "graph/game_start.xml";
inline constexpr std::string_view GRAPH_GAME_OVER_REVIVE = "graph/game_over_revive.xml";
inline constexpr std::string_view GRAPH_GAME_OVER_REVIVE_ARREST = "graph/game_over_revive_arrest.xml";
inline constexpr std::string_view GRAPH_GAME_OVER_NO_REVIVE = "graph/game_over_no_revive.xml";
inline constexpr std::string_view GRAPH_GAME_WIN = "graph/game_win.xml";
inline constexpr std::string_view GRAPH_TUTORIAL_MOVE = "graph/tutorial_move.xml";
inline constexpr std::string_view GRAPH_TUTORIAL_TILT = "graph/tutorial_tilt.xml";
inline constexpr std::string_view GRAPH_TUTORIAL_USE_ITEM = "graph/tutorial_use_item.xml";
inline constexpr std::string_view GRAPH_POLICE_COMING = "graph/police_coming.xml";
inline constexpr std::string_view GRAPH_HELICOPTER_MANAGER = "graph/helicopter_manager.xml";

// Every graph a race may start; `Stop` removes those still running.
inline constexpr std::array<std::string_view, 10> kRaceGraphs{
    GRAPH_GAME_START,    GRAPH_GAME_OVER_REVIVE, GRAPH_GAME_OVER_REVIVE_ARREST, GRAPH_GAME_OVER_NO_REVIVE,
    GRAPH_GAME_WIN,      GRAPH_TUTORIAL_MOVE,    GRAPH_TUTORIAL_TILT,           GRAPH_TUTORIAL_USE_ITEM,
    GRAPH_POLICE_COMING, GRAPH_HELICOPTER_MANAGER,
};

}  // namespace tarvik
