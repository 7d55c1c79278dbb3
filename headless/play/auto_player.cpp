#include "headless/play/auto_player.h"

#include <nlohmann/json.hpp>

#include "core/tutorial.h"
#include "game/game.h"
#include "headless/headless_platform.h"
#include "headless/play/play_script.h"
#include "headless/play/play_session.h"
#include "headless/play/ranked_moves.h"
#include "headless/play/tutorial_follower.h"

namespace tarvik::headless {

const AutoPlayer::PageStep AutoPlayer::kPageSteps[] = {
    {"tqbox", &AutoPlayer::Logo},       {"vqlogo", &AutoPlayer::Logo},       {"mainpage", &AutoPlayer::StartScreen},
    {"gamemodel", &AutoPlayer::Lobby},  {"loading", &AutoPlayer::Loading},   {"Battle", &AutoPlayer::Race},
    {"blackscreen", &AutoPlayer::Fade}, {"white_screen", &AutoPlayer::Fade}, {"main_task_info", &AutoPlayer::Fade},
    {"rank_page", &AutoPlayer::RankPage}, {"gameover_endless", &AutoPlayer::EndlessResult},
};

// The logo pages move on by themselves.
AutoPlayer::Move AutoPlayer::Logo() { return Do("seconds 0.5"); }

AutoPlayer::Move AutoPlayer::StartScreen() { return Do("tap btn_start"); }

AutoPlayer::Move AutoPlayer::Lobby() { return Stop("reached the lobby"); }

AutoPlayer::Move AutoPlayer::Loading() { return Do("frames 10"); }

AutoPlayer::Move AutoPlayer::Race() {
  // The first race is the move tutorial's: its tutorial pages lead the player through it.
  if (m_session.game().tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE")) {
    return Stop("in the first race, which the move tutorial leads");
  }
  return Do("race auto");
}

AutoPlayer::Move AutoPlayer::Fade() { return Do("frames 5"); }

AutoPlayer::Move AutoPlayer::Ranked(bool result) {
  RankedMove move = result ? EndlessResultMove(m_session) : RankPageMove(m_session);
  return move.command.empty() ? Stop(std::move(move.stop)) : Do(std::move(move.command));
}

AutoPlayer::Move AutoPlayer::Next() {
  if (!m_session.IsOpen()) return Do("frames 1");  // the phone opens the game again
  const HeadlessControl* top = static_cast<const HeadlessControl*>(m_session.platform().ui.TopPage());
  if (!top) return {{}, "no page is open", true};
  const std::string& name = top->Name();
  m_movesOnTop = name == m_lastTop ? m_movesOnTop + 1 : 0;
  m_lastTop = name;
  if (m_movesOnTop > kMostMovesOnOnePage) return {{}, "stuck on the page \"" + name + "\"", true};
  // A tutorial that leads decides the press.
  if (std::optional<std::string> tap = TutorialTap(m_session)) return Do(std::move(*tap));
  for (const PageStep& s : kPageSteps) {
    if (s.page == name) return (this->*s.step)();
  }
  return Stop("no step for the page \"" + name + "\" yet");
}

int AutoPlayer::Play(PlayScript& script) {
  for (;;) {
    const Move move = Next();
    if (move.command.empty()) {
      CommandOutcome end;
      end.ok = !move.stuck;
      if (move.stuck) end.error = move.stop;
      end.fields.emplace_back("stopped", nlohmann::json(move.stop).dump());
      script.Report("auto", end);
      return end.ok ? 0 : 1;
    }
    if (!script.RunLine(move.command)) return 1;
  }
}

}  // namespace tarvik::headless
