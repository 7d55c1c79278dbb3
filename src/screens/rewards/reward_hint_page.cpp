/*
 * Shows a hint whose kind decides both its text and what the confirm button does. A caller sets
 * the kind, with a car or an item where needed, before opening the page; EventActive then chooses
 * the text, and Event_Open closes the hint and leads on to the matching page. The kind and subject
 * persist between openings.
 */
#include "screens/rewards/reward_hint_page.h"

#include "core/audio.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "screens/garage/faces/garage.h"
#include "screens/race/page_links.h"
#include "screens/workshop/faces/upgrade.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&RewardHintPage::Event_Open>("btn_sure_rewardhint"),
    Bind<&RewardHintPage::Event_Close>("btn_close_rewardhint"),
};

const platform::LayoutName kUses[] = {{"", "ani_clan"}};

constexpr PageSpec kSpec{.page = RewardHintPage::kPage,
                         .events = kEvents,
                         .uses = kUses,
                         .back = BackTo<&RewardHintPage::Event_Close>()};

// The text id "sy_text" shows for kinds 1 to 8.
constexpr std::string_view kTexts[] = {"w_reward_15",      "guide_upgradable",   "guide_upgradable",
                                       "guide_upgradable", "guide_lose_buy_car", "guide_buy_new_car",
                                       "guide_color",      "notice_no_video"};

}  // namespace

RewardHintPage::RewardHintPage(Game& game) : Page(game, kSpec) {}

// Leaves the item and count alone; they matter only to LoginGetItem.
void RewardHintPage::SetType(int type, int car) {
  m_type = type;
  m_carindex = car;
}

void RewardHintPage::SetType(int type, std::string_view item, std::string_view count) {
  m_type = type;
  m_item.assign(item);
  m_count.assign(count);
}

int RewardHintPage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_clan", false, true);
  // Kinds count from 1 and kTexts from 0: UpgradeNos, 4, reads kTexts[3], "guide_upgradable". The
  // range test keeps the index within 0 to 7, so a new kind needs its own text entry or branch; an
  // unknown kind leaves the text unchanged.
  if (m_type >= RewardHintKind && m_type <= NO_Video) {
    m_text.SetTextKey(kTexts[m_type - 1]);
  } else if (m_type == LoginGetItem) {
    // "huode", a blank, the item's inline glyph, a blank and the count (the markup of literal
    // texts: docs/ui_layout.md).
    m_text.SetText("{key:huode} {glyph:" + m_item + "} " + m_count);
  }
  return 1;
}

int RewardHintPage::Event_Open(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_confirm", false);
  switch (m_type) {
    case RewardHintKind:
      m_game.ui.OpenDialog("reward");
      break;
    case UpgradeEngine:
    case UpgradeBody:
    case UpgradeNos:
      // Maps the hint kinds 2, 3 and 4 to upgrade types 1, 2 and 3, so the three constants must
      // stay consecutive. The type is set before the page opens.
      if (Upgrade* upgrade = m_game.ui.Script<Upgrade>("item_upgrade")) upgrade->SetType(m_type - UpgradeEngine + 1);
      OpenPageByName(m_game, "item_upgrade", true);
      break;
    case LoseBuyCar:
    case WinBuyNewCar:
      // Only selects the car in the "car_shop" script; no page is opened here.
      if (Garage* garage = m_game.ui.Script<Garage>("car_shop")) garage->SetCarByIndex(m_carindex);
      break;
    case Color:
      // The garage's paint handler, as its paint button runs it (it takes no arguments).
      m_game.ui.PressButton("car_shop", "btn_paint_garage");
      m_game.record_account.m_isPaint = true;
      break;
    case NO_Video:
    case LoginGetItem:
      m_game.audio.PlaySound("ui_close", false);
      break;
    default:
      break;
  }
  return 1;
}

int RewardHintPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

}  // namespace tarvik
