#pragma once
// The draw of one endless reward item, as the race results ask for it at the end of an endless
// race. The endless event scheduler, which holds the endless reward tables, implements it.

#include <array>
#include <optional>
#include <string>

namespace tarvik {

// Score thresholds (score / 1800) of the endless item reward: an endless race draws as many items
// as the position of the first threshold above floor(score / 1800), or 13 past the last.
inline constexpr std::array<double, 13> reward_item_lv_endless{3, 6, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100};

class EndlessRewardDraw {
 public:
  virtual ~EndlessRewardDraw() = default;
  // One item key drawn for reward item `itemNum` (1, 2, ...); nothing when none can be drawn.
  virtual std::optional<std::string> GetRewardItem(int itemNum) = 0;
};

}  // namespace tarvik
