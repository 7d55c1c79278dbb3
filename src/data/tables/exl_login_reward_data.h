#pragma once
// The nine-day sign-in rewards, keys "day_1" to "day_9".

#include <array>
#include <string_view>

namespace tarvik {

struct LoginData {
  std::string_view kind;  // "gold" pays cash, "crystal" pays crystals, else an item key
  double count = 0;
};

struct ExlLoginRewardRow {
  LoginData login_data;
  std::string_view key;
};

extern const std::array<ExlLoginRewardRow, 9> exl_login_reward_data;

}  // namespace tarvik
