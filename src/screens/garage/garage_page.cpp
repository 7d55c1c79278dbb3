#include "screens/garage/garage_page.h"

#include "common/number_text.h"
#include "core/channel.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "platform/showroom.h"

namespace tarvik {

namespace {
constexpr PageSpec kSpec{.page = "car_shop"};
}  // namespace

GaragePage::GaragePage(Game& game) : Page(game, kSpec) {}

void GaragePage::SetMode(int mode) {
  m_mode = mode;
  m_bContinueVisible = mode != 0;
}

void GaragePage::SetCarByIndex(int index) {
  const std::optional<std::string_view> name = m_game.car_data.GetCarName(index);
  if (!name) {
    m_game.Log("garage:SetCarByIndex: no car " + NumberText(index));
    return;
  }
  m_showCarIndex = index;
  if (m_garage) {
    if (const ExlCarRow* row = m_game.car_data.GetCarRow(*name)) m_garage->SetCarModel(row->file_show);
    m_garage->Show(true);
  }
  // An owned car that is shown becomes the player's current car.
  if (m_game.record_car.IsUnlockCar(*name)) m_game.car_data.SetCarIndex(index);
}

void GaragePage::SetCarIndex(int index) {
  if (!m_game.car_data.GetCarName(index)) {
    m_game.Log("garage:SetCarIndex: no car " + NumberText(index));
    return;
  }
  m_showCarIndex = index;
}

void GaragePage::UpdateFuli() { m_bFuliVisible = m_game.channel.m_bTqLogo && !m_game.record_account.m_bfuli; }

}  // namespace tarvik
