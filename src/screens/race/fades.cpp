#include "screens/race/fades.h"

#include "game/game.h"
#include "ui/ui.h"

namespace tarvik {

namespace {
const platform::LayoutName kBlackNames[] = {{"", "ani_blackin"}, {"", "ani_blackout"}, {"", "ani_black"}};
const platform::LayoutName kWhiteNames[] = {{"", "whitescreen"}};
}  // namespace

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

void BlackScreenPage::Play(std::string_view clip, bool closes) { PlayFade(m_game, kPage, clip, closes); }

void BlackScreenPage::BlackIn() { Play("ani_blackin", false); }
void BlackScreenPage::BlackOut() { Play("ani_blackout", true); }
void BlackScreenPage::Flash() { Play("ani_black", true); }
std::span<const platform::LayoutName> BlackScreenPage::LayoutNames() const { return kBlackNames; }

void WhiteScreenPage::White() { PlayFade(m_game, kPage, "whitescreen", true); }
std::span<const platform::LayoutName> WhiteScreenPage::LayoutNames() const { return kWhiteNames; }

}  // namespace tarvik
