// The race lifecycle on the headless platform: choose, load, reset, begin, pause, resume, stop;
// the tutorial graphs; refused races; the developer test level.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "data/camera_data.h"
#include "data/car_data.h"
#include "data/tables/exl_car_color.h"
#include "data/tables/exl_car_data.h"
#include "race/level_manager.h"
#include "race/nodes/detectors.h"
#include "race/race_graphs.h"
#include "traffic/trafficgenerator.h"
#include "race/race_state_fixture.h"

namespace tarvik::testing {
namespace {

using platform::RaceWorldState;

// One race is carried through its phases in order, and each block reads the state left by the
// block before it, so the blocks cannot be reordered. ASSERT is used where a later line would
// dereference or index the value just checked.
TEST(RaceLifecycle, PlaysLevel1_4FromChoiceToStopAndLeavesNothingBehind) {
  RaceStateWorld w;
  w.AddCareerLayout();
  LevelInfo& li = w.info();
  headless::HeadlessPlatform& p = w.platform();
  CarRecord* record = w.game().record_car.GetRecordByName(*w.game().car_data.GetCarName(w.game().car_data.GetCarIndex()));
  // Paint numbers count from 1, with 0 meaning plain colour: paint 2 is looked up below as
  // painting[1]. It has to be set before loading, since the unit gets its look when the race
  // begins.
  record->paint = 2;

  // Choose 1_4: the catalogue's own row, costing the edition's fuel.
  ASSERT_TRUE(li.SetLevel(1, 4));
  EXPECT_EQ(li.m_name, "1_4");
  // Pointers are compared, not contents: the choice refers to the catalogue's own row, so a write
  // through m_levelData changes the catalogue as well.
  EXPECT_EQ(li.m_levelData, w.game().level_data.GetLevelData(1, 4));
  EXPECT_EQ(li.m_mainTaskNum, 1);

  // Loading: the loading page opens and the world's progress rises over the frames.
  ASSERT_TRUE(li.StartLoading());
  EXPECT_TRUE(w.game().ui.IsOpen("loading"));
  EXPECT_EQ(li.GetPhase(), LevelInfo::Phase::Loading);
  const std::vector<double> progress = w.Load();
  // Two samples are the least that can show a rise, because a single one could not be both below 1
  // and equal to 1. The assertion also keeps front() and back() off an empty vector.
  ASSERT_GE(progress.size(), 2u);
  // is_sorted accepts equal neighbours, so progress may stand still for a frame but may not fall
  // back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), 1);
  EXPECT_EQ(progress.back(), 1);

  // The reset ran once: one play, one race_begin notice, counters and results fresh.
  EXPECT_EQ(w.game().record_level.GetRecordByName("1_4").playcount, 1);
  EXPECT_EQ(std::count_if(p.phone.Notices().begin(), p.phone.Notices().end(),
                          [](const auto& n) { return n.name == "race_begin" && n.param == "1_4"; }),
            1);
  EXPECT_EQ(li.m_relativeSpeed, li.m_levelData->m_relativeSpeed);
  EXPECT_EQ(li.m_hud, w.hud.get());

  // The race began: the player car unit, painted, started, followed by the camera.
  EXPECT_EQ(li.GetPhase(), LevelInfo::Phase::Racing);
  EXPECT_EQ(p.entities.GetRaceState(), RaceWorldState::Running);
  ASSERT_TRUE(li.m_player);
  EXPECT_EQ(p.world.FindUnit("Player"), li.m_player);
  const headless::WorldEntity* unit = p.world.Inspect(li.m_player);
  ASSERT_NE(unit, nullptr);
  const ExlCarColorRow* colors = w.game().car_data.GetCarColor(record->name);
  EXPECT_EQ(unit->look.paint, colors->painting[1].img);
  EXPECT_EQ(unit->look.object, w.game().car_data.GetCarRow(record->name)->paint_num);
  // The unit's distance along the road starts at the z of the start position. This must be read
  // before the frames below move the car.
  EXPECT_EQ(unit->s, li.m_pos.z);
  EXPECT_TRUE(unit->started);
  EXPECT_EQ(p.camera.Targets(), std::vector<platform::EntityId>{li.m_player});
  ASSERT_NE(w.Car(), nullptr);
  // The creation calls, then one reflection refresh per segment of the road's first three.
  EXPECT_EQ(w.Car()->calls, (std::vector<std::string>{"InitProperties", "LoadProperty " + record->name,
                                                      "ResetReflection", "ResetReflection", "ResetReflection",
                                                      "ResetReflection"}));
  EXPECT_EQ(li.m_reviveTimes, 1);
  // Either stage track passes, as the choice between the two is not pinned here.
  EXPECT_TRUE(p.sound.Music() == "audio/msc/stage_01.ogg" || p.sound.Music() == "audio/msc/stage_02.ogg");
  EXPECT_TRUE(li.IsRaceGoing());

  // The start graph runs: its entry pulse starts the timeline and switches the detector on.
  EXPECT_TRUE(p.entities.IsGraphRunning(GRAPH_GAME_START));
  // The graph is already running, but its entry pulse takes effect in a frame. Without this one
  // the level manager and the detector flag would not be set yet.
  w.Frame();
  EXPECT_TRUE(li.m_levelManager);
  EXPECT_TRUE(li.m_control_detect);

  // The car drives; pause and resume.
  const double startedAt = p.world.Inspect(li.m_player)->s;
  w.Frames(2);
  EXPECT_GT(p.world.Inspect(li.m_player)->s, startedAt);
  li.Pause();
  EXPECT_TRUE(li.m_bPause);
  EXPECT_FALSE(li.IsRaceGoing());
  EXPECT_EQ(p.entities.GetRaceState(), RaceWorldState::Paused);
  // Three frames still run while paused, so an unchanged position is due to the pause and not to a
  // lack of frames. Exact equality is right here because nothing may be added to it.
  const double pausedAt = p.world.Inspect(li.m_player)->s;
  w.Frames(3);
  EXPECT_EQ(p.world.Inspect(li.m_player)->s, pausedAt);  // the world stands still
  li.Resume();
  EXPECT_FALSE(li.m_bPause);
  EXPECT_TRUE(li.IsRaceGoing());
  EXPECT_EQ(p.entities.GetRaceState(), RaceWorldState::Running);

  // Stop: no unit, graph or node of the race is left, and no registration reaches one.
  li.Stop();
  // The counts of live units and nodes are read one frame after Stop, not directly after it.
  w.Frame();
  EXPECT_TRUE(w.Logged("levelinfo:Stop"));
  EXPECT_FALSE(li.m_player);
  EXPECT_EQ(li.GetPlayerClass(), nullptr);
  EXPECT_EQ(p.world.LiveCount(), 0u);
  EXPECT_TRUE(p.entities.graphs.RunningGraphs().empty());
  EXPECT_EQ(p.entities.graphs.LiveNodeCount(), 0u);
  EXPECT_TRUE(w.SlotsReachNothing());
  EXPECT_EQ(li.GetAICarCount(), 0);
  EXPECT_TRUE(p.camera.Targets().empty());
  EXPECT_EQ(p.camera.Profile(), "");
  EXPECT_EQ(p.sound.Music(), "audio/msc/main.ogg");
  EXPECT_EQ(p.entities.GetRaceState(), RaceWorldState::Ready);
  EXPECT_EQ(li.GetPhase(), LevelInfo::Phase::Idle);
  // This is the full request history since boot, where "init" comes from setting up the world. It
  // has to be compared before the second race below adds its own requests.
  EXPECT_EQ(p.entities.Requests(), (std::vector<std::string>{"init", "load", "start", "pause", "resume", "stop"}));
  EXPECT_EQ(w.Violations(), 0);

  // The level choice stays, and the next race plays it again, counted once more.
  EXPECT_EQ(li.m_name, "1_4");
  // The play count lives in the level's record and not in the race state, so it survives Stop and
  // goes from 1 to 2.
  w.Race(1, 4);
  EXPECT_EQ(w.game().record_level.GetRecordByName("1_4").playcount, 2);
  EXPECT_TRUE(li.m_player);
  li.Stop();
  EXPECT_EQ(w.Violations(), 0);
}

TEST(RaceLifecycle, APlainCarIsColouredByItsRecordTimesItsIntensity) {
  RaceStateWorld w;
  CarRecord* record = w.game().record_car.GetRecordByName(*w.game().car_data.GetCarName(w.game().car_data.GetCarIndex()));
  record->paint = 0;
  // The first three values are the colour and the fourth is the intensity that scales them: 0.5 *
  // 0.8 = 0.4, 0.25 * 0.8 = 0.2 and 1.0 * 0.8 = 0.8.
  record->color = {0.5, 0.25, 1.0, 0.8};
  w.Race(1, 1);
  const headless::WorldEntity* unit = w.platform().world.Inspect(w.info().m_player);
  ASSERT_NE(unit, nullptr);
  // Doubles are compared exactly. That holds because 0.5, 0.25 and 1.0 are powers of two, so
  // scaling 0.8 by them adds no rounding error; other colours could need a tolerance.
  EXPECT_EQ(unit->look.bodyColor, (std::array<double, 3>{0.4, 0.2, 0.8}));
  EXPECT_EQ(unit->look.paint, "");
  // A plain car takes its object number from objNum, whereas a painted one takes it from
  // paint_num, as the first race shows.
  EXPECT_EQ(unit->look.object, static_cast<int>(*w.game().car_data.GetCurCarData("objNum", 1)));
  EXPECT_TRUE(w.Logged("paint 0"));
}

TEST(RaceLifecycle, APaintingTheCarLacksFallsBackToItsColour) {
  RaceStateWorld w;
  CarRecord* record = w.game().record_car.GetRecordByName(*w.game().car_data.GetCarName(w.game().car_data.GetCarIndex()));
  // Unlike 0, which asks for plain colour, 7 asks for a painting that the car does not have. The
  // race still starts, with the record's colour and a log line.
  record->paint = 7;
  record->color = {1, 1, 1, 1};
  w.Race(1, 1);
  const headless::WorldEntity* unit = w.platform().world.Inspect(w.info().m_player);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->look.paint, "");
  EXPECT_EQ(unit->look.bodyColor, (std::array<double, 3>{1, 1, 1}));
  EXPECT_TRUE(w.Logged("has no painting 7"));
}

TEST(RaceLifecycle, AMissingLayoutRefusesTheRaceAndLeavesTheGameWhereItWas) {
  RaceStateWorld w;
  w.RemoveLayout("data_level1index4");
  LevelInfo& li = w.info();
  // Choosing a level without its layout succeeds and only logs the problem; the refusal comes from
  // StartLoading, before the loading page opens or the world's race state changes.
  ASSERT_TRUE(li.SetLevel(1, 4));
  EXPECT_TRUE(w.Logged("levelinfo:SetLevel: level 1_4 cannot start: its traffic layout data_level1index4 is missing"));
  EXPECT_FALSE(li.StartLoading());
  EXPECT_TRUE(w.Logged("levelinfo:StartLoading: level 1_4 does not start: traffic layout missing: data_level1index4"));
  EXPECT_FALSE(w.game().ui.IsOpen("loading"));
  EXPECT_EQ(w.platform().entities.GetRaceState(), RaceWorldState::Ready);
  EXPECT_EQ(li.GetPhase(), LevelInfo::Phase::Idle);
  // The loading page's calls change nothing either.
  li.StartLevel();
  li.StartGame();
  // The race reset counts a play, so a count of 0 shows that StartLevel did not get as far as the
  // reset.
  EXPECT_EQ(w.game().record_level.GetRecordByName("1_4").playcount, 0);
  EXPECT_FALSE(li.m_player);
  EXPECT_EQ(w.Violations(), 0);
}

TEST(RaceLifecycle, ALevelTheCatalogueLacksKeepsTheChoice) {
  RaceStateWorld w;
  LevelInfo& li = w.info();
  ASSERT_TRUE(li.SetLevel(2, 3));
  // Type and index are both refused together. Had the type been stored before the lookup failed,
  // the choice would now be the mixed 1-3, which the type check below would catch.
  EXPECT_FALSE(li.SetLevel(1, 11));
  EXPECT_FALSE(li.SetIndex(0));
  EXPECT_EQ(li.m_name, "2_3");
  EXPECT_EQ(li.GetType(), 2);
  EXPECT_EQ(li.GetLevelIndex(), 3);
  EXPECT_TRUE(w.Logged("levelinfo:SetLevel: no level 1-11; the choice stays 2-3"));
}

TEST(RaceLifecycle, EveryLevelCostsTheEditionsFuelAlsoWhereItsTableSaysNothing) {
  RaceStateWorld w;
  LevelInfo& li = w.info();
  ASSERT_TRUE(li.SetLevel(2, 3));
  EXPECT_EQ(li.m_levelData->m_vitality, w.game().channel.m_vitality);
  // The row is fetched again from the catalogue to show that SetLevel writes the fuel cost into
  // the shared row, where other readers see it too.
  EXPECT_EQ(w.game().level_data.GetLevelData(2, 3)->m_vitality, w.game().channel.m_vitality);
  EXPECT_TRUE(w.Logged("levelinfo:SetLevel " + li.m_levelData->m_task1 + " 2-3"));
}

TEST(RaceLifecycle, InitChoosesTheEndlessLevelAndHandsTheCameraItsProfiles) {
  RaceStateWorld w;
  EXPECT_EQ(w.info().m_name, "0_1");
  // Addresses are compared: the camera refers to the game's own profiles and holds no copy of
  // them.
  EXPECT_EQ(w.platform().camera.Profiles(), &w.game().camera_data.GetProfiles());
  EXPECT_EQ(w.platform().entities.Requests(), std::vector<std::string>{"init"});
}

TEST(RaceLifecycle, TheFirstTutorialRaceLocksTheControlsOthersUnlockThem) {
  RaceStateWorld w;
  w.game().record_account.m_tutorial_step = 1;  // TUTORIAL_STEP_MOVE
  w.Race(1, 1);
  w.info().Stop();
  w.game().record_account.m_tutorial_step = 3;
  w.Race(1, 1);
  // Both races play 1_1 and differ only in the tutorial step. The HUD's list runs on across them,
  // so it also shows that Stop adds no entry of its own.
  EXPECT_EQ(w.hud->controls, (std::vector<std::string>{"off", "on"}));
}

// The race state keeps its registered nodes after Stop; every graph of the race is gone (a
// tutorial or aircraft graph left running would act in the menus), so none of them is reached.
TEST(RaceLifecycle, StopRemovesEveryGraphTheRaceStartedAndNoSlotReachesItsNodes) {
  RaceStateWorld w;
  headless::GraphRuntime& graphs = w.platform().entities.graphs;
  // An entry node linked to a detector gives each replaced graph a live node that registers itself
  // with the race state.
  const std::string detector = "<graph><node id=\"d\" module=\"dist_detect\"/><node id=\"s\" builtin=\"entry\"/>"
                               "<link from=\"s.Out\" to=\"d.Start\"/></graph>";
  for (std::string_view file : kRaceGraphs) {
    // The start graph keeps its real content, because its timeline is what starts the tutorial.
    if (file != GRAPH_GAME_START) graphs.AddFile(std::string(file), detector);
  }
  w.game().record_account.m_tutorial_step = 1;
  w.Race(1, 1);  // the timeline's start (next frame) starts the tutorial
  for (std::string_view file : {GRAPH_GAME_WIN, GRAPH_POLICE_COMING, GRAPH_HELICOPTER_MANAGER}) {
    w.platform().entities.StartGraph(file);
  }
  w.Frame();
  // After Stop this pointer serves only as an address to compare with the registration. The node
  // is gone by then, so it must not be dereferenced.
  const DistDetect* detect = w.info().m_dist_detect.get();
  ASSERT_NE(detect, nullptr);
  // Five graphs: the start graph, the move tutorial of race 1 at step 1, and the three started by
  // hand above.
  EXPECT_EQ(graphs.RunningGraphs().size(), 5u);

  w.info().Stop();
  EXPECT_TRUE(graphs.RunningGraphs().empty());
  EXPECT_TRUE(w.info().m_dist_detect.Holds(detect)) << "the registration stays";
  EXPECT_TRUE(w.SlotsReachNothing());
  w.Frame();
  EXPECT_EQ(graphs.LiveNodeCount(), 0u);
  EXPECT_EQ(w.Violations(), 0);
}

// Nothing resets the row generator: what an endless race left of its state carries into the next
// race.
TEST(RaceLifecycle, TheRowGeneratorKeepsItsStateThroughARaceReset) {
  RaceStateWorld w;
  TrafficGenerator& g = w.game().trafficgenerator;
  const std::array<std::string_view, 6> rates{"10", "1.5", "0.3", "0.33", "0", "0.33"};
  g.SetState(rates);
  g.RunFunc("SetNailLv", "4");
  g.RunFunc("SetMagnetCount", "2");
  // Twelve rows are drawn before the snapshot because a reset would go unnoticed if the generator
  // were still in its fresh state.
  for (int r = 0; r < 12; ++r) g.GetAutoData();
  const std::array<double, 6> levels = g.RateLevels();
  const auto lanes = g.Lanes();
  const int nosDist = g.NosDistLv();

  w.Race(1, 1);
  EXPECT_EQ(g.RateLevels(), levels);
  EXPECT_EQ(g.NailLv(), 4);
  EXPECT_EQ(g.NosDistLv(), nosDist);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g.Lanes()[i].interval, lanes[i].interval) << i;
    EXPECT_EQ(g.Lanes()[i].idleLv, lanes[i].idleLv) << i;
  }
  w.info().Stop();
}

struct TutorialCase {
  int index;
  int step;  // tutorial position
  std::string_view graph;  // empty: none starts
};

class TutorialGraphTest : public ::testing::TestWithParam<TutorialCase> {};

// Race starts the start graph and LevelManagerStart then picks the tutorial, which fixes the order
// of the expected list. Started graphs are compared, not running ones, so an empty graph file is
// enough.
TEST_P(TutorialGraphTest, StartsOnlyTheTutorialOfItsRaceAndStep) {
  const TutorialCase& c = GetParam();
  RaceStateWorld w;
  for (std::string_view file : {GRAPH_TUTORIAL_MOVE, GRAPH_TUTORIAL_TILT, GRAPH_TUTORIAL_USE_ITEM}) {
    w.platform().entities.graphs.AddFile(std::string(file), "<graph/>");
  }
  w.game().record_account.m_tutorial_step = c.step;
  w.Race(1, c.index);
  w.info().LevelManagerStart();
  std::vector<std::string> expected{std::string(GRAPH_GAME_START)};
  if (!c.graph.empty()) expected.emplace_back(c.graph);
  EXPECT_EQ(w.platform().entities.StartedGraphs(), expected);
}

// Races 1, 2 and 3 pair with steps 1, 3 and 5. The last three cases each combine a race with
// another race's step, and then only the start graph may start.
INSTANTIATE_TEST_SUITE_P(Races, TutorialGraphTest,
                         ::testing::Values(TutorialCase{1, 1, GRAPH_TUTORIAL_MOVE},
                                           TutorialCase{2, 3, GRAPH_TUTORIAL_TILT},
                                           TutorialCase{3, 5, GRAPH_TUTORIAL_USE_ITEM},
                                           TutorialCase{1, 3, ""},   // move race, tilt step
                                           TutorialCase{2, 1, ""},   // tilt race, move step
                                           TutorialCase{1, 5, ""}),  // move race, item step
                         [](const auto& param) {
                           // The outer param is GoogleTest's info object and the inner one is the
                           // case. Names must be unique and free of punctuation, so index and step
                           // are both included: race 2 at step 3 becomes Race1_2Step3.
                           return "Race1_" + std::to_string(param.param.index) + "Step" + std::to_string(param.param.step);
                         });

TEST(RaceLifecycle, OutOfOrderCallsAreLoggedAndChangeNothing) {
  RaceStateWorld w;
  LevelInfo& li = w.info();
  li.StartGame();  // before loading
  li.Pause();      // no race
  li.Resume();
  EXPECT_TRUE(w.Logged("levelinfo:StartGame: the race is not loaded; ignored"));
  EXPECT_TRUE(w.Logged("levelinfo:Pause: no running race; ignored"));
  ASSERT_TRUE(li.SetLevel(1, 1));
  ASSERT_TRUE(li.StartLoading());
  EXPECT_FALSE(li.StartLoading());  // already loading
  // A single frame leaves the loading unfinished, so the two calls that follow come too early and
  // must create no player. The later Load still brings up the race, which shows that they did not
  // spoil it.
  w.Frame();
  li.StartLevel();
  li.StartGame();  // loading not yet complete
  EXPECT_FALSE(li.m_player);
  w.Load();
  EXPECT_TRUE(li.m_player);
  li.Resume();  // not paused
  EXPECT_EQ(w.Violations(), 0);
}

TEST(RaceLifecycle, StopEndsTheTrialAndDropsTheUnclosedFuelPayment) {
  RaceStateWorld w;
  w.game().car_data.SetTrialCarByName("r8");
  w.game().car_data.m_bInTrail = true;
  w.info().SetLevel(1, 1);
  w.info().SetPaidVitality(5);
  w.info().StartLoading();
  w.Load();
  // Entry 0 is InitProperties, so the loaded car's name is in entry 1. It is read before Stop,
  // because the script lives only as long as the player unit.
  EXPECT_EQ(w.Car()->calls.at(1), "LoadProperty r8");
  w.info().Stop();
  EXPECT_FALSE(w.game().car_data.m_bInTrail);
  EXPECT_EQ(w.game().car_data.m_trailCarIndex, 0);
  EXPECT_EQ(w.info().m_paidVitality, 0);
}

TEST(RaceLifecycle, TheTestLevelNeedsDeveloperKeysAndResumesAPausedRace) {
  {
    RaceStateWorld w;
    w.info().StartTestLevel();
    EXPECT_EQ(w.info().GetPhase(), LevelInfo::Phase::Idle);
    EXPECT_TRUE(w.Logged("levelinfo:StartTestLevel: developer keys are off"));
  }
  RaceStateWorld w(/*developerKeys=*/true);
  w.info().StartTestLevel();
  EXPECT_EQ(w.info().m_name, "1_2");
  EXPECT_EQ(w.info().GetPhase(), LevelInfo::Phase::Loading);
  w.Load();
  w.info().Pause();
  // The same call acts by phase: from idle it chooses 1_2 and starts loading, while in a paused
  // race it resumes that race.
  w.info().StartTestLevel();
  EXPECT_FALSE(w.info().m_bPause);
  EXPECT_EQ(w.platform().entities.GetRaceState(), RaceWorldState::Running);
}

}  // namespace
}  // namespace tarvik::testing
