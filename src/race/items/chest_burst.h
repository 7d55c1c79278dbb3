#pragma once
// What a chest asks of the traffic spawner (`ai_manager`): a burst of coins or nitro cans on all
// lanes. Without a spawner (outside a race) they are logged and place nothing.

namespace tarvik {

class Game;

void ChestCoin(Game& game, int count);
void ChestNos(Game& game, int count);

}  // namespace tarvik
