/*
 * Runs the start screen: each opening sets which buttons show from the channel's flags, and a tap
 * reaches its handler through the kEvents table. The first opening of a run also starts the game
 * and the menu music. Event_Start leaves through EnterGame, either to the "gamemodel" window or,
 * while the first tutorial step is open, straight into a race. The quit button and the back key
 * share OnExit, and both save before they call it.
 */
#include "screens/frontdoor/start_page.h"

#include "core/audio.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/tutorial.h"
#include "data/car_data.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"
#include "screens/race/page_links.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr std::string_view kTestDriveCar = "r8";  // a first player's first race

const ControlEvent kEvents[] = {
    Bind<&StartGame::Event_Start>("btn_start"),
    Bind<&StartGame::Event_Option>("btn_option"),
    Bind<&StartGame::Event_Rate>("btn_rate"),
    Bind<&StartGame::Event_Evaluate>("btn_givemescore"),
    Bind<&StartGame::Event_Leaderboard>("btn_leaderboard"),
    Bind<&StartGame::Event_Restore>("btn_restore"),
    Bind<&StartGame::Event_Twitter>("btn_twitter_start"),
    Bind<&StartGame::Event_Facebook>("btn_fb_start"),
    Bind<&StartGame::Event_Racing1>("btn_racing1_start"),
    Bind<&StartGame::Event_Racing2>("btn_racing2_start"),
    Bind<&StartGame::Event_QuitGame>("btn_quitgame"),
    Bind<&StartGame::Event_Exchange>("btn_exchange"),
    Bind<&StartGame::Event_Open_ad_sns>("btn_free"),
    Bind<&StartGame::Event_Sns>("btn_sns"),
    Bind<&StartGame::Event_ICloud>("btn_icloud"),
    Bind<&StartGame::Event_SkipTutorial>("btn_skip_tutorial"),
};

// Looked up at every opening.
const platform::LayoutName kUses[] = {{"wy_logo_1", ""}};

constexpr PageSpec kSpec{.page = StartGame::kPage, .events = kEvents, .uses = kUses};

// Accepts null, so a control that is absent from the layout is skipped and callers need no check
// of their own.
void Show(platform::UiControl* c, bool show) {
  if (c) c->SetVisible(show);
}

// A missing control counts as not shown.
bool Shown(const platform::UiControl* c) { return c && c->IsVisible(); }

}  // namespace

StartGame::StartGame(Game& game) : Page(game, kSpec) {}

int StartGame::EventActive(platform::UiControl& object) {
  // 1.
  Show(m_pane_sns, false);
  // 2. Start-up and the music, once per run.
  if (!m_bStart) {
    // Set on the first opening, so coming back to this page neither runs the start-up again nor
    // restarts the music.
    m_bStart = true;
    m_game.GameStart();
    m_game.audio.PlayMusic("main");
  }
  const Channel& ch = m_game.channel;
  // 3. The logo is looked up at every opening.
  if (platform::UiControl* logo = m_game.ui.FindControl(object, "wy_logo_1"))
    logo->SetVisible(ch.m_channel != "ios_tq");
  // 4.
  Show(m_btn_quitgame, ch.m_bExitBtn);
  Show(m_btn_restore, ch.m_bRestoreBtn);
  Show(m_btn_rate, ch.m_bRate);
  Show(m_btn_exchange, ch.m_bExchange);
  Show(m_btn_free, ch.m_bGooglePlus);
  // 5. The rating gift notice, until the rating reward is taken.
  if (ch.m_bRate) {
    // The notice needs both the channel's gift flag and a reward not yet taken. Once Rate() has
    // been recorded, the next opening hides both labels.
    const bool gift = ch.m_bRateGift && !m_game.record_account.IsRate();
    Show(m_st_rate_gift, gift);
    Show(m_st_rate_text, gift);
  }
  // 6. Without a quit button the restore button takes its place.
  if (Shown(m_btn_restore) && !Shown(m_btn_quitgame) && m_btn_quitgame) {
    // Must follow step 4, which sets the visibility tested here. For example, with m_bExitBtn
    // false and m_bRestoreBtn true, the restore button moves to the hidden quit button's position
    // and the iCloud button appears. With both flags true nothing moves.
    m_btn_restore->SetLayoutPos(m_btn_quitgame->LayoutPos());
    Show(m_btn_icloud, true);
  }
  // 7. The game-services login is offered once per run.
  if (ch.m_bGooglePlus) {
    Show(m_btn_sns, true);
    // The flag is cleared only when the dialog really opens. While the request answers nonzero the
    // offer stays pending, and the next opening asks again.
    if (m_bgooglelogin && !m_game.SystemRequest(SE_GOOGLEPLUS_AVAILABLE)) {
      m_bgooglelogin = false;
      OpenDialog("google_plus");
    }
  }
  // 8. Input stays off from the start tap until this page opens again.
  object.EnableInput(true, true);
  return 1;
}

void StartGame::Confirm() { m_game.audio.PlaySound("ui_confirm", false); }

void StartGame::OpenDialog(std::string_view page) { OpenPageByName(m_game, page, true); }

void StartGame::EnterGame() {
  ClosePage();
  if (!m_bEnterGame) {
    m_bEnterGame = true;
    m_game.EnterGame();
  }
}

void StartGame::OnExit() {
  // Both conditions must hold for the dialog: with the channel flag on but a promoted game count
  // of 0, the exit request goes out at once.
  if (m_game.channel.m_bVelmoraAd && m_game.platform.phone.PromotedGameCount() > 0) {
    OpenDialog("adgame");
  } else {
    m_game.SystemRequest(SE_EXIT);
  }
}

int StartGame::Event_Start(std::string_view, int, int) {
  Confirm();
  // Without this, a second tap while the page is being left could run the start again.
  if (m_object) m_object->EnableInput(false, true);
  if (m_game.tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE")) {
    // A first player goes straight into the first race, in a test-drive car; its tutorial leads.
    EnterGame();
    LevelInfo& li = m_game.levelinfo;
    // The level, chapter 1 level 1, is chosen before the loading starts.
    li.SetLevel(1, 1);
    li.StartLoading();
    CarData& cars = m_game.car_data;
    // When the catalogue has no such car, both trial fields keep their values and the race still
    // goes ahead. The index and the flag are set together, so the flag is not raised here without
    // a car to go with it.
    if (const std::optional<int> index = cars.GetCarIndex(kTestDriveCar)) {
      cars.m_trailCarIndex = *index;
      cars.m_bInTrail = true;
    }
    return 1;
  }
  EnterGame();
  // EnterGame has closed this page by now, so the window takes its place.
  m_game.ui.OpenWindow("gamemodel");
  return 1;
}

int StartGame::Event_Option(std::string_view, int, int) {
  Confirm();
  OpenDialog("option");
  return 1;
}

int StartGame::Event_Rate(std::string_view, int, int) {
  Confirm();
  m_game.SystemRequest(SE_RATE);
  // The reward is given on the tap, as designed: the store cannot tell whether a rating was left.
  m_game.record_account.Rate();
  return 1;
}

// The second rating button shares the whole path of the first, including the reward.
int StartGame::Event_Evaluate(std::string_view msg, int p0, int p1) { return Event_Rate(msg, p0, p1); }

int StartGame::Event_Leaderboard(std::string_view, int, int) {
  Confirm();
  OpenDialog("sns_rank");
  return 1;
}

int StartGame::Event_Restore(std::string_view, int, int) {
  Confirm();
  // A restore goes through the same call as a purchase, told apart by its product.
  m_game.currency.BuyIap(Currency::kRestoreProduct);
  return 1;
}

int StartGame::Event_Twitter(std::string_view, int, int) {
  Confirm();
  m_game.SystemRequest(SE_TWITTER);
  return 1;
}

int StartGame::Event_Facebook(std::string_view, int, int) {
  Confirm();
  OpenDialog("facebook_login");
  return 1;
}

int StartGame::Event_Racing1(std::string_view, int, int) {
  Confirm();
  m_game.platform.phone.OpenStorePage(m_game.options.sister_game_1);
  return 1;
}

int StartGame::Event_Racing2(std::string_view, int, int) {
  Confirm();
  m_game.platform.phone.OpenStorePage(m_game.options.sister_game_2);
  return 1;
}

int StartGame::Event_QuitGame(std::string_view, int, int) {
  // Saved first, because OnExit may ask the phone to end the game.
  m_game.Save();
  Confirm();
  OnExit();
  return 1;
}

int StartGame::Event_Exchange(std::string_view, int, int) {
  Confirm();
  m_game.SystemRequest(SE_CHARGE);
  return 1;
}

int StartGame::Event_Open_ad_sns(std::string_view, int, int) {
  Confirm();
  OpenDialog("ad_sns");
  return 1;
}

int StartGame::Event_Sns(std::string_view, int, int) {
  Confirm();
  // Without the pane the tap does no more than play its sound.
  if (!m_pane_sns) return 1;
  // The pane's own visibility decides the direction of the toggle, so it stays right after OnBack
  // has hidden the pane. The animation plays on opening only.
  if (m_pane_sns->IsVisible()) {
    m_pane_sns->SetVisible(false);
  } else {
    m_pane_sns->SetVisible(true);
    m_pane_sns->PlayAnimation("ani_fb", false, true);
  }
  return 1;
}

int StartGame::Event_ICloud(std::string_view, int, int) {
  Confirm();
  OpenDialog("icloud");
  return 1;
}

int StartGame::Event_SkipTutorial(std::string_view, int, int) {
  // A hidden developer shortcut: it leaves the player past the first steps with no car of their
  // own, as designed.
  if (!m_game.options.developer_keys) {
    m_game.Log("mainpage: the tutorial skip is a developer shortcut; developer keys are off");
    return 1;
  }
  // With kSkipTaps at 10, taps one to ten raise the count from 0 to 10, and the eleventh marks the
  // step done. The count is not reset here, so every later tap marks it again.
  if (m_skip_count < kSkipTaps) {
    ++m_skip_count;
  } else {
    m_game.tutorial.SetTutorialDone("TUTORIAL_STEP_UPGRADE");
  }
  return 1;
}

int StartGame::OnBack() {
  if (Shown(m_pane_sns)) {
    m_pane_sns.Show(false);
    // Hiding the pane does not go through the button, so its check mark is cleared here to keep
    // the two in step. The cast gives null when the control's script is not a CheckBox, and the
    // mark is then left alone.
    if (auto* box = m_btn_sns ? dynamic_cast<CheckBox*>(m_btn_sns->Script()) : nullptr) box->Check(false);
    // This back press is used up by the pane; it takes another one to save and quit.
    return 1;
  }
  m_game.Save();
  OnExit();
  return 1;
}

int StartGame::OnKey(int key) {
  // Other keys end here without a log line, so ordinary key presses do not fill the log.
  if (key != 115 && key != 116) return 1;
  // Mend: cheat keys work only for developers.
  if (!m_game.options.developer_keys) {
    m_game.Log("mainpage: key ", key, " is a developer key; developer keys are off");
    return 1;
  }
  if (key == 115) {
    // Key 115 finishes the whole tutorial and sets the vitality to 3, whatever it was before.
    m_game.tutorial.FinishAll();
    m_game.currency.m_vitality = 3;
  } else {
    // Key 116 takes the normal way in, so this page is closed and the game's own entry has run
    // before the test level starts.
    EnterGame();
    m_game.levelinfo.StartTestLevel();
  }
  return 1;
}

}  // namespace tarvik
