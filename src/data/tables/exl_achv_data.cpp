/*
 * Holds the achievement table and reads its numbered step columns by step number. A caller finds a
 * row by key with FindAchvRow and then asks that row for the condition, reward count and reward
 * type of a step. The three readers share one bounds test and each gathers five named fields into
 * a list, so a step accepted by one is accepted by all.
 */
#include "data/tables/exl_achv_data.h"

namespace tarvik {

namespace {
// Matches the five numbered fields of each kind in a row. Raising this number alone is not enough:
// the added places in the lists below would be filled with 0 or empty text, so new fields must
// also be added to the three lists.
constexpr int kMaxSteps = 5;
}

// Steps count from 1. In the "A_STARS" row, step 2 passes the test and reads position 1, which is
// 30; steps 0 and 6 give nothing.
std::optional<double> ExlAchvRow::Condition(int step) const {
  // The two upper limits do different work. The row's own step count hides columns that a shorter
  // row does not use, and kMaxSteps keeps the position inside the list even if a row claims more
  // steps than there are fields.
  if (step < 1 || step > m_step_count || step > kMaxSteps) return std::nullopt;
  // The order of the fields here is what ties a step to its column, so it must follow the numbers
  // in their names.
  const std::array<double, kMaxSteps> c{m_condition_1, m_condition_2, m_condition_3, m_condition_4, m_condition_5};
  return c[static_cast<std::size_t>(step - 1)];
}

// Returns the amount for one step alone, not a running total. In the "A_MILEAGE" row step 4 gives
// 10, although steps 1 to 4 together give 1 + 3 + 6 + 10 = 20.
std::optional<double> ExlAchvRow::RewardCount(int step) const {
  if (step < 1 || step > m_step_count || step > kMaxSteps) return std::nullopt;
  const std::array<double, kMaxSteps> c{m_reward_count_1, m_reward_count_2, m_reward_count_3, m_reward_count_4,
                                        m_reward_count_5};
  return c[static_cast<std::size_t>(step - 1)];
}

// The result is a view of the row's text, not a copy, so it must not outlive that text. An empty
// optional means that the row has no such step, which differs from a step whose type is an empty
// text.
std::optional<std::string_view> ExlAchvRow::RewardType(int step) const {
  if (step < 1 || step > m_step_count || step > kMaxSteps) return std::nullopt;
  const std::array<std::string_view, kMaxSteps> c{m_reward_type_1, m_reward_type_2, m_reward_type_3, m_reward_type_4,
                                                  m_reward_type_5};
  // The test above has ensured that step is at least 1, so the subtraction cannot go below 0 and
  // wrap to a huge position in the cast.
  return c[static_cast<std::size_t>(step - 1)];
}

// m_index, m_step_count, m_condition_1..5, m_reward_type_1..5, m_reward_count_1..5, m_text (key)
const std::array<ExlAchvRow, 10> exl_achv_data{{
    {.m_index = 1, .m_step_count = 5, .m_condition_1 = 10, .m_condition_2 = 1000, .m_condition_3 = 10000, .m_condition_4 = 1000000, .m_condition_5 = 10000000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_MILEAGE"},
    {.m_index = 2, .m_step_count = 5, .m_condition_1 = 3, .m_condition_2 = 30, .m_condition_3 = 100, .m_condition_4 = 300, .m_condition_5 = 1000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_STARS"},
    {.m_index = 3, .m_step_count = 5, .m_condition_1 = 5, .m_condition_2 = 50, .m_condition_3 = 200, .m_condition_4 = 1000, .m_condition_5 = 5000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_PERFECT_COUNT"},
    {.m_index = 4, .m_step_count = 5, .m_condition_1 = 5, .m_condition_2 = 200, .m_condition_3 = 1000, .m_condition_4 = 5000, .m_condition_5 = 20000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_OVERTAKE_COUNT"},
    {.m_index = 5, .m_step_count = 5, .m_condition_1 = 100, .m_condition_2 = 800, .m_condition_3 = 2000, .m_condition_4 = 10000, .m_condition_5 = 100000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_NOS_TIME"},
    {.m_index = 6, .m_step_count = 5, .m_condition_1 = 100, .m_condition_2 = 800, .m_condition_3 = 2000, .m_condition_4 = 10000, .m_condition_5 = 100000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_FLY_COUNT"},
    {.m_index = 7, .m_step_count = 5, .m_condition_1 = 200, .m_condition_2 = 1000, .m_condition_3 = 5000, .m_condition_4 = 20000, .m_condition_5 = 2000000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_HIT_OVER_COUNT"},
    {.m_index = 8, .m_step_count = 5, .m_condition_1 = 1, .m_condition_2 = 5, .m_condition_3 = 100, .m_condition_4 = 1000, .m_condition_5 = 10000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_BOSS_COUNT"},
    {.m_index = 9, .m_step_count = 5, .m_condition_1 = 1, .m_condition_2 = 20, .m_condition_3 = 100, .m_condition_4 = 500, .m_condition_5 = 2000,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_USEITEM_COUNT"},
    {.m_index = 10, .m_step_count = 5, .m_condition_1 = 1, .m_condition_2 = 3, .m_condition_3 = 8, .m_condition_4 = 15, .m_condition_5 = 20,
     .m_reward_type_1 = "crystal", .m_reward_type_2 = "crystal", .m_reward_type_3 = "crystal", .m_reward_type_4 = "crystal", .m_reward_type_5 = "crystal",
     .m_reward_count_1 = 1, .m_reward_count_2 = 3, .m_reward_count_3 = 6, .m_reward_count_4 = 10, .m_reward_count_5 = 15, .m_text = "A_CAR_COUNT"},
}};

// Compares the exact key, including upper and lower case, row by row; if a key were repeated, the
// first row would win. A miss returns nullptr without a log line, so the caller must test the
// result before reading a step. The pointer leads into the constant table and must not be freed.
const ExlAchvRow* FindAchvRow(std::string_view key) {
  for (const ExlAchvRow& row : exl_achv_data) {
    if (row.m_text == key) return &row;
  }
  return nullptr;
}

}  // namespace tarvik
