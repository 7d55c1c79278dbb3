/*
 * Plays an endless race from the ranking page to its result and writes the outcome as JSON.
 * RunRankedRace shows the order of calls: Start, Step until it returns false, then Finish, which
 * also runs after a failed Start. Start fills the shared result as it goes, so a refusal still
 * leaves what was read before it, and hands the race to the runner through Join. Finish counts
 * uploads against the number noted in Start.
 */
#include "headless/driver/ranked_race.h"

#include <nlohmann/json.hpp>

#include "core/currency.h"
#include "core/records/record_rank.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"
#include "screens/ranked/rank_manager.h"
#include "screens/ranked/rank_page.h"
#include "ui/ui.h"

namespace tarvik::headless {

namespace {

// False when the page or the control is missing, or when Tap gives 0. Callers here drop the answer
// and look at the page's state instead.
bool TapOn(HeadlessPlatform& platform, std::string_view page, std::string_view control) {
  platform::UiControl* root = platform.ui.FindPage(page);
  platform::UiControl* c = root ? root->Find(control) : nullptr;
  return c && platform.ui.Tap(*c) != 0;
}

}  // namespace

bool RankedRace::Start(const RaceOptions& options) {
  HeadlessPlatform& platform = m_platform;
  Game& game = m_game;
  RaceResult& result = m_out.race;
  auto frame = [&] { RunFrame(platform, game); };
  LevelInfo& info = game.levelinfo;
  // A page that is already open keeps the level it was opened for; the endless level is chosen
  // only when this code opens the page.
  if (!game.ui.IsOpen(RankPage::kPage)) {
    if (!info.SetLevel(0, 1)) {
      result.error = "the endless level cannot be chosen";
      return false;
    }
    game.ui.OpenWindow(RankPage::kPage);
  }
  // The endless guide of a first visit is read and closed.
  if (game.ui.IsOpen("ok_box")) TapOn(platform, "ok_box", "btn_ok");
  RankPage* page = game.ui.Script<RankPage>(RankPage::kPage);
  if (!page) {
    result.error = "the ranking page has no logic";
    return false;
  }
  // At 1/30 s a frame, the 11 s limit is about 330 frames. Running out of time is no error: the
  // race goes on and listShown records that no list came.
  for (double waited = 0; !page->IsListShown() && waited < kRankListWait; waited += kFrameTime) frame();
  m_out.listShown = page->IsListShown();
  const RankList& list = game.rank_manager.OnGetPlayerList();
  m_out.raceName = list.race_name;
  m_out.rank = list.my_rank;

  const double cost = info.m_levelData ? info.m_levelData->m_vitality : 0;
  if (game.currency.m_vitality < cost) {
    result.error = "not enough fuel for the endless race";
    return false;
  }
  // Read before the taps, because fuelPaid is the difference: 30 before and 25 after gives 5.
  const double fuel = game.currency.m_vitality;
  // A page at step 1 needs one tap more than a page past it; the tap below is the one that must
  // start the payment.
  if (page->Step() == 1) TapOn(platform, RankPage::kPage, "bt_continue");
  TapOn(platform, RankPage::kPage, "bt_continue");
  // No frame runs between the tap and this check, so the payment has to begin within the tap
  // itself.
  if (!page->IsPaying()) {
    result.error = "the ranking page took no fuel";
    return false;
  }
  // Up to 120 frames, 4 s of game time, for the race to leave Idle. A race that is still idle
  // afterwards is reported by Join.
  for (int f = 0; f < 120 && info.GetPhase() == LevelInfo::Phase::Idle; ++f) frame();
  m_out.fuelPaid = fuel - game.currency.m_vitality;
  m_uploadsBefore = platform.rankServer.Uploads().size();
  return m_runner.Join(options, result);
}

RankedRaceResult RankedRace::Finish() {
  RaceResult& result = m_out.race;
  // For a race that never started, nothing is read or tapped; the result goes back as Start left
  // it.
  if (!result.started) return m_out;
  const LevelInfo& info = m_game.levelinfo;
  m_out.newRecord = info.m_bNewRecord;
  const auto& uploads = m_platform.rankServer.Uploads();
  // The sizes are unsigned: the min gives 0 instead of a wrapped, huge number should the list be
  // shorter than before.
  m_out.uploads = static_cast<int>(uploads.size() - std::min(uploads.size(), m_uploadsBefore));
  if (m_out.uploads > 0) m_out.uploadedScore = uploads.back().score;
  m_out.rankedBest = m_game.record_rank.m_curracescore;
  // The result page's exit leaves the race for the lobby; a race given up is left as the runner
  // leaves it.
  if (m_game.ui.IsOpen("gameover_endless")) {
    // ReadResult leaves the result page open, which the exit button below needs; the runner's
    // Finish would leave the race itself.
    m_runner.ReadResult(result);
    TapOn(m_platform, "gameover_endless", "btn_exit");
  } else {
    m_runner.Finish(result);
  }
  return m_out;
}

RankedRaceResult RunRankedRace(HeadlessPlatform& platform, Game& game, const RaceOptions& options) {
  RankedRace race(platform, game);
  if (race.Start(options)) {
    while (race.Step()) {
    }
  }
  return race.Finish();
}

std::string RankedRaceJson(std::string_view level, const RankedRaceResult& r, std::string_view serverMode) {
  // Parsed back so that "ranked" can be added as the last key; ordered_json keeps the order of
  // insertion.
  nlohmann::ordered_json out = nlohmann::ordered_json::parse(RaceResultJson(level, r.race));
  nlohmann::ordered_json ranked;
  ranked["server"] = serverMode;
  ranked["list_shown"] = r.listShown;
  // A default-constructed value is written as null, so an unnamed race differs from an empty
  // string.
  ranked["race"] = r.raceName.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(r.raceName);
  ranked["rank"] = r.rank ? nlohmann::ordered_json(*r.rank) : nlohmann::ordered_json();
  ranked["fuel_paid"] = static_cast<long long>(r.fuelPaid);
  ranked["new_record"] = r.newRecord;
  ranked["upload"] = r.uploads > 0 ? nlohmann::ordered_json(static_cast<long long>(r.uploadedScore)) : nlohmann::ordered_json();
  ranked["ranked_best"] = static_cast<long long>(r.rankedBest);
  out["ranked"] = std::move(ranked);
  // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
  // where dump would otherwise throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tarvik::headless
