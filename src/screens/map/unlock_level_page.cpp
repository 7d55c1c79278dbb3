#include "screens/map/unlock_level_page.h"

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "data/level_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "screens/store/faces/shop.h"
#include "screens/map/faces/stagemap.h"
#include "screens/race/page_links.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&UnlockLevel::Event_Unlock>("btn_unlock_level"),
    Bind<&UnlockLevel::Event_Close>("btn_close_unlock_lv"),
};

const platform::LayoutName kLayoutNames[] = {
    {"dt_unlock_mode", ""},  {"dt_unlock_price", ""},     {"dt_unlock_stars", ""},
    {"btn_unlock_level", ""}, {"btn_close_unlock_lv", ""}, {"frame_unlock_level", "ani_pause"},
};

}  // namespace

std::span<const ControlEvent> UnlockLevel::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> UnlockLevel::LayoutNames() const { return kLayoutNames; }

void UnlockLevel::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  m_modeText = ui.FindControl(object, "dt_unlock_mode");
  m_priceText = ui.FindControl(object, "dt_unlock_price");
  m_starsText = ui.FindControl(object, "dt_unlock_stars");
  m_frame = ui.FindControl(object, "frame_unlock_level");
}

void UnlockLevel::SetMode(int chapter) {
  const auto& prices = exl_simple_value_data.simple_value.UNLOCK_PRICE;
  if (chapter < 1 || chapter > static_cast<int>(prices.size())) {
    m_game.Log("unlock_level: no chapter " + NumberText(chapter));
    return;
  }
  m_mode = chapter;
  // No VIP discount on a chapter.
  m_price = prices[static_cast<std::size_t>(chapter - 1)];
}

int UnlockLevel::EventActive(platform::UiControl& /*object*/) {
  LevelData& data = m_game.level_data;
  if (m_modeText) {
    if (std::optional<std::string_view> title = data.GetCareerTitle(m_mode)) m_modeText->SetTextKey(*title);
  }
  if (m_priceText) m_priceText->SetText(NumberText(m_price));
  if (m_frame) m_frame->PlayAnimation("ani_pause", false, false);
  if (m_starsText) {
    m_starsText->SetText(NumberText(data.GetCurStars()) + "/" + NumberText(data.GetStarsUnlockMode(m_mode)));
  }
  return 1;
}

int UnlockLevel::Event_Unlock(std::string_view, int, int) {
  if (m_mode < 1 || m_mode > StageMapFace::kChapters) {
    m_game.Log("unlock_level: no chapter chosen; nothing bought");
    return 1;
  }
  Ui& ui = m_game.ui;
  if (!m_game.currency.PayCrystal(m_price)) {
    if (auto* shop = ui.Script<Shop>("iap_shop")) shop->ChangeType(Shop::kCrystalTab);
    OpenPageLater(m_game, "iap_shop", true);
    return 1;
  }
  ui.Close(kPage);
  RecordAccount& account = m_game.record_account;
  // The step only rises (a chapter opened by stars meanwhile stays open).
  if (account.m_unlock_level_step < m_mode) account.m_unlock_level_step = m_mode;
  account.UnlockMode(m_mode) = true;
  if (auto* map = ui.Script<StageMapFace>(StageMapFace::kPage)) map->ResetModes();
  m_game.EventNotice("purchase_level", static_cast<double>(m_mode));
  m_game.Save();
  return 1;
}

int UnlockLevel::Event_Close(std::string_view, int, int) {
  m_game.ui.Close(kPage);
  return 1;
}

}  // namespace tarvik
