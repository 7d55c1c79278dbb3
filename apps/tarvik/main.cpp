#include <iostream>

#include "game/game.h"
#include "headless/frame_loop.h"

int main() {
  tarvik::headless::HeadlessPlatform platform;
  platform.ui.SetAcceptAllPages(true);
  tarvik::Game game(platform.View());
  tarvik::headless::StartUi(game);
  game.GameStart();
  tarvik::headless::RunFrame(platform, game);
  std::cout << "{}\n";
  return 0;
}
