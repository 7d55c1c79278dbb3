#include "screens/race/fade.h"

#include "game/game.h"
#include "ui/ui.h"

namespace tarvik {

void PlayFade(Game& game, std::string_view page, std::string_view clip, bool closes) {
  platform::UiControl* control = game.ui.OpenWindow(page);
  if (!control) return;
  // A fade that stays (BlackIn) must not inherit the close of an earlier fade that is cut short.
  control->RemoveAnimationEndCallback(&game);
  if (!control->PlayAnimation(clip, false, false)) return;
  if (!closes) return;
  control->SetAnimationEndCallback(&game, [&game, page](platform::UiControl& c, std::string_view) {
    // The page closes first, then the hook goes, so that it fires once.
    if (game.ui.IsOpen(page)) game.ui.Close(page);
    c.RemoveAnimationEndCallback(&game);
  });
}

}  // namespace tarvik
