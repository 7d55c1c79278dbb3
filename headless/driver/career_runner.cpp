#include "headless/driver/career_runner.h"

#include <cmath>

#include "core/currency.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "race/levelinfo.h"

namespace tarvik::headless {

double CareerRunner::PayFuel(double cost) {
  Currency& currency = m_game.currency;
  // The fuel never recovers beyond the cap: a race costing more could never be paid.
  if (!(cost > 0) || cost > currency.m_maxvitality) return 0;
  double waited = 0;
  const double step = 60 * currency.m_vitrecovermin;  // one point of fuel recovers per step
  while (currency.m_vitality < cost) {
    RunFrame(m_platform, m_game, step);
    waited += step;
  }
  // Paid here as the level start and ranking pages will pay it: they take the fuel and record it
  // with levelinfo.SetPaidVitality(cost), so that a lost race gives back what it paid.
  currency.m_vitality -= cost;
  m_game.levelinfo.SetPaidVitality(cost);
  return waited;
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
    for (int attempt = 1; attempt <= kTries && !won; ++attempt) {
      CareerRace race;
      race.level = row->m_name;
      race.attempt = attempt;
      race.fuelWait = PayFuel(row->m_vitality);
      RaceRunner runner(m_platform, m_game);
      race.result = runner.Run({.level = {row->m_type, row->m_index}});
      ++summary.races;
      won = race.result.closed && race.result.win;
      if (onRace) onRace(race);
      if (!race.result.started) {
        summary.stop = "cannot start: " + row->m_name;
        break;
      }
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
