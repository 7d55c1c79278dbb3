/*
 * Offers one chapter for crystals and records the purchase. SetMode has to run before the page
 * opens, because it stores the chapter and price that EventActive displays and Event_Unlock
 * charges. A successful purchase updates the account, has the chapter map recount its locks, sends
 * a notice and saves.
 */
#include "screens/map/unlock_level_page.h"

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "data/level_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "screens/map/faces/stagemap.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/shop.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&UnlockLevelPage::Event_Unlock>("btn_unlock_level"),
    Bind<&UnlockLevelPage::Event_Close>("btn_close_unlock_lv"),
};

constexpr PageSpec kSpec{.page = UnlockLevelPage::kPage, .events = kEvents};

}  // namespace

UnlockLevelPage::UnlockLevelPage(Game& game) : Page(game, kSpec) {}

void UnlockLevelPage::SetMode(int chapter) {
  const auto& prices = exl_simple_value_data.simple_value.UNLOCK_PRICE;
  // Returns before either field is written, so m_mode and m_price stay a matching pair. Chapter 2
  // takes its price from index 1.
  if (chapter < 1 || chapter > static_cast<int>(prices.size())) {
    m_game.Log("unlock_level: no chapter " + NumberText(chapter));
    return;
  }
  m_mode = chapter;
  // No VIP discount on a chapter.
  m_price = prices[static_cast<std::size_t>(chapter - 1)];
}

int UnlockLevelPage::EventActive(platform::UiControl& /*object*/) {
  LevelData& data = m_game.level_data;
  if (std::optional<std::string_view> title = data.GetCareerTitle(m_mode)) m_modeText.SetTextKey(*title);
  m_priceText.SetText(NumberText(m_price));
  m_frame.Play("ani_pause", false, false);
  m_starsText.SetText(NumberText(data.GetCurStars()) + "/" + NumberText(data.GetStarsUnlockMode(m_mode)));
  return 1;
}

int UnlockLevelPage::Event_Unlock(std::string_view, int, int) {
  // m_mode is 0 until SetMode accepts a chapter, so this stops the purchase before any crystals
  // are taken.
  if (m_mode < 1 || m_mode > StageMap::kChapters) {
    m_game.Log("unlock_level: no chapter chosen; nothing bought");
    return 1;
  }
  Ui& ui = m_game.ui;
  if (!m_game.currency.PayCrystal(m_price)) {
    if (auto* shop = ui.Script<Shop>("iap_shop")) shop->ChangeType(Shop::kCrystalTab);
    OpenPageByName(m_game, "iap_shop", true);
    return 1;
  }
  ClosePage();
  RecordAccount& account = m_game.record_account;
  // The step only rises (a chapter opened by stars meanwhile stays open).
  if (account.m_unlock_level_step < m_mode) account.m_unlock_level_step = m_mode;
  account.UnlockMode(m_mode) = true;
  // Must follow the raised step, which the map compares with each chapter: at step 3, chapter 3
  // shows as open and the button of chapter 4 is enabled.
  if (auto* map = ui.Script<StageMap>(StageMap::kPage)) map->ResetModes();
  m_game.EventNotice("purchase_level", static_cast<double>(m_mode));
  // Saved last, so that the payment, the step and the chapter's flag are all set by then.
  m_game.Save();
  return 1;
}

int UnlockLevelPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  return 1;
}

}  // namespace tarvik
