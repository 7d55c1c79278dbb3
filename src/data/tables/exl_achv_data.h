#pragma once
// Achievements: five rising goals each, every step paid in crystals. The key (`m_text`) is the
// text id and the name under which counts are reported.

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

struct ExlAchvRow {
  int m_index = 0;  // place in the list, 1 to 10
  int m_step_count = 0;
  double m_condition_1 = 0;
  double m_condition_2 = 0;
  double m_condition_3 = 0;
  double m_condition_4 = 0;
  double m_condition_5 = 0;
  std::string_view m_reward_type_1;
  std::string_view m_reward_type_2;
  std::string_view m_reward_type_3;
  std::string_view m_reward_type_4;
  std::string_view m_reward_type_5;
  double m_reward_count_1 = 0;
  double m_reward_count_2 = 0;
  double m_reward_count_3 = 0;
  double m_reward_count_4 = 0;
  double m_reward_count_5 = 0;
  std::string_view m_text;  // achievement key

  // The columns of step 1 to `m_step_count`; nothing for any other step.
  std::optional<double> Condition(int step) const;
  std::optional<double> RewardCount(int step) const;
  std::optional<std::string_view> RewardType(int step) const;
};

extern const std::array<ExlAchvRow, 10> exl_achv_data;

// The row with that key; nullptr when there is none.
const ExlAchvRow* FindAchvRow(std::string_view key);

}  // namespace tarvik
