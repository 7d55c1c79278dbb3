/*
 * Pauses the music when the page opens and leads out of the held race. Continue, exit and restart
 * each bring the music back by the current setting, send SE_HIDE_NATIVE and close the page;
 * continue then resumes the race, while the other two stop it, open another page and save. The
 * options dialog opens over this page and leaves race and music as they are.
 */
#include "screens/race/pause_page.h"

#include "core/audio.h"
#include "core/records/record_config.h"
#include "core/tutorial.h"
#include "data/level_data.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"
#include "screens/race/page_links.h"

namespace tarvik {

namespace {

constexpr std::string_view kTutorialMove = "TUTORIAL_STEP_MOVE";

const ControlEvent kEvents[] = {
    Bind<&PausePage::Event_Continue>("btn_continue_pause"),
    Bind<&PausePage::Event_Exit>("btn_exit_pause"),
    Bind<&PausePage::Event_Restart>("btn_restart_pause"),
    Bind<&PausePage::Event_Option>("btn_option_pause"),
};

// Hidden through the facade.
const platform::LayoutName kUses[] = {{"btn_pause_team", ""}};

constexpr PageSpec kSpec{
    .page = PausePage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&PausePage::Event_Continue>()};

}  // namespace

PausePage::PausePage(Game& game) : Page(game, kSpec) {}

int PausePage::EventActive(platform::UiControl& /*object*/) {
  // 1, 2.
  m_game.platform.sound.PauseMusic(true);
  if (m_box) {
    m_box->PlayAnimation("ani_pause", false, true);
    // A hook left from an earlier opening goes first, or this clip's end could send a resume that
    // no pause request came before.
    m_box->RemoveAnimationEndCallback(this);
  }
  // 3. The advert pause request, answered by a resume when the box has opened.
  if (AdvertsAllowed(m_game) && m_box) {
    m_game.SystemRequest(SE_GAME_PAUSE);
    m_box->SetAnimationEndCallback(this, [this](platform::UiControl& box, std::string_view) {
      box.RemoveAnimationEndCallback(this);
      m_game.SystemRequest(SE_GAME_RESUME);
    });
  }
  // 4, 5.
  Ui& ui = m_game.ui;
  ui.SetCurPage(kPage);
  ui.ShowButton("btn_pause_team", false);
  // Restart is disabled during the move step of the tutorial; in that same step Event_Exit leads
  // to "mainpage" instead of "gamemodel".
  ui.EnableButton("btn_restart_pause", !m_game.tutorial.IsTutorialStep(kTutorialMove));
  return 1;
}

void PausePage::ResumeMusic() {
  if (m_game.record_config.m_music == 1) m_game.platform.sound.PauseMusic(false);
}

void PausePage::NoticeLeft() {
  const LevelInfo& li = m_game.levelinfo;
  // Without level data the notice carries levelinfo's own name for the level.
  m_game.EventNotice(li.m_levelData ? std::string_view(li.m_levelData->m_name) : std::string_view(li.m_name),
                     "failLevel");
}

int PausePage::Event_Continue(std::string_view, int, int) {
  ResumeMusic();
  m_game.SystemRequest(SE_HIDE_NATIVE);
  m_game.audio.PlaySound("ui_confirm", false);
  ClosePage();
  m_game.levelinfo.Resume();
  m_game.ui.OpenWindow("Battle");
  return 1;
}

int PausePage::Event_Exit(std::string_view, int, int) {
  // The notice goes out before Stop, while levelinfo still describes the race being left.
  NoticeLeft();
  ResumeMusic();
  m_game.SystemRequest(SE_HIDE_NATIVE);
  ClosePage();
  m_game.levelinfo.Stop();
  m_game.audio.PlaySound("ui_confirm", false);
  OpenPageByName(m_game, m_game.tutorial.IsTutorialStep(kTutorialMove) ? "mainpage" : "gamemodel", false);
  m_game.SystemRequest(SE_HIDE_BANNER);
  m_game.audio.PlayMusic("main");
  m_game.Save();
  return 1;
}

int PausePage::Event_Restart(std::string_view, int, int) {
  NoticeLeft();
  ResumeMusic();
  m_game.SystemRequest(SE_HIDE_NATIVE);
  m_game.audio.PlaySound("ui_confirm", false);
  ClosePage();
  LevelInfo& li = m_game.levelinfo;
  li.Stop();
  OpenPageByName(m_game, "car_shop", false);
  // A career race comes back to its own start dialog through the garage.
  if (li.m_type != 0) li.m_bRestart = true;
  m_game.Save();
  m_game.SystemRequest(SE_HIDE_BANNER);
  m_game.audio.PlayMusic("main");
  return 1;
}

int PausePage::Event_Option(std::string_view, int, int) {
  m_game.SystemRequest(SE_HIDE_NATIVE);
  OpenPageByName(m_game, "option", true);
  return 1;
}

}  // namespace tarvik
