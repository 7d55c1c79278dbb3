#pragma once
// The player car's calls into race modules that are built on their own: the level timeline's race
// end and voice lock, and the boss aircraft's firing break and pause. Each goes to the module in
// the race; with none there it changes nothing (a race end without a timeline is logged).

#include <string_view>

#include "race/over_type.h"

namespace tarvik {

class Game;


// The damage of one aircraft missile before the level's factor (the aircraft module's value).
inline constexpr double kHelicopterAtk = 200;

// The level timeline's race end (`level_manager:GameOver`).
void RaceGameOver(Game& game, int overType);
// The aircraft sequence: paused when the player car is wrecked, resumed on revive.
void PauseAircraft(Game& game, bool paused);
// The aircraft sequence: a firing break after one of its missiles hit the player car.
void BreakAircraft(Game& game);
// A race voice line through the timeline's voice lock; true when it played.
bool PlayRaceVoice(Game& game, std::string_view cue);

}  // namespace tarvik
