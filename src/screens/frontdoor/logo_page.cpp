#include "screens/frontdoor/logo_page.h"

#include "game/game.h"
#include "screens/frontdoor/start_page.h"

namespace tarvik {

namespace {
constexpr PageSpec kLogoSpec{.page = LogoPage::kPage};
constexpr PageSpec kVqLogoSpec{.page = VqLogoPage::kPage};
}  // namespace

LogoPage::LogoPage(Game& game) : Page(game, kLogoSpec) {}

void LogoPage::Update(double elapsed) {
  if (m_game.platform.ui.IsEditor()) return;
  m_time += elapsed;
  // Updates stop once the page is closed, so this happens once.
  if (m_time > kSeconds) {
    ClosePage();
    m_game.ui.OpenWindow(VqLogoPage::kPage);
  }
}

VqLogoPage::VqLogoPage(Game& game) : Page(game, kVqLogoSpec) {}

void VqLogoPage::Update(double elapsed) {
  if (m_game.platform.ui.IsEditor()) return;
  if (m_time >= kSeconds && m_flag) {
    GoOn();
  } else {
    m_time += elapsed;
  }
}

void VqLogoPage::GoOn() {
  m_flag = false;
  ClosePage();
  m_game.ui.OpenWindow(StartGame::kPage);
}

int VqLogoPage::OnBack() {
  // Closing the logo and opening nothing would leave the phone on an empty screen.
  if (m_flag) GoOn();
  return 1;
}

}  // namespace tarvik
