#pragma once
// Daily tasks: five slots, each a chain of tasks; the key is also the task's text id.

#include <array>
#include <string_view>

namespace tarvik {

struct ExlTaskRow {
  int m_pos = 0;                     // the slot, 1 to 5
  int m_index = 0;                   // place in the slot's chain, from 1
  std::string_view m_type;           // the kind of activity counted
  double m_condition = 0;            // goal count
  std::string_view m_reward_type;    // "gold" pays cash, "crystal" pays crystals
  double m_reward_count = 0;
  std::string_view m_text;           // task key
};

extern const std::array<ExlTaskRow, 9> exl_task_data;

}  // namespace tarvik
