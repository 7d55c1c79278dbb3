#include "screens/frontdoor/logo_pages.h"

#include "game/game.h"
#include "ui/ui.h"

namespace tarvik {

void LogoPage::Update(double elapsed) {
  if (m_game.platform.ui.IsEditor()) return;
  m_time += elapsed;
  // Updates stop once the page is closed, so this happens once.
  if (m_time > kSeconds) {
    m_game.ui.Close(kPage);
    m_game.ui.OpenWindow(VqLogoPage::kPage);
  }
}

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
  m_game.ui.Close(kPage);
  m_game.ui.OpenWindow("mainpage");
}

int VqLogoPage::EventKeyUp(int key) {
  // Closing the logo and opening nothing would leave the phone on an empty screen.
  if (key == 27 && m_flag) GoOn();
  return 1;
}

}  // namespace tarvik
