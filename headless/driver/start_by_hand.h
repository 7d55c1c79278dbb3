#pragma once
// Runs that start the game by hand rather than through its pages (tests, benchmarks, `tarvik
// race`, `tarvik career`, `tarvik balance`): the platform's start with the first pages closed,
// so that the studio logo's timer does not open the start screen over what they run, then
// start-up. Through its pages, the start screen runs start-up itself (`tarvik play`).

#include "game/game.h"
#include "headless/frame_loop.h"
#include "platform/ui_manager.h"
#include "ui/ui.h"

namespace tarvik::headless {

inline void StartByHand(Game& game) {
  StartUi(game);
  while (platform::UiControl* top = game.platform.ui.TopPage()) game.ui.Close(top->Name());
  if (!game.IsStarted()) game.GameStart();
}

}  // namespace tarvik::headless
