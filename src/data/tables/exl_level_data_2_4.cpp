#include "data/tables/exl_level_data.h"

namespace tarvik {

// Chapter 1, races 1 to 3: the tutorial layouts.
// m_levelData, m_name, m_type, m_index, m_unlockCount, m_timeLimit, m_distLimit, m_task1..3 with goals,
// [regional m_task<j>_cn, m_task<j>_goal_cn, m_timeLimit_cn], m_reward_teamExp, m_reward_baseGold,
// m_reward_Gold, m_vitality, m_relativeSpeed, m_aiAtkMult, event_track, levelOrder (key)
const std::array<ExlLevelRow, 3> exl_level_data_2_4{{
    {.m_levelData = "senlin", .m_name = "1_1", .m_type = 1, .m_index = 1, .m_unlockCount = 0, .m_timeLimit = 60, .m_distLimit = 0, .m_task1 = "R_MILEAGE", .m_task1_goal = 2000, .m_task2 = "R_NOS_TIME", .m_task2_goal = 2, .m_task3 = "R_COIN_COUNT", .m_task3_goal = 20, .m_reward_teamExp = 35, .m_reward_baseGold = 80, .m_reward_Gold = 40, .m_vitality = 4, .m_relativeSpeed = 80, .m_aiAtkMult = 1, .event_track = {"data_tutor1_8", "over"}, .levelOrder = 2},
    {.m_levelData = "senlin", .m_name = "1_2", .m_type = 1, .m_index = 2, .m_unlockCount = 2, .m_timeLimit = 0, .m_distLimit = 0, .m_task1 = "R_COIN_COUNT", .m_task1_goal = 20, .m_task2 = "R_FLY_TIME", .m_task2_goal = 2, .m_task3 = "R_FLY_SHOW", .m_task3_goal = 2, .m_reward_teamExp = 40, .m_reward_baseGold = 90, .m_reward_Gold = 45, .m_vitality = 4, .m_relativeSpeed = 80, .m_aiAtkMult = 1, .event_track = {"data_tutor2_8", "over"}, .levelOrder = 3},
    {.m_levelData = "shandao", .m_name = "1_3", .m_type = 1, .m_index = 3, .m_unlockCount = 4, .m_timeLimit = 0, .m_distLimit = 0, .m_task1 = "R_COIN_COUNT", .m_task1_goal = 30, .m_task2 = "R_FLY_SHOW", .m_task2_goal = 1, .m_task3 = "R_HIT_OVER_COUNT", .m_task3_goal = 3, .m_reward_teamExp = 45, .m_reward_baseGold = 100, .m_reward_Gold = 50, .m_vitality = 4, .m_relativeSpeed = 81, .m_aiAtkMult = 1, .event_track = {"data_tutor3_8", "over"}, .levelOrder = 4},
}};

}  // namespace tarvik
