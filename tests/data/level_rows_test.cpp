// Facts about the level rows: the rows fixed by the game design, and the rules every row follows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "career_layout_holds.h"
#include "common/number_text.h"
#include "data/level_data.h"
#include "data/tables/exl_scene_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Boots a plain edition, so the main fields of each row hold the plain values and the regional
// replacements can be read beside them.
class LevelRowsTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  LevelData& levels() { return world.game().level_data; }
  // Returns a reference so that tests can read fields directly. An unknown name records a failure
  // and hands out the blank m_missing, which lets the test go on without touching a null row. The
  // reference outlives the local pointer because the catalogue keeps its own share of the row.
  LevelRow& Row(std::string_view name) {
    auto row = levels().GetLevelDataByName(name);
    if (row) return *row;
    ADD_FAILURE() << "no level " << name;
    return m_missing;
  }
  static std::string Text(const Value* v) { return v && v->AsString() ? *v->AsString() : std::string("<none>"); }
  testing::GameWorld world;  // no regional edition: the plain values
  LevelRow m_missing;
};

// One expected row, in the order in which the table below lists its columns. The field stars is
// the number needed to unlock the level, base_gold and task_gold are the two gold rewards, and
// step0 is the text of event 0.
struct FixedRow {
  int order;
  const char* name;
  const char* scene;
  int stars;
  double time;
  const char* t1;
  double g1;
  const char* t2;
  double g2;
  const char* t3;
  double g3;
  double exp;
  double base_gold;
  double task_gold;
  double speed;
  const char* step0;
};

// This table also decides which rows count as fixed: IsFixedRow searches it, and CareerTasksTest
// holds the rows not found here to stricter limits. Adding a row therefore pins its values and at
// the same time frees it from the margins for written rows.
const FixedRow kFixedRows[] = {
    {1, "0_1", "senlin", 0, 0, "AR_PERFECT_RACE", 1, "AR_FLY", 1, "AR_FLY", 1, 30, 60, 30, 220, "endless_auto"},
    {2, "1_1", "senlin", 0, 60, "R_MILEAGE", 2000, "R_NOS_TIME", 2, "R_COIN_COUNT", 20, 35, 80, 40, 80, "data_tutor1_8"},
    {3, "1_2", "senlin", 2, 0, "R_COIN_COUNT", 20, "R_FLY_TIME", 2, "R_FLY_SHOW", 2, 40, 90, 45, 80, "data_tutor2_8"},
    {4, "1_3", "shandao", 4, 0, "R_COIN_COUNT", 30, "R_FLY_SHOW", 1, "R_HIT_OVER_COUNT", 3, 45, 100, 50, 81, "data_tutor3_8"},
    {5, "1_4", "senlin", 7, 0, "R_NOS_TIME", 3, "R_HIT_OVER_COUNT", 4, "R_HIT_OVER_COUNT", 10, 50, 110, 55, 81,
     "data_level1index4_10"},
    {6, "1_5", "bridge", 10, 0, "R_FLY_TIME", 5, "R_FLY_SHOW", 2, "R_FLY_SHOW", 6, 55, 120, 60, 81, "data_level1index5_10"},
    {7, "1_6", "town", 12, 0, "R_HIT_OVER_COUNT", 5, "R_HIT_OVER_COUNT", 12, "R_STAGE_PERFECT", 60, 60, 130, 65, 82,
     "data_level1index6_10"},
    {8, "1_7", "desert", 14, 0, "R_HIT_OVER_COUNT", 5, "R_OVERTAKE_COUNT", 3, "R_OVERTAKE_COUNT", 10, 65, 140, 70, 82,
     "data_level1index7_10"},
    {9, "1_8", "desert", 16, 0, "R_FLY_TIME", 3, "R_FLY_SHOW", 4, "R_STAGE_PERFECT", 10, 70, 150, 75, 82,
     "data_level1index8_10"},
    {10, "1_9", "desert", 18, 0, "R_HIT_OVER_COUNT", 10, "R_HIT_OVER_COUNT", 20, "R_HIT_OVER_COUNT", 40, 75, 160, 80, 83,
     "data_level1index9_8"},
    {11, "1_10", "town", 21, 0, "R_OVERTAKE_COUNT", 6, "R_OVERTAKE_COUNT", 15, "R_STAGE_PERFECT", 50, 80, 170, 85, 83,
     "data_level1index10_10"},
    {12, "2_1", "xuedi", 20, 0, "R_NOS_TIME", 7, "R_OVERTAKE_COUNT", 3, "R_HIT_OVER_COUNT", 3, 85, 180, 90, 84,
     "data_level2index1_10"},
    {13, "2_2", "senlin", 22, 0, "R_FLY_TIME", 6, "R_FLY_SHOW", 3, "R_COIN_COUNT", 80, 90, 190, 95, 84,
     "data_level2index2_10"},
    {14, "2_3", "shandao", 24, 0, "R_NOS_TIME", 6, "R_OVERTAKE_COUNT", 5, "R_COIN_COUNT", 90, 95, 200, 100, 85,
     "data_level2index3_10"},
    {15, "2_4", "xuedi", 26, 0, "R_OVERTAKE_COUNT", 8, "R_COIN_COUNT", 60, "R_STAGE_PERFECT", 0, 100, 210, 105, 85,
     "data_level2index4_10"},
    {27, "3_1", "senlin", 52, 0, "R_HIT_OVER_COUNT", 45, "R_FLY_TIME", 9, "R_FLY_SHOW", 4, 260, 330, 165, 91,
     "data_level3index1_9"},
    {28, "3_2", "tunnel", 54, 0, "R_OVERTAKE_COUNT", 55, "R_OVERTAKE_CHAIN", 25, "R_FLY_SHOW", 5, 270, 340, 170, 91,
     "data_level3index2_9"},
    {29, "3_3", "xiagu", 56, 0, "R_COIN_COUNT", 95, "R_FLY_TIME", 8, "R_STAGE_PERFECT", 1, 280, 350, 175, 92,
     "data_level3index3_9"},
    {52, "4_1", "town", 110, 60, "R_MILEAGE", 6500, "R_MILEAGE", 6700, "R_COIN_COUNT", 80, 620, 580, 290, 105,
     "data_level4index1_11"},
    {53, "4_2", "desert", 113, 0, "R_NOS_TIME", 60, "R_FLY_TIME", 25, "R_FLY_SHOW", 10, 630, 590, 295, 105,
     "data_level4index2_11"},
    {54, "4_3", "senlin", 116, 0, "R_NOS_TIME", 60, "R_HIT_OVER_COUNT", 25, "R_STAGE_PERFECT", 1, 640, 600, 300, 106,
     "data_level4index3_11"},
    {55, "4_4", "tunnel", 119, 0, "R_HIT_OVER_COUNT", 60, "R_NOS_TIME", 45, "R_COIN_COUNT", 100, 650, 610, 305, 106,
     "data_level4index4_11"},
    {77, "5_1", "bridge", 190, 0, "R_OVERTAKE_COUNT", 40, "R_OVERTAKE_COUNT", 50, "R_COIN_COUNT", 200, 910, 830, 415, 118,
     "data_level5index1_11"},
    {78, "5_2", "shiqiang", 193, 60, "R_MILEAGE", 6000, "R_FLY_TIME", 20, "R_FLY_SHOW", 10, 920, 840, 420, 118,
     "data_level5index2_12"},
    {79, "5_3", "town", 196, 0, "R_OVERTAKE_COUNT", 50, "R_OVERTAKE_CHAIN", 10, "R_STAGE_PERFECT", 1, 930, 850, 425, 119,
     "data_level5index3_12"},
    {80, "5_4", "desert", 199, 0, "R_FLY_TIME", 35, "R_FLY_SHOW", 20, "R_COIN_COUNT", 200, 940, 860, 430, 119,
     "data_level5index4_12"},
};

TEST_F(LevelRowsTest, FixedRowsHoldTheirValues) {
  for (const FixedRow& f : kFixedRows) {
    SCOPED_TRACE(f.name);
    // Looks up by order and then compares the name, so a row that slipped to another place shows
    // up as a wrong name.
    auto row = levels().GetLevelDataByOrder(f.order);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_name, f.name);
    EXPECT_EQ(row->m_levelData, f.scene);
    EXPECT_EQ(row->m_unlockCount, f.stars);
    EXPECT_EQ(row->m_timeLimit, f.time);
    EXPECT_EQ(row->m_distLimit, 0);
    EXPECT_EQ(row->m_aiAtkMult, 1);
    EXPECT_EQ(row->m_task1, f.t1);
    EXPECT_EQ(row->m_task1_goal, f.g1);
    EXPECT_EQ(row->m_task2, f.t2);
    EXPECT_EQ(row->m_task2_goal, f.g2);
    EXPECT_EQ(row->m_task3, f.t3);
    EXPECT_EQ(row->m_task3_goal, f.g3);
    EXPECT_EQ(row->m_reward_teamExp, f.exp);
    EXPECT_EQ(row->m_reward_baseGold, f.base_gold);
    EXPECT_EQ(row->m_reward_Gold, f.task_gold);
    EXPECT_EQ(row->m_relativeSpeed, f.speed);
    EXPECT_EQ(Text(row->GetEvent(0)), f.step0);
  }
  // The one level without a vitality value; the tests below make an exception for it by name.
  EXPECT_EQ(Row("2_3").m_vitality, 0);
}

TEST_F(LevelRowsTest, RegionalReplacementsStandOnlyWhereGiven) {
  struct Cn {
    const char* name;
    // Empty where the regional edition keeps the plain time limit, as in 1_7.
    std::optional<double> time;
    const char* t1;
    double g1;
    const char* t2;
    double g2;
  };
  const Cn cn[] = {{"1_4", 60, "R_MILEAGE", 4800, "R_HIT_OVER_COUNT", 4},
                   {"1_7", std::nullopt, "R_FLY_TIME", 3, "R_OVERTAKE_COUNT", 6},
                   {"1_8", 50, "R_MILEAGE", 4200, "R_FLY_SHOW", 4}};
  for (const Cn& c : cn) {
    SCOPED_TRACE(c.name);
    LevelRow& row = Row(c.name);
    EXPECT_EQ(row.m_timeLimit_cn, c.time);
    EXPECT_EQ(row.m_task1_cn, std::optional<std::string>(c.t1));
    EXPECT_EQ(row.m_task1_goal_cn, c.g1);
    EXPECT_EQ(row.m_task2_cn, std::optional<std::string>(c.t2));
    EXPECT_EQ(row.m_task2_goal_cn, c.g2);
    EXPECT_FALSE(row.m_task3_cn);
    EXPECT_FALSE(row.m_task3_goal_cn);
  }
  int with_cn = 0;
  // Walks the whole catalogue and counts a row if any of its seven replacement fields is set. A
  // replacement that strays into a fourth row raises the count and fails, even though the checks
  // by name above would not see it.
  for (const auto& [order, row] : levels().m_orgData) {
    if (row->m_task1_cn || row->m_task2_cn || row->m_task3_cn || row->m_timeLimit_cn || row->m_task1_goal_cn ||
        row->m_task2_goal_cn || row->m_task3_goal_cn) {
      ++with_cn;
    }
  }
  EXPECT_EQ(with_cn, 3);
}

// The counters that something counts during a race; a task on any other could never be done.
const std::set<std::string> kCountedTasks{"R_MILEAGE",        "R_STAGE_PERFECT", "R_OVERTAKE_COUNT", "R_OVERTAKE_CHAIN",
                                          "R_HIT_OVER_COUNT", "R_COIN_COUNT",    "R_HIT_CHAIN",      "R_FLY_TIME",
                                          "R_FLY_SHOW",       "R_BOSS_COUNT",    "R_NOS_TIME"};

// Works out the chapter from the order alone, so the rows are checked against something other than
// themselves. The upper bounds are running sums of the chapter sizes: 1, then 11 (+10), 26 (+15),
// 51 (+25) and 76 (+25).
int ChapterOf(int order) {
  if (order == 1) return 0;
  if (order <= 11) return 1;
  if (order <= 26) return 2;
  if (order <= 51) return 3;
  if (order <= 76) return 4;
  return 5;
}
// Each value is one past the previous chapter's last order. Order 30 lies in chapter 3, which
// starts at 27, so its index is 30 - 27 + 1 = 4 and its name must be "3_4". The chapter has to be
// 0 to 5.
int FirstOrderOf(int chapter) { return std::vector<int>{1, 2, 12, 27, 52, 77}[static_cast<std::size_t>(chapter)]; }

TEST_F(LevelRowsTest, EveryRowFollowsTheRowRules) {
  // Chapters 2 to 4 use one block number throughout. Chapters 1 and 5 change theirs partway and
  // have their own branches below.
  const std::map<int, std::string> expected_block{{2, "10"}, {3, "9"}, {4, "11"}};
  for (int order = 1; order <= 101; ++order) {
    auto row = levels().GetLevelDataByOrder(order);
    ASSERT_TRUE(row) << order;
    SCOPED_TRACE(row->m_name);
    const int chapter = ChapterOf(order);
    const int index = order - FirstOrderOf(chapter) + 1;
    EXPECT_EQ(row->levelOrder, order);
    EXPECT_EQ(row->m_type, chapter);
    EXPECT_EQ(row->m_index, index);
    EXPECT_EQ(row->m_name, NumberText(chapter) + "_" + NumberText(index));
    EXPECT_TRUE(FindSceneRow(row->m_levelData)) << row->m_levelData;
    EXPECT_EQ(row->m_distLimit, 0);
    EXPECT_EQ(row->m_aiAtkMult, 1);
    EXPECT_GE(row->m_timeLimit, 0);
    // The endless row has a single event and no career layout, so it leaves the loop before the
    // rules on layouts, tasks and rewards.
    if (chapter == 0) {
      ASSERT_EQ(row->event_track.size(), 1u);
      EXPECT_EQ(Text(row->GetEvent(0)), "endless_auto");
      continue;
    }
    // The career track: the layout event, then "over", nothing else.
    ASSERT_EQ(row->event_track.size(), 2u);
    EXPECT_EQ(Text(row->GetEvent(1)), "over");
    const std::string step0 = Text(row->GetEvent(0));
    // Orders 2 to 4 are levels 1_1 to 1_3, whose tutorial layouts carry only the index, as in
    // "data_tutor2". From order 5 on the chapter is part of the name, as in "data_level1index4".
    const std::string layout = order <= 4 ? "data_tutor" + NumberText(index)
                                          : "data_level" + NumberText(chapter) + "index" + NumberText(index);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The added underscore keeps "index1" from accepting "index10". It has to stop the test
    // on failure, because the next line cuts the text at that length.
    ASSERT_EQ(step0.rfind(layout + "_", 0), 0u) << step0;
    // What remains after the prefix is the block number: "data_level1index4_10" leaves "10".
    const std::string block = step0.substr(layout.size() + 1);
    if (chapter == 1) {
      EXPECT_EQ(block, (index <= 3 || index == 9) ? "8" : "10");
    } else if (chapter == 5) {
      EXPECT_EQ(block, index == 1 ? "11" : "12");
    } else {
      EXPECT_EQ(block, expected_block.at(chapter));
    }

    // Tasks name counted counters with positive goals (a yes/no counter's goal is not read).
    for (int j = 1; j <= 3; ++j) {
      const std::string task(row->GetTask(j));
      EXPECT_TRUE(kCountedTasks.count(task)) << task;
      if (task != "R_STAGE_PERFECT") {
        EXPECT_GT(row->GetTaskGoal(j), 0) << task;
      }
    }
    // A distance main task needs a clock to race against.
    if (row->m_task1 == "R_MILEAGE") {
      EXPECT_GT(row->m_timeLimit, 0);
    }
    // Together with the check above this works both ways: a distance main task has a time limit,
    // and a time limit belongs only to a distance main task.
    if (row->m_timeLimit > 0) {
      EXPECT_EQ(row->m_task1, "R_MILEAGE");
    }

    // The base gold follows from the order: level 1_4 has order 5, so 10 * 5 + 60 = 110, and its
    // task gold is half of that, 55.
    EXPECT_EQ(row->m_reward_baseGold, 10.0 * order + 60);
    EXPECT_EQ(row->m_reward_Gold, row->m_reward_baseGold / 2);
    if (row->m_name != "2_3") {
      EXPECT_GT(row->m_vitality, 0);
    }
  }
}

TEST_F(LevelRowsTest, ProgressRisesThroughTheCareer) {
  // The stars that open each chapter's first level, the same numbers that the fixed rows give for
  // 1_1, 2_1, 3_1, 4_1 and 5_1.
  const int first_stars[] = {0, 20, 52, 110, 190};
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(levels().GetStarsUnlockMode(c), first_stars[c - 1]) << c;
  const int chapter1[] = {0, 2, 4, 7, 10, 12, 14, 16, 18, 21};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(levels().GetLevelData(1, i)->m_unlockCount, chapter1[i - 1]) << i;

  // Empty on the first pass, so 1_1 is compared with nothing.
  std::shared_ptr<LevelRow> prev;
  for (int order = 2; order <= 101; ++order) {
    auto row = levels().GetLevelDataByOrder(order);
    SCOPED_TRACE(row->m_name);
    // Reachable: the stars of every earlier career level can pay for it.
    EXPECT_LE(row->m_unlockCount, 3 * (order - 2));
    if (prev) {
      // Compared only within a chapter, because a new chapter may open with fewer stars: 2_1 needs
      // 20 after 1_10 needs 21.
      if (prev->m_type == row->m_type) {
        EXPECT_GE(row->m_unlockCount, prev->m_unlockCount);
      }
      // Experience has to grow with every level, while the speed may stay the same for neighbours,
      // as with 80, 80, 81 at the start.
      EXPECT_GT(row->m_reward_teamExp, prev->m_reward_teamExp);
      EXPECT_GE(row->m_relativeSpeed, prev->m_relativeSpeed);
      // The 0 of 2_3 would look like a drop after 2_2, so both pairs that contain it are left out.
      if (prev->m_name != "2_3" && row->m_name != "2_3") {
        EXPECT_GE(row->m_vitality, prev->m_vitality);
      }
    }
    prev = row;
  }
}

TEST_F(LevelRowsTest, CurvesBendWhereTheRaceStartsInACurvedScene) {
  // Races whose layouts bend before any scene switch: their start scene has a curve segment.
  const char* bending[] = {"1_4", "1_5", "1_7", "1_8", "2_2",  "2_3",  "2_7",  "2_9",  "2_11", "2_13", "2_14",
                           "3_1", "3_2", "3_4", "3_5", "3_7",  "3_8",  "3_10", "3_12", "3_13", "3_14", "3_16",
                           "3_18", "3_20", "3_23", "3_24", "3_25", "4_11", "4_12"};
  for (const char* name : bending) {
    const ExlSceneRow* scene = FindSceneRow(Row(name).m_levelData);
    ASSERT_TRUE(scene) << name;
    // Only the presence of a turn entry is asked for, not what it holds.
    EXPECT_TRUE(scene->turn.has_value()) << name << " starts in " << Row(name).m_levelData;
  }
  // Races whose curves bend nothing, since they run in scenes without curve segments.
  for (const char* name : {"1_6", "1_10", "3_3"}) {
    // The opposite case keeps the list honest: these start in "town" and "xiagu", which must have
    // no turn entry.
    const ExlSceneRow* scene = FindSceneRow(Row(name).m_levelData);
    ASSERT_TRUE(scene) << name;
    EXPECT_FALSE(scene->turn.has_value()) << name;
  }
  // 2_4 switches from "xuedi" to "shiqiang"; 2_9 switches to "xiagu" later, so it starts elsewhere.
  EXPECT_EQ(Row("2_4").m_levelData, "xuedi");
  EXPECT_NE(Row("2_9").m_levelData, "xiagu");
}

// What a level row asks of its race, against what the race's layout holds (career_layout_holds.h).

bool IsFixedRow(std::string_view name) {
  for (const FixedRow& f : kFixedRows) {
    if (f.name == name) return true;
  }
  return false;
}

// Finds the layout counts of a race by name. Spans give the two tables one common type whatever
// their lengths, so a single loop can search both. The stated layouts come first and win if a race
// is in both. A race in neither gives null, which callers must check before use.
const testing::LayoutHolds* Holds(std::string_view race) {
  using Table = std::span<const testing::LayoutHolds>;
  for (Table table : {Table(testing::kStatedLayouts), Table(testing::kPlannedLayouts)}) {
    for (const testing::LayoutHolds& h : table) {
      if (h.race == race) return &h;
    }
  }
  return nullptr;
}

// The traffic's relative speed (km/h) at the block levels career layouts start at: a player at
// top speed gains this much on the traffic, so it is how fast a race runs through its rows.
const std::map<int, double> kBlockRelativeSpeed{{8, 140}, {9, 160}, {10, 180}, {11, 190}, {12, 200}};

// What one race can give: the whole layout, or in a race with a time limit the rows that a player
// at top speed reaches before the limit.
struct RaceGives {
  // Kept as doubles because a timed race takes a share of them, which is seldom a whole number.
  double cars = 0;
  double coins = 0;
  double ramps = 0;
  // Filled from the layout's bosses and, in a timed race, rounded down to whole ones.
  double escapes = 0;
};

// Works out how much of a layout a race can use. Without a time limit that is everything. With
// one, the limit and the traffic's relative speed give a distance, the row gap turns the distance
// into rows, and the counts shrink to the share of rows reached. Level 4_1 has 60 seconds at block
// 11: 60 * 190 / 3.6 is about 3167 m, which with a gap of, say, 50 m is 63 rows.
RaceGives Gives(const LevelRow& row, const testing::LayoutHolds& h) {
  RaceGives g{static_cast<double>(h.cars), static_cast<double>(h.coins + testing::kCoinsPerCoinChest * h.coin_chests),
              static_cast<double>(h.ramps), static_cast<double>(h.bosses)};
  if (row.m_timeLimit <= 0) return g;
  EXPECT_GT(h.gap_m, 0) << row.m_name << ": a timed race needs its layout's row gap";
  // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so the failure
  // is recorded above and this line leaves before the division by the gap.
  if (h.gap_m <= 0) return g;
  const std::string step0 = row.GetEvent(0) && row.GetEvent(0)->AsString() ? *row.GetEvent(0)->AsString() : "";
  // Takes the digits after the last underscore, so "data_level4index1_11" gives 11. A block
  // missing from kBlockRelativeSpeed makes the lookup below throw, so a new block level needs an
  // entry there first.
  const int block = std::stoi(step0.substr(step0.rfind('_') + 1));
  // Dividing by 3.6 turns km/h into metres per second.
  const double reached_m = row.m_timeLimit * kBlockRelativeSpeed.at(block) / 3.6;
  const int reached_rows = static_cast<int>(std::floor(reached_m / h.gap_m));
  // Capped at 1, since a limit that outlasts the layout does not add rows to it. The cast keeps
  // the division from dropping the fraction.
  const double share = std::min(1.0, static_cast<double>(reached_rows) / h.rows);
  g.cars *= share;
  g.ramps *= share;
  // Part of an escape is worth nothing: one boss at a share of 0.6 gives 0.
  g.escapes = std::floor(g.escapes * share);
  g.coins *= share;  // a layout still to be written spreads its coins evenly
  for (const testing::TimedCoins& timed : testing::kTimedCoins) {
    if (timed.race != row.m_name) continue;
    // For a race with coins listed by row, the even estimate is thrown away and only the coins in
    // rows that the player reaches are added up.
    g.coins = 0;
    for (const testing::CoinRow& c : timed.coins) {
      if (c.row <= reached_rows) g.coins += c.coins;
    }
  }
  return g;
}

// These three sort tasks by what they use up. A count and a chain of the same kind draw on the
// same cars, so they belong together, while both flight tasks need ramps.
bool UsesKnockOvers(std::string_view task) { return task == "R_HIT_OVER_COUNT" || task == "R_HIT_CHAIN"; }
bool UsesOvertakes(std::string_view task) { return task == "R_OVERTAKE_COUNT" || task == "R_OVERTAKE_CHAIN"; }
bool UsesFlights(std::string_view task) { return task == "R_FLY_TIME" || task == "R_FLY_SHOW"; }

// The rows that we wrote keep a margin the design's own rows need not: a player cannot reach
// every car, and the coins shown are the least the chests throw.
constexpr double kWrittenCarShare = 0.9;
// In a written row a race that gives 100 coins may ask for at most 80 of them.
constexpr double kWrittenCoinShare = 0.8;

// Hands each check the row, its layout, what the race can give and whether the row is a written
// one, meaning not in kFixedRows. The trace names the race in any failure, including those raised
// inside the check.
class CareerTasksTest : public LevelRowsTest {
 protected:
  // Every career row from 1_4 on (1_1 to 1_3 play the tutorial layouts), with its layout.
  template <typename F>
  void ForEachCareerRace(F check) {
    for (int order = 5; order <= 101; ++order) {
      auto row = levels().GetLevelDataByOrder(order);
      ASSERT_TRUE(row) << order;
      SCOPED_TRACE(row->m_name);
      const testing::LayoutHolds* holds = Holds(row->m_name);
      // Leaves the whole loop, not just this race, so one race without layout counts also keeps
      // the later ones from being checked. The line below follows the pointer and relies on this.
      ASSERT_NE(holds, nullptr) << "no layout counts for " << row->m_name;
      check(*row, *holds, Gives(*row, *holds), !IsFixedRow(row->m_name));
    }
  }
};

TEST_F(CareerTasksTest, TheCoinRowsOfTimedRacesAddUpToTheirLayouts) {
  for (const testing::TimedCoins& timed : testing::kTimedCoins) {
    const testing::LayoutHolds* h = Holds(timed.race);
    ASSERT_NE(h, nullptr) << timed.race;
    int sum = 0;
    for (const testing::CoinRow& c : timed.coins) {
      // Gives counts only rows that are reached, so coins placed past the last row would never be
      // counted.
      EXPECT_LE(c.row, h->rows) << timed.race;
      sum += c.coins;
    }
    // The coins listed by row must match the total that Gives uses for a whole layout, chests
    // included. Otherwise a race reached in full would be worth a different number of coins
    // depending on which way it was counted.
    EXPECT_EQ(sum, h->coins + testing::kCoinsPerCoinChest * h->coin_chests) << timed.race;
  }
}

TEST_F(CareerTasksTest, EachStarCanBeWonTogetherWithTheMainTask) {
  // Stars count only on a win, so the main task must leave room for each other task in the same
  // race: a car knocked over is not overtaken too, and a chain is made of its counter's events.
  ForEachCareerRace([](const LevelRow& row, const testing::LayoutHolds&, const RaceGives& gives, bool written) {
    for (int j = 2; j <= 3; ++j) {
      double knock_overs = 0;
      double overtakes = 0;
      // Within one kind the larger goal counts, because the same cars serve both tasks. Across the
      // two kinds the goals add up. Level 1_7 asks for 5 knock-overs, so it needs 5 + 3 = 8 cars
      // with task 2 and 5 + 10 = 15 with task 3. In 3_2, 55 overtakes and a chain of 25 need 55,
      // not 80.
      for (int t : {1, j}) {
        const std::string_view task = row.GetTask(t);
        if (UsesKnockOvers(task)) knock_overs = std::max(knock_overs, row.GetTaskGoal(t));
        if (UsesOvertakes(task)) overtakes = std::max(overtakes, row.GetTaskGoal(t));
      }
      const double cars = gives.cars * (written ? kWrittenCarShare : 1.0);
      EXPECT_LE(knock_overs + overtakes, cars) << "task 1 with task " << j << ": " << knock_overs << " knock-overs and "
                                               << overtakes << " overtakes of " << gives.cars << " cars";
    }
  });
}

TEST_F(CareerTasksTest, CoinGoalsLieWithinTheCoinsTheRaceReaches) {
  ForEachCareerRace([](const LevelRow& row, const testing::LayoutHolds&, const RaceGives& gives, bool written) {
    for (int j = 1; j <= 3; ++j) {
      if (row.GetTask(j) != "R_COIN_COUNT") continue;
      const double coins = gives.coins * (written ? kWrittenCoinShare : 1.0);
      // In a timed race these are the coins reached before the limit, not all those in the layout.
      EXPECT_LE(row.GetTaskGoal(j), coins) << "task " << j << " of " << gives.coins << " coins";
    }
  });
}

TEST_F(CareerTasksTest, FlightsNeedRampsAndEscapesAChase) {
  ForEachCareerRace([](const LevelRow& row, const testing::LayoutHolds&, const RaceGives& gives, bool written) {
    for (int j = 1; j <= 3; ++j) {
      const std::string_view task = row.GetTask(j);
      if (UsesFlights(task)) {
        EXPECT_GT(gives.ramps, 0) << "task " << j << " " << task << " in a race without ramps";
        // Ours ask at most a second or a stunt per ramp.
        if (written) {
          EXPECT_LE(row.GetTaskGoal(j), gives.ramps) << "task " << j << " " << task;
        }
      }
      if (task == "R_BOSS_COUNT") {
        // Gives has already rounded escapes down, so a chase that the clock cuts short does not
        // count.
        EXPECT_LE(row.GetTaskGoal(j), gives.escapes) << "task " << j;
      }
      if (UsesKnockOvers(task) || UsesOvertakes(task)) {
        // A plain minimum for all three tasks. The test of stars won together compares the actual
        // goals with the number of cars.
        EXPECT_GT(gives.cars, 0) << "task " << j << " " << task << " in a race without cars";
      }
    }
  });
}

TEST_F(CareerTasksTest, MainTaskShareOfTheCarsRisesThroughTheChapters) {
  // The share of its cars that a knock-over or overtake main task asks: the design's rows set the
  // band of each chapter, and every row keeps to its chapter's band.
  struct Band {
    double low;
    double high;
  };
  // One band per chapter, with chapter 1 at element 0. Neighbouring bands overlap, so single races
  // may fall back a little; the means below are what must not fall.
  const Band bands[] = {{0.08, 0.2}, {0.15, 0.45}, {0.4, 0.65}, {0.45, 0.68}, {0.5, 0.72}};
  std::map<int, std::vector<double>> shares;
  ForEachCareerRace([&](const LevelRow& row, const testing::LayoutHolds&, const RaceGives& gives, bool) {
    const std::string_view task = row.GetTask(1);
    // Skips main tasks that need no cars, and also races without cars, which would divide by zero.
    // The test above reports those.
    if (!(UsesKnockOvers(task) || UsesOvertakes(task)) || gives.cars <= 0) return;
    // In chapter 3 a goal of 45 in a race with, say, 90 cars is a share of 0.5, inside the band
    // from 0.4 to 0.65.
    const double share = row.GetTaskGoal(1) / gives.cars;
    const Band& band = bands[static_cast<std::size_t>(row.m_type - 1)];
    EXPECT_GE(share, band.low) << task << " " << row.GetTaskGoal(1) << " of " << gives.cars;
    EXPECT_LE(share, band.high) << task << " " << row.GetTaskGoal(1) << " of " << gives.cars;
    shares[row.m_type].push_back(share);
  });
  double previous = 0;
  // A std::map runs through its keys in rising order, so the chapters come in sequence. A list
  // exists only once a share was added to it, so its size is never 0 in the division.
  for (const auto& [chapter, list] : shares) {
    const double mean = std::accumulate(list.begin(), list.end(), 0.0) / static_cast<double>(list.size());
    EXPECT_GE(mean, previous) << "chapter " << chapter;
    previous = mean;
  }
  // A chapter in which no main task uses cars would simply be absent from the map, and the
  // comparison of means would pass without it. This requires all five to be present.
  EXPECT_EQ(shares.size(), 5u);
}

}  // namespace
}  // namespace tarvik
