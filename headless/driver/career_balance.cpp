#include "headless/driver/career_balance.h"

#include <cstdio>
#include <map>
#include <memory>

#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/record_store_base.h"

namespace tarvik::headless {

double CareerCashBefore(Game& game, std::string_view level) {
  const std::shared_ptr<LevelRow> row = game.level_data.GetLevelDataByName(level);
  if (!row) return 0;
  double cash = game.currency.m_cash;
  for (int order = 1; order < row->levelOrder; ++order) {
    const std::shared_ptr<LevelRow> earlier = game.level_data.GetLevelDataByOrder(order);
    if (earlier && earlier->m_type >= 1) cash += earlier->m_reward_baseGold + 2 * earlier->m_reward_Gold;
  }
  return cash;
}

std::string CareerCarFor(Game& game, std::string_view level) {
  if (!game.level_data.GetLevelDataByName(level)) return {};
  const double cash = CareerCashBefore(game, level);
  std::string bought;
  double boughtPrice = -1;
  for (const ExlCarPriceRow& price : game.price_data.Set().car_price) {
    if (price.crystal > 0 || price.cash > cash || price.cash <= boughtPrice) continue;
    bought = std::string(price.car);
    boughtPrice = price.cash;
  }
  // The car the fresh save already drives stays when it is the faster one.
  const std::optional<std::string_view> own = game.car_data.GetCarName(game.car_data.GetCarIndex());
  if (!own) return bought;
  const auto speed = [&](std::string_view car) { return game.car_data.GetCarDataByName(car, "speed").value_or(0); };
  return bought.empty() || speed(*own) >= speed(bought) ? std::string(*own) : bought;
}

BalanceRace PlayBalance(std::string_view level, std::span<const std::uint64_t> seeds) {
  BalanceRace out;
  out.level = std::string(level);
  const std::optional<LevelName> name = ParseLevelName(level);
  int stars = 0;
  double main = 0;
  for (const std::uint64_t seed : seeds) {
    HeadlessPlatform platform(std::make_unique<MemoryRecordStore>(), nullptr, seed);
    platform.ui.SetAcceptAllPages(true);
    Game game(platform.View());
    StartUi(game);
    game.GameStart();
    MarkRaceTutorialsDone(game);
    game.EnterGame();
    out.car = CareerCarFor(game, level);
    if (const std::shared_ptr<LevelRow> row = game.level_data.GetLevelDataByName(level)) {
      out.mainTask = row->m_task1;
      out.mainGoal = row->m_task1_goal;
    }
    if (const std::optional<int> index = game.car_data.GetCarIndex(out.car)) {
      game.record_car.UnlockCar(out.car);
      game.car_data.SetCarIndex(*index);
    }
    ++out.plays;
    if (!name) {
      out.errors.push_back("no such level");
      continue;
    }
    RaceRunner runner(platform, game);
    const RaceResult r = runner.Run({.level = *name});
    if (!r.started || !r.closed) {
      out.errors.push_back("seed " + std::to_string(seed) + ": " + (r.error.empty() ? "did not close" : r.error));
      continue;
    }
    out.wins += r.win ? 1 : 0;
    stars += r.stars;
    ++out.ends[std::string(OverTypeName(r.overType))];
    for (const auto& [counter, value] : r.counters) main += counter == out.mainTask ? value : 0;
  }
  out.meanStars = out.plays == 0 ? 0 : static_cast<double>(stars) / out.plays;
  out.meanMain = out.plays == 0 ? 0 : main / out.plays;
  return out;
}

namespace {
std::string Fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}
}  // namespace

std::string BalanceTable(const std::vector<BalanceRace>& races, std::span<const std::uint64_t> seeds) {
  std::string seedText;
  for (std::size_t i = 0; i < seeds.size(); ++i) seedText += (i == 0 ? "" : ", ") + std::to_string(seeds[i]);
  std::string out =
      "# Career balance\n\n"
      "Written by `tarvik balance`; do not edit by hand. Each race is played by the automatic driver on a\n"
      "fresh save, once per seed (" + seedText + "), with the car a player can own by then (the faster of\n"
      "the fresh save's car and the dearest car sold for cash that the starting cash and the rewards of\n"
      "every earlier race cover; see docs/career_profiles.md). Stars are those earned: a lost race earns\n"
      "none. The main task is the one that decides the win.\n\n"
      "| Race | Car | Win rate | Mean stars | Main task: reached of goal | Ends |\n|---|---|---|---|---|---|\n";
  std::map<std::string, std::pair<double, double>> chapter;  // win rate and stars sums
  std::map<std::string, int> count;
  for (const BalanceRace& r : races) {
    std::string ends;
    for (const auto& [end, n] : r.ends) ends += (ends.empty() ? "" : ", ") + end + " " + std::to_string(n);
    out += "| " + r.level + " | " + r.car + " | " + Fixed(r.WinRate(), 2) + " | " + Fixed(r.meanStars, 2) + " | " + r.mainTask +
           " " + Fixed(r.meanMain, 0) + " of " + Fixed(r.mainGoal, 0) + " | " + ends + " |\n";
    const std::string ch = r.level.substr(0, r.level.find('_'));
    chapter[ch].first += r.WinRate();
    chapter[ch].second += r.meanStars;
    ++count[ch];
  }
  out += "\n| Chapter | Races | Mean win rate | Mean stars |\n|---|---|---|---|\n";
  for (const auto& [ch, sums] : chapter) {
    const int n = count[ch];
    out += "| " + ch + " | " + std::to_string(n) + " | " + Fixed(sums.first / n, 2) + " | " + Fixed(sums.second / n, 2) + " |\n";
  }
  for (const BalanceRace& r : races) {
    for (const std::string& e : r.errors) out += "\n- " + r.level + ": " + e;
  }
  if (!out.ends_with("\n")) out += "\n";
  return out;
}

}  // namespace tarvik::headless
