/*
 * Shows the car team's level and experience, the VIP badge and the player's online name, and sends
 * its buttons to other pages or to the platform. Opening the page fills everything; a size change
 * refills the team figures. The name alone is polled on each update, because it comes from the
 * phone and may change while the page is open.
 */
#include "screens/frontdoor/clan_page.h"

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_car.h"
#include "data/tables/exl_upgrade_data.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "screens/frontdoor/online_name.h"
#include "screens/race/page_links.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&ClanPage::Event_Close>("btn_close_clan"),
    Bind<&ClanPage::Event_ChangUserName>("btn_chanusername"),
    Bind<&ClanPage::Event_Vip>("btn_vip_privilege"),
    Bind<&ClanPage::Event_Option>("btn_option_carteam"),
};

const platform::LayoutName kUses[] = {{"", "ani_clan"}};

// The back key runs the same handler as the close button, so both close the page with the same
// sound.
constexpr PageSpec kSpec{
    .page = ClanPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&ClanPage::Event_Close>()};

}  // namespace

ClanPage::ClanPage(Game& game) : Page(game, kSpec) {}

int ClanPage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_clan", false, true);
  Fill();
  ShowName();
  return 1;
}

void ClanPage::Fill() {
  const RecordCar& cars = m_game.record_car;
  if (m_st_carteamlevel) m_st_carteamlevel->SetText(NumberText(cars.m_sl_carTeamLevel));
  if (m_sb_vip_carteam) m_sb_vip_carteam->SetImage("vipn" + NumberText(m_game.currency.m_vip));
  // At or past the last threshold the text stays as it was.
  if (m_st_carteamexp) {
    for (double next : exl_upgrade_data.exp_team.level) {
      // Takes the first threshold above the experience, which relies on ascending thresholds. With
      // 100 and 300, an experience of 150 shows "150/300".
      if (next > cars.m_sl_carTeamExp) {
        m_st_carteamexp->SetText(NumberText(cars.m_sl_carTeamExp) + "/" + NumberText(next));
        break;
      }
    }
  }
}

void ClanPage::ShowName() {
  if (!m_sb_username) return;
  const std::string_view raw = m_game.platform.phone.OnlineName();
  // The flag matters for an empty name: it equals the initial m_rawName and would otherwise never
  // be written to the label.
  if (m_bNameShown && raw == m_rawName) return;
  m_rawName.assign(raw);
  m_bNameShown = true;
  // Mend: the name is outside input; any bytes the phone gives show as a name the label holds.
  m_sb_username->SetText(CleanOnlineName(raw, kNameChars));
}

void ClanPage::Update(double) {
  if (m_game.platform.ui.IsEditor()) return;
  ShowName();
}

int ClanPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int ClanPage::Event_ChangUserName(std::string_view, int, int) {
  // Only asks the platform; a changed name reaches the label through ShowName on a later update.
  m_game.SystemRequest(SE_UPDATE_USERNAME);
  return 1;
}

int ClanPage::Event_Vip(std::string_view, int, int) {
  OpenPageByName(m_game, "vipbox", true);
  return 1;
}

int ClanPage::Event_Option(std::string_view, int, int) {
  OpenPageByName(m_game, "option", true);
  return 1;
}

}  // namespace tarvik
