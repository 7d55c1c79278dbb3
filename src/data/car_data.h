#pragma once
// The car catalogue, the current and trial car, and the car stat model: a car's engine, body
// and nitro levels give its stats, physics values, grade and evolve rank.

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "data/tables/exl_car_color.h"
#include "data/tables/exl_car_data.h"

namespace tarvik {

class Game;

// The range of a stat's bar on the garage screens.
struct CarDataBar {
  std::string_view stat;
  double min = 0;
  double max = 0;
};

inline constexpr std::array<CarDataBar, 5> CAR_DATA_BAR{{
    {.stat = "accl", .min = 0.5, .max = 6},
    {.stat = "speed", .min = 0, .max = 460},
    {.stat = "nos", .min = 0, .max = 230},
    {.stat = "ctrl", .min = 0, .max = 350},
    {.stat = "str", .min = 0, .max = 1750},
}};

// Badge ids of evolve ranks 1 to 4 (C, B, A, S).
inline constexpr std::array<std::string_view, 4> car_rank_icon{"lvtext4", "lvtext3", "lvtext2", "lvtext1"};

// Part levels that replace the recorded ones in a stat lookup; a missing one keeps the record's.
struct PartLevels {
  std::optional<int> engine;
  std::optional<int> body;
  std::optional<int> nos;
};

class CarData {
 public:
  explicit CarData(Game& game) : m_game(game) {}

  // Builds `m_carList` from the `index` column.
  void Init();

  // Without a name: the current car's index. With one: that car's list index; nothing for a
  // name outside the catalogue.
  int GetCarIndex() const { return m_curCarIndex; }
  std::optional<int> GetCarIndex(std::string_view name) const;
  // Makes the car at `index` the current car; an index no car has is logged and ignored.
  void SetCarIndex(int index);
  // Sets the trial car (not `m_bInTrail`); a key outside the catalogue is logged and ignored.
  void SetTrialCarByName(std::string_view carName);
  std::optional<std::string_view> GetCarName(int index) const;
  int GetCarCount() const { return static_cast<int>(m_carList.size()); }

  // The whole row of a car ("no label"); nullptr outside the catalogue.
  const ExlCarRow* GetCarRow(std::string_view name) const;
  const ExlCarColorRow* GetCarColor(std::string_view name) const;

  // A stat ("speed", "accl", "nos", "ctrl", "str", "point", "gold"), a physics parameter by
  // name, "objNum", or a numeric column of the row. Nothing for a label the row lacks.
  std::optional<double> GetCarDataByName(std::string_view name, std::string_view label,
                                         const PartLevels& levels = {}) const;
  std::optional<double> GetCarDataByIndex(int index, std::string_view label) const;
  // The car being driven: the trial car during a career race set up as a trial (`race_type`
  // above 0, the race state's type), else the current car.
  std::optional<double> GetCurCarData(std::string_view label, int race_type) const;
  // The whole row of the car being driven (its key, model file ...), chosen as above.
  const ExlCarRow* GetCurCarRow(int race_type) const;
  int CurCarIndex(int race_type) const;

  std::optional<int> GetCarGrade(std::string_view carname, const PartLevels& levels = {}) const;
  std::optional<int> GetCurCarGrade(std::string_view carname) const { return GetCarGrade(carname); }
  // Evolve rank 1 to 4 at `lv`, by default the recorded engine level.
  std::optional<int> GetCarRank(std::string_view name, std::optional<int> lv = std::nullopt) const;
  std::optional<int> EvolveNeedLevel(std::string_view carname) const;
  bool IsEvolvable(std::string_view carname) const;
  bool IsUpgradable(std::string_view carName, int lv) const;
  // Experience that part "engine", "body" or "nos" needs to rise from `lv` - 1 to `lv`; nothing
  // for another part or a level outside the table.
  std::optional<double> GetUpgradeExp(std::string_view item, int lv) const;
  std::span<const std::string_view> GetUpgradeData(std::string_view name, std::string_view item) const;
  std::optional<std::string_view> GetCarEvolveItem(std::string_view carname, int rank, int itemIndex = 1) const;
  std::optional<int> GetCarEvolveItemCount(std::string_view carname, int rank, int itemIndex = 1) const;
  std::optional<double> GetHeightOffset(std::string_view carname) const;
  std::optional<std::string_view> GetCarDataSymbol(std::string_view property) const;

  // The fill of a stat's bar, 0 to 1 inside the range; `accl` runs the other way.
  static std::optional<double> GetBarRatio(std::string_view stat, double value);
  // The badge id of a rank 1 to 4.
  static std::optional<std::string_view> GetRankIcon(int rank);

  const std::array<ExlCarRow, kCarCount>& data = exl_car_data;
  int m_curCarIndex = 3;
  std::map<int, std::string_view> m_carList;  // list index 1 to 10 -> car key
  int m_trailCarIndex = 0;
  bool m_bInTrail = false;

 private:
  struct Levels {
    int engine = 0;
    int body = 0;
    int nos = 0;
  };
  // The recorded levels (the trial preset during a trial) with the given ones in their place.
  Levels LevelsOf(const ExlCarRow& row, const PartLevels& given) const;
  static std::optional<int> RankAt(const ExlCarRow& row, int lv);

  Game& m_game;
};

}  // namespace tarvik
