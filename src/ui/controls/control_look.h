#pragma once
// Small pieces shared by the control scripts: greying, the sound Property and touch ids.

#include <optional>
#include <string_view>

#include "platform/ui_control.h"

namespace tarvik {

class Game;

// The tint of a control that can not be used (the facade greys pages darker, at 0.3).
inline constexpr double kControlGrey = 0.4;

// Input on and full brightness, or input off and grey; `grey` replaces the level either way.
inline void ShowEnabled(platform::UiControl& control, bool enable, bool children, std::optional<double> grey = {}) {
  control.EnableInput(enable, children);
  const double g = grey ? *grey : (enable ? 1.0 : kControlGrey);
  control.SetTint({g, g, g, 1}, false);
}

// Plays a sound file once when the Property names one.
void PlaySoundProperty(Game& game, std::string_view file);

// No touch: controls that follow one touch keep its id, and hear no other.
inline constexpr int kNoTouch = -1;

}  // namespace tarvik
