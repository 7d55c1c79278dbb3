#pragma once
// The endless distance milestones shown on the ranking page, in order. Nothing grants them.

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

struct ExlEndlessRewardRow {
  static constexpr std::size_t kMaxItems = 5;
  std::array<std::string_view, kMaxItems> items;  // item keys; unused places stay empty
  double km = 0;

  // The item keys of the milestone, without the unused places.
  std::span<const std::string_view> Items() const;
};

struct ExlEndlessRewardData {
  std::array<ExlEndlessRewardRow, 7> value;
};

extern const ExlEndlessRewardData exl_endless_reward_data;

}  // namespace tarvik
