/*
 * Answers questions about cars from the catalogue table, the player's car records and the current
 * or trial car choice. Lookups by index go through `m_carList`, so `Init` must run before them;
 * lookups by key search the table directly. A stat lookup finds the row, settles the three part
 * levels in `LevelsOf`, and adds the gain for the levels above the car's start level. Grade is
 * built from those stats, while rank and the evolve checks compare part levels with the row's
 * evolve levels. A car that isn't found gives an empty result, a null pointer or false.
 */
#include "data/car_data.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "core/records/record_car.h"
#include "data/tables/exl_simple_value_data.h"
#include "data/tables/exl_upgrade_data.h"
#include "game/game.h"

namespace tarvik {

namespace {

// The row's `<stat>_lv<init_level>` column of a stat name; nothing for another name.
std::optional<double> BaseColumn(const ExlCarBaseStats& base, std::string_view stat) {
  if (stat == "speed") return base.speed;
  if (stat == "accl") return base.accl;
  if (stat == "nos") return base.nos;
  if (stat == "gold") return base.gold;
  if (stat == "point") return base.point;
  if (stat == "ctrl") return base.ctrl;
  if (stat == "str") return base.str;
  return std::nullopt;
}

// Columns of the row that are plain numbers, by name.
std::optional<double> NumericColumn(const ExlCarRow& r, std::string_view label) {
  if (label == "index") return r.index;
  if (label == "init_level") return r.init_level;
  if (label == "maxLv") return r.maxLv;
  if (label == "rank") return r.rank;
  if (label == "paint_num") return r.paint_num;
  if (label == "assemble") return r.assemble;
  if (label == "pieceCount") return r.pieceCount;
  if (label == "point_dif") return r.point_dif;
  if (std::optional<double> v = r.physics.ByName(label)) return v;
  // "<stat>_lv<N>": only the start level's columns are kept.
  const std::size_t at = label.find("_lv");
  // With a base level of 1, "speed_lv1" gives the base speed and "speed_lv2" gives nothing. Values
  // at higher levels come from the plain stat names instead.
  if (at != std::string_view::npos && label.substr(at + 3) == std::to_string(r.base.level)) {
    return BaseColumn(r.base, label.substr(0, at));
  }
  return std::nullopt;
}

const ExlUpgradeList* UpgradeList(std::string_view item) {
  if (item == "engine") return &exl_upgrade_data.exp_engine;
  if (item == "body") return &exl_upgrade_data.exp_body;
  if (item == "nos") return &exl_upgrade_data.exp_nos;
  return nullptr;
}

}  // namespace

void CarData::Init() {
  m_carList.clear();
  // If two rows shared an index the later one would replace the earlier, and `GetCarCount` would
  // come out lower than the number of rows.
  for (const ExlCarRow& row : data) m_carList[row.index] = row.name;
}

std::optional<int> CarData::GetCarIndex(std::string_view name) const {
  const ExlCarRow* row = FindCarRow(name);
  if (!row) return std::nullopt;
  return row->index;
}

void CarData::SetCarIndex(int index) {
  // The check keeps the current index on a car that `GetCarName` can find. Before `Init` the list
  // is empty, so each index is refused.
  if (!m_carList.contains(index)) {
    m_game.Log("car_data:SetCarIndex no car at index " + NumberText(index));
    return;
  }
  m_curCarIndex = index;
}

void CarData::SetTrialCarByName(std::string_view carName) {
  const std::optional<int> index = GetCarIndex(carName);
  if (!index) {
    m_game.Log("car_data:SetTrialCarByName no car " + std::string(carName));
    return;
  }
  // Only the choice is stored here. It takes effect in `CurCarIndex` once `m_bInTrail` is set and
  // the race type is above 0.
  m_trailCarIndex = *index;
}

std::optional<std::string_view> CarData::GetCarName(int index) const {
  const auto it = m_carList.find(index);
  if (it == m_carList.end()) return std::nullopt;
  return it->second;
}

const ExlCarRow* CarData::GetCarRow(std::string_view name) const { return FindCarRow(name); }

const ExlCarColorRow* CarData::GetCarColor(std::string_view name) const { return FindCarColorRow(name); }

CarData::Levels CarData::LevelsOf(const ExlCarRow& row, const PartLevels& given) const {
  // The three sources are applied from weakest to strongest: start levels, then the record, then
  // the caller's levels. A car without a record is therefore shown at its start levels, and a
  // caller can preview one part by giving only that level while the other two stay as they are.
  Levels lv{row.init_level, row.init_level, row.init_level};
  if (const CarRecord* rec = m_game.record_car.GetRecordByName(row.name)) {
    lv = {rec->lv_engine, rec->lv_body, rec->lv_nos};
  }
  if (given.engine) lv.engine = *given.engine;
  if (given.body) lv.body = *given.body;
  if (given.nos) lv.nos = *given.nos;
  return lv;
}

std::optional<double> CarData::GetCarDataByName(std::string_view name, std::string_view label,
                                                const PartLevels& levels) const {
  const ExlCarRow* r = FindCarRow(name);
  if (!r) {
    m_game.Log("car_data:GetCarDataByName no car ", name);
    return std::nullopt;
  }
  // How many ranks the car has climbed above the `rank` of its row; a row rank of 1 and a current
  // rank of 3 give 2.
  if (label == "objNum") {
    const std::optional<int> rank = GetCarRank(name);
    if (!rank) return std::nullopt;
    return *rank - r->rank;
  }
  // These names are caught before `NumericColumn` sees them, so a physics value such as MAX_SPEED
  // comes back with its upgrades included and not as the bare column.
  const bool engine_stat = label == "speed" || label == "accl" || label == "MAX_SPEED" || label == "POWER" ||
                           label == "POWER_INCREMENT";
  const bool body_stat = label == "ctrl" || label == "str" || label == "SIDE_FORCE";
  const bool other_stat = label == "nos" || label == "gold" || label == "point";
  if (engine_stat || body_stat || other_stat) {
    const Levels lv = LevelsOf(*r, levels);
    // The base columns belong to the start level, so gains count from there: a start level of 1
    // and an engine at 4 give an offset of 3. At the start level the linear gains vanish and the
    // base value remains.
    const double eo = lv.engine - r->init_level;
    const double bo = lv.body - r->init_level;
    const double no = lv.nos - r->init_level;
    if (label == "speed") return r->base.speed + r->engine.speed_dif * eo;
    // Acceleration is a time, so an upgrade subtracts from it.
    if (label == "accl") return r->base.accl - r->engine.accl_dif * eo;
    if (label == "MAX_SPEED") return r->physics.MAX_SPEED + r->engine.MAX_SPEED_DIF * eo;
    if (label == "POWER") return r->physics.POWER + r->engine.POWER_DIF * eo;
    if (label == "POWER_INCREMENT") return r->physics.POWER_INCREMENT + r->engine.POWER_INCREMENT_DIF * eo;
    // A power of the level offset, not a product; a level below the start has no such power.
    if (label == "nos") return std::pow(std::max(no, 0.0), r->nos.nos_dif) + r->base.nos;
    if (label == "ctrl") return r->base.ctrl + r->body.ctrl_dif * bo;
    if (label == "str") return r->base.str + r->body.str_dif * bo;
    if (label == "SIDE_FORCE") return r->physics.SIDE_FORCE + r->body.SIDE_FORCE_DIF * bo;
    // Gold is the sum of the three parts' gains with no base added, so a car at its start levels
    // gives 0.
    if (label == "gold") return r->engine.gold_dif * eo + r->body.gold_dif * bo + r->nos.gold_dif * no;
    return r->base.point + r->point_dif * (eo + bo + no);  // "point"
  }
  std::optional<double> column = NumericColumn(*r, label);
  if (!column) m_game.Log("car_data:GetCarDataByName ", name, " has no ", label);
  return column;
}

std::optional<double> CarData::GetCarDataByIndex(int index, std::string_view label) const {
  const std::optional<std::string_view> name = GetCarName(index);
  if (!name) {
    m_game.Log("car_data:GetCarDataByIndex no car at index " + NumberText(index));
    return std::nullopt;
  }
  return GetCarDataByName(*name, label);
}

int CarData::CurCarIndex(int race_type) const {
  // All three conditions must hold; a trial index of 0 means no trial car was chosen, and the
  // current car is used.
  if (race_type > 0 && m_bInTrail && m_trailCarIndex > 0) return m_trailCarIndex;
  return m_curCarIndex;
}

std::optional<double> CarData::GetCurCarData(std::string_view label, int race_type) const {
  return GetCarDataByIndex(CurCarIndex(race_type), label);
}

const ExlCarRow* CarData::GetCurCarRow(int race_type) const {
  const std::optional<std::string_view> name = GetCarName(CurCarIndex(race_type));
  if (!name) {
    m_game.Log("car_data:GetCurCarRow no car at index ", CurCarIndex(race_type));
    return nullptr;
  }
  return FindCarRow(*name);
}

std::optional<int> CarData::GetCarGrade(std::string_view carname, const PartLevels& levels) const {
  const auto speed = GetCarDataByName(carname, "speed", levels);
  const auto accl = GetCarDataByName(carname, "accl", levels);
  const auto nos = GetCarDataByName(carname, "nos", levels);
  const auto ctrl = GetCarDataByName(carname, "ctrl", levels);
  const auto str = GetCarDataByName(carname, "str", levels);
  const auto point = GetCarDataByName(carname, "point", levels);
  // One missing stat leaves the whole grade empty. The acceleration test also guards the division
  // below.
  if (!speed || !accl || !nos || !ctrl || !str || !point || *accl <= 0) return std::nullopt;
  // With speed 200, accl 3, nos 10, ctrl 20, str 40 and point 1 this is 3 × (50 + 100) + 2 × (10 +
  // 20 + 10) + 50 = 580. A fraction is cut off only at the end.
  return static_cast<int>(
      std::floor(3 * (*speed / 4 + 300 / *accl) + 2 * (*nos + *ctrl + *str / 4) + 50 * *point));
}

std::optional<int> CarData::RankAt(const ExlCarRow& row, int lv) {
  for (std::size_t i = 0; i < row.evolve_lv.size(); ++i) {
    // Takes the first evolve level not yet passed, which needs `evolve_lv` in ascending order.
    // With levels 10, 20, 30 and 40, level 10 is still rank 1 and level 11 is rank 2.
    if (lv <= row.evolve_lv[i]) return static_cast<int>(i) + 1;
  }
  // Past the last evolve level a car is at its top rank, never back at the lowest.
  return static_cast<int>(row.evolve_lv.size());
}

std::optional<int> CarData::GetCarRank(std::string_view name, std::optional<int> lv) const {
  const ExlCarRow* r = FindCarRow(name);
  if (!r) {
    m_game.Log("car_data:GetCarRank no car " + std::string(name));
    return std::nullopt;
  }
  // Rank follows the engine alone; body and nitro levels don't count here, though `IsEvolvable`
  // requires all three.
  return RankAt(*r, lv ? *lv : LevelsOf(*r, {}).engine);
}

std::optional<int> CarData::EvolveNeedLevel(std::string_view carname) const {
  const ExlCarRow* r = FindCarRow(carname);
  const std::optional<int> rank = GetCarRank(carname);
  if (!r || !rank) return std::nullopt;
  // `RankAt` stays within 1 and the size of `evolve_lv`, so the index is valid. A car beyond its
  // last evolve level gets that last level back.
  return r->evolve_lv[static_cast<std::size_t>(*rank - 1)];
}

bool CarData::IsEvolvable(std::string_view carname) const {
  const ExlCarRow* r = FindCarRow(carname);
  if (!r) {
    m_game.Log("car_data:IsEvolvable no car " + std::string(carname));
    return false;
  }
  const Levels lv = LevelsOf(*r, {});
  // The third evolve level is the last one a car can evolve from. A fourth is only a ceiling, and
  // this test stops a car standing on it from matching in the loop.
  if (lv.engine > r->evolve_lv[2]) return false;
  for (int level : r->evolve_lv) {
    // The parts must all stand on the same evolve level: 10, 10, 10 passes where 10 is one, but
    // 10, 10, 9 doesn't.
    if (lv.engine == level && lv.body == level && lv.nos == level) {
      m_game.Log("car_data:IsEvolvable " + std::string(carname) + " at level " + NumberText(level));
      return true;
    }
  }
  return false;
}

bool CarData::IsUpgradable(std::string_view carName, int lv) const {
  const ExlCarRow* r = FindCarRow(carName);
  if (!r) {
    m_game.Log("car_data:IsUpgradable no car " + std::string(carName));
    return false;
  }
  for (int level : r->evolve_lv) {
    // A part standing on an evolve level is held there until the car evolves. The caller passes
    // the level of the part it means, as no record is read here.
    if (lv == level) return false;
  }
  return true;
}

std::optional<double> CarData::GetUpgradeExp(std::string_view item, int lv) const {
  const ExlUpgradeList* list = UpgradeList(item);
  if (!list || lv < 1 || lv > kUpgradeLevels) {
    m_game.Log("car_data:GetUpgradeExp no entry " + std::string(item) + " " + NumberText(lv));
    return std::nullopt;
  }
  // Level 1 is stored at position 0, hence the shift; the range test above keeps it inside the
  // list.
  return list->level[static_cast<std::size_t>(lv - 1)];
}

std::span<const std::string_view> CarData::GetUpgradeData(std::string_view name, std::string_view item) const {
  const ExlCarRow* r = FindCarRow(name);
  if (!r) {
    m_game.Log("car_data:GetUpgradeData no car " + std::string(name));
    return {};
  }
  if (item == "engine") return r->engine.param;
  if (item == "body") return r->body.param;
  if (item == "nos") return r->nos.param;
  m_game.Log("car_data:GetUpgradeData no part " + std::string(item));
  return {};
}

std::optional<std::string_view> CarData::GetCarEvolveItem(std::string_view carname, int rank, int itemIndex) const {
  const ExlCarRow* r = FindCarRow(carname);
  // Kits exist for ranks 1 to 3, the ranks a car can leave, so the top rank has none. `itemIndex`
  // is 1-based too, and one past the kit's end is logged like a wrong rank.
  if (r && rank >= 1 && rank <= 3) {
    const auto& items = r->evolve_item[static_cast<std::size_t>(rank - 1)];
    if (itemIndex >= 1 && static_cast<std::size_t>(itemIndex) <= items.size()) {
      return items[static_cast<std::size_t>(itemIndex - 1)];
    }
  }
  m_game.Log("car_data:GetCarEvolveItem no kit " + std::string(carname) + " " + NumberText(rank));
  return std::nullopt;
}

std::optional<int> CarData::GetCarEvolveItemCount(std::string_view carname, int rank, int itemIndex) const {
  const ExlCarRow* r = FindCarRow(carname);
  if (r && rank >= 1 && rank <= 3) {
    // Counts are stored apart from the items, so the same rank and `itemIndex` must be passed to
    // both lookups to get a matching pair.
    const auto& counts = r->evolve_item_count[static_cast<std::size_t>(rank - 1)];
    if (itemIndex >= 1 && static_cast<std::size_t>(itemIndex) <= counts.size()) {
      return counts[static_cast<std::size_t>(itemIndex - 1)];
    }
  }
  m_game.Log("car_data:GetCarEvolveItemCount no kit " + std::string(carname) + " " + NumberText(rank));
  return std::nullopt;
}

std::optional<double> CarData::GetHeightOffset(std::string_view carname) const {
  // The height is held in the colour table, so a car needs a row there as well as in the
  // catalogue.
  const ExlCarColorRow* row = FindCarColorRow(carname);
  if (!row) {
    m_game.Log("car_data:GetHeightOffset no car " + std::string(carname));
    return std::nullopt;
  }
  return row->height;
}

std::optional<std::string_view> CarData::GetCarDataSymbol(std::string_view property) const {
  const auto& s = exl_simple_value_data.simple_value.car_data_symbol;
  if (property == "speed") return s.speed;
  if (property == "accl") return s.accl;
  if (property == "nos") return s.nos;
  if (property == "ctrl") return s.ctrl;
  if (property == "str") return s.str;
  if (property == "gold") return s.gold;
  if (property == "point") return s.point;
  m_game.Log("car_data:GetCarDataSymbol no symbol " + std::string(property));
  return std::nullopt;
}

std::optional<double> CarData::GetBarRatio(std::string_view stat, double value) {
  for (const CarDataBar& bar : CAR_DATA_BAR) {
    if (bar.stat != stat) continue;
    // A shorter acceleration time fills more.
    if (stat == "accl") return (value - bar.max) / (bar.min - bar.max);
    // The result isn't clamped: speed 230 of 460 gives 0.5, but 506 gives 1.1, so a caller drawing
    // the bar must limit it. Stats without a bar, such as gold, give nothing.
    return (value - bar.min) / (bar.max - bar.min);
  }
  return std::nullopt;
}

std::optional<std::string_view> CarData::GetRankIcon(int rank) {
  if (rank < 1 || rank > static_cast<int>(car_rank_icon.size())) return std::nullopt;
  return car_rank_icon[static_cast<std::size_t>(rank - 1)];
}

}  // namespace tarvik
