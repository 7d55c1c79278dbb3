/*
 * Holds the chapter rewards and finds one by position, which works only while the rows stay in
 * chapter order without gaps.
 */
#include "data/tables/exl_chapter_reward_data.h"

namespace tarvik {

// item, count, type, chapter (key)
const std::array<ExlChapterRewardRow, 5> exl_chapter_reward_data{{
    {.item = "r8", .count = 1, .type = "car", .chapter = 1},
    {.item = "frg_m6", .count = 5, .type = "item", .chapter = 2},
    {.item = "frg_koeni", .count = 5, .type = "item", .chapter = 3},
    {.item = "frg_koeni", .count = 10, .type = "item", .chapter = 4},
    {.item = "crystal", .count = 100, .type = "crystal", .chapter = 5},
}};

const ExlChapterRewardRow* GetChapterReward(int chapter) {
  // Checked before the subtraction, so chapter 0 can't become a huge unsigned index.
  if (chapter < 1 || chapter > static_cast<int>(exl_chapter_reward_data.size())) return nullptr;
  return &exl_chapter_reward_data[static_cast<std::size_t>(chapter - 1)];
}

}  // namespace tarvik
