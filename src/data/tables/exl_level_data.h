#pragma once
// The seven level tables: one row per level order, the endless level first, then the five
// career chapters. The catalogue (level_data) turns them into shared mutable rows once.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

struct ExlLevelRow {
  std::string_view m_levelData;  // start scene (a scene key)
  std::string_view m_name;       // "<type>_<index>"
  int m_type = 0;                // 0 endless, 1 to 5 the chapter
  int m_index = 0;               // place in the chapter, from 1
  int m_unlockCount = 0;         // career stars that open the level
  double m_timeLimit = 0;        // seconds; 0 = none
  double m_distLimit = 0;        // metres; 0 = none
  std::string_view m_task1;
  double m_task1_goal = 0;
  std::string_view m_task2;
  double m_task2_goal = 0;
  std::string_view m_task3;
  double m_task3_goal = 0;
  // Regional replacements, present in a few rows only.
  std::optional<std::string_view> m_task1_cn{};
  std::optional<double> m_task1_goal_cn{};
  std::optional<std::string_view> m_task2_cn{};
  std::optional<double> m_task2_goal_cn{};
  std::optional<std::string_view> m_task3_cn{};
  std::optional<double> m_task3_goal_cn{};
  std::optional<double> m_timeLimit_cn{};
  double m_reward_teamExp = 0;
  double m_reward_baseGold = 0;
  double m_reward_Gold = 0;
  double m_vitality = 0;       // stored fuel cost; the race state replaces it by the edition's
  double m_relativeSpeed = 0;  // km/h
  double m_aiAtkMult = 1;
  // The stored event track from step 0; an empty text is no stored step.
  std::array<std::string_view, 2> event_track{};
  int levelOrder = 0;  // the row's key
};

extern const std::array<ExlLevelRow, 1> exl_level_data_1;
extern const std::array<ExlLevelRow, 3> exl_level_data_2_4;
extern const std::array<ExlLevelRow, 7> exl_level_data_5_11;
extern const std::array<ExlLevelRow, 15> exl_level_data_12_26;
extern const std::array<ExlLevelRow, 25> exl_level_data_27_51;
extern const std::array<ExlLevelRow, 25> exl_level_data_52_76;
extern const std::array<ExlLevelRow, 25> exl_level_data_77_101;

// The seven tables in the order the catalogue merges them (a later row replaces an earlier one of
// the same order).
inline std::array<std::span<const ExlLevelRow>, 7> ExlLevelTables() {
  return {exl_level_data_1, exl_level_data_2_4, exl_level_data_5_11, exl_level_data_12_26,
          exl_level_data_27_51, exl_level_data_52_76, exl_level_data_77_101};
}

}  // namespace tarvik
