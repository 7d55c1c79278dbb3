#pragma once
// The full-star reward of each career chapter, indexed by chapter 1 to 5.

#include <array>
#include <string_view>

namespace tarvik {

struct ExlChapterRewardRow {
  std::string_view item;  // a car key, an item key, or "crystal"
  double count = 0;
  std::string_view type;  // "car" unlocks the car, "item" adds items, "crystal" adds crystals
  int chapter = 0;
};

extern const std::array<ExlChapterRewardRow, 5> exl_chapter_reward_data;

// The reward of chapter 1 to 5; nullptr for any other chapter.
const ExlChapterRewardRow* GetChapterReward(int chapter);

}  // namespace tarvik
