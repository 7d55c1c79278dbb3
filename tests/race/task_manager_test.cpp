// Race counters: the score with the car factor and the chains, flight and rush ends, the level
// tasks, the task texts and the result rows.

#include <gtest/gtest.h>

#include <cmath>

#include "race_fixture.h"

namespace tarvik::testing {
namespace {

// Checks the race counters through w.tasks(): overtakes, driven metres and timed runs go in by the
// RaceWorld helpers or by direct calls, and the tests read back counter values, the HUD calls
// recorded in w.hud and the nitro given to w.car. GetTotalScore turns counters into scores, so the
// tests call it before GetScore. The level tasks are judged against the same counters as they
// grow. A counter that nothing has written reads as std::nullopt, which differs from one written
// with 0. The career race started in SetUp matters for the sums, because it begins with a
// perfect-race counter worth 100 points.
class TaskManagerTest : public ::testing::Test {
 protected:
  // A career race (level 1_4) in a car of score factor 1.
  void SetUp() override {
    w.Choose(1, 4);
    w.StartRace();
  }
  RaceWorld w;
};

TEST_F(TaskManagerTest, AChainOfOvertakesShowsItsBonusAndScoresItInTheTotal) {
  ASSERT_EQ(w.tasks().CarFactor(), 1);
  w.Overtakes(3);
  ASSERT_EQ(w.hud->added.size(), 3u);
  // Overtake n of a chain adds 3 × (n − 1) to the base of 30, so the pop-ups read 30, 33 and 36,
  // and the bonus kept for the total is 0 + 3 + 6 = 9.
  EXPECT_EQ(w.hud->added[0], (std::pair<std::string, double>{"R_OVERTAKE_COUNT", 30}));
  EXPECT_EQ(w.hud->added[1].second, 33);
  EXPECT_EQ(w.hud->added[2].second, 36);
  EXPECT_EQ(w.hud->achv, (std::vector<std::string>{"R_OVERTAKE_COUNT", "R_OVERTAKE_COUNT", "R_OVERTAKE_COUNT"}));
  EXPECT_EQ(w.car->nosAdded, 12);  // 4 per overtake

  w.tasks().GetTotalScore();
  EXPECT_EQ(w.tasks().GetScore("R_OVERTAKE_COUNT"), 99);  // 3 × 30 + the chain bonus 9
  EXPECT_EQ(w.tasks().GetTaskValue("R_OVERTAKE_COUNT"), 3);
}

TEST_F(TaskManagerTest, TheCarFactorScalesTheChainPartTwice) {
  w.UseCar(1, 15, 15);  // 30 part levels above the start: stat "point" 30 / 150
  // The factor is 1 + 30 / 150. It is compared as a double, while the scores below are cut to
  // whole numbers.
  ASSERT_DOUBLE_EQ(w.tasks().CarFactor(), 1.2);
  w.Overtakes(3);
  // 37.2 × 1.2 = 44.64 is cut, not rounded, to 44.
  EXPECT_EQ(w.hud->added[2].second, 44);  // floor((30 + 3 × 2 × 1.2) × 1.2)

  // Bonus 0 + 3.6 + 7.2 = 10.8 kept; the total scales it again: floor((90 + 10.8) × 1.2).
  w.tasks().GetTotalScore();
  // 100.8 × 1.2 = 120.96, so rounding to the nearest number would give 121 and fail here.
  EXPECT_EQ(w.tasks().GetScore("R_OVERTAKE_COUNT"), 120);
}

struct ChainCase {
  int longest;
  double overtakeScore;
  double hitScore;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ChainCase; without it a failing case is printed as raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << "chain " << c.longest; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one TaskManagerTest already has.
class ChainScoreTest : public TaskManagerTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainScoreTest, TheLongestChainScoresByItsFormula) {
  const ChainCase c = GetParam();
  // The chain lengths are handed in directly, as at the end of a chain, so no single overtakes are
  // counted and the chain scores stand alone.
  w.tasks().ResetChainTask("R_OVERTAKE_CHAIN", c.longest);
  w.tasks().ResetChainTask("R_HIT_CHAIN", c.longest);
  // A shorter chain later keeps the longest.
  w.tasks().ResetChainTask("R_OVERTAKE_CHAIN", 1);
  w.tasks().GetTotalScore();
  EXPECT_EQ(w.tasks().GetTaskValue("R_OVERTAKE_CHAIN"), c.longest);
  EXPECT_EQ(w.tasks().GetScore("R_OVERTAKE_CHAIN"), c.overtakeScore);
  EXPECT_EQ(w.tasks().GetScore("R_HIT_CHAIN"), c.hitScore);
}

// The expected scores fit floor(20n + n^1.8) for overtakes and 50n + n² for hits. For a chain of 5
// that is 100 + 18.1, cut to 118, and 250 + 25 = 275.
INSTANTIATE_TEST_SUITE_P(Chains, ChainScoreTest,
                         ::testing::Values(ChainCase{1, 21, 51}, ChainCase{2, 43, 104}, ChainCase{3, 67, 159},
                                           ChainCase{5, 118, 275}, ChainCase{10, 263, 600},
                                           ChainCase{20, 619, 1400}));

TEST_F(TaskManagerTest, ChainEndsGiveTheirNitroAlsoAtZero) {
  w.EndChains();  // a rear hit with no chain running
  // Ending the chains gives nitro even at length 0, so the counters below hold a written 0 while
  // their scores stay absent.
  EXPECT_EQ(w.car->nosAdded, 5);
  w.tasks().GetTotalScore();
  EXPECT_EQ(w.tasks().GetTaskValue("R_OVERTAKE_CHAIN"), 0);
  EXPECT_EQ(w.tasks().GetTaskValue("R_HIT_CHAIN"), 0);
  EXPECT_EQ(w.tasks().GetScore("R_OVERTAKE_CHAIN"), std::nullopt);
  EXPECT_EQ(w.tasks().GetScore("R_HIT_CHAIN"), std::nullopt);
}

struct FlightCase {
  double seconds;
  double score;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class FlightScoreTest : public TaskManagerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightScoreTest, ALandingScoresTheFlightUnscaled) {
  w.UseCar(1, 15, 15);  // factor 1.2 does not touch the flight pop-up
  // The rush timer differs from each flight length in the table, so the nitro check below can tell
  // which of the two it was computed from.
  w.car->m_rushTimer = 2.5;
  w.tasks().TimeOver("R_FLY_TIME", GetParam().seconds);
  ASSERT_EQ(w.hud->added.size(), 1u);
  EXPECT_EQ(w.hud->added[0], (std::pair<std::string, double>{"R_FLY_TIME", GetParam().score}));
  EXPECT_EQ(w.hud->timerOver2, 1);
  // The score is also kept in m_flyTimeScore, which the total uses later in place of the counted
  // seconds.
  EXPECT_EQ(w.tasks().m_flyTimeScore, GetParam().score);
  EXPECT_EQ(w.car->nosAdded, 2.5);  // 1 per second of the rush timer
}

// The scores fit floor(50 × t^1.8): 1.5 s gives 50 × 2.075 = 103.7, cut to 103, and 0.5 s gives
// 14.4, cut to 14.
INSTANTIATE_TEST_SUITE_P(Flights, FlightScoreTest,
                         ::testing::Values(FlightCase{0.5, 14}, FlightCase{1, 50}, FlightCase{1.5, 103},
                                           FlightCase{2, 174}, FlightCase{3, 361}));

TEST_F(TaskManagerTest, AShortRunEndsWithoutScoreOrNitro) {
  w.car->m_rushTimer = 3;
  // Both runs are too short to count, although the rush timer of 3 would otherwise give nitro. The
  // shortest flight in the table above, 0.5 s, does score.
  w.tasks().TimeOver("R_FLY_TIME", 0.15);
  w.tasks().TimeOver("R_NOS_TIME", 0.19);
  EXPECT_TRUE(w.hud->added.empty());
  EXPECT_EQ(w.hud->timerOver + w.hud->timerOver2, 0);
  EXPECT_EQ(w.car->nosAdded, 0);
  EXPECT_EQ(w.tasks().m_flyTimeScore, 0);
}

TEST_F(TaskManagerTest, TheFlightScoreCountsInTheTotalWhileTheRushShowsOnly) {
  // The counter gets 1.2 s and the landing reports 1 s on purpose: the counter would score 60, the
  // landing scores 50, so the total shows which one was used.
  w.tasks().AddTime("R_FLY_TIME", 1.2);
  w.tasks().TimeOver("R_FLY_TIME", 1);
  w.tasks().AddTime("R_NOS_TIME", 2.5);
  w.tasks().TimeOver("R_NOS_TIME", 2.5);
  EXPECT_EQ(w.hud->timerOver, 1);
  EXPECT_EQ(w.hud->added.back(), (std::pair<std::string, double>{"R_NOS_TIME", 75}));
  w.tasks().GetTotalScore();
  EXPECT_EQ(w.tasks().GetScore("R_FLY_TIME"), 50);  // the flight score, not 1.2 s × 50
  EXPECT_EQ(w.tasks().GetScore("R_NOS_TIME"), 75);  // 2.5 s × 30 from the counter
}

TEST_F(TaskManagerTest, EventsOutsideTheRacingTimeAreDropped) {
  w.info().m_bPause = true;
  w.Overtakes(1);
  w.tasks().AddTime("R_NOS_TIME", 2);
  w.Drive(500);
  // std::nullopt, not 0: a dropped event does not even create its counter.
  EXPECT_EQ(w.tasks().GetTaskValue("R_OVERTAKE_COUNT"), std::nullopt);
  EXPECT_EQ(w.tasks().GetTaskValue("R_NOS_TIME"), std::nullopt);
  EXPECT_EQ(w.tasks().GetTaskValue("R_MILEAGE"), std::nullopt);
  EXPECT_TRUE(w.hud->added.empty());
  // Chain ends and run ends act at any time.
  w.tasks().ResetChainTask("R_HIT_CHAIN", 2);
  w.tasks().TimeOver("R_NOS_TIME", 1);
  EXPECT_EQ(w.tasks().GetTaskValue("R_HIT_CHAIN"), 2);
  EXPECT_EQ(w.hud->added.size(), 1u);
}

TEST_F(TaskManagerTest, APoliceEscapeDuringGameOverKeepsItsScoreOutOfTheTotal) {
  // The argument is the score itself. It goes to the HUD and into m_bossScore, while the
  // R_BOSS_COUNT counter goes up by one.
  w.tasks().EscapePolice(250);
  EXPECT_EQ(w.hud->added.back(), (std::pair<std::string, double>{"R_BOSS_COUNT", 250}));
  w.tasks().GetTotalScore();
  EXPECT_EQ(w.tasks().GetScore("R_BOSS_COUNT"), 250);  // the boss score, not 1 × 100

  // Init drops the earlier escape and the perfect-race counter too, so the total of 0 at the end
  // is free of the 100 points a career race starts with.
  w.tasks().Init();
  w.info().m_bReviving = true;  // the race has ended
  w.tasks().EscapePolice(300);
  // The boss score is stored although the race is over, but the counter stays unwritten, and
  // without it the total leaves the 300 out.
  EXPECT_EQ(w.tasks().m_bossScore, 300);
  EXPECT_EQ(w.tasks().GetTaskValue("R_BOSS_COUNT"), std::nullopt);
  EXPECT_EQ(w.tasks().GetTotalScore(), 0);
}

TEST_F(TaskManagerTest, TheMileageResetRefreshesTheHudScoreAndTheScoreCounter) {
  w.Drive(1234.56);
  // No GetTotalScore call comes first: driving alone brings both the HUD and R_SCORE up to date.
  EXPECT_EQ(w.hud->lastScore, 1334);  // 1234 m and the perfect race's 100
  EXPECT_EQ(w.tasks().GetTaskValue("R_SCORE"), 1334);
}

TEST_F(TaskManagerTest, ThePerfectRaceTaskHoldsUntilTheFirstDamage) {
  // 1_6: task 3 is R_STAGE_PERFECT with a goal of 60 that is not consulted.
  w.Choose(1, 6);
  w.StartRace();
  EXPECT_TRUE(w.tasks().IsTaskFinished(3));
  // Reset without a value clears the counter, and the finished task goes back to unfinished. A
  // task flag can therefore turn off again during a race.
  w.tasks().Reset("R_STAGE_PERFECT");  // the first damage
  EXPECT_FALSE(w.tasks().IsTaskFinished(3));
}

TEST_F(TaskManagerTest, TasksFinishAtTheirGoalAndEndlessTasksNever) {
  // 1_4: R_NOS_TIME 3, R_HIT_OVER_COUNT 4, R_HIT_OVER_COUNT 10.
  w.tasks().AddTime("R_NOS_TIME", 2.9);
  EXPECT_FALSE(w.tasks().IsTaskFinished(1));
  // 2.9 + 0.1 comes to exactly 3 in double arithmetic, so this tests that reaching the goal is
  // enough and that it need not be passed.
  w.tasks().AddTime("R_NOS_TIME", 0.1);
  EXPECT_TRUE(w.tasks().IsTaskFinished(1));
  w.KnockOvers(4);
  // Tasks 2 and 3 watch the same counter with goals of 4 and 10, so four knock-overs finish just
  // the first of them.
  EXPECT_TRUE(w.tasks().IsTaskFinished(2));
  EXPECT_FALSE(w.tasks().IsTaskFinished(3));

  w.Choose(0, 1);
  w.StartRace();
  w.Drive(90000);
  w.Overtakes(50);
  // Tasks 1 and 2 were finished in the career race above, so this also shows that their flags do
  // not carry over into the new race.
  EXPECT_FALSE(w.tasks().IsTaskFinished(1) || w.tasks().IsTaskFinished(2) || w.tasks().IsTaskFinished(3));
  EXPECT_EQ(w.tasks().GetTaskValue("R_STAGE_PERFECT"), std::nullopt);
}

TEST_F(TaskManagerTest, InitEmptiesTheCountersButLeavesTheTaskFlags) {
  w.tasks().AddTime("R_NOS_TIME", 4);
  w.tasks().EscapeHeli(180);
  w.Overtakes(2);
  ASSERT_TRUE(w.tasks().IsTaskFinished(1));
  w.tasks().Init();
  // Code that needs unfinished tasks cannot rely on Init alone: the flag outlives the counter that
  // set it.
  EXPECT_TRUE(w.tasks().IsTaskFinished(1));
  EXPECT_EQ(w.tasks().GetTaskValue("R_NOS_TIME"), std::nullopt);
  EXPECT_EQ(w.tasks().m_bossScore, 0);
  EXPECT_EQ(w.tasks().GetTotalScore(), 0);
  EXPECT_TRUE(w.tasks().GetOrdedList().size() == 1u);  // only the score itself
}

TEST_F(TaskManagerTest, TheTestStarNeedsTheDeveloperKeysAndStopsTheChecks) {
  w.tasks().TestAddStar();
  EXPECT_FALSE(w.tasks().m_bTesting);
  EXPECT_FALSE(w.tasks().IsTaskFinished(1));

  w.game().options.developer_keys = true;
  w.tasks().TestAddStar();
  EXPECT_TRUE(w.tasks().IsTaskFinished(1));
  // 0.5 s is below the goal of 3, so judging the task again would turn its flag off.
  w.tasks().AddTime("R_NOS_TIME", 0.5);  // no re-evaluation undoes it
  EXPECT_TRUE(w.tasks().IsTaskFinished(1));
  // Each call finishes the next task: the first one set task 1, this one sets task 2.
  w.tasks().TestAddStar();
  EXPECT_TRUE(w.tasks().IsTaskFinished(2));
}

TEST_F(TaskManagerTest, UnknownCounterNamesAreLoggedAndSkipped) {
  w.tasks().AddCount("R_NOTHING");
  w.tasks().TimeOver("R_NOTHING", 3);
  EXPECT_TRUE(w.platform().log.Contains("task_manager:AddCount: no race counter R_NOTHING"));
  EXPECT_TRUE(w.hud->added.empty());
  EXPECT_EQ(w.tasks().GetTaskValueType("R_NOTHING"), std::nullopt);
  EXPECT_EQ(w.tasks().GetTaskValueType("R_SCORE"), DATA_TYPE_SCORE);
}

// One row for task slot 2 of a made-up level. An empty value means the counter was never written,
// and key tells that the text is a key such as p_result_12 instead of finished wording.
struct TextCase {
  std::string task;
  double goal;
  std::optional<double> value;
  std::string text;
  std::string single;
  bool key = false;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.task << " " << c.goal; }

class TaskTextTest : public TaskManagerTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TaskTextTest, TheTaskTextFollowsTheCounterKind) {
  const TextCase& c = GetParam();
  auto row = std::make_shared<LevelRow>();
  row->m_type = 1;
  row->m_task2 = c.task;
  row->m_task2_goal = c.goal;
  w.info().m_levelData = row;
  // Init removes the counters of SetUp's race. Without it the perfect-race rows with no value
  // would still find the counter set.
  w.tasks().Init();
  if (c.value) w.tasks().Reset(c.task, *c.value);
  // The second argument picks the form: false gives progress and goal, true gives the goal alone.
  const auto text = w.tasks().GetLevelTaskValueToString(2, false);
  const auto single = w.tasks().GetLevelTaskValueToString(2, true);
  ASSERT_TRUE(text && single);
  EXPECT_EQ(text->text, c.text);
  EXPECT_EQ(single->text, c.single);
  EXPECT_EQ(text->bKey, c.key);
}

// Numbers are cut, not rounded: 4.7 s shows as 4 and 0.456 as 45%. R_SCORE shows its goal in both
// forms and ignores the value 12, while R_CAR_POIN_RATE shows its value and ignores the goal.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TaskTextTest,
    ::testing::Values(TextCase{"R_MILEAGE", 5000, 1234.5, "1.23/5KM", "5KM"},
                      TextCase{"R_MILEAGE", 4800, std::nullopt, "0/4.8KM", "4.8KM"},
                      TextCase{"R_OVERTAKE_COUNT", 10, 3, "3/10", "10"},
                      TextCase{"R_NOS_TIME", 6, 4.7, "4/6s", "6s"},
                      TextCase{"R_STAGE_PERFECT", 1, 1, "p_result_12", "p_result_12", true},
                      TextCase{"R_STAGE_PERFECT", 1, std::nullopt, "p_result_13", "p_result_13", true},
                      TextCase{"R_SCORE", 5000.7, 12, "5000", "5000"},
                      TextCase{"R_CAR_POIN_RATE", 1, 0.456, "45%", "45%"}));

TEST_F(TaskManagerTest, EndlessTaskNamesHaveNoText) {
  w.Choose(0, 1);
  EXPECT_EQ(w.tasks().GetLevelTaskValueToString(1, false), std::nullopt);
  EXPECT_EQ(w.tasks().GetLevelTaskValueToString(4, false), std::nullopt);
}

TEST_F(TaskManagerTest, ResultRowsOfAnEndlessRaceComeInCounterOrder) {
  w.Choose(0, 1);
  w.StartRace();
  w.Drive(1234.56);
  w.Overtakes(3);
  w.Coins(7);
  // Ending the chains writes both chain counters, the overtakes with 3 and the hits with 0. A
  // counter written with 0 still gets a row, so R_HIT_CHAIN is in the list.
  w.EndChains();
  w.tasks().GetTotalScore();
  const std::vector<OrderData>& rows = w.tasks().GetOrdedList();

  std::vector<std::string> names;
  for (const OrderData& r : rows) names.emplace_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"R_MILEAGE", "R_OVERTAKE_COUNT", "R_OVERTAKE_CHAIN", "R_COIN_COUNT",
                                             "R_HIT_CHAIN", "R_SCORE"}));
  // 1234.56 is cut to one decimal; rounding would give 1234.6.
  EXPECT_EQ(rows[0].valueString, "1234.5 M");
  EXPECT_EQ(rows[0].point, 1234);
  EXPECT_EQ(rows[1].valueString, "X 3");
  EXPECT_EQ(rows[1].point, 90);  // the row's points leave out the chain bonus
  // The row shows 100 points per chained overtake, while the total below takes the chain formula's
  // 67.
  EXPECT_EQ(rows[2].point, 300);
  EXPECT_EQ(rows[3].valueString, "X 7");
  EXPECT_EQ(rows[4].value, 0);
  EXPECT_EQ(rows[5].type, DATA_TYPE_SCORE);
  EXPECT_EQ(rows[5].valueString, std::nullopt);
  // 1234 + 99 + 67 + 42
  EXPECT_EQ(rows[5].value, 1442);
}

TEST_F(TaskManagerTest, TimeAndBoolRowsHaveTheirOwnTexts) {
  w.tasks().AddTime("R_NOS_TIME", 3.47);
  w.tasks().GetTotalScore();
  const std::vector<OrderData>& rows = w.tasks().GetOrdedList();
  // The rows are the perfect race, the rush time and the score.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "R_STAGE_PERFECT");
  EXPECT_EQ(rows[0].point, 100);
  EXPECT_EQ(rows[0].valueString, std::nullopt);
  EXPECT_EQ(rows[1].valueString, "3.4 S");
  // 3.47 s × 30 = 104.1: the points come from the full time, not from the 3.4 shown.
  EXPECT_EQ(rows[1].point, 104);
}

}  // namespace
}  // namespace tarvik::testing
