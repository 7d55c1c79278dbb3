#include "headless/driver/career_runner.h"

#include <cmath>

#include "core/currency.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/driver/level_walk.h"
#include "race/levelinfo.h"
#include "ui/ui.h"

namespace tarvik::headless {

std::optional<double> CareerRunner::WaitForFuel(double cost) {
  Currency& currency = m_game.currency;
  // The fuel never recovers beyond the cap: a race costing more could never be paid.
  if (!(cost > 0) || cost > currency.m_maxvitality) return std::nullopt;
  double waited = 0;
  const double step = 60 * currency.m_vitrecovermin;  // one point of fuel recovers per step
  while (currency.m_vitality < cost) {
    RunFrame(m_platform, m_game, step);
    waited += step;
  }
  return waited;
}

bool CareerRunner::PlayRace(const LevelRow& row, CareerRace& race, bool& locked) {
  locked = false;
  LevelWalk walk(m_platform, m_game);
  for (;;) {
    // The garage's continue opens the map; here the map is opened by name.
    if (!m_game.ui.IsOpen("lv_map")) m_game.ui.OpenWindow("lv_map");
    LevelWalkResult walked = walk.Walk(row.m_type, row.m_index);
    race.taken.insert(race.taken.end(), walked.taken.begin(), walked.taken.end());
    race.bought.insert(race.bought.end(), walked.bought.begin(), walked.bought.end());
    race.shortItems.insert(race.shortItems.end(), walked.short_.begin(), walked.short_.end());
    if (walked.fuelShort) {
      const std::optional<double> waited = WaitForFuel(row.m_vitality);
      if (!waited) {
        race.result.error = "the fuel never covers " + row.m_name;
        return false;
      }
      race.fuelWait += *waited;
      continue;
    }
    if (!walked.loading) {
      locked = walked.locked;
      race.result.error = walked.error;
      return false;
    }
    race.fuelPaid = walked.fuelPaid;
    break;
  }
  RaceRunner runner(m_platform, m_game);
  if (!runner.Join({.level = {row.m_type, row.m_index}}, race.result)) return false;
  while (runner.Step(race.result)) {
  }
  runner.Finish(race.result);
  return true;
}

const LevelRow* CareerRunner::LevelToReplay(int beforeOrder) const {
  RecordLevel& levels = m_game.record_level;
  for (int order = 1; order < beforeOrder; ++order) {
    const std::shared_ptr<LevelRow> row = m_game.level_data.GetLevelDataByOrder(order);
    if (row && row->m_type != 0 && levels.GetRecordByName(row->m_name).Stars() < 3) return row.get();
  }
  return nullptr;
}

CareerSummary CareerRunner::Play(const std::function<void(const CareerRace&)>& onRace) {
  CareerSummary summary;
  summary.stop = "done";
  for (int order = 1;; ++order) {
    const std::shared_ptr<LevelRow> row = m_game.level_data.GetLevelDataByOrder(order);
    if (!row) break;
    if (row->m_type == 0) continue;  // the endless race is no career level
    if (!m_game.level_data.GetMissingLayouts(*row).empty()) {
      summary.stop = "not authored: " + row->m_name;
      break;
    }
    bool won = false;
    int replays = 0;
    for (int attempt = 1; attempt <= kTries && !won;) {
      CareerRace race;
      race.level = row->m_name;
      race.attempt = attempt;
      if (m_beforeRace) m_beforeRace(race.level);
      bool locked = false;
      const bool started = PlayRace(*row, race, locked);
      if (!started && locked) {
        // A level its stars do not open yet: an earlier level with stars to win is played again.
        const LevelRow* earlier = replays < kStarReplays ? LevelToReplay(order) : nullptr;
        if (!earlier) {
          summary.stop = "locked: " + row->m_name;
          break;
        }
        ++replays;
        CareerRace replay;
        replay.level = earlier->m_name;
        if (m_beforeRace) m_beforeRace(replay.level);
        bool stillLocked = false;
        PlayRace(*earlier, replay, stillLocked);
        ++summary.races;
        if (onRace) onRace(replay);
        continue;
      }
      ++summary.races;
      won = started && race.result.closed && race.result.win;
      if (onRace) onRace(race);
      if (!started || !race.result.started) {
        summary.stop = "cannot start: " + row->m_name;
        break;
      }
      ++attempt;
    }
    if (!won) {
      if (summary.stop == "done") summary.stop = "lost three times: " + row->m_name;
      break;
    }
    ++summary.levelsWon;
  }
  summary.stars = m_game.record_level.GetAllLevelStars();
  summary.cash = m_game.currency.GetCash();
  return summary;
}

}  // namespace tarvik::headless
