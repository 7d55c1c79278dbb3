/*
 * Plays the clip "whitescreen" on its own page by passing both names to PlayFade, and handles no
 * controls itself.
 */
#include "screens/race/whitescreen_page.h"

#include "screens/race/fade.h"

namespace tarvik {

namespace {

const platform::LayoutName kUses[] = {{"", "whitescreen"}};
constexpr PageSpec kSpec{.page = WhiteScreenPage::kPage, .uses = kUses};

}  // namespace

WhiteScreenPage::WhiteScreenPage(Game& game) : Page(game, kSpec) {}

void WhiteScreenPage::White() { PlayFade(m_game, kPage, "whitescreen", true); }

}  // namespace tarvik
