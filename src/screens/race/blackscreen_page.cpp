/*
 * Opens the fade page and plays one of three clips through PlayFade; only BlackIn passes false, so
 * its page stays open, black, until a later fade closes it.
 */
#include "screens/race/blackscreen_page.h"

#include "screens/race/fade.h"

namespace tarvik {

namespace {

const platform::LayoutName kUses[] = {{"", "ani_blackin"}, {"", "ani_blackout"}, {"", "ani_black"}};
constexpr PageSpec kSpec{.page = BlackScreenPage::kPage, .uses = kUses};

}  // namespace

BlackScreenPage::BlackScreenPage(Game& game) : Page(game, kSpec) {}

void BlackScreenPage::BlackIn() { PlayFade(m_game, kPage, "ani_blackin", false); }
void BlackScreenPage::BlackOut() { PlayFade(m_game, kPage, "ani_blackout", true); }
void BlackScreenPage::Flash() { PlayFade(m_game, kPage, "ani_black", true); }

}  // namespace tarvik
