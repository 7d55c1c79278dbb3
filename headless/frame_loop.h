#pragma once
#include "game/game.h"
#include "headless/headless_platform.h"

namespace tarvik::headless {

inline constexpr double kFrameTime = 1.0 / 30.0;

// One frame in the fixed order: queued phone callbacks, the global update, the UI (animations,
// then page and control updates), then the clock.
// Race steps join as they are built.
inline void RunFrame(HeadlessPlatform& platform, Game& game, double dt = kFrameTime) {
  platform.phone.DeliverQueued(game);
  game.GlobalUpdate(dt);
  platform.ui.RunFrame(dt);
  platform.clock.Advance(dt);
}

// The platform's start: ui:Init, the layouts, ui:OnLoaded.
inline void StartUi(Game& game) {
  game.UiInit();
  game.UiOnLoaded();
}

}  // namespace tarvik::headless
