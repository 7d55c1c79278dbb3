/*
 * Checks the sign-in, chapter and endless reward tables against values written out by hand, then
 * checks that the keys they pay out resolve in the item and car catalogues. The tests read the
 * tables straight from their headers, so they need no game world and share no state. Some pin
 * exact rows, while others hold the tables to rules such as matching day keys and rising
 * distances.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/exl_car_data.h"
#include "data/tables/exl_chapter_reward_data.h"
#include "data/tables/exl_endless_reward_data.h"
#include "data/tables/exl_item_data.h"
#include "data/tables/exl_login_reward_data.h"

namespace tarvik {
namespace {

// The row at index i must carry the key for day i + 1, so index 0 is "day_1" and a row inserted or
// moved out of place fails here.
TEST(RewardTablesTest, SignInDaysInOrder) {
  for (std::size_t i = 0; i < exl_login_reward_data.size(); ++i) {
    const ExlLoginRewardRow& row = exl_login_reward_data[i];
    EXPECT_EQ(row.key, "day_" + std::to_string(i + 1));
    EXPECT_GT(row.login_data.count, 0) << row.key;
  }
  EXPECT_EQ(exl_login_reward_data[0].login_data.kind, "gold");
  EXPECT_EQ(exl_login_reward_data[0].login_data.count, 1000);
  // Index 6 is day 7 and index 8 is day 9.
  EXPECT_EQ(exl_login_reward_data[6].login_data.kind, "crystal");
  EXPECT_EQ(exl_login_reward_data[6].login_data.count, 20);
  EXPECT_EQ(exl_login_reward_data[8].login_data.count, 30000);
}

TEST(RewardTablesTest, EverySignInDayAsDesigned) {
  struct Day {
    const char* kind;
    double count;
  } days[] = {{"gold", 1000},  {"frg_m6", 1},    {"crystal", 6}, {"frg_m6", 2},    {"gold", 8000},
              {"frg_m6", 3},   {"crystal", 20},  {"frg_m6", 4},  {"gold", 30000}};
  // An ASSERT, because the loop reads both lists with one index and unequal lengths would run past
  // the shorter one.
  ASSERT_EQ(std::size(days), exl_login_reward_data.size());
  for (std::size_t i = 0; i < std::size(days); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(exl_login_reward_data[i].login_data.kind, days[i].kind);
    EXPECT_EQ(exl_login_reward_data[i].login_data.count, days[i].count);
  }
}

TEST(RewardTablesTest, EveryChapterRewardAndMilestoneAsDesigned) {
  struct Chapter {
    const char* item;
    double count;
    const char* type;
  } chapters[] = {{"r8", 1, "car"},
                  {"frg_m6", 5, "item"},
                  {"frg_koeni", 5, "item"},
                  {"frg_koeni", 10, "item"},
                  {"crystal", 100, "crystal"}};
  // Chapters count from 1 and the array from 0, so chapter 4 is compared with chapters[3], ten of
  // frg_koeni.
  for (int c = 1; c <= 5; ++c) {
    SCOPED_TRACE(c);
    const ExlChapterRewardRow* row = GetChapterReward(c);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->item, chapters[c - 1].item);
    EXPECT_EQ(row->count, chapters[c - 1].count);
    EXPECT_EQ(row->type, chapters[c - 1].type);
  }

  struct Milestone {
    double km;
    std::vector<std::string_view> items;
  };
  const Milestone milestones[] = {
      {3000, {"evo_kit_b", "money_1"}},
      {8000, {"evo_kit_b", "item_nos_use", "money_1"}},
      {15000, {"evo_kit_b", "item_repair_use", "oil_1"}},
      {30000, {"evo_kit_a", "item_missile", "item_repair_use", "oil_2"}},
      {50000, {"evo_kit_a", "frg_m6", "evo_kit_s", "item_magnet_use", "oil_3"}},
      {80000, {"frg_m6", "evo_kit_s", "item_magnet_use", "item_missile", "oil_3"}},
      {160000, {"frg_koeni", "frg_m6", "evo_kit_s", "item_magnet_use", "item_missile"}},
  };
  ASSERT_EQ(std::size(milestones), exl_endless_reward_data.value.size());
  for (std::size_t i = 0; i < std::size(milestones); ++i) {
    SCOPED_TRACE(milestones[i].km);
    const ExlEndlessRewardRow& row = exl_endless_reward_data.value[i];
    EXPECT_EQ(row.km, milestones[i].km);
    // Held in a local so that begin() and end() come from the same range even if Items() returns
    // by value. Comparing whole vectors makes the order of the items count as well.
    const auto items = row.Items();
    EXPECT_EQ(std::vector<std::string_view>(items.begin(), items.end()), milestones[i].items);
  }
}

TEST(RewardTablesTest, ChapterRewardsByChapter) {
  for (int chapter = 1; chapter <= 5; ++chapter) {
    const ExlChapterRewardRow* row = GetChapterReward(chapter);
    ASSERT_NE(row, nullptr) << chapter;
    EXPECT_EQ(row->chapter, chapter);
    EXPECT_TRUE(row->type == "car" || row->type == "item" || row->type == "crystal");
    // A crystal reward repeats the word in its item column. It is a currency and not a catalogue
    // key, so the key test further down does not look it up.
    if (row->type == "crystal") {
      EXPECT_EQ(row->item, "crystal");
    }
  }
  // The numbers on either side of the valid range 1 to 5 must give null.
  EXPECT_EQ(GetChapterReward(0), nullptr);
  EXPECT_EQ(GetChapterReward(6), nullptr);
  EXPECT_EQ(GetChapterReward(1)->item, "r8");
  EXPECT_EQ(GetChapterReward(4)->count, 10);
  EXPECT_EQ(GetChapterReward(5)->count, 100);
}

TEST(RewardTablesTest, EndlessMilestonesRiseAndListTheirItems) {
  // Starting from 0 forces the first distance to be positive, and the strict comparison also
  // rejects two milestones at the same distance.
  double last = 0;
  for (const ExlEndlessRewardRow& row : exl_endless_reward_data.value) {
    EXPECT_GT(row.km, last);
    last = row.km;
    EXPECT_GE(row.Items().size(), 2u) << row.km;
  }
  const auto first = exl_endless_reward_data.value.front().Items();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[1], "money_1");
  EXPECT_EQ(exl_endless_reward_data.value.back().km, 160000);
  EXPECT_EQ(exl_endless_reward_data.value.back().Items().size(), 5u);
}

// Rewards are paid by key: a key missing from the catalogue would pay nothing, silently.
TEST(RewardTablesTest, RewardKeysAreRealItemsAndCars) {
  for (const ExlLoginRewardRow& row : exl_login_reward_data) {
    const std::string_view kind = row.login_data.kind;
    // Currencies are paid without a catalogue row. Any other kind, such as frg_m6, must be found
    // as an item.
    if (kind == "gold" || kind == "crystal") continue;
    EXPECT_NE(FindItemRow(kind), nullptr) << row.key << " " << kind;
  }
  for (const ExlChapterRewardRow& row : exl_chapter_reward_data) {
    // The type column decides which catalogue the key belongs to: r8 is looked up among the cars,
    // frg_koeni among the items.
    if (row.type == "car") {
      EXPECT_NE(FindCarRow(row.item), nullptr) << row.item;
    } else if (row.type == "item") {
      EXPECT_NE(FindItemRow(row.item), nullptr) << row.item;
    }
  }
  for (const ExlEndlessRewardRow& row : exl_endless_reward_data.value) {
    // No currency is exempt here, so entries like money_1 and oil_3 must be item rows too.
    for (std::string_view item : row.Items()) EXPECT_NE(FindItemRow(item), nullptr) << row.km << " " << item;
  }
}

}  // namespace
}  // namespace tarvik
