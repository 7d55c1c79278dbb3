/*
 * Runs the top bar: cash, crystal and fuel figures, the free fuel prompt, the timed fuel info
 * panel and the buttons to the fuel page and the shop. EventInit finds the controls and must come
 * first; Activate then resets the bar and registers it with the currency state, through which
 * purchases reach PlayAnimation. Update polls the currency state and writes a text only when its
 * value has changed. AdoptGameBar moves the bar into another page and activates it there.
 */
#include "screens/frontdoor/game_bar_control.h"

#include <cmath>
#include <cstdio>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "game/game.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/shop.h"
#include "screens/store/faces/vitality_page.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&GameBarControl::Event_Vitality>("btn_vitality"),
    Bind<&GameBarControl::Event_OpenVitPage>("btn_vitality_add"),
    Bind<&GameBarControl::Event_CrystalShop>("btn_crystal"),
    Bind<&GameBarControl::Event_CashShop>("btn_cash"),
};

const platform::LayoutName kLayoutNames[] = {
    {"", "ani_none"},
    {"", "ani_add_coin"},
    {"", "ani_add_crystal"},
    {"", "ani_tili"},
    {"st_cash", ""},
    {"st_crystal", ""},
    {"st_vitality_gamebar", ""},
    {"ani_add_vitality", "ani_add_vitality"},
    {"ani_add_vitality", "ani_none"},
    {"noname_18", ""},
    {"showtimeframe", ""},
    {"nextrestorevit", ""},
    {"nextrestorevitsec", ""},
    {"btn_return_bar", ""},
    {"btn_vitality", ""},
    {"btn_vitality_add", ""},
    {"btn_crystal", ""},
    {"btn_cash", ""},
    {"tili_dh", ""},
    {"st_vit_public", ""},
    {"win_vit", ""},
};

// The hour window's text by local hour: 8 to 13, 14 to 19, 20 to 23; none before 8.
constexpr std::string_view kHourBands[] = {"", "p_main_12", "p_main_13", "p_main_14"};

// Tested from the latest hour down, so the first match is the right band: 15 fails the 20 test,
// passes the 14 test and gives 2. The result indexes kHourBands.
int HourBand(int hour) {
  if (hour >= 20) return 3;
  if (hour >= 14) return 2;
  if (hour >= 8) return 1;
  return 0;
}

void ShowNumber(platform::UiControl* c, std::optional<double>& shown, double value) {
  // An empty `shown` equals no number, so the first value is written even when it is 0. Later
  // calls with the same value cost no text change.
  if (!c || shown == value) return;
  shown = value;
  c->SetText(NumberText(value));
}

}  // namespace

std::span<const ControlEvent> GameBarControl::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> GameBarControl::LayoutNames() const { return kLayoutNames; }

// Any of these lookups may find nothing, so each later use tests its pointer first.
void GameBarControl::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  m_st_cash = ui.FindControl(object, "st_cash");
  m_st_crystal = ui.FindControl(object, "st_crystal");
  m_st_vitality_gamebar = ui.FindControl(object, "st_vitality_gamebar");
  m_ani_add_vitality = ui.FindControl(object, "ani_add_vitality");
  m_info = ui.FindControl(object, "noname_18");
  m_showtimeframe = ui.FindControl(object, "showtimeframe");
  m_vitnextrestore = ui.FindControl(object, "nextrestorevit");
  m_nextrestorevitsec = ui.FindControl(object, "nextrestorevitsec");
  // The fuel cost panel shows only while a race start pays its fuel.
  if (platform::UiControl* cost = ui.FindControl(object, "tili_dh")) cost->SetVisible(false);
}

int GameBarControl::EventActive(platform::UiControl&) {
  Activate();
  return 1;
}

// Shared by the page's own activation and by AdoptGameBar, which may hold a bar that was never
// initialised; hence the test of m_object.
void GameBarControl::Activate() {
  if (!m_object) return;
  m_object->PlayAnimation("ani_none", false, true);
  if (m_showtimeframe) m_showtimeframe->SetVisible(false);
  Refresh();
  // Held weakly, so the currency state does not keep the bar alive. The script must be owned by a
  // shared_ptr, or this link stays empty.
  m_game.currency.m_game_bar = weak_from_this();
}

void GameBarControl::PlayAnimation(std::string_view name, bool from_start) {
  if (m_object) m_object->PlayAnimation(name, false, from_start);
}

void GameBarControl::Refresh() {
  const Currency& money = m_game.currency;
  ShowNumber(m_st_cash, m_shownCash, money.GetCash());
  ShowNumber(m_st_crystal, m_shownCrystal, money.GetCrystal());
  ShowNumber(m_st_vitality_gamebar, m_shownFuel, money.m_vitality);
  if (!m_ani_add_vitality) return;
  // Event_OpenVitPage makes the same test to choose between free and bought fuel; the two must
  // change together, or the prompt would promise something the page does not offer.
  if (!money.m_vipbuyvitflag.noon && money.m_vitality < kFreeFuelBelow) {
    // The prompt plays back to back while today's free fuel waits.
    if (m_ani_add_vitality->CurrentAnimation() != "ani_add_vitality" || m_ani_add_vitality->IsAnimationOver()) {
      m_ani_add_vitality->PlayAnimation("ani_add_vitality", false, true);
    }
  } else {
    // Requested on every update, so it must not ask for a restart.
    m_ani_add_vitality->PlayAnimation("ani_none", true, false);
  }
}

void GameBarControl::Update(double elapsed) {
  if (m_game.platform.ui.IsEditor()) return;
  Refresh();
  if (m_showflag) UpdateInfoPanel();
  m_vitshowtime -= elapsed;
  // The time keeps falling after the panel has closed; m_showflag makes the hiding happen once per
  // opening.
  if (m_vitshowtime <= 0 && m_showflag) {
    if (m_info) m_info->SetVisible(false);
    m_showflag = false;
  }
}

// Runs only while the panel is open. m_shownCountdown doubles as the state: 0 or more is the
// countdown on show, a negative value means none is, and -2 means the full-fuel text is up.
void GameBarControl::UpdateInfoPanel() {
  const int band = HourBand(m_game.platform.clock.Now().hour);
  if (m_showtimeframe && band != m_shownHourBand) {
    m_shownHourBand = band;
    if (band == 0) {
      m_showtimeframe->SetText("");
    } else {
      m_showtimeframe->SetTextKey(kHourBands[band]);
    }
  }
  const Currency& money = m_game.currency;
  if (money.m_vitality < money.m_maxvitality) {
    const double left = std::floor(60 * money.m_vitrecovermin - money.m_totaltime);
    // Clamped before the cast: an overdue recovery shows 0 instead of a negative time, and the
    // upper bound keeps the value within int and the text within its buffer. With 5 minutes per
    // recovery and 130.4 seconds passed, 169 remain and show as 02:49.
    const int t = static_cast<int>(std::clamp(left, 0.0, 1e6));
    if (t != m_shownCountdown) {
      // The label is set only on the change from no countdown to a running one, not on each
      // second.
      if (m_shownCountdown < 0 && m_vitnextrestore) m_vitnextrestore->SetTextKey("p_main_10");
      m_shownCountdown = t;
      if (m_nextrestorevitsec) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
        m_nextrestorevitsec->SetText(text);
        // Needed after full fuel, which hides the seconds.
        m_nextrestorevitsec->SetVisible(true);
      }
    }
  } else if (m_shownCountdown != -2) {
    // Also makes the next countdown value differ, so spending fuel brings the label and the
    // seconds back.
    m_shownCountdown = -2;
    if (m_vitnextrestore) m_vitnextrestore->SetTextKey("p_main_11");
    if (m_nextrestorevitsec) m_nextrestorevitsec->SetVisible(false);
  }
}

int GameBarControl::Event_Vitality(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  // Pressing again while the panel is open starts its time afresh.
  m_vitshowtime = kInfoSeconds;
  m_showflag = true;
  if (m_info) m_info->SetVisible(true);
  return 1;
}

int GameBarControl::Event_OpenVitPage(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm2", false);
  const Currency& money = m_game.currency;
  const bool free = !money.m_vipbuyvitflag.noon && money.m_vitality < kFreeFuelBelow;
  // The type is set before the page opens, so its opening can already use it. Without the script
  // the page is still opened.
  if (VitalityPage* fuel = m_game.ui.Script<VitalityPage>(VitalityPage::kPage)) fuel->SetType(free ? "free" : "buy");
  OpenPageByName(m_game, "tili_box", true);
  return 1;
}

void GameBarControl::OpenShop(int tab) {
  m_game.audio.PlaySound("ui_confirm2", false);
  // The tab is chosen first, so the shop opens on it.
  if (Shop* shop = m_game.ui.Script<Shop>("iap_shop")) shop->ChangeType(tab);
  OpenPageByName(m_game, "iap_shop", true);
}

int GameBarControl::Event_CrystalShop(std::string_view, int, int) {
  OpenShop(Shop::kCrystalTab);
  return 1;
}

int GameBarControl::Event_CashShop(std::string_view, int, int) {
  OpenShop(Shop::kGoldTab);
  return 1;
}

platform::UiControl* FindGameBar(Game& game) {
  return game.ui.FindControl(GameBarControl::kHolderPage, GameBarControl::kControl);
}

void AdoptGameBar(platform::UiControl& page, platform::UiControl& bar) {
  // Read before AddChild, which changes the parent.
  const bool moved = bar.Parent() != &page;
  if (moved) page.AddChild(bar);
  bar.EnableInput(true, true);
  // A bar that was already here was activated with the page.
  if (moved) {
    // Activated only after it has joined the new page; a bar with another kind of script is moved
    // but not activated.
    if (auto* script = dynamic_cast<GameBarControl*>(bar.Script())) script->Activate();
  }
}

}  // namespace tarvik
