/*
 * Four small dialogs, each made of a button table, a page spec and handlers that close the page,
 * play a sound or send a system request. Both rating dialogs send SE_RATE and then call the
 * account record's Rate. The quit, older rating and record dialogs play an animation when they
 * become active and name a back handler; the rating offer does neither.
 */
#include "screens/rewards/small_dialogs.h"

#include "core/audio.h"
#include "core/records/record_account.h"
#include "game/game.h"
#include "screens/rewards/reward_links.h"

namespace tarvik {

namespace {

const ControlEvent kRateForCrystalEvents[] = {
    Bind<&RateForCrystalPage::Event_GotoRate>("btn_gotorate"),
    Bind<&RateForCrystalPage::Event_Close>("btn_close_ratefcry"),
};
constexpr PageSpec kRateForCrystalSpec{.page = RateForCrystalPage::kPage, .events = kRateForCrystalEvents};

const ControlEvent kQuitEvents[] = {
    Bind<&QuitGamePage::Event_Sure>("btn_sure_quitgame"),
    Bind<&QuitGamePage::Event_Close>("btn_close_quitgame"),
};
const platform::LayoutName kQuitUses[] = {{"", "ani_clan"}};
// Back runs the close handler, so leaving the dialog that way does not exit the game.
constexpr PageSpec kQuitSpec{.page = QuitGamePage::kPage,
                             .events = kQuitEvents,
                             .uses = kQuitUses,
                             .back = BackTo<&QuitGamePage::Event_Close>()};

const ControlEvent kRateEvents[] = {
    Bind<&RatePage::Event_Rate>("btn_rate_rate"),
    Bind<&RatePage::Event_Later>("btn_later_rate"),
};
const platform::LayoutName kRateUses[] = {{"", "ani_send"}};
// Back counts as "later": no rating is requested or recorded.
constexpr PageSpec kRateSpec{
    .page = RatePage::kPage, .events = kRateEvents, .uses = kRateUses, .back = BackTo<&RatePage::Event_Later>()};

const ControlEvent kRecordEvents[] = {Bind<&RecordDialogPage::Event_Close>("btn_close_record")};
const platform::LayoutName kRecordUses[] = {{"", "ani_record"}};
constexpr PageSpec kRecordSpec{.page = RecordDialogPage::kPage,
                               .events = kRecordEvents,
                               .uses = kRecordUses,
                               .back = BackTo<&RecordDialogPage::Event_Close>()};

}  // namespace

RateForCrystalPage::RateForCrystalPage(Game& game) : Page(game, kRateForCrystalSpec) {}

// The result of the request is not read, so the rating is recorded on the tap itself, whatever the
// player does afterwards.
int RateForCrystalPage::Event_GotoRate(std::string_view, int, int) {
  m_game.SystemRequest(SE_RATE);
  m_game.record_account.Rate();
  m_game.audio.PlaySound("ui_confirm", false);
  ClosePage();
  return 1;
}

int RateForCrystalPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  return 1;
}

QuitGamePage::QuitGamePage(Game& game) : Page(game, kQuitSpec) {}

int QuitGamePage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_clan", false, true);
  return 1;
}

// The page is not closed here; the exit request is left to end the game.
int QuitGamePage::Event_Sure(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  m_game.SystemRequest(SE_EXIT);
  return 1;
}

int QuitGamePage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

RatePage::RatePage(Game& game) : Page(game, kRateSpec) {}

int RatePage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_send", false, true);
  return 1;
}

// Makes the same request and record call as RateForCrystalPage::Event_GotoRate, but closes the
// page first. `m_game` is still used after ClosePage, so the page object has to outlive its
// closing.
int RatePage::Event_Rate(std::string_view, int, int) {
  ClosePage();
  PlayButtonSound(m_game);
  m_game.SystemRequest(SE_RATE);
  m_game.record_account.Rate();
  return 1;
}

int RatePage::Event_Later(std::string_view, int, int) {
  ClosePage();
  PlayButtonSound(m_game);
  return 1;
}

RecordDialogPage::RecordDialogPage(Game& game) : Page(game, kRecordSpec) {}

int RecordDialogPage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_record", false, true);
  return 1;
}

int RecordDialogPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  PlayButtonSound(m_game);
  return 1;
}

}  // namespace tarvik
