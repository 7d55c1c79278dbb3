/*
 * Runs one revive offer at a time on two flags: m_bOffered lets the buttons act, m_bWaitVideo lets
 * the video answer act. EventActive clears both and hides the box, and ShowReviveBox then raises
 * the offer and starts the bar. The offer ends in DoRevive or Refuse, which both go through
 * EndOffer before they call the timeline. For the store or a video the bar is only paused, and the
 * offer stays open.
 */
#include "screens/race/revive_page.h"

#include "core/channel.h"
#include "core/currency.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/over_type.h"
#include "screens/store/faces/shop.h"
#include "screens/race/page_links.h"
#include "ui/text_buffer.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&RevivePage::Event_Revive>("btn_revive"),
    Bind<&RevivePage::Event_WatchVideoToRevive>("btn_video_revive"),
    Bind<&RevivePage::Event_Close>("btn_close_revive"),
};

const platform::LayoutName kUses[] = {{"", "ani_in"}};

constexpr PageSpec kSpec{
    .page = RevivePage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&RevivePage::Event_Close>()};

}  // namespace

RevivePage::RevivePage(Game& game) : Page(game, kSpec) {}

int RevivePage::EventActive(platform::UiControl& object) {
  LevelInfo& li = m_game.levelinfo;
  // A new opening waits for its offer: nothing of an earlier one is answered.
  m_bOffered = false;
  m_bWaitVideo = false;
  StopCountdown();
  // 1, 2.
  object.PlayAnimation("ani_in", false, true);
  if (m_game.currency.m_vip == 0 && m_game.channel.m_bGooglePlus) m_game.SystemRequest(SE_SHOW_NATIVE);
  // 3.
  if (m_overInfo) {
    m_overInfo->PlayAnimation("ani_cj", false, true);
    const int over = li.m_levelManager ? li.m_levelManager.get()->m_overType : 0;
    // The range test guards the index into OVER_TEXT; 0 stands in when there is no level manager.
    if (over >= OVER_TYPE_ARREST && over <= OVER_TYPE_TASK_FINISHED) {
      m_overInfo->SetTextKey(OVER_TEXT[static_cast<std::size_t>(over)]);
    } else {
      m_game.Log("revive: no race end to show (over type ", over, ")");
    }
  }
  // 4.
  if (m_box) m_box->SetVisible(false);
  // The last offer may have ended with its bar paused for the store or a video, so the pause is
  // lifted here.
  PauseCountdown(false);
  // 5.
  m_reviveNeedCrystal = li.GetRevivePrice();
  ShowPrice();
  // 6. Only the first revive of a race may be a video.
  m_bVideoOffered = m_game.channel.m_bVideo && m_game.SystemRequest(SE_VIDEO_AVAILABLE) && li.m_reviveTimes <= 1;
  if (m_video) m_video->SetVisible(m_bVideoOffered);
  return 1;
}

void RevivePage::ShowPrice() {
  if (!m_price) return;
  TextBuffer<24> text;
  m_price->SetText(text.Join(m_reviveNeedCrystal));
}

// Only the price is written again; a running offer and its countdown are left alone.
void RevivePage::EventSizeChanged() { ShowPrice(); }

void RevivePage::StopCountdown() {
  // Only the callback goes. The clip may run on, but its end no longer refuses the offer.
  if (m_bar) m_bar->RemoveAnimationEndCallback(this);
}

void RevivePage::PauseCountdown(bool paused) {
  if (!m_bar) return;
  if (paused) {
    m_bar->PauseAnimation();
  } else {
    m_bar->ResumeAnimation();
  }
}

void RevivePage::ShowReviveBox() {
  if (!m_game.levelinfo.IsRevivable()) {
    m_game.Log("revive: no revive left; the race ends");
    Refuse();
    return;
  }
  m_bOffered = true;
  m_bWaitVideo = false;
  if (m_box) m_box->SetVisible(true);
  // Without a bar the offer has no time limit and waits for a button or the back key.
  if (!m_bar) return;
  // Every offer counts its whole time, also after an earlier offer left the bar half-way.
  m_bar->PlayAnimation("ani_line", false, true);
  m_bar->SetAnimationEndCallback(this, [this](platform::UiControl&, std::string_view) {
    StopCountdown();
    if (m_bOffered) Refuse();
  });
}

void RevivePage::EndOffer() {
  // The flags fall before the timeline or the UI is called, so a call that comes back into the
  // page finds no open offer.
  m_bOffered = false;
  m_bWaitVideo = false;
  StopCountdown();
}

void RevivePage::DoRevive() {
  EndOffer();
  if (LevelManager* timeline = m_game.levelinfo.m_levelManager.get()) timeline->Revive();
}

void RevivePage::Refuse() {
  EndOffer();
  if (m_game.channel.m_bGooglePlus) m_game.SystemRequest(SE_HIDE_NATIVE);
  if (m_game.ui.IsOpen(kPage)) m_game.ui.Close(kPage);
  if (LevelManager* timeline = m_game.levelinfo.m_levelManager.get()) {
    timeline->ReviveQuit();
  } else {
    m_game.Log("revive: no level timeline to end the race");
  }
}

int RevivePage::Event_Revive(std::string_view, int, int) {
  if (!m_bOffered) return 1;
  m_game.SystemRequest(SE_HIDE_NATIVE);
  // Paid only when there is a race to go on with: crystals are never taken for nothing.
  if (!m_game.levelinfo.m_levelManager) {
    m_game.Log("revive: no level timeline to revive; nothing paid");
    return 1;
  }
  // A failed payment leaves m_bOffered set, so the player can tap again at the same price after a
  // visit to the store.
  if (m_game.currency.PayCrystal(m_reviveNeedCrystal)) {
    m_game.Log("revive: paid ", m_reviveNeedCrystal, " crystals");
    DoRevive();
    return 1;
  }
  // Short of crystals: the countdown waits while the store is open, and after it.
  PauseCountdown(true);
  if (Shop* shop = m_game.ui.Script<Shop>("iap_shop")) shop->ChangeType(Shop::kCrystalTab);
  OpenPageByName(m_game, "iap_shop", true);
  return 1;
}

int RevivePage::Event_WatchVideoToRevive(std::string_view, int, int) {
  if (!m_bOffered) return 1;
  PauseCountdown(true);
  // Set before the request, so that an answer given during SystemRequest itself is already
  // awaited.
  m_bWaitVideo = true;
  m_game.SystemRequest(SE_VIDEO_REVIVE);
  return 1;
}

void RevivePage::IsWatchVideo(bool watched) {
  if (!m_bWaitVideo || !m_bOffered) {
    m_game.Log("revive: a video answer while no revive video is awaited; ignored");
    return;
  }
  m_bWaitVideo = false;
  if (watched) {
    m_game.Log("revive: by video");
    DoRevive();
  } else {
    // The offer stands and the bar goes on from where it was paused, not from its start.
    PauseCountdown(false);
  }
}

int RevivePage::Event_Close(std::string_view, int, int) {
  // Before ShowReviveBox the close button and the back key are taken but change nothing.
  if (m_bOffered) Refuse();
  return 1;
}

}  // namespace tarvik
