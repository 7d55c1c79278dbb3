#pragma once
// What the rewards group's pages share: the UI's sound id table, greying a button through its
// own script, and the analytics notices of the cross-promotion pages.

#include <string_view>

namespace tarvik {

class Game;
namespace platform {
class UiControl;
}

// The UI's sound id table `ui_sound`: sound files that some dialogs play once as they are,
// without a sound cue.
struct UiSoundTable {
  std::string_view battle_ui_button = "audio/ui/battle_ui_button.ogg";
};
inline constexpr UiSoundTable ui_sound{};

// Plays the button sound `battle_ui_button` once.
void PlayButtonSound(Game& game);

// A button's own greying (EnableButton of its script); a control without a button script is
// logged and only has its input switched.
void EnableButton(Game& game, platform::UiControl* button, bool enable);
// A button's id, the p0 of its clicks.
void SetButtonId(Game& game, platform::UiControl* button, int id);

// The notices of the cross-promotion pages go to the phone without a log line.
void NoticeUnlogged(Game& game, std::string_view name);

}  // namespace tarvik
