#pragma once
#include "game/game.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "ui/ui.h"

namespace tarvik::headless {

inline constexpr double kFrameTime = 1.0 / 30.0;

// One frame in the fixed order: queued phone callbacks, the global update, the world step and its
// unit and item scripts, graph nodes and their timers, the UI (animations, then page and control
// updates), deferred removals, loading progress, then the clock.
inline void RunFrame(HeadlessPlatform& platform, Game& game, double dt = kFrameTime) {
  platform.phone.DeliverQueued(game);
  game.GlobalUpdate(dt);
  platform.world.SetPaused(platform.entities.IsPaused());  // a paused race's world stands still
  platform.world.Step(dt);
  platform.world.UpdateScripts(dt);
  platform.entities.UpdateGraphs(dt, game.levelinfo.IsRaceGoing() ? dt : 0);  // graph nodes, then timers
  platform.ui.RunFrame(dt);
  platform.entities.CollectEnded();  // deferred removals
  platform.entities.StepLoading();
  platform.clock.Advance(dt);
}

// The platform's start: ui:Init, the layouts, ui:OnLoaded.
inline void StartUi(Game& game) {
  game.UiInit();
  game.UiOnLoaded();
}

// For runs that start the game by hand rather than through its pages (tests, benchmarks,
// `tarvik race`): the platform's start with the first pages closed, so that the logo's timer does
// not open the start screen over what they run, then start-up.
inline void StartByHand(Game& game) {
  StartUi(game);
  while (platform::UiControl* top = game.platform.ui.TopPage()) game.ui.Close(top->Name());
  if (!game.IsStarted()) game.GameStart();
}

}  // namespace tarvik::headless
