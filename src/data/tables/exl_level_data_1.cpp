#include "data/tables/exl_level_data.h"

namespace tarvik {

// The endless level: its track holds step 0 only; the endless scheduler writes every later step.
// m_levelData, m_name, m_type, m_index, m_unlockCount, m_timeLimit, m_distLimit, m_task1..3 with goals,
// [regional m_task<j>_cn, m_task<j>_goal_cn, m_timeLimit_cn], m_reward_teamExp, m_reward_baseGold,
// m_reward_Gold, m_vitality, m_relativeSpeed, m_aiAtkMult, event_track, levelOrder (key)
const std::array<ExlLevelRow, 1> exl_level_data_1{{
    {.m_levelData = "senlin", .m_name = "0_1", .m_type = 0, .m_index = 1, .m_unlockCount = 0, .m_timeLimit = 0, .m_distLimit = 0, .m_task1 = "AR_PERFECT_RACE", .m_task1_goal = 1, .m_task2 = "AR_FLY", .m_task2_goal = 1, .m_task3 = "AR_FLY", .m_task3_goal = 1, .m_reward_teamExp = 30, .m_reward_baseGold = 60, .m_reward_Gold = 30, .m_vitality = 4, .m_relativeSpeed = 220, .m_aiAtkMult = 1, .event_track = {"endless_auto", ""}, .levelOrder = 1},
}};

}  // namespace tarvik
