#include "data/tables/exl_task_data.h"

namespace tarvik {

// m_pos, m_index, m_type, m_condition, m_reward_type, m_reward_count, m_text (key)
const std::array<ExlTaskRow, 9> exl_task_data{{
    {.m_pos = 1, .m_index = 1, .m_type = "TASK_ENDLESS", .m_condition = 3, .m_reward_type = "gold", .m_reward_count = 100, .m_text = "task_count_endless"},
    {.m_pos = 2, .m_index = 1, .m_type = "TASK_CAREER", .m_condition = 5, .m_reward_type = "gold", .m_reward_count = 100, .m_text = "task_count_career"},
    {.m_pos = 3, .m_index = 1, .m_type = "TASK_UPGRADE", .m_condition = 2, .m_reward_type = "gold", .m_reward_count = 100, .m_text = "task_upgrade"},
    {.m_pos = 3, .m_index = 2, .m_type = "TASK_TREASURE", .m_condition = 5, .m_reward_type = "gold", .m_reward_count = 500, .m_text = "task_treasure"},
    {.m_pos = 4, .m_index = 1, .m_type = "TASK_ITEM_USE", .m_condition = 2, .m_reward_type = "gold", .m_reward_count = 500, .m_text = "task_item_use"},
    {.m_pos = 4, .m_index = 2, .m_type = "TASK_ITEM_SELL", .m_condition = 1, .m_reward_type = "gold", .m_reward_count = 500, .m_text = "task_item_sell"},
    {.m_pos = 5, .m_index = 1, .m_type = "TASK_EVOLVE_B", .m_condition = 1, .m_reward_type = "crystal", .m_reward_count = 1, .m_text = "task_evolve_b"},
    {.m_pos = 5, .m_index = 2, .m_type = "TASK_EVOLVE_A", .m_condition = 1, .m_reward_type = "crystal", .m_reward_count = 5, .m_text = "task_evolve_a"},
    {.m_pos = 5, .m_index = 3, .m_type = "TASK_EVOLVE_S", .m_condition = 1, .m_reward_type = "crystal", .m_reward_count = 10, .m_text = "task_evolve_s"},
}};

}  // namespace tarvik
