#pragma once
// The race counter catalogue: one row per counter name `R_*`, in the order of the result rows.

#include <array>
#include <string_view>

#include "game/data_type.h"

namespace tarvik {

struct TaskDataRow {
  std::string_view name;
  int index = 0;          // place among the result rows, 1 to 16
  int data_type = 0;      // DATA_TYPE_* value kind
  double point = 0;       // points per unit
  std::string_view title; // text key of the counter's title
  bool bShowInfo = false; // a counter event shows a pop-up on the HUD
  double nos = 0;         // pending nitro a counter event gives, absolute units
  double chainDif = 0;    // chain bonus step; 0 = the counter keeps no chain bonus
};

inline constexpr int kTaskCount = 16;

// name, index, data_type, point, title, bShowInfo, nos, chainDif
inline constexpr std::array<TaskDataRow, kTaskCount> task_data{{
    {"R_MILEAGE", 1, DATA_TYPE_DIST, 1, "R_MILEAGE_TITLE", false, 0, 0},
    {"R_CAR_POIN_RATE", 2, DATA_TYPE_RATE, 0, "R_CAR_POIN_RATE", false, 0, 0},
    {"R_STAGE_PERFECT", 3, DATA_TYPE_BOOL, 100, "R_STAGE_PERFECT_TITLE", false, 0, 0},
    {"R_OVERTAKE_COUNT", 4, DATA_TYPE_COUNT, 30, "R_OVERTAKE_COUNT_TITLE", true, 4, 3},
    {"R_OVERTAKE_CHAIN", 5, DATA_TYPE_COUNT, 100, "R_OVERTAKE_CHAIN_TITLE", true, 2, 0},
    {"R_HIT_OVER_COUNT", 6, DATA_TYPE_COUNT, 50, "R_HIT_OVER_COUNT_TITLE", true, 4, 3},
    {"R_COIN_COUNT", 7, DATA_TYPE_COUNT, 6, "R_COIN_COUNT_TITLE", false, 0, 0},
    {"R_HIT_CHAIN", 8, DATA_TYPE_COUNT, 100, "R_HIT_CHAIN_TITLE", true, 3, 0},
    {"R_FLY_TIME", 9, DATA_TYPE_TIME, 50, "R_FLY_TIME_TITLE", true, 1, 0},
    {"R_FLY_SHOW", 10, DATA_TYPE_COUNT, 100, "R_FLY_SHOW_TITLE", true, 5, 0},
    {"R_ITEM_COUNT", 11, DATA_TYPE_COUNT, 100, "R_ITEM_COUNT_TITLE", false, 0, 0},
    {"R_DODGE_COUNT", 12, DATA_TYPE_COUNT, 100, "R_DODGE_COUNT_TITLE", true, 0, 0},
    {"R_BOSS_COUNT", 13, DATA_TYPE_COUNT, 100, "R_BOSS_COUNT_TITLE", true, 0, 0},
    {"R_NOS_TIME", 14, DATA_TYPE_TIME, 30, "R_NOS_TIME_TITLE", false, 2, 0},
    {"R_SCORE", 15, DATA_TYPE_SCORE, 0, "R_SCORE", false, 0, 0},
    {"R_ESCAPE", 16, DATA_TYPE_COUNT, 200, "", false, 0, 0},
}};

// Position (from 0) of a counter in `task_data`; -1 for a name that is no counter.
constexpr int TaskDataSlot(std::string_view name) {
  for (int i = 0; i < kTaskCount; ++i) {
    if (task_data[static_cast<std::size_t>(i)].name == name) return i;
  }
  return -1;
}

}  // namespace tarvik
