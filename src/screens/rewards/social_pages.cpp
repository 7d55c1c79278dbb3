/*
 * Drives four dialogs that pass the player's choice on to the phone. Each page hands its base a
 * PageSpec, which ties control names to handlers and routes the back action through the page's own
 * close or cancel handler. Most handlers fire one request and are done, but two pages carry state.
 * The Facebook page polls the login state and redraws only on a change, and the iCloud page
 * remembers what it asked for until OnCloudAnswer reports the outcome.
 */
#include "screens/rewards/social_pages.h"

#include "core/audio.h"
#include "data/leaderboard_data.h"
#include "game/game.h"
#include "screens/rewards/reward_links.h"

namespace tarvik {

namespace {

const ControlEvent kGooglePlusEvents[] = {
    Bind<&GooglePlusPage::Event_Ok>("btn_signin_gplus"),
    Bind<&GooglePlusPage::Event_Cancel>("btn_later_gplus"),
};
// The clip has no control name because it is played on the object handed to EventActive, not
// through a PageControl that could declare it.
const platform::LayoutName kGooglePlusUses[] = {{"", "ani_gpbox"}};
constexpr PageSpec kGooglePlusSpec{.page = GooglePlusPage::kPage,
                                   .events = kGooglePlusEvents,
                                   .uses = kGooglePlusUses,
                                   .back = BackTo<&GooglePlusPage::Event_Cancel>()};

const ControlEvent kFacebookEvents[] = {
    Bind<&FacebookLoginPage::Event_Login>("btn_login_fb"),
    Bind<&FacebookLoginPage::Event_Invite>("btn_invite_fb"),
    Bind<&FacebookLoginPage::Event_Close>("btn_cancel_fb"),
};
constexpr PageSpec kFacebookSpec{.page = FacebookLoginPage::kPage,
                                 .events = kFacebookEvents,
                                 .back = BackTo<&FacebookLoginPage::Event_Close>()};

const ControlEvent kICloudEvents[] = {
    Bind<&ICloudPage::Event_Save>("btn_icloud_save"),
    Bind<&ICloudPage::Event_Restore>("btn_icloud_restore"),
    Bind<&ICloudPage::Event_Close>("btn_close_icloud"),
};
constexpr PageSpec kICloudSpec{
    .page = ICloudPage::kPage, .events = kICloudEvents, .back = BackTo<&ICloudPage::Event_Close>()};

const ControlEvent kLeaderboardEvents[] = {
    Bind<&LeaderboardPage::Event_Board>("btn_tokyo_ld"),   Bind<&LeaderboardPage::Event_Board>("btn_macau_ld"),
    Bind<&LeaderboardPage::Event_Board>("btn_hawaii_ld"),  Bind<&LeaderboardPage::Event_Board>("btn_paris_ld"),
    Bind<&LeaderboardPage::Event_Board>("btn_chengdu_ld"), Bind<&LeaderboardPage::Event_Board>("btn_chicago_ld"),
    Bind<&LeaderboardPage::Event_Board>("btn_london_ld"),  Bind<&LeaderboardPage::Event_Board>("btn_cairo_ld"),
    Bind<&LeaderboardPage::Event_Cancel>("btn_cancel_ld"),
};
constexpr PageSpec kLeaderboardSpec{.page = LeaderboardPage::kPage,
                                    .events = kLeaderboardEvents,
                                    .back = BackTo<&LeaderboardPage::Event_Cancel>()};

// The score that opens a leaderboard instead of entering one.
constexpr double kOpenBoard = -1;

}  // namespace

// --- google_plus ---

GooglePlusPage::GooglePlusPage(Game& game) : Page(game, kGooglePlusSpec) {}

int GooglePlusPage::EventActive(platform::UiControl& object) {
  object.PlayAnimation("ani_gpbox", false, true);
  return 1;
}

// The dialog is closed before the sign-in request goes out, so it is no longer open when the phone
// takes over.
int GooglePlusPage::Event_Ok(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  ClosePage();
  m_game.SystemRequest(SE_GOOGLEPLUS);
  return 1;
}

int GooglePlusPage::Event_Cancel(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  ClosePage();
  PlayButtonSound(m_game);
  return 1;
}

// Enter stands in for the sign-in button. The arguments passed are mere fillers, since Event_Ok
// ignores all three. The result is 1 for other keys too, though nothing is done for them.
int GooglePlusPage::OnKey(int key) {
  if (key == kEnterKey) Event_Ok("BN_CLICK", 0, 0);
  return 1;
}

// --- facebook_login ---

FacebookLoginPage::FacebookLoginPage(Game& game) : Page(game, kFacebookSpec) {}

int FacebookLoginPage::EventActive(platform::UiControl& /*object*/) {
  // An empty optional equals neither true nor false, so the Refresh below writes both controls at
  // every opening, even if the login state has not changed since the last one.
  m_shown.reset();
  Refresh();
  return 1;
}

void FacebookLoginPage::Update(double /*elapsed*/) {
  // In the editor the phone is not asked every frame; the controls keep what EventActive wrote.
  if (m_game.platform.ui.IsEditor()) return;
  Refresh();
}

// Writes the controls only when the answer differs from m_shown. If m_shown is true and the phone
// now answers false, the invite button is disabled and the text becomes "fb_login"; on the next
// frame the two are equal and nothing is written.
void FacebookLoginPage::Refresh() {
  const bool logged_in = m_game.SystemRequest(SE_FACEBOOK_AVAILABLE);
  if (m_shown == logged_in) return;
  m_shown = logged_in;
  EnableButton(m_game, m_invite, logged_in);
  m_login.SetTextKey(logged_in ? "fb_logout" : "fb_login");
}

int FacebookLoginPage::Event_Login(std::string_view, int, int) {
  // The inner request asks for the state at the moment of the press and picks logout or login from
  // it. The text is not touched here; a later Update changes it once the phone reports a different
  // state.
  m_game.SystemRequest(m_game.SystemRequest(SE_FACEBOOK_AVAILABLE) ? SE_FACEBOOK_LOGOUT : SE_FACEBOOK_LOGIN);
  return 1;
}

int FacebookLoginPage::Event_Invite(std::string_view, int, int) {
  m_game.SystemRequest(SE_FACEBOOK_INVITE);
  return 1;
}

int FacebookLoginPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  return 1;
}

// --- icloud ---

ICloudPage::ICloudPage(Game& game) : Page(game, kICloudSpec) {}

void ICloudPage::EnableButtons(bool enable) {
  EnableButton(m_game, m_save, enable);
  EnableButton(m_game, m_restore, enable);
}

void ICloudPage::Ask(SystemEvent request) {
  // A greyed button pressed all the same asks nothing: one request at a time, one a run.
  if (m_waiting || m_done) {
    m_game.Log("icloud: a cloud request is ", m_waiting ? "under way" : "done this run", "; nothing asked");
    return;
  }
  // Recorded before the request is sent, because OnCloudAnswer accepts only an answer that matches
  // m_waiting.
  m_waiting = request;
  m_game.SystemRequest(request);
  EnableButtons(false);
}

void ICloudPage::OnCloudAnswer(SystemEvent request, bool succeeded) {
  // An empty m_waiting differs from every request, so a second answer to the same request is
  // dropped as well, and a restore is not loaded twice.
  if (m_waiting != request) {
    m_game.Log("icloud: an answer to no request of ours (", static_cast<int>(request), "); ignored");
    return;
  }
  // Cleared for either outcome. After a failure m_done is still false, so Ask lets the next press
  // through.
  m_waiting.reset();
  if (!succeeded) {
    // Mend: a request that failed may be asked again.
    m_game.Log("icloud: the cloud request ", static_cast<int>(request), " failed");
    EnableButtons(true);
    return;
  }
  m_done = true;
  if (request == SE_CLOUD_RESTORE) {
    // Mend: the store now holds the restored records; the game takes them up, so that its next
    // save does not write the state from before the restore over them.
    m_game.Log("icloud: the restored records are loaded");
    m_game.Load();
  }
}

int ICloudPage::Event_Save(std::string_view, int, int) {
  Ask(SE_CLOUD_SAVE);
  return 1;
}

int ICloudPage::Event_Restore(std::string_view, int, int) {
  Ask(SE_CLOUD_RESTORE);
  return 1;
}

// Closing leaves m_waiting and m_done alone, so an answer that comes after the dialog is closed
// still finds its request.
int ICloudPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  return 1;
}

// --- sns_rank ---

LeaderboardPage::LeaderboardPage(Game& game) : Page(game, kLeaderboardSpec) {}

int LeaderboardPage::EventActive(platform::UiControl& /*object*/) {
  m_pane.Play("ani_rankf", false, false);
  return 1;
}

int LeaderboardPage::Event_Board(std::string_view, int, int) {
  // The score argument decides between entering a score and opening the board, so a real score
  // must not be passed here.
  m_game.platform.phone.ReportScore(m_game.leaderboard_data.GetId(), kOpenBoard);
  return 1;
}

int LeaderboardPage::Event_Cancel(std::string_view, int, int) {
  ClosePage();
  return 1;
}

}  // namespace tarvik
