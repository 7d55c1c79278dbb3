/*
 * Shows either the fuel purchase or the daily free fuel, and fills the cells of both from the
 * price data and the VIP tables. UpdateInfo does this at each opening and each size change, taking
 * the window from m_type, which has to be set beforehand. A purchase takes the crystals before it
 * adds fuel, and a claim marks the day's fuel as taken before it adds any. Both then ask for a
 * save after the frame.
 */
#include "screens/store/fuel_page.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/vip_data.h"
#include "game/game.h"
#include "screens/map/faces/levelstart.h"
#include "screens/store/faces/shop.h"
#include "screens/store/store_links.h"

namespace tarvik {

namespace {

using namespace store_ui;

const ControlEvent kEvents[] = {
    Bind<&FuelPage::Event_Close>("btn_close_vitalitypage"),
    Bind<&FuelPage::Event_Close>("btn_close_buyfuel"),
    Bind<&FuelPage::Evnet_BuyVitality>("btn_buy_vitality_1"),
    Bind<&FuelPage::Event_GetVitality>("btn_getvit"),
};

const platform::LayoutName kUses[] = {{"", "ani_cj"}};

constexpr PageSpec kSpec{.page = VitalityPage::kPage,
                         .events = kEvents,
                         .uses = kUses,
                         .back = BackTo<&FuelPage::Event_Close>()};

std::string VipImage(int level) { return "vipn" + NumberText(level); }

}  // namespace

FuelPage::FuelPage(Game& game) : Page(game, kSpec) {}

// Holds the stored level within 0 and the maximum: with a maximum of 5, a stored 7 counts as 5 and
// a stored -1 as 0.
int FuelPage::Level() const { return std::clamp(m_game.currency.m_vip, 0, m_game.currency.m_vipmax); }

// The level must not be negative, as it is cast to an unsigned index; Level() sees to that. Levels
// past the table take its last entry: with six entries, level 8 reads daily[5]. The empty check
// comes first because size() - 1 would wrap round.
double FuelPage::FreeFuel(int level) const {
  const std::vector<double>& daily = m_game.currency.m_vipleveldaygetvit;
  if (daily.empty()) return 0;
  return daily[std::min(static_cast<std::size_t>(level), daily.size() - 1)];
}

void FuelPage::UpdateInfo() {
  const bool buy = m_type == "buy";
  const PageControl& shown = buy ? m_buy : m_free;
  (buy ? m_free : m_buy).Show(false);
  shown.Show(true);
  shown.Play("ani_calltl");
  EnableButton(m_getvit, !m_game.currency.m_vipbuyvitflag.noon);
  if (m_object) m_object->PlayAnimation("ani_cj", false, true);
  const ExlVitalityPrice& price = m_game.price_data.GetVitalityPriceData();
  Number(m_count_vit, price.vitality);
  Number(m_count_cash, price.price);
  const int level = Level();
  // At the top level the next-level cells repeat this level's.
  const int next = m_game.vip_data.IsVipMax(level) ? level : level + 1;
  Image(m_vip3, VipImage(level));
  Number(m_vipgetvit, FreeFuel(level));
  Image(m_vip4, VipImage(next));
  Number(m_nextvipgetvit, FreeFuel(next));
}

int FuelPage::EventActive(platform::UiControl& /*object*/) {
  UpdateInfo();
  return 1;
}

void FuelPage::EventSizeChanged() { UpdateInfo(); }

int FuelPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  // Whichever page opened the dialog, the level start's start button is armed again.
  if (auto* level_start = m_game.ui.Script<LevelStart>(LevelStart::kPage)) level_start->m_active = true;
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int FuelPage::Evnet_BuyVitality(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  const ExlVitalityPrice& price = m_game.price_data.GetVitalityPriceData();
  // A refused payment adds no fuel and saves nothing; the store is opened at its crystal tab
  // instead.
  if (!m_game.currency.PayCrystal(price.price)) {
    OpenStore(m_game, Shop::kCrystalTab);
    return 1;
  }
  // Bought fuel is not held to the cap.
  m_game.currency.AddVitality(price.vitality);
  m_game.SaveAfterFrame();
  return 1;
}

int FuelPage::Event_GetVitality(std::string_view, int, int) {
  Currency& currency = m_game.currency;
  // The flag is tested here too, not just shown by the greyed button, so a repeated press plays
  // the sound but gives no more fuel.
  if (!currency.m_vipbuyvitflag.noon) {
    currency.m_vipbuyvitflag.noon = true;
    currency.AddVitality(FreeFuel(Level()));
    EnableButton(m_getvit, false);
    m_game.SaveAfterFrame();
    m_game.EventNotice("fuel_free");
  }
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

}  // namespace tarvik
