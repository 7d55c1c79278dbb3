#pragma once
// The frame of the headless platform. It calls the game only through the platform seam
// (`platform::GameCallbacks`), as a phone's engine would.

#include "headless/headless_platform.h"
#include "platform/callbacks.h"

namespace tarvik::headless {

inline constexpr double kFrameTime = 1.0 / 30.0;

// One frame in the fixed order: queued phone callbacks, the global update, the world step and its
// unit and item scripts, graph nodes and their timers, the UI (animations, then page and control
// updates), deferred removals, loading progress; then what the game runs after the frame (a save
// asked for in it), then the clock.
inline void UpdateFrame(HeadlessPlatform& platform, platform::GameCallbacks& game, double dt = kFrameTime) {
  platform.phone.DeliverQueued(game);
  game.GlobalUpdate(dt);
  platform.world.SetPaused(platform.entities.IsPaused());  // a paused race's world stands still
  platform.world.Step(dt);
  platform.world.UpdateScripts(dt);
  platform.entities.UpdateGraphs(dt, game.RaceTimeRuns() ? dt : 0);  // graph nodes, then timers
  platform.ui.RunFrame(dt);
  platform.entities.CollectEnded();  // deferred removals
  platform.entities.StepLoading();
}

inline void EndFrame(HeadlessPlatform& platform, platform::GameCallbacks& game, double dt = kFrameTime) {
  game.AfterFrame();
  platform.clock.Advance(dt);
}

inline void RunFrame(HeadlessPlatform& platform, platform::GameCallbacks& game, double dt = kFrameTime) {
  UpdateFrame(platform, game, dt);
  EndFrame(platform, game, dt);
}

// The platform's start: ui:Init, the layouts, ui:OnLoaded.
inline void StartUi(platform::GameCallbacks& game) {
  game.UiInit();
  game.UiOnLoaded();
}

}  // namespace tarvik::headless
