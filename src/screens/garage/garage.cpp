#include "screens/garage/garage.h"

#include "core/channel.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "platform/showroom.h"

namespace tarvik {

void Garage::SetMode(int mode) {
  m_mode = mode;
  m_bContinueVisible = mode != 0;
}

void Garage::SetCarByIndex(int index) {
  m_showCarIndex = index;
  if (m_garage) m_garage->Show(true);
}

void Garage::UpdateFuli() { m_bFuliVisible = m_game.channel.m_bTqLogo && !m_game.record_account.m_bfuli; }

}  // namespace tarvik
