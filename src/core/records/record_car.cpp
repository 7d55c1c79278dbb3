#include "core/records/record_car.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "common/number_text.h"
#include "core/currency.h"
#include "core/records/record_achv.h"
#include "core/records/record_reader.h"
#include "data/car_data.h"
#include "data/tables/exl_car_color.h"
#include "data/tables/exl_car_data.h"
#include "data/tables/exl_upgrade_data.h"
#include "game/game.h"

namespace tarvik {

namespace {

// A save lists at most the ten owned cars; more stored entries are corrupt.
constexpr int kMaxSavedCars = 1000;
// Older saves kept levels on a doubled scale; anything past this is corrupt.
constexpr int kMaxOlderLevel = 1000;
// A car that starts at this part level or above starts with its first painting shown.
constexpr int kPaintedStartLevel = 39;
constexpr double kMaxColorFactor = 2;

std::map<std::string, CarRecord, std::less<>> TrialPresets() {
  std::map<std::string, CarRecord, std::less<>> presets;
  // car, levels, painting
  const std::array<std::pair<std::string_view, int>, 3> rows{{{"gtr", 3}, {"r8", 2}, {"porsche911", 3}}};
  for (const auto& [car, paint] : rows) {
    CarRecord& preset = presets[std::string(car)];
    preset.name = std::string(car);
    preset.lv_engine = preset.lv_body = preset.lv_nos = 25;
    preset.paint = paint;
  }
  return presets;
}

std::string Key(int k, std::string_view field) {
  // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict on "c" + std::string.
  std::string key = "c";
  key += std::to_string(k);
  key += field;
  return key;
}

// The keys of the k-th owned car.
constexpr std::string_view kFields[] = {"name",    "unlock",  "lv_engine", "lv_body", "lv_nos",  "exp_engine",
                                        "exp_body", "exp_nos", "point",     "color1",  "color2",  "color3",
                                        "color4",  "paint",   "paint1",    "paint2",  "paint3"};
constexpr KeyFamily kEntries{"c", kFields};
constexpr KeyFamily kFamilies[] = {kEntries};

double StartPoint(const ExlCarRow& row, const CarRecord& car) {
  const int init = row.init_level;
  return row.base.point + row.point_dif * ((car.lv_engine - init) + (car.lv_body - init) + (car.lv_nos - init));
}

}  // namespace

RecordCar::RecordCar(Game& game) : SaveRecordModule(game, "record_car", kFamilies) {}

void RecordCar::ReportLoad(const std::string& what) {
  m_game.Log("record_car:" + what);
  m_game.platform.records.ReportLoadProblem(Name(), what);
}

void RecordCar::Init() {
  if (m_bInited) {
    m_game.Log("record_car:Init called twice; ignored");
    return;
  }
  m_bInited = true;
  m_trailCar = TrialPresets();
  m_cars.clear();
  m_cars.reserve(exl_car_data.size());
  for (const ExlCarRow& row : exl_car_data) {
    CarRecord car;
    car.name = std::string(row.name);
    car.lv_engine = car.lv_body = car.lv_nos = row.init_level;
    car.point = row.base.point;
    car.paint = row.init_level >= kPaintedStartLevel ? 1 : 0;
    if (const ExlCarColorRow* paint = FindCarColorRow(row.name)) {
      const ExlCarColor& c = paint->colors[0];
      if (!c.factor) m_game.Log("color 4 empty");
      car.color = std::array<double, 4>{c.R / 255, c.G / 255, c.B / 255, c.factor.value_or(1)};
    }
    m_cars.push_back(std::move(car));
  }
}

CarRecord* RecordCar::FindOwnEntry(std::string_view name) {
  for (CarRecord& car : m_cars) {
    if (car.name == name) return &car;
  }
  return nullptr;
}

CarRecord* RecordCar::GetRecordByName(std::string_view name) {
  const CarData& cars = m_game.car_data;
  if (cars.m_bInTrail && cars.GetCarName(cars.m_trailCarIndex) == name) {
    const auto preset = m_trailCar.find(name);
    if (preset != m_trailCar.end()) return &preset->second;
  }
  if (CarRecord* car = FindOwnEntry(name)) return car;
  m_game.Log("record_car:GetRecordByName null:" + std::string(name));
  return nullptr;
}

CarRecord* RecordCar::GetRecordByIndex(int index) {
  for (const ExlCarRow& row : exl_car_data) {
    if (row.index == index) return GetRecordByName(row.name);
  }
  m_game.Log("record_car:GetRecordByName null:" + NumberText(index));
  return nullptr;
}

void RecordCar::UnlockCar(std::string_view key) {
  // The player's own entry, also while the car is on a trial: a preset is never saved.
  CarRecord* car = FindOwnEntry(key);
  if (!car) {
    m_game.Log("record_car:GetRecordByName null:" + std::string(key));
    return;
  }
  car->unlock = true;
  m_game.record_achv.AddCount("A_CAR_COUNT", 1);
}

bool RecordCar::IsUnlockCar(std::string_view name) {
  const CarRecord* car = GetRecordByName(name);
  return car && car->unlock;
}

int RecordCar::TeamLevelOf(double exp) {
  const auto& thresholds = exl_upgrade_data.exp_team.level;
  return static_cast<int>(std::count_if(thresholds.begin(), thresholds.end(), [exp](double t) { return exp >= t; }));
}

void RecordCar::SetMaxVitality(int team_bonus) {
  Currency& c = m_game.currency;
  c.m_maxvitality = c.m_curmaxvitality + team_bonus;
}

void RecordCar::AddCarTeamExp(double exp) {
  if (!std::isfinite(exp) || exp < 0) {
    m_game.Log("record_car:AddCarTeamExp ignored " + NumberText(exp));
    return;
  }
  m_sl_carTeamExp += exp;
  m_sl_carTeamLevel = TeamLevelOf(m_sl_carTeamExp);
  // The game's own rule: after a race the cap is one below what the next load gives.
  SetMaxVitality(m_sl_carTeamLevel - 1);
}

void RecordCar::SaveKeys(Table& t) {
  t.Set("ver", ver);
  t.Set("m_sl_carTeamExp", m_sl_carTeamExp);
  t.Set("m_sl_carTeamLevel", m_sl_carTeamLevel);
  t.Set("index", m_game.car_data.m_curCarIndex);
  int k = 0;
  for (const CarRecord& car : m_cars) {
    if (!car.unlock) continue;
    ++k;
    const ExlCarRow* row = FindCarRow(car.name);
    const std::array<double, 4> color = car.color.value_or(std::array<double, 4>{1, 1, 1, 1});
    t.Set(Key(k, "name"), car.name);
    t.Set(Key(k, "unlock"), car.unlock);
    t.Set(Key(k, "lv_engine"), car.lv_engine);
    t.Set(Key(k, "lv_body"), car.lv_body);
    t.Set(Key(k, "lv_nos"), car.lv_nos);
    t.Set(Key(k, "exp_engine"), car.exp_engine);
    t.Set(Key(k, "exp_body"), car.exp_body);
    t.Set(Key(k, "exp_nos"), car.exp_nos);
    t.Set(Key(k, "point"), car.point.value_or(row ? StartPoint(*row, car) : 0));
    for (int i = 0; i < 4; ++i) t.Set(Key(k, "color" + std::to_string(i + 1)), color[static_cast<std::size_t>(i)]);
    t.Set(Key(k, "paint"), car.paint);
    t.Set(Key(k, "paint1"), car.paint1);
    t.Set(Key(k, "paint2"), car.paint2);
    t.Set(Key(k, "paint3"), car.paint3);
  }
  t.Set("count", k);
}

void RecordCar::LoadKeys(const Table& t) {
  RecordReader r(m_game, Name(), t);
  // Without `ver` the table is the older layout, whose keys may be fewer.
  const bool older = !t.Has("ver");
  auto read_written = [&](std::string_view key, auto& field, auto... bounds) {
    return older ? r.Read(key, field, bounds...) : r.ReadWritten(key, field, bounds...);
  };
  if (!older) {
    // Only the one layout version is written; another value is no save of this game's.
    int stored_ver = ver;
    r.Read("ver", stored_ver, 1, 1);
  }
  read_written("m_sl_carTeamExp", m_sl_carTeamExp, 0.0, std::numeric_limits<double>::max());
  read_written("m_sl_carTeamLevel", m_sl_carTeamLevel, 0, kUpgradeLevels);
  int index = 0;
  if (read_written("index", index, 1, kCarCount)) m_game.car_data.SetCarIndex(index);
  std::set<std::string, std::less<>> read;  // the cars read so far
  for (int k : r.ListPositions("count", kEntries, "name", kMaxSavedCars)) {
    std::string name;
    r.Read(Key(k, "name"), name);
    CarRecord* car = FindOwnEntry(name);
    const ExlCarRow* row = FindCarRow(name);
    if (!car || !row) {
      ReportLoad("load invalid car name:" + name);
      continue;
    }
    if (!read.insert(name).second) ReportLoad("entry " + NumberText(k) + " names the car " + name + " again; it is read");
    const int lo = older ? 0 : row->init_level;
    const int hi = older ? kMaxOlderLevel : row->maxLv;
    // Only owned cars are listed: an entry whose flag is lost is still an owned car.
    if (!read_written(Key(k, "unlock"), car->unlock)) car->unlock = true;
    read_written(Key(k, "lv_engine"), car->lv_engine, lo, hi);
    read_written(Key(k, "lv_body"), car->lv_body, lo, hi);
    read_written(Key(k, "lv_nos"), car->lv_nos, lo, hi);
    read_written(Key(k, "exp_engine"), car->exp_engine, 0.0, std::numeric_limits<double>::max());
    read_written(Key(k, "exp_body"), car->exp_body, 0.0, std::numeric_limits<double>::max());
    read_written(Key(k, "exp_nos"), car->exp_nos, 0.0, std::numeric_limits<double>::max());
    double point = car->point.value_or(row->base.point);
    if (read_written(Key(k, "point"), point, 0.0, std::numeric_limits<double>::max())) car->point = point;
    std::array<double, 4> color = car->color.value_or(std::array<double, 4>{1, 1, 1, 1});
    for (int i = 0; i < 4; ++i) {
      read_written(Key(k, "color" + std::to_string(i + 1)), color[static_cast<std::size_t>(i)], 0.0,
                   i < 3 ? 1.0 : kMaxColorFactor);
    }
    car->color = color;
    read_written(Key(k, "paint"), car->paint, 0, 3);
    read_written(Key(k, "paint1"), car->paint1);
    read_written(Key(k, "paint2"), car->paint2);
    read_written(Key(k, "paint3"), car->paint3);

    if (older) {
      ConvertOlderLayout(*car, *row);
    } else {
      if (KeepLevelsPlayable(*car, *row)) car->point = StartPoint(*row, *car);
      KeepExpBelowNeed(*car, *row);
    }
  }
  // `ver` is not taken from the table: a converted record is saved in the current layout.
  ver = 1;
  SetMaxVitality(m_sl_carTeamLevel);
}

void RecordCar::ConvertOlderLayout(CarRecord& car, const ExlCarRow& row) {
  car.exp_engine = 0;
  car.exp_body = 0;
  car.exp_nos = 0;
  // A conversion halves the levels: the save as it was is kept.
  ReportLoad("convert " + car.name + " lv_engine " + NumberText(car.lv_engine) + " lv_body " +
             NumberText(car.lv_body) + " lv_nos " + NumberText(car.lv_nos));
  for (int* lv : {&car.lv_engine, &car.lv_body, &car.lv_nos}) {
    if (*lv >= 2) *lv /= 2;  // older levels ran on a doubled scale
  }
  KeepLevelsPlayable(car, row);
  car.point = StartPoint(row, car);
}

// Gathered experience always stays below the need of the part's next level, and is 0 where the
// part waits for an evolution or stands at the top: a stored amount at or past that need would
// hand out levels for free at the next upgrade.
void RecordCar::KeepExpBelowNeed(CarRecord& car, const ExlCarRow& row) {
  const std::array<std::pair<double*, int>, 3> parts{
      {{&car.exp_engine, car.lv_engine}, {&car.exp_body, car.lv_body}, {&car.exp_nos, car.lv_nos}}};
  constexpr std::array<std::string_view, 3> kPartNames{"exp_engine", "exp_body", "exp_nos"};
  const std::array<const ExlUpgradeList*, 3> tables{&exl_upgrade_data.exp_engine, &exl_upgrade_data.exp_body,
                                                    &exl_upgrade_data.exp_nos};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto [exp, lv] = parts[i];
    const bool waits = std::find(row.evolve_lv.begin(), row.evolve_lv.end(), lv) != row.evolve_lv.end();
    const double need = waits || lv < 1 || lv >= kUpgradeLevels ? 0 : tables[i]->level[static_cast<std::size_t>(lv)];
    if (*exp > 0 && *exp >= need) {
      ReportLoad(std::string(kPartNames[i]) + " of " + car.name + " " + NumberText(*exp) + " reset to 0");
      *exp = 0;
    }
  }
}

// A part can leave its level only by an upgrade (up to the evolve level of the car's rank) or by
// an evolution (all three parts at the same evolve level). A part outside the band of the
// engine's rank, or on a level the experience tables skip, would wait forever; this puts every
// part back within the car's range and the engine's band. Returns whether anything changed.
bool RecordCar::KeepLevelsPlayable(CarRecord& car, const ExlCarRow& row) {
  const std::array<int, 3> before{car.lv_engine, car.lv_body, car.lv_nos};
  const auto& evolve = row.evolve_lv;
  for (int* lv : {&car.lv_engine, &car.lv_body, &car.lv_nos}) {
    for (int level : evolve) {
      if (*lv == level + 1) *lv = level;  // the level an evolution jumps over
    }
    *lv = std::clamp(*lv, row.init_level, row.maxLv);
  }
  std::size_t rank = 0;  // position in `evolve_lv` of the engine's rank
  while (rank + 1 < evolve.size() && car.lv_engine > evolve[rank]) ++rank;
  const int band_lo = rank == 0 ? row.init_level : std::max(row.init_level, evolve[rank - 1] + 2);
  const int band_hi = std::max(band_lo, std::min(evolve[rank], row.maxLv));
  for (int* lv : {&car.lv_engine, &car.lv_body, &car.lv_nos}) *lv = std::clamp(*lv, band_lo, band_hi);

  const bool changed = before != std::array<int, 3>{car.lv_engine, car.lv_body, car.lv_nos};
  if (changed) {
    ReportLoad("levels of " + car.name + " " + NumberText(before[0]) + " " + NumberText(before[1]) + " " +
               NumberText(before[2]) + " set to " + NumberText(car.lv_engine) + " " + NumberText(car.lv_body) + " " +
               NumberText(car.lv_nos));
  }
  return changed;
}

}  // namespace tarvik
