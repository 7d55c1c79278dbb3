/*
 * UpdateSet reads both volumes from the settings record at each call, so a change must be stored
 * there before calling it.
 */
#include "screens/rewards/option_page.h"

#include "core/records/record_config.h"
#include "game/game.h"

namespace tarvik {

namespace {
constexpr PageSpec kSpec{.page = "option"};
}  // namespace

OptionPage::OptionPage(Game& game) : Page(game, kSpec) {}

void OptionPage::UpdateSet() {
  m_game.platform.sound.SetSoundVolume(m_game.record_config.m_sound);
  m_game.platform.sound.SetMusicVolume(m_game.record_config.m_music);
}

}  // namespace tarvik
