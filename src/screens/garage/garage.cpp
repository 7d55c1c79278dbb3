/*
 * Keeps the garage's basic state: the mode, the shown car and two visibility flags. Both car
 * setters look the index up in the catalogue first, so m_car_index changes only to a car that
 * exists.
 */
#include "screens/garage/garage.h"

#include "common/number_text.h"
#include "core/channel.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "game/game.h"
#include "platform/showroom.h"

namespace tarvik {

void Garage::SetMode(int mode) {
  m_mode = mode;
  m_bContinueVisible = mode != 0;
}

void Garage::SetCarByIndex(int index) {
  const std::optional<std::string_view> name = m_game.car_data.GetCarName(index);
  if (!name) {
    m_game.Log("garage:SetCarByIndex: no car " + NumberText(index));
    return;
  }
  m_car_index = index;
  // With no showroom handed over yet, the index is still stored and only the drawing is skipped.
  if (m_garage) {
    if (const ExlCarRow* row = m_game.car_data.GetCarRow(*name)) m_garage->SetCarModel(row->file_show);
    m_garage->Show(true);
  }
  // An owned car that is shown becomes the player's current car.
  if (m_game.record_car.IsUnlockCar(*name)) m_game.car_data.SetCarIndex(index);
}

// Unlike SetCarByIndex, this leaves the player's current car alone even when the shown car is
// owned.
void Garage::SetCarIndex(int index) {
  if (!m_game.car_data.GetCarName(index)) {
    m_game.Log("garage:SetCarIndex: no car " + NumberText(index));
    return;
  }
  m_car_index = index;
}

void Garage::UpdateFuli() { m_bFuliVisible = m_game.channel.m_bTqLogo && !m_game.record_account.m_bfuli; }

}  // namespace tarvik
