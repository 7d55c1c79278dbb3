/*
 * Carries the game from a chosen level into its race. EventActive clears the state and picks the
 * tip; Update then resets the level, raises the percentage through NextProgress and, once that
 * passes 100, closes the page and starts the game. The flags, the frame count and the time are
 * shared by these steps and begin afresh at each opening.
 */
#include "screens/race/loading_page.h"

#include <algorithm>
#include <cmath>

#include "common/script_utils.h"
#include "core/audio.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "screens/race/faces/blackscreen.h"
#include "ui/text_buffer.h"

namespace tarvik {

namespace {

constexpr PageSpec kSpec{.page = LoadingPage::kPage};

// The fixed tips of career chapter 1, levels 2 to 10.
constexpr std::array<std::string_view, 9> kChapterOneTips{
    "tips_nail",      "tips_crash_car",  "tips_car_strength", "tips_fly_show",   "tips_evovle_kit",
    "tips_perfect_race", "tips_police_nos", "tips_helicopter",  "tips_police_gone"};

}  // namespace

LoadingPage::LoadingPage(Game& game) : Page(game, kSpec) {}

std::string_view LoadingPage::ChooseTip(int type, int index) {
  // Index 2 takes element 0 and index 10 element 8, the last of the nine; index 1 falls through to
  // the draw.
  if (type == 1 && index >= 2 && index <= 10) return kChapterOneTips[static_cast<std::size_t>(index - 2)];
  const int n = type == 0 ? m_game.utils.RandomInt(4, 16) : m_game.utils.RandomInt(1, 13);
  return TIPS[static_cast<std::size_t>(std::clamp(n, 1, 16) - 1)];
}

int LoadingPage::NextProgress(int shown, double p) {
  if (!std::isfinite(p)) p = 0;
  if (p >= 1 - kCompleteTolerance) p = 1;
  // With p at 0.5, 50 still steps to 55 and then waits. Only a complete p lets 100 step to 105,
  // which gets past the 101 that Update asks for; at 0.998 the figure stays at 100.
  return shown <= p * 100 ? shown + 5 : shown;
}

int LoadingPage::EventActive(platform::UiControl& /*object*/) {
  m_progress = 0;
  m_time = 0;
  m_frames = 0;
  m_bStartLoad = m_bLevelBegin = m_bLoadingOver = false;
  m_bStuckLogged = false;
  m_game.platform.showroom.Clear();
  m_stProgress.SetText("0%");
  m_stStartGame.Show(false);
  m_tips = ChooseTip(m_game.levelinfo.m_type, m_game.levelinfo.m_index);
  m_dtTips.SetTextKey(m_tips);
  return 1;
}

void LoadingPage::Update(double duration) {
  if (m_game.platform.ui.IsEditor()) return;
  LevelInfo& li = m_game.levelinfo;
  // 1. The race reset, on the second frame after opening.
  ++m_frames;
  m_time += duration;
  if (m_frames == 2) {
    li.StartLevel();
    m_bStartLoad = true;
    // From here on m_time is at least 10, the base that the stuck check below subtracts.
    m_time = std::max(m_time, 10.0);
  }
  // 2. The percentage climbs towards the platform's progress.
  const double p = m_game.platform.entities.GetLoadingProgress();
  m_progress = NextProgress(m_progress, p);
  TextBuffer<16> text;
  m_stProgress.SetText(text.Join(m_progress, "%"));
  // 3. The start.
  if (m_bStartLoad && m_progress >= 101) {
    m_bStartLoad = false;
    m_bLevelBegin = true;
    m_game.ui.Close(kPage);
    if (auto* black = m_game.ui.Script<BlackScreen>("blackscreen")) black->BlackOut();
    li.StartGame();
    return;
  }
  if (m_bStartLoad && !m_bStuckLogged && m_time - 10 > kStuckSeconds) {
    m_bStuckLogged = true;
    m_game.Log("loading: the race world is still loading after ", kStuckSeconds, " s (progress ", p, ")");
  }
}

void LoadingPage::GameStart() {
  m_game.audio.PlaySound("ui_ready", false);
  m_game.ui.Close(kPage);
  m_game.levelinfo.StartGame();
}

int LoadingPage::OnKey(int /*key*/) {
  if (m_bLoadingOver) GameStart();
  return 1;
}

int LoadingPage::EventTouchEnd(int /*touch*/, double /*x*/, double /*y*/) {
  if (m_bLoadingOver) GameStart();
  return 1;
}

}  // namespace tarvik
