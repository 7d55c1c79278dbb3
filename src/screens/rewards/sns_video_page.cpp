/*
 * Runs a dialog with like, follow and watch-a-video buttons. The first two are greyed and ticked
 * from the currency record, and the watch button stays greyed until a cool-down since the last
 * video has passed. Update checks that cool-down again on each call, while `m_watchShown` and
 * `m_shownLeft` remember what is on screen so that controls are touched only on a change. Watching
 * pays nothing here; the page only requests the video.
 */
#include "screens/rewards/sns_video_page.h"

#include <cmath>

#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_task.h"
#include "game/game.h"
#include "screens/rewards/faces/reward_hint.h"
#include "screens/rewards/reward_links.h"

namespace tarvik {

namespace {

const ControlEvent kEvents[] = {
    Bind<&SnsVideoPage::Event_Cancel>("btn_cancel_sns"),
    Bind<&SnsVideoPage::Event_Like>("btn_like"),
    Bind<&SnsVideoPage::Event_Follow>("btn_follow"),
    Bind<&SnsVideoPage::Event_Watch>("btn_watch"),
};

constexpr PageSpec kSpec{
    .page = SnsVideoPage::kPage, .events = kEvents, .back = BackTo<&SnsVideoPage::Event_Cancel>()};

}  // namespace

SnsVideoPage::SnsVideoPage(Game& game) : Page(game, kSpec) {}

int SnsVideoPage::EventActive(platform::UiControl& /*object*/) {
  m_video.Show(false);
  // Forgetting what was shown makes RefreshVideo set the button and the time afresh. The seconds
  // left are never negative, so -1 matches no real value.
  m_watchShown.reset();
  m_shownLeft = -1;
  RefreshSocial();
  RefreshVideo();
  return 1;
}

void SnsVideoPage::Update(double /*elapsed*/) {
  if (m_game.platform.ui.IsEditor()) return;
  RefreshVideo();
}

std::optional<double> SnsVideoPage::CoolDownLeft() const {
  const auto& last = m_game.record_task.m_lastwatchvideotime;
  if (!last) return std::nullopt;
  // Mend: a video watched just now (0 s ago) starts the cool-down too; only a time never stored
  // means no video yet.
  const double elapsed = m_game.platform.clock.SecondsBetween(*last, m_game.platform.clock.Now());
  // Exactly at the limit the result is 0 seconds left, not empty, so the button is still greyed
  // then.
  if (elapsed > kVideoCoolDown) return std::nullopt;
  return kVideoCoolDown - elapsed;
}

void SnsVideoPage::RefreshSocial() {
  const Currency& currency = m_game.currency;
  EnableButton(m_game, m_like, !currency.IsLike());
  EnableButton(m_game, m_follow, !currency.IsFollow());
  m_likeCheck.Show(currency.IsLike());
  m_followCheck.Show(currency.IsFollow());
}

void SnsVideoPage::RefreshVideo() {
  const std::optional<double> left = CoolDownLeft();
  const bool ready = !left;
  // An empty `m_watchShown` differs from both true and false, so the first pass after opening
  // always sets the button.
  if (m_watchShown != ready) {
    m_watchShown = ready;
    EnableButton(m_game, m_watch, ready);
    m_time.Show(!ready);
  }
  if (ready) return;
  const long long whole = static_cast<long long>(std::floor(*left));
  // The text changes once per whole second: 59.9 and 59.1 both give 59 and are written once.
  if (whole == m_shownLeft) return;
  m_shownLeft = whole;
  m_time.SetText(m_game.ui.DurationToString(*left));
}

int SnsVideoPage::Event_Cancel(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int SnsVideoPage::Event_Like(std::string_view, int, int) {
  // The like is recorded before the request and without reading its result, so RefreshSocial can
  // grey the button at once.
  m_game.currency.Like();
  m_game.audio.PlaySound("ui_confirm", false);
  m_game.SystemRequest(SE_FACEBOOK);
  RefreshSocial();
  return 1;
}

int SnsVideoPage::Event_Follow(std::string_view, int, int) {
  m_game.currency.Follow();
  m_game.audio.PlaySound("ui_confirm", false);
  m_game.SystemRequest(SE_TWITTER);
  RefreshSocial();
  return 1;
}

int SnsVideoPage::Event_Watch(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  // Mend: while the cool-down runs (the button greyed) no video is asked for, so none is paid.
  if (CoolDownLeft()) {
    m_game.Log("ad_sns: the video cool-down runs; no video asked for");
    return 1;
  }
  if (m_game.SystemRequest(SE_VIDEO_AVAILABLE)) {
    m_game.SystemRequest(SE_VIDEO);
    return 1;
  }
  // The kind is set before the dialog opens, because the hint picks its line by it.
  if (RewardHint* hint = m_game.ui.Script<RewardHint>("rewardhint")) hint->SetType(RewardHint::NO_Video);
  m_game.ui.OpenDialog("rewardhint");
  return 1;
}

}  // namespace tarvik
