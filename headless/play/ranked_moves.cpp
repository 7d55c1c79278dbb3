/*
 * Picks the next script command for the two ranked race pages from the state of the game at that
 * moment; nothing is kept between calls, so each call judges afresh.
 */
#include "headless/play/ranked_moves.h"

#include "core/currency.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/play/play_session.h"
#include "race/levelinfo.h"
#include "screens/ranked/rank_page.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

// The cost may be met exactly: 5 fuel covers a cost of 5. With no level data the cost counts as 0.
bool FuelCoversTheRace(Game& game) {
  const LevelInfo& info = game.levelinfo;
  return game.currency.m_vitality >= (info.m_levelData ? info.m_levelData->m_vitality : 0);
}

}  // namespace

RankedMove RankPageMove(PlaySession& session) {
  Game& game = session.game();
  const RankPage* page = game.ui.Script<RankPage>(RankPage::kPage);
  if (!page) return {{}, "the ranking page has no logic"};
  if (page->IsPaying()) return {"frames 10", {}};
  // The page shows its list (or its failed panel) within its ten-second wait.
  if (!page->IsListShown()) return {"seconds 1", {}};
  if (!FuelCoversTheRace(game)) return {{}, "out of fuel for the endless race"};
  return {"tap bt_continue", {}};
}

RankedMove EndlessResultMove(PlaySession& session) {
  return {FuelCoversTheRace(session.game()) ? "tap btn_restart" : "tap btn_exit", {}};
}

}  // namespace tarvik::headless
