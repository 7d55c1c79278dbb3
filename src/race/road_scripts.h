#pragma once
// Binds every road script the race logic brings to the world's module names: the segment end
// triggers, the road items and the homing missile.

namespace tarvik {

class Game;

void RegisterRoadScripts(Game& game);

}  // namespace tarvik
