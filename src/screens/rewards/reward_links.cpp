/*
 * Thin helpers over the game's sound, button scripts and phone notices. Both button helpers accept
 * a null control and do nothing with it, so pages can pass optional parts straight in.
 */
#include "screens/rewards/reward_links.h"

#include <optional>

#include "game/game.h"
#include "ui/controls/buttons.h"

namespace tarvik {

void PlayButtonSound(Game& game) { game.platform.sound.Play(ui_sound.battle_ui_button, false); }

void EnableButton(Game& game, platform::UiControl* button, bool enable) {
  if (!button) return;
  // The cast is also null for a control without a script, which then takes the logged path.
  if (auto* script = dynamic_cast<SymbolButton*>(button->Script())) {
    script->EnableButton(enable);
    return;
  }
  game.Log("ui: ", button->Name(), " is no button; only its input is switched");
  button->EnableInput(enable, true);
}

void SetButtonId(Game& game, platform::UiControl* button, int id) {
  if (!button) return;
  if (auto* script = dynamic_cast<SymbolButton*>(button->Script())) {
    script->SetID(id);
    return;
  }
  game.Log("ui: ", button->Name(), " is no button; it keeps its id");
}

void NoticeUnlogged(Game& game, std::string_view name) { game.platform.phone.Notice(name, std::nullopt); }

}  // namespace tarvik
