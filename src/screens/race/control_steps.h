#pragma once
// Steps on a control that may be missing (the layout lacked it, which was logged at lookup):
// each does nothing then.

#include <algorithm>
#include <string_view>

#include "platform/ui_control.h"

namespace tarvik::race_ui {

inline void Show(platform::UiControl* c, bool visible) {
  if (c) c->SetVisible(visible);
}

inline void Play(platform::UiControl* c, std::string_view clip, bool loop, bool restart) {
  if (c) c->PlayAnimation(clip, loop, restart);
}

// Bars and icons are placed by a paused clip at a relative time.
inline void PlaceAt(platform::UiControl* c, double rate) {
  if (c) c->SetAnimationTime(std::clamp(rate, 0.0, 1.0));
}

inline void SelectPaused(platform::UiControl* c, std::string_view clip, bool restart, double rate) {
  if (!c) return;
  c->PlayAnimation(clip, false, restart);
  c->PauseAnimation();
  PlaceAt(c, rate);
}

}  // namespace tarvik::race_ui
