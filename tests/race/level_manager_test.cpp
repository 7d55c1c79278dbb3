// The level timeline on the headless platform: the step rule on relative mileage, every event of
// the grammar, the layout and clear waits, the limits, each race end with its graph, the revive
// relay, the race timer and the voice lock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/records/record_level.h"
#include "race/nodes/detectors.h"
#include "timeline_fixture.h"

namespace tarvik::testing {
namespace {

constexpr int kFps = 30;

class LevelManagerTest : public ::testing::Test, public TimelineRace {
 protected:
  bool Has(std::string_view line) const { return std::find(journal.begin(), journal.end(), line) != journal.end(); }
};

TEST_F(LevelManagerTest, AtTopSpeedOneStepRunsEverySecondAfterOneStepLength) {
  Begin();
  ASSERT_TRUE(info().m_levelManager);
  EXPECT_EQ(timeline().m_eventStep, 1);  // step 0 runs on the timeline's first frame
  Frames(kFps * 3 + kFps / 2);
  EXPECT_EQ(timeline().m_eventStep, 4);
  EXPECT_NEAR(timeline().m_eventMileage, 3.5 * 220 / 3.6 + 220 / 3.6 / kFps, 1e-6);
  EXPECT_NEAR(timeline().GetRelativeSpeed(), 220 / 3.6, 1e-9);
  EXPECT_NEAR(info().GetGameTime(), (kFps * 3 + kFps / 2 + 1) / double(kFps), 1e-9);
}

TEST_F(LevelManagerTest, EveryWordAndFormRunsInTrackOrder) {
  Track({{0, "auto_begin"},
         {1, "auto_stop"},
         {2, "lvup"},
         {3, "lvdown"},
         {4, "blocklv_5"},
         {5, "scene_desert"},
         {6, "turn_3"},
         {7, "autoscene"},
         {8, "autotrfc_grp_little1_4"},
         {9, "autogrp_grp_all"},
         {10, "func_SetNailLv_3"},
         {11, "traffic_1_2_3_4_5_6"},
         {12, "police_10_5_3_100_160"},
         {13, "police_1.2_0.8_20"},
         {14, "policeSpeed_15"},
         {15, "helicopter_2"},
         {16, "endless_auto"},
         {17, "warning"},
         {18, 0},
         {19, "unknownword"}});
  Begin();
  Frames(kFps * 20);
  EXPECT_EQ(timeline().m_eventStep, 21);
  Journal events;
  for (const std::string& line : journal) {
    if (line.rfind("endless step", 0) != 0) events.push_back(line);
  }
  const Journal expected{
      "spawner msg_auto_begin",
      "spawner msg_auto_stop",
      "spawner BlockLevelUp 1",
      "spawner BlockLevelUp -1",
      "spawner msg_blocklv blocklv_5",
      "streamer msg_switch_scene scene_desert",
      "streamer msg_turning turn_3",
      "spawner msg_auto autotrfc_grp_little1_4",
      "spawner msg_autogrp autogrp_grp_all",
      "generator SetNailLv 3",
      "generator SetState 1 2 3 4 5 6",
      "police BeginChaseByTime 10 5 3 100 160",
      "police BeginChase 1.2 0.8 20",
      "police SetPoliceSpeed 15",
      "spawner AddBossLv 2",
      "endless AutoBegin",
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(Starts("graph/helicopter_manager.xml"), 1);
  // The graph's own aircraft node takes the difficulty, held to 0..1.
  EXPECT_TRUE(platform().log.Contains("SetDifRate 1"));
  EXPECT_TRUE(endless.begun);
  // The scheduler, once begun, hears each later step before it runs.
  EXPECT_TRUE(Has("endless step 17"));
  EXPECT_FALSE(Has("endless step 16"));
}

TEST_F(LevelManagerTest, SpeedupLengthensTheStepAndLoopSetsTheMileageBack) {
  Track({{0, "speedup"}, {3, "loop_30"}});
  Begin();
  EXPECT_DOUBLE_EQ(info().m_relativeSpeed, 230);
  // Step 1's mark is now 230 / 3.6 m: the first frame that passes it runs the step.
  Frames(kFps - 1);
  EXPECT_EQ(timeline().m_eventStep, 1);
  while (timeline().m_eventStep == 1) Frames(1);
  EXPECT_GE(timeline().m_eventMileage, 230 / 3.6);
  EXPECT_LT(timeline().m_eventMileage - 230 / 3.6 / kFps, 230 / 3.6);
  while (timeline().m_eventStep < 4) Frames(1);
  EXPECT_NEAR(timeline().m_eventMileage, 30, 1e-9);  // "loop_30": the counter keeps 4
  // Step 4's mark is 4 × 230 / 3.6 m away again: no step for a long while.
  Frames(kFps * 3);
  EXPECT_EQ(timeline().m_eventStep, 4);
}

TEST_F(LevelManagerTest, APlayerSlowerThanTheTrafficLosesMileageAndNoStepRuns) {
  Begin();
  info().m_relativeSpeed = 50;  // a step of 13.9 m; the player drops to 50 km/h below the traffic
  const double start = timeline().m_eventMileage;
  SetSpeed(info().m_player, topSpeedKmh - 100);
  Frames(kFps * 5);
  EXPECT_LT(timeline().m_eventMileage, start);
  EXPECT_LT(timeline().m_eventMileage, 0);
  EXPECT_EQ(timeline().m_eventStep, 1);
}

TEST_F(LevelManagerTest, ALongFrameLosesNoStepTheMissedOnesRunOnePerFrameInOrder) {
  Track({{0, "turn_1"}, {1, "turn_2"}, {2, "turn_3"}, {3, "turn_4"}, {4, "turn_5"}, {5, "turn_6"}, {6, "over"}});
  Begin();
  ASSERT_EQ(journal.size(), 1u);
  // One frame forty times a step's time: forty marks passed at once.
  Frames(1, 40);
  EXPECT_EQ(timeline().m_eventStep, 2);
  for (int frame = 0; frame < 4; ++frame) {
    Frames(1);
    EXPECT_EQ(timeline().m_eventStep, 3 + frame);
  }
  const Journal expected{"streamer msg_turning turn_1", "streamer msg_turning turn_2", "streamer msg_turning turn_3",
                         "streamer msg_turning turn_4", "streamer msg_turning turn_5", "streamer msg_turning turn_6"};
  EXPECT_EQ(journal, expected);
  Frames(1);
  EXPECT_EQ(timeline().m_overType, OVER_TYPE_TASK_FAILED);  // the timeline reached "over"
}

TEST_F(LevelManagerTest, TheLayoutWaitHoldsTheStepsUntilTheSpawnerReportsItsEnd) {
  Track({{0, "data_level1index4_3"}, {1, "lvup"}});
  Begin();
  EXPECT_TRUE(timeline().m_bDelay);
  EXPECT_EQ(journal, Journal{"spawner msg_traffic_data data_level1index4_3"});
  const double mileage = timeline().m_eventMileage;
  Frames(kFps * 5);
  EXPECT_EQ(timeline().m_eventStep, 1);
  EXPECT_DOUBLE_EQ(timeline().m_eventMileage, mileage);
  EXPECT_GT(timeline().m_levelTimer, 5);  // the race timer goes on
  EXPECT_GT(police.updated, 5);           // and the chase
  timeline().HandleMsg("msg_traffic_data_over", "");
  ASSERT_NE(timeline().LastMsg("msg_traffic_data_over"), nullptr);
  Frames(kFps);
  EXPECT_EQ(journal.back(), "spawner BlockLevelUp 1");
}

TEST_F(LevelManagerTest, PauseWaitsForTheNextLayoutEndToo) {
  Track({{0, "pause"}, {1, "auto_begin"}});
  Begin();
  Frames(kFps * 3);
  EXPECT_TRUE(journal.empty());
  timeline().HandleMsg("msg_scene_switch_over", "");  // kept only
  Frames(kFps);
  EXPECT_TRUE(journal.empty());
  timeline().HandleMsg("msg_traffic_data_over", "");
  Frames(kFps);
  EXPECT_EQ(journal, Journal{"spawner msg_auto_begin"});
}

TEST_F(LevelManagerTest, TheClearWaitHoldsUntilThePlayerLeadsAllTrafficWithNoAircraft) {
  Track({{0, "clear"}, {1, "lvup"}});
  Begin();
  EXPECT_TRUE(timeline().m_bClear);
  EXPECT_EQ(journal, Journal{"spawner WaitForClear"});
  platform::World& world = platform().world;
  const platform::EntityId traffic = world.CreateUnit({.model = "obj/ai_dakache/ai_dakache.zc", .group = "AI"});
  world.PlaceAhead(traffic, 80, 1, 0);
  SetSpeed(traffic, topSpeedKmh);
  world.Start(traffic);
  info().m_helicopter = info().m_player;  // any unit stands for the aircraft
  Frames(kFps * 3);
  EXPECT_TRUE(timeline().m_bClear);
  EXPECT_EQ(timeline().m_eventStep, 1);
  world.Remove(traffic);
  Frames(kFps);
  EXPECT_TRUE(timeline().m_bClear);  // the aircraft still holds it
  info().m_helicopter = {};
  Frames(1);
  EXPECT_FALSE(timeline().m_bClear);
  EXPECT_TRUE(LogHas("level_manager:WaitForClear over!!!"));
  Frames(kFps + 1);
  EXPECT_EQ(journal.back(), "spawner BlockLevelUp 1");
}

TEST_F(LevelManagerTest, AListRunsOneDrawnAlternativeAndItsClearFlag) {
  Table plain;
  plain.Set("1", "turn_2");
  plain.Set("2", 0);
  Table withClear = plain;
  withClear.Set("clear", true);
  Track({{0, Value(plain)}, {1, Value(plain)}, {2, Value(withClear)}});
  random().Push(0.1);  // alternative 1
  random().Push(0.9);  // alternative 2: nothing
  random().Push(0.1);
  Begin();
  Frames(kFps * 2 + 1);
  // Draws: alternative 1, alternative 2 (the number: nothing), alternative 1 and then "clear".
  EXPECT_EQ(journal, (Journal{"streamer msg_turning turn_2", "streamer msg_turning turn_2", "spawner WaitForClear"}));
}

struct BadEvent {
  const char* event;
  const char* why;
};

class LevelManagerBadEventTest : public LevelManagerTest, public ::testing::WithParamInterface<BadEvent> {};

TEST_P(LevelManagerBadEventTest, IsLoggedAndSkipped) {
  Track({{0, GetParam().event}, {1, "lvup"}});
  Begin();
  Frames(kFps);
  EXPECT_EQ(journal, Journal{"spawner BlockLevelUp 1"}) << GetParam().event;
  EXPECT_TRUE(LogHas(std::string("event \"") + GetParam().event + "\" skipped: " + GetParam().why));
}

INSTANTIATE_TEST_SUITE_P(
    Events, LevelManagerBadEventTest,
    ::testing::Values(BadEvent{"traffic_1_2_3", "rates missing or not numbers"},
                      BadEvent{"traffic_1_2_x_4_5", "rates missing or not numbers"},
                      BadEvent{"police_10_5_3_100_fast", "chase values missing or not numbers"},
                      BadEvent{"police_1_2", "a chase takes four or six parts"},
                      BadEvent{"blocklv", "no block level"}, BadEvent{"blocklv_high", "no block level"},
                      BadEvent{"turn_x", "no segment count"}, BadEvent{"loop_far", "no mileage"},
                      BadEvent{"helicopter", "no difficulty"}, BadEvent{"policeSpeed", "no speed"},
                      BadEvent{"func_SetNailLv", "no number"},
                      BadEvent{"func_RemoveAll_1", "no such generator operation"},
                      BadEvent{"func_GetAutoData_1", "no such generator operation"}));

TEST_F(LevelManagerTest, FuncCallsEachOfTheEightGeneratorOperationsByName) {
  const char* ops[] = {"SetNailLv", "AddNailLv", "SetBlockRate", "SetCoinRate",
                       "SetNosRate", "SetNailRate", "SetChestRate", "SetMagnetCount"};
  Journal expected;
  for (int i = 0; i < 8; ++i) {
    row->SetEvent(i, std::string("func_") + ops[i] + "_" + std::to_string(i + 1));
    expected.push_back(std::string("generator ") + ops[i] + " " + std::to_string(i + 1));
  }
  row->SetEvent(8, "traffic_1_2_3_4_5");  // the chest rate may be left out
  expected.push_back("generator SetState 1 2 3 4 5");
  Begin();
  Frames(kFps * 8);
  EXPECT_EQ(journal, expected);
}

TEST_F(LevelManagerTest, MessagesToModulesNotInServiceAreLoggedAndTheRaceGoesOn) {
  scriptedLinks = false;
  Track({{0, "data_level1index4_3"}, {1, "turn_2"}});
  Begin();
  EXPECT_TRUE(LogHas("level_manager: msg_traffic_data not sent: no traffic spawner"));
  timeline().HandleMsg("msg_traffic_data_over", "");
  Frames(kFps);
  EXPECT_TRUE(LogHas("level_manager: msg_turning not sent: no road streamer"));
}

// --- Race ends ------------------------------------------------------------------------------

struct EndCase {
  int type;
  const char* graph;       // "" for none
  const char* reviveText;  // what the revive page says of the end; "" when no revive is offered
};

class LevelManagerEndTest : public LevelManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LevelManagerEndTest, EachEndTypeStopsTheRaceAndStartsItsGraph) {
  Begin();
  timeline().GameOver(GetParam().type);
  EXPECT_FALSE(info().IsRaceGoing());
  EXPECT_TRUE(info().m_bReviving);
  EXPECT_EQ(timeline().m_overType, GetParam().type);
  // A running chase is ended once the race has stopped, before the end's graph starts.
  ASSERT_EQ(police.ends.size(), 1u);
  EXPECT_FALSE(police.ends[0].raceGoing);
  EXPECT_EQ(police.ends[0].overType, GetParam().type);
  EXPECT_FALSE(police.ends[0].endGraphRunning);
  const std::string graph = GetParam().graph;
  if (graph.empty()) {
    // No sequence: the results come at once, the save after the frame.
    EXPECT_TRUE(info().m_bGameOver);
    game().AfterFrame();
    EXPECT_EQ(Saves(), 1);
    return;
  }
  EXPECT_TRUE(platform().entities.graphs.IsRunning(graph));
  EXPECT_EQ(Starts(graph), 1);
  Frames(2);
  const bool revivable = GetParam().type != OVER_TYPE_TASK_FAILED && GetParam().type != OVER_TYPE_TASK_FINISHED;
  // The end graphs without a revive go to the results; the others wait for the revive page.
  EXPECT_EQ(info().m_bGameOver, !revivable);
  EXPECT_EQ(Saves(), revivable ? 0 : 1);
  EXPECT_EQ(game().ui.IsOpen("revive"), revivable);
  if (revivable) {
    const platform::UiControl* text = game().ui.GetPage("revive")->Find("dt_game_over_info");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), GetParam().reviveText) << "the revive page names the way the race ended";
  }
  EXPECT_EQ(platform().entities.Violations(), 0);
}

INSTANTIATE_TEST_SUITE_P(Types, LevelManagerEndTest,
                         ::testing::Values(EndCase{OVER_TYPE_ARREST, "graph/game_over_revive_arrest.xml", "p_result_arrest"},
                                           EndCase{OVER_TYPE_BROKEN, "graph/game_over_revive.xml", "p_result_broken"},
                                           EndCase{OVER_TYPE_TASK_FAILED, "graph/game_over_no_revive.xml", ""},
                                           EndCase{OVER_TYPE_FALLEN, "graph/game_over_revive.xml", "p_result_fallen"},
                                           EndCase{OVER_TYPE_TIME_OUT, "", ""},
                                           EndCase{OVER_TYPE_TASK_FINISHED, "graph/game_win.xml", ""}));

TEST_F(LevelManagerTest, ACrashARevivePaidAndASecondCrashThenTheReviveDeclined) {
  Begin();
  Frames(kFps);
  const int step = timeline().m_eventStep;
  car->m_bCrash = true;
  timeline().GameOver(OVER_TYPE_BROKEN);
  Frames(kFps);
  EXPECT_EQ(timeline().m_eventStep, step);  // stopped while the revive page is up
  EXPECT_TRUE(game().ui.IsOpen("revive"));  // the end graph opened the revive window
  EXPECT_EQ(info().m_reviveTimes, 0);

  car->m_bCrash = false;
  timeline().Revive();  // the revive page, paid
  EXPECT_TRUE(info().IsRaceGoing());
  EXPECT_EQ(info().m_reviveTimes, 1);
  EXPECT_TRUE(LogHas("car_controller: Revive(0)"));  // the graph restores the car
  Frames(kFps * 2);
  EXPECT_GT(timeline().m_eventStep, step);  // the race goes on from its step

  car->m_bCrash = true;
  timeline().GameOver(OVER_TYPE_BROKEN);
  EXPECT_EQ(Starts("graph/game_over_revive.xml"), 2);  // removed and started afresh
  Frames(2);
  timeline().ReviveQuit();  // declined
  EXPECT_TRUE(info().m_bGameOver);
  game().AfterFrame();  // the save after the frame
  EXPECT_EQ(Saves(), 1);
  Frames(kFps);
  timeline().ReviveQuit();
  EXPECT_EQ(Saves(), 1);
  EXPECT_EQ(platform().entities.Violations(), 0);
}

TEST_F(LevelManagerTest, GameOverTwiceBeforeItsGraphRanStartsOneSequence) {
  row->m_timeLimit = 0.01;
  Track({{0, "over"}});
  Begin();  // the "over" step and the limit check in one frame
  EXPECT_EQ(Starts("graph/game_over_no_revive.xml"), 1);
  timeline().GameOver(OVER_TYPE_BROKEN);
  EXPECT_EQ(Starts("graph/game_over_revive.xml"), 0);
  EXPECT_EQ(timeline().m_overType, OVER_TYPE_TASK_FAILED);
  Frames(3);
  EXPECT_EQ(Saves(), 1);
}

TEST_F(LevelManagerTest, ATimeLimitEndsTheRaceOnceMoreThan59Point9SecondsHavePassed) {
  row->m_timeLimit = 60;
  Begin();
  Frames(kFps * 59 + 26);  // 59.9 s and a frame into the race
  ASSERT_TRUE(info().IsRaceGoing());
  EXPECT_DOUBLE_EQ(timeline().GetDownCount(), 0.1);
  Frames(3);
  EXPECT_FALSE(info().IsRaceGoing());
  EXPECT_DOUBLE_EQ(timeline().GetDownCount(), 0);
  EXPECT_EQ(timeline().m_overType, OVER_TYPE_TASK_FAILED);
}

TEST_F(LevelManagerTest, ADistanceLimitEndsTheRaceAboveItNotAtIt) {
  row->m_distLimit = 2000;
  Begin();
  car->m_mileage = 2000;
  Frames(kFps);
  EXPECT_TRUE(info().IsRaceGoing());
  car->m_mileage = 2000.5;
  Frames(1);
  EXPECT_FALSE(info().IsRaceGoing());
}

TEST_F(LevelManagerTest, ACareerRaceWhoseMainTaskIsDoneWinsThroughTheWinGraph) {
  row->m_task1 = "R_COIN_COUNT";
  row->m_task1_goal = 3;
  Track({{0, "data_level1index4_3"}, {1, "over"}});
  Begin();
  Frames(kFps);
  Coins(3);
  timeline().HandleMsg("msg_traffic_data_over", "");
  Frames(kFps + 2);
  EXPECT_EQ(timeline().m_overType, OVER_TYPE_TASK_FINISHED);
  EXPECT_EQ(Starts("graph/game_win.xml"), 1);
  EXPECT_TRUE(info().m_bGameOver);
  EXPECT_EQ(Saves(), 1);
}

// --- Timer, voice lock, start ---------------------------------------------------------------

TEST_F(LevelManagerTest, TheRaceTimerAndTheVoiceLockStandStillWhileTheRaceIsStopped) {
  Begin();
  timeline().m_bVoicePlaying = true;
  Frames(kFps * 2);
  info().m_bPause = true;
  const double timer = timeline().m_levelTimer;
  Frames(kFps * 5);
  EXPECT_DOUBLE_EQ(timeline().m_levelTimer, timer);
  EXPECT_TRUE(timeline().m_bVoicePlaying);
  info().m_bPause = false;
  Frames(kFps + 2);
  EXPECT_FALSE(timeline().m_bVoicePlaying);
  EXPECT_DOUBLE_EQ(timeline().m_voiceTimer, 0);
}

TEST_F(LevelManagerTest, AudioPlayerVoicesWaitForTheTimelinesLock) {
  Begin();
  auto* graphs = &platform().entities.graphs;
  graphs->AddFile("graph/voice_test.xml",
                  "<graph><node id='s' builtin='entry'/><node id='v' module='audio_player'/>"
                  "<link from='s.Out' to='v.PlayVoice' value='police_come'/></graph>");
  graphs->Start("graph/voice_test.xml");
  Frames(1);
  EXPECT_TRUE(timeline().m_bVoicePlaying);
}

TEST_F(LevelManagerTest, StartSetsThePerfectRaceCounterOnlyInACareerRace) {
  Begin();
  EXPECT_EQ(tasks().GetTaskValue("R_STAGE_PERFECT"), 1.0);
  EXPECT_FALSE(endless.begun);  // the scheduler waits for "endless_auto"
}

}  // namespace
}  // namespace tarvik::testing

namespace tarvik::testing {
namespace {

TEST_F(LevelManagerTest, TheStartGraphStartsTheSpawnerBeforeTheTimeline) {
  const std::optional<std::string_view> text = platform().entities.graphs.FileText("graph/game_start.xml");
  ASSERT_TRUE(text);
  const std::size_t spawnerAt = text->find("to=\"traffic.Start\"");
  const std::size_t timelineAt = text->find("to=\"timeline.Start\"");
  ASSERT_NE(spawnerAt, std::string_view::npos);
  ASSERT_NE(timelineAt, std::string_view::npos);
  EXPECT_LT(spawnerAt, timelineAt);  // one sequence fires its outputs in file order
  EXPECT_NE(text->find("from=\"steps.Out1\" to=\"traffic.Start\""), std::string_view::npos);
  EXPECT_NE(text->find("from=\"steps.Out2\" to=\"timeline.Start\""), std::string_view::npos);
}

}  // namespace
}  // namespace tarvik::testing

namespace tarvik::testing {
namespace {

TEST_F(LevelManagerTest, ADeclinedReviveWithNoEndGraphStillLeadsToTheResults) {
  platform().entities.graphs.AddFile("graph/game_over_revive.xml", "<graph><node id='x' module='nothing'/></graph>");
  Begin();
  timeline().GameOver(OVER_TYPE_BROKEN);  // its graph does not load: no detector, no page
  Frames(2);
  EXPECT_FALSE(info().m_bGameOver);
  timeline().ReviveQuit();
  EXPECT_TRUE(info().m_bGameOver);
  game().AfterFrame();
  EXPECT_EQ(Saves(), 1);
}

}  // namespace
}  // namespace tarvik::testing

namespace tarvik::testing {
namespace {

// Level 1_4 (tasks R_NOS_TIME 3, R_HIT_OVER_COUNT 4 and 10; base gold 110, task gold 55) at VIP 2,
// won through the timeline's "over" and the win graph.
TEST_F(LevelManagerTest, AWinThroughTheWinGraphPaysTheGoldenNumbers) {
  game().currency.m_vip = 2;
  PayFuel();
  Track({{2, "over"}});
  Begin();
  tasks().AddTime("R_NOS_TIME", 4);  // 120 points; task 1
  KnockOvers(5);                     // 250 + chain bonus 3 × (0+1+2+3+4) = 280; task 2
  EndChains();                       // knock-over chain of 5: 275
  Coins(25);                         // 150
  Drive(3000.6);                     // 3000
  const double cash = game().currency.GetCash();
  for (double u : {0.75, 0.1, 0.65, 0.3, 0.05}) random().Push(u);  // the five drop slots
  Frames(kFps * 2 + 2);
  EXPECT_EQ(timeline().m_overType, OVER_TYPE_TASK_FINISHED);
  ASSERT_TRUE(info().m_bGameOver);
  // 3000 + perfect race 100 + 120 + 280 + 275 + 150.
  EXPECT_EQ(info().m_levelScore, 3925);
  // 25 coins + 110 + 55 = 190; × 1.4 = 266; + the coins again = 291.
  EXPECT_EQ(info().m_levelGold, 190);
  EXPECT_EQ(info().m_levelGoldVip, 266);
  EXPECT_EQ(info().m_levelGoldTotal, 291);
  EXPECT_EQ(game().currency.GetCash(), cash + 291);
  EXPECT_EQ(game().record_level.GetRecordByName("1_4").Stars(), 2);
  EXPECT_EQ(Saves(), 1);
}

// The endless race: a crash, the revive declined, the result by score.
TEST_F(LevelManagerTest, AnEndlessRaceEndsInItsResultByScore) {
  game().currency.m_vip = 2;
  UseLevel(0, 1);
  Begin();
  EXPECT_FALSE(tasks().GetTaskValue("R_STAGE_PERFECT"));
  Drive(5400);
  Coins(12);
  draw.keys = {"evo_kit_b", "money_1"};
  const double cash = game().currency.GetCash();
  car->m_bCrash = true;
  timeline().GameOver(OVER_TYPE_BROKEN);
  Frames(2);
  EXPECT_FALSE(info().m_bGameOver);  // the revive window is up
  timeline().ReviveQuit();
  ASSERT_TRUE(info().m_bGameOver);
  EXPECT_EQ(info().m_totalScore, 5472);
  // floor(5472 / 20) = 273; × 1.4 = 382; then the coins.
  EXPECT_EQ(game().currency.GetCash(), cash + 382 + 12);
  EXPECT_EQ(draw.asked, (std::vector<int>{1, 2}));
  EXPECT_TRUE(info().m_bNewRecord);
  EXPECT_EQ(game().record_level.GetRecordByName("0_1").score, 5472);
  game().AfterFrame();
  EXPECT_EQ(Saves(), 1);
}

}  // namespace
}  // namespace tarvik::testing

#include "race/car/race_links.h"
#include "race/race_graphs.h"
#include "race/race_state_fixture.h"
#include "traffic/ai_manager.h"

namespace tarvik::testing {
namespace {

// The whole lifecycle: the race begins, the start graph starts the timeline, the level's first
// event goes out, the car's crash ends the race, the revive is declined, the race is left.
TEST(LevelManagerRace, ARealRaceRunsItsTrackEndsByTheCarsCrashAndLeavesNothing) {
  RaceStateWorld w;
  w.AddCareerLayout();
  w.Race(1, 4);
  // The scripted car leaves the unit's speed to the test: the car's top speed from the start.
  const double top = w.game().car_data.GetCurCarData("MAX_SPEED", 1).value_or(0) / 3.6;
  w.platform().world.SetParameter(w.info().m_player, platform::MAX_SPEED, top);
  w.platform().world.SetParameter(w.info().m_player, platform::START_SPEED, top);
  w.platform().world.Start(w.info().m_player);
  w.Frames(2);
  LevelManager* timeline = w.info().m_levelManager.get();
  ASSERT_NE(timeline, nullptr);
  EXPECT_GE(timeline->m_eventStep, 1);
  EXPECT_TRUE(w.Logged("level_manager:handle event:0:data_level1index4"));
  // The start graph's spawner takes the layout.
  ASSERT_NE(w.info().m_aiManager.get(), nullptr);
  EXPECT_EQ(w.info().m_aiManager.get()->m_state, AiManager::STATE_DATA);
  EXPECT_TRUE(timeline->m_bDelay);

  RaceGameOver(w.game(), OVER_TYPE_BROKEN);  // the player car's crash
  EXPECT_TRUE(w.platform().entities.IsGraphRunning(GRAPH_GAME_OVER_REVIVE));
  w.Frame();
  ASSERT_TRUE(w.info().m_revive_detect);
  timeline->ReviveQuit();
  EXPECT_TRUE(w.info().m_bGameOver);

  w.info().Stop();
  w.Frame();
  EXPECT_TRUE(w.platform().entities.graphs.RunningGraphs().empty());
  EXPECT_EQ(w.Violations(), 0);
}

}  // namespace
}  // namespace tarvik::testing
