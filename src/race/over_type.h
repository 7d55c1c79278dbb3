#pragma once
// The ways a race ends, and the text key the revive page shows for each (`OVER_TEXT`).

#include <array>
#include <string_view>

namespace tarvik {

inline constexpr int OVER_TYPE_ARREST = 1;
inline constexpr int OVER_TYPE_BROKEN = 2;
inline constexpr int OVER_TYPE_TASK_FAILED = 3;
inline constexpr int OVER_TYPE_FALLEN = 4;
inline constexpr int OVER_TYPE_TIME_OUT = 5;
inline constexpr int OVER_TYPE_TASK_FINISHED = 6;

inline constexpr std::array<std::string_view, 7> OVER_TEXT{
    "",
    "p_result_arrest",
    "p_result_broken",
    "p_result_task_failed",
    "p_result_fallen",
    "p_result_time_out",
    "p_result_task_finished",
};

}  // namespace tarvik
