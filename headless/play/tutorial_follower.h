#pragma once
// What a player does while a tutorial leads: presses the control its hand points at.

#include <optional>
#include <string>

namespace tarvik::headless {

class PlaySession;

// The `tarvik play` command that presses what the tutorial on screen points at; nothing while no
// tutorial leads.
std::optional<std::string> TutorialTap(PlaySession& session);

}  // namespace tarvik::headless
