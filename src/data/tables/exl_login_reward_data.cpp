#include "data/tables/exl_login_reward_data.h"

namespace tarvik {

// login_data {kind, count}, key
const std::array<ExlLoginRewardRow, 9> exl_login_reward_data{{
    {.login_data = {.kind = "gold", .count = 1000}, .key = "day_1"},
    {.login_data = {.kind = "frg_m6", .count = 1}, .key = "day_2"},
    {.login_data = {.kind = "crystal", .count = 6}, .key = "day_3"},
    {.login_data = {.kind = "frg_m6", .count = 2}, .key = "day_4"},
    {.login_data = {.kind = "gold", .count = 8000}, .key = "day_5"},
    {.login_data = {.kind = "frg_m6", .count = 3}, .key = "day_6"},
    {.login_data = {.kind = "crystal", .count = 20}, .key = "day_7"},
    {.login_data = {.kind = "frg_m6", .count = 4}, .key = "day_8"},
    {.login_data = {.kind = "gold", .count = 30000}, .key = "day_9"},
}};

}  // namespace tarvik
