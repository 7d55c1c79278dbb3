/*
 * Offers single and ten-fold draws for cash or crystals and keeps the free singles' countdowns on
 * display. Each update works out whether a single is free, and the button handlers act on those
 * flags rather than on the countdowns. A press hands the kind, count and free flag to LuckPage,
 * which pays and draws as it opens, or leads to the shop when the balance is short. A free single
 * is booked here first, by restarting its countdown. The last state and value shown are remembered
 * so that an unchanged frame writes no text.
 */
#include "screens/treasure/treasure_page.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/shop.h"
#include "screens/treasure/luckpage_page.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&TreasurePage::Event_Normal1>("btn_normal1"),
    Bind<&TreasurePage::Event_Normal10>("btn_normal10"),
    Bind<&TreasurePage::Event_Luxury1>("btn_luxury1"),
    Bind<&TreasurePage::Event_Luxury10>("btn_luxury10"),
};
// The top bar's back button: the bar lives on "public_bar" until a page adopts it.
const ControlEvent kForeign[] = {Bind<&TreasurePage::Event_Close>("btn_return_bar")};
// The clip that EventActive plays.
const platform::LayoutName kUses[] = {{"", "ani_db"}};

constexpr PageSpec kSpec{.page = TreasurePage::kPage,
                         .events = kEvents,
                         .foreign = kForeign,
                         .uses = kUses,
                         .back = BackTo<&TreasurePage::Event_Back>()};

const ExlTreasurePrice& Prices() { return exl_simple_value_data.simple_value.treasure_price; }

// A countdown value the display can take: a finite number of seconds from 0 on.
double SecondsLeft(double cd) { return std::isfinite(cd) ? std::clamp(cd, 0.0, 1e9) : 0; }

}  // namespace

TreasurePage::TreasurePage(Game& game) : Page(game, kSpec) {}

// The bar belongs to another layout and may not be found, so each later use checks m_bar.
void TreasurePage::OnInit(platform::UiControl& /*page*/) { m_bar = m_game.ui.FindControl("public_bar", "gamebar"); }

int TreasurePage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_db", false, true);
  if (m_bar) {
    // The one bar is shared between pages: opening this page moves it under this page, unless it
    // is already there.
    if (m_bar->Parent() != &object) object.AddChild(*m_bar);
    m_bar->EnableInput(true, true);
  }
  // Prices come first because they overwrite the labels of the singles. In the other order a free
  // single would show its price until its state next changed.
  ShowPrices();
  // What the page shows is the state now, not that of its last frame.
  ShowFreeState(true);
  return 1;
}

void TreasurePage::EventSizeChanged() {
  ShowPrices();
  ShowFreeState(true);
}

void TreasurePage::Update(double /*elapsed*/) {
  if (m_game.platform.ui.IsEditor()) return;
  // Unforced, so controls are written only on a change, but the free flags the buttons read are
  // renewed every time.
  ShowFreeState(false);
}

void TreasurePage::ShowPrices() {
  const ExlTreasurePrice& p = Prices();
  ShowPrice(m_priceNormal1, p.price_gold_one);
  ShowPrice(m_priceNormal10, p.price_gold_ten);
  ShowPrice(m_priceLuxury1, p.price_diamond_one);
  ShowPrice(m_priceLuxury10, p.price_diamond_ten);
}

void TreasurePage::ShowPrice(const PageControl& label, double price) {
  if (!label) return;
  // The same label carries either a text price or the free symbol, so ShowPrice and ShowFree each
  // clear the other's content.
  label->SetSymbol("");
  label->SetText(m_text.Join(price));
}

void TreasurePage::ShowFree(const PageControl& label) {
  if (!label) return;
  label->SetText("");
  label->SetSymbol(kFreeSymbol);
}

void TreasurePage::ShowFreeState(bool force) {
  ShowGold(force);
  ShowCrystal(force);
}

void TreasurePage::ShowGold(bool force) {
  const Currency& c = m_game.currency;
  const bool all_taken = c.m_gold_free >= kFreeGoldPerDay;
  // Two conditions: the countdown has run out and today's free singles are not used up. A NaN
  // countdown fails the comparison and counts as waiting.
  m_bgold_free = c.m_treasure_gold_cd <= 0 && !all_taken;
  // The default is the used-up state, whose count reads limit/limit even if m_gold_free has gone
  // past the limit.
  Shown shown = Shown::AllTaken;
  int value = kFreeGoldPerDay;
  int minutes = 0;
  int seconds = 0;
  if (m_bgold_free) {
    shown = Shown::Free;
    value = c.m_gold_free;
  } else if (!all_taken) {
    shown = Shown::Waiting;
    // Mend: minutes and seconds of the whole seconds left. Taking the seconds as
    // floor((left / 60 - minutes) x 60) loses one to rounding at many whole values (61 s showed
    // 01:00, then 60 s 01:00 again).
    const double whole = std::floor(SecondsLeft(c.m_treasure_gold_cd));
    minutes = static_cast<int>(std::floor(whole / 60));
    seconds = static_cast<int>(whole - 60.0 * minutes);
    // Packs the time into one number for the change test: 61.7 s gives 1 minute and 1 second, so
    // 101, shown as 01:01. Seconds stay below 60, so no two times share a value, and the 1e9 cap
    // in SecondsLeft keeps the product within an int.
    value = minutes * 100 + seconds;
  }
  if (!force && shown == m_goldShown && value == m_goldShownValue) return;
  // A new state swaps the visible controls and the price label; a new value within the same state
  // rewrites only the time or the count.
  const bool changed = force || shown != m_goldShown;
  m_goldShown = shown;
  m_goldShownValue = value;
  if (shown == Shown::Waiting) {
    if (changed) {
      ShowPrice(m_priceNormal1, Prices().price_gold_one);
      m_goldCountTitle.Show(false);
      m_goldTime.Show(true);
    }
    m_goldTime.SetText(m_text.Join(minutes < 10 ? "0" : "", minutes, ":", seconds < 10 ? "0" : "", seconds));
    return;
  }
  if (changed) {
    if (shown == Shown::Free) {
      ShowFree(m_priceNormal1);
    } else {
      ShowPrice(m_priceNormal1, Prices().price_gold_one);
    }
    m_goldTime.Show(false);
    m_goldCountTitle.Show(true);
  }
  m_goldCount.SetText(m_text.Join(value, "/", kFreeGoldPerDay));
}

void TreasurePage::ShowCrystal(bool force) {
  const Currency& c = m_game.currency;
  m_bcrystal_free = c.m_treasure_crystal_cd <= 0;
  const Shown shown = m_bcrystal_free ? Shown::Free : Shown::Waiting;
  // Stays a double, since hours are split off below. The fraction is dropped so that the text
  // changes once a second, not every frame.
  const double left = m_bcrystal_free ? 0 : std::floor(SecondsLeft(c.m_treasure_crystal_cd));
  if (!force && shown == m_crystalShown && left == m_crystalShownValue) return;
  const bool changed = force || shown != m_crystalShown;
  m_crystalShown = shown;
  m_crystalShownValue = left;
  // The value is 0 throughout this state, so this runs only on entering it or when forced.
  if (shown == Shown::Free) {
    m_crystalWait.Show(false);
    ShowFree(m_priceLuxury1);
    return;
  }
  if (changed) {
    m_crystalWait.Show(true);
    if (m_crystalWait) m_crystalWait->SetSymbol(kCrystalWaitSymbol);
    ShowPrice(m_priceLuxury1, Prices().price_diamond_one);
  }
  // 3725 s splits into 1 hour, 2 minutes and 5 seconds, shown as 01:02:05. Hours are not wrapped
  // at 24.
  const double hours = std::floor(left / 3600);
  const double minutes = std::floor((left - 3600 * hours) / 60);
  const double seconds = left - 3600 * hours - 60 * minutes;
  const auto two = [](double v) { return v < 10 ? "0" : ""; };
  m_crystalTime.SetText(m_text.Join(two(hours), static_cast<long long>(hours), ":", two(minutes),
                                    static_cast<int>(minutes), ":", two(seconds), static_cast<int>(seconds)));
}

LuckPage* TreasurePage::Luck() { return m_game.ui.Script<LuckPage>(LuckPage::kPage); }

void TreasurePage::OpenDraw(LuckPage* luck, std::string_view type, int count, bool free) {
  if (!luck) return;
  // Must precede the opening: LuckPage draws in its EventActive with whatever set-up it then
  // holds.
  luck->SetDate(type, count, free);
  m_game.ui.OpenDialog(LuckPage::kPage);
}

void TreasurePage::OpenShop(int tab) {
  // Set before opening, so that the shop comes up on the tab of the missing currency.
  if (Shop* shop = m_game.ui.Script<Shop>("iap_shop")) shop->ChangeType(tab);
  OpenPageByName(m_game, "iap_shop", true);
}

int TreasurePage::Event_Normal1(std::string_view, int, int) {
  Currency& c = m_game.currency;
  if (m_bgold_free) {
    // The free single is taken before the result page draws (and saves) it.
    LuckPage* luck = Luck();
    // Checked before anything is booked, so a missing result page does not cost the player the
    // free single.
    if (!luck) return 1;
    // Cleared at once rather than at the next update, so a second press in between cannot take
    // another free single.
    m_bgold_free = false;
    // m_gold_cd_time is in minutes, the countdown in seconds: 5 becomes 300.
    c.m_treasure_gold_cd = 60 * c.m_gold_cd_time;
    c.m_gold_free += 1;
    OpenDraw(luck, LuckPage::kGold, 1, true);
    return 1;
  }
  // Only compares; LuckPage takes the payment when it draws. A balance equal to the price is
  // enough.
  if (c.GetCash() >= Prices().price_gold_one) {
    OpenDraw(Luck(), LuckPage::kGold, 1, false);
  } else {
    OpenShop(Shop::kGoldTab);
  }
  m_game.audio.PlaySound("ui_treasure", false);
  return 1;
}

int TreasurePage::Event_Normal10(std::string_view, int, int) {
  if (m_game.currency.GetCash() >= Prices().price_gold_ten) {
    OpenDraw(Luck(), LuckPage::kGold, TreasureDraw::kTenCount, false);
  } else {
    OpenShop(Shop::kGoldTab);
  }
  m_game.audio.PlaySound("ui_treasure", false);
  return 1;
}

int TreasurePage::Event_Luxury1(std::string_view, int, int) {
  Currency& c = m_game.currency;
  if (m_bcrystal_free) {
    LuckPage* luck = Luck();
    if (!luck) return 1;
    m_bcrystal_free = false;
    // Crystal singles have no daily limit, so restarting the countdown is all the booking they
    // need.
    c.m_treasure_crystal_cd = 60 * c.m_crystal_cd_time;
    OpenDraw(luck, LuckPage::kDiamond, 1, true);
    return 1;
  }
  if (c.GetCrystal() >= Prices().price_diamond_one) {
    OpenDraw(Luck(), LuckPage::kDiamond, 1, false);
  } else {
    OpenShop(Shop::kCrystalTab);
  }
  m_game.audio.PlaySound("ui_treasure", false);
  return 1;
}

int TreasurePage::Event_Luxury10(std::string_view, int, int) {
  if (m_game.currency.GetCrystal() >= Prices().price_diamond_ten) {
    OpenDraw(Luck(), LuckPage::kDiamond, TreasureDraw::kTenCount, false);
  } else {
    OpenShop(Shop::kCrystalTab);
  }
  m_game.audio.PlaySound("ui_treasure", false);
  return 1;
}

// Shared exit of the bar button and the back key: closes this page, then brings up "gamemodel".
void TreasurePage::Leave() {
  ClosePage();
  OpenPageByName(m_game, "gamemodel", false);
  m_game.audio.PlaySound("ui_close", false);
}

int TreasurePage::Event_Close(std::string_view, int, int) {
  // Another page's bar is that page's to answer.
  if (!m_bar || m_bar->Page() != m_object || !m_game.ui.IsOpen(kPage)) return 0;
  Leave();
  return 1;
}

// The back key does not come from the bar, so it leaves without the ownership test and works even
// when no bar was found.
int TreasurePage::Event_Back(std::string_view, int, int) {
  Leave();
  return 1;
}

}  // namespace tarvik
