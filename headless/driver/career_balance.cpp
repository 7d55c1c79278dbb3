#include "headless/driver/career_balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_car.h"
#include "core/records/record_item.h"
#include "data/car_data.h"
#include "data/level_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/frame_loop.h"
#include "headless/driver/start_by_hand.h"
#include "headless/headless_platform.h"
#include "headless/records/record_store_base.h"
#include "headless/records/sqlite_record_store.h"
#include "race/levelinfo.h"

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

namespace {

// Upgrade experience for the three parts, by the item kinds that feed them.
struct PartExperience {
  double engine = 0;
  double body = 0;
  double nos = 0;

  void Add(const ExlItemRow& item, double count) {
    const double exp = item.exp * count;
    if (item.type == ITEM_TYPE_EG || item.type == ITEM_TYPE_UNIV) engine += exp;
    if (item.type == ITEM_TYPE_BODY) body += exp;
    if (item.type == ITEM_TYPE_NOS) nos += exp;
  }
};

// The fresh save's part items and the expected drops of every career race before `row`.
PartExperience ExperienceBefore(Game& game, const LevelRow& row) {
  PartExperience exp;
  for (const ExlItemRow& item : exl_item_data) exp.Add(item, game.record_item.GetCount(item.name));
  for (int order = 1; order < row.levelOrder; ++order) {
    const std::shared_ptr<LevelRow> earlier = game.level_data.GetLevelDataByOrder(order);
    const DropEntry* drops = earlier && earlier->m_type >= 1 ? game.level_data.GetItemGrp(order) : nullptr;
    if (!drops) continue;
    for (const auto& [slot, chances] : *drops) {
      for (const DropChance& drop : chances) {
        if (const ExlItemRow* item = FindItemRow(drop.item)) exp.Add(*item, drop.chance);
      }
    }
  }
  return exp;
}

// Raises one part level by level while `exp` and `cash` cover the next one, up to the car's next
// evolve level; false when a level was not covered. The levels so bought grow with the cash and
// experience counted, so a later race never finds the car with less.
bool UpgradePart(Game& game, std::string_view car, std::string_view part, int& level, double& exp, double& cash) {
  while (game.car_data.IsUpgradable(car, level)) {
    const std::optional<double> need = game.car_data.GetUpgradeExp(part, level + 1);
    if (!need) return false;
    const double fee = std::max(10.0, std::floor(*need / 10));
    if (*need > exp || fee > cash) return false;
    exp -= *need;
    cash -= fee;
    ++level;
  }
  return true;
}

}  // namespace

CareerLoadout CareerLoadoutFor(Game& game, std::string_view level) {
  CareerLoadout out;
  const std::shared_ptr<LevelRow> row = game.level_data.GetLevelDataByName(level);
  out.car = CareerCarFor(game, level);
  const ExlCarRow* car = out.car.empty() ? nullptr : game.car_data.GetCarRow(out.car);
  if (!row || !car) return out;
  out.engine = out.body = out.nos = car->init_level;
  if (const CarRecord* record = game.record_car.GetRecordByName(out.car); record && record->unlock) {
    out.engine = record->lv_engine;
    out.body = record->lv_body;
    out.nos = record->lv_nos;
  }
  out.cashLeft = CareerCashBefore(game, level);
  const ExlCarPriceRow* price = game.record_car.IsUnlockCar(out.car) ? nullptr : game.price_data.GetCarPrice(out.car);
  if (price) out.cashLeft -= price->cash;
  PartExperience exp = ExperienceBefore(game, *row);
  UpgradePart(game, out.car, "engine", out.engine, exp.engine, out.cashLeft) &&
      UpgradePart(game, out.car, "body", out.body, exp.body, out.cashLeft) &&
      UpgradePart(game, out.car, "nos", out.nos, exp.nos, out.cashLeft);
  return out;
}

namespace {

// Takes the table a store hands it and writes nothing.
class TableReader final : public platform::SaveRecord {
 public:
  void Save(Table&) override {}
  void Load(const Table& table) override { m_table = table; }
  std::optional<Table> m_table;
};

}  // namespace

std::optional<Table> ReadSavedCars(const std::string& path, std::string& error) {
  std::error_code exists_error;
  if (!std::filesystem::is_regular_file(path, exists_error)) {
    error = "no save at " + path;
    return std::nullopt;
  }
  SqliteRecordStore::OpenResult opened = SqliteRecordStore::Open(path);
  if (!opened.store) {
    error = opened.error;
    return std::nullopt;
  }
  TableReader cars;
  opened.store->Register("record_car", cars);
  opened.store->LoadAll();
  if (opened.store->LoadFailed() || !cars.m_table) {
    error = "the save " + path + " holds no car record";
    return std::nullopt;
  }
  return cars.m_table;
}

BalanceRace PlayBalance(std::string_view level, std::span<const std::uint64_t> seeds, std::string_view car,
                        const Table* savedCars) {
  BalanceRace out;
  out.level = std::string(level);
  const std::optional<LevelName> name = ParseLevelName(level);
  int stars = 0;
  double main = 0;
  for (const std::uint64_t seed : seeds) {
    auto storage = std::make_shared<StoredRecords>();
    if (savedCars) storage->emplace("record_car", *savedCars);
    HeadlessPlatform platform(std::make_unique<MemoryRecordStore>(storage), nullptr, seed);
    platform.ui.SetAcceptAllPages(true);
    Game game(platform.View());
    StartByHand(game);
    MarkRaceTutorialsDone(game);
    game.EnterGame();
    if (savedCars) {
      // The car as the career left it: the current car of the record, at its stored levels.
      const std::optional<std::string_view> current = game.car_data.GetCarName(game.car_data.GetCarIndex());
      const CarRecord* record = current ? game.record_car.GetRecordByName(*current) : nullptr;
      if (!record) {
        out.errors.push_back("the saved car record names no current car");
        break;
      }
      out.car = record->name;
      out.engine = record->lv_engine;
      out.body = record->lv_body;
      out.nos = record->lv_nos;
    }
    CareerLoadout loadout = car.empty() && !savedCars ? CareerLoadoutFor(game, level) : CareerLoadout{};
    if (savedCars) {
      loadout = {.car = out.car, .engine = out.engine, .body = out.body, .nos = out.nos};
    } else if (!car.empty()) {
      const ExlCarRow* row = game.car_data.GetCarRow(car);
      if (!row) {
        out.errors.push_back("no such car: " + std::string(car));
        break;
      }
      loadout.car = std::string(car);
      loadout.engine = loadout.body = loadout.nos = row->init_level;
    }
    out.car = loadout.car;
    out.engine = loadout.engine;
    out.body = loadout.body;
    out.nos = loadout.nos;
    if (const std::shared_ptr<LevelRow> row = game.level_data.GetLevelDataByName(level)) {
      out.mainTask = row->m_task1;
      out.mainGoal = row->m_task1_goal;
    }
    if (const std::optional<int> index = game.car_data.GetCarIndex(out.car); index && !savedCars) {
      game.record_car.UnlockCar(out.car);
      game.car_data.SetCarIndex(*index);
      if (CarRecord* record = game.record_car.GetRecordByName(out.car)) {
        record->lv_engine = loadout.engine;
        record->lv_body = loadout.body;
        record->lv_nos = loadout.nos;
      }
    }
    ++out.plays;
    if (!name) {
      out.errors.push_back("no such level");
      continue;
    }
    RaceRunner runner(platform, game);
    RaceResult r;
    bool bossCame = false;
    bool bossLived = false;
    if (runner.Begin({.level = *name}, r)) {
      while (runner.Step(r)) {
        const LevelInfo& info = game.levelinfo;
        if (info.m_helicopter) bossCame = true;
        // Gone while the race still goes: the aircraft left, it did not end with the race.
        if (bossCame && !info.m_helicopter && !info.m_bGameOver && !info.m_bReviving) bossLived = true;
      }
      runner.Finish(r);
    }
    out.bossPlays += bossCame ? 1 : 0;
    out.bossesLived += bossLived ? 1 : 0;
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

std::string BalanceTable(const std::vector<BalanceRace>& races, std::span<const std::uint64_t> seeds,
                         std::string_view car, std::string_view save) {
  std::string seedText;
  for (std::size_t i = 0; i < seeds.size(); ++i) seedText += (i == 0 ? "" : ", ") + std::to_string(seeds[i]);
  const std::string carText =
      !save.empty() ? "with the car of the save \"" + std::string(save) +
                          "\" at the part levels stored there (the car `tarvik career` built)"
      : car.empty() ? "with the car a player can own by then (the faster of\n"
                    "the fresh save's car and the dearest car sold for cash that the starting cash and the rewards of\n"
                    "every earlier race cover) and the garage upgrades the cash left covers, fed with the part items\n"
                    "of the fresh save and the expected drops of the earlier races, engine first, then body, then\n"
                    "nitro, up to the car's next evolve level (see docs/career_profiles.md)"
                  : "with the car \"" + std::string(car) + "\" at its first levels";
  std::string out =
      "# Career balance\n\n"
      "Written by `tarvik balance`; do not edit by hand. Each race is played by the automatic driver on a\n"
      "fresh save, once per seed (" + seedText + "), " + carText + ". Stars are those earned: a\n"
      "lost race earns none. The main task is the one that decides the win. Boss: the plays the boss\n"
      "aircraft came in, and of them those still racing when it had gone.\n\n"
      "| Race | Car | Engine/body/nitro | Win rate | Mean stars | Main task: reached of goal | Ends | Boss |\n"
      "|---|---|---|---|---|---|---|---|\n";
  std::map<std::string, std::pair<double, double>> chapter;  // win rate and stars sums
  std::map<std::string, int> count;
  for (const BalanceRace& r : races) {
    std::string ends;
    for (const auto& [end, n] : r.ends) ends += (ends.empty() ? "" : ", ") + end + " " + std::to_string(n);
    const std::string parts = std::to_string(r.engine) + "/" + std::to_string(r.body) + "/" + std::to_string(r.nos);
    const std::string boss =
        r.bossPlays == 0 ? "-" : "came " + std::to_string(r.bossPlays) + ", lived " + std::to_string(r.bossesLived);
    out += "| " + r.level + " | " + r.car + " | " + parts + " | " + Fixed(r.WinRate(), 2) + " | " + Fixed(r.meanStars, 2) + " | " + r.mainTask +
           " " + Fixed(r.meanMain, 0) + " of " + Fixed(r.mainGoal, 0) + " | " + ends + " | " + boss + " |\n";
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
