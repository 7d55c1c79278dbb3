/*
 * Drives a race UI node by firing its named inputs and checks what they do to the main-task panel,
 * the HUD, the pause state and the end of the race. The node is created straight from the
 * registry, so no graph sends it anything and a test decides which inputs arrive and in what
 * order. The panel tests only pick a level, while the pause and game-over tests play a real race
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/level_data.h"
#include "race/nodes/node_registry.h"
#include "race/nodes/ui_manager_node.h"
#include "race_screens_fixture.h"

namespace tarvik::testing {
namespace {

class UiManager : public RaceScreens {
 protected:
  UiManager() : node(game().graph_nodes.Create("ui_manager")) {}
  platform::UiControl& Panel(std::string_view name) { return On("main_task_info", name); }
  // The main-task panel of a career level whose main task is that task number.
  void ShowTask(int type, int index, int mainTask = 1) {
    // The task number is written after SetLevel, so picking the level cannot replace it.
    info().SetLevel(type, index);
    info().m_mainTaskNum = mainTask;
    node->FireInput("MainTaskInfoShow");
  }
  std::shared_ptr<GraphNode> node;
};

TEST_F(UiManager, TheMainTaskPanelShowsTheTaskItsGoalTheTimeLimitAndTheTip) {
  ShowTask(2, 1);
  EXPECT_TRUE(IsOpen("main_task_info"));
  EXPECT_EQ(Panel("main_task_title").Text(), "R_NOS_TIME");
  EXPECT_TRUE(Panel("dt_main_task_count").IsVisible());
  EXPECT_EQ(Panel("dt_main_task_count").Text(), "7s");
  EXPECT_FALSE(Panel("label_time_left_before").IsVisible());
  EXPECT_TRUE(Panel("label_tip_graph").IsVisible());
  EXPECT_EQ(Panel("pic_tip").Image(), "help_pic1");
  EXPECT_EQ(Panel("dt_task_desc").Text(), "tips_rush_");

  // A time-limited race; a task without a tip hides the tip panel.
  ShowTask(2, 10);
  EXPECT_TRUE(Panel("label_time_left_before").IsVisible());
  EXPECT_EQ(Panel("dt_time_left_before").Text(), "60\"");
  EXPECT_FALSE(Panel("label_tip_graph").IsVisible());

  // A yes-or-no task hides its goal; the panel still opens.
  ShowTask(2, 4, 3);
  EXPECT_TRUE(IsOpen("main_task_info"));
  EXPECT_FALSE(Panel("dt_main_task_count").IsVisible());

  // Leaving only starts the closing animation; the page stays until MainTaskInfoHide closes it.
  node->FireInput("MainTaskInfoLeave");
  EXPECT_EQ(platform().ui.GetPage("main_task_info")->CurrentAnimation(), "ani_out");
  node->FireInput("MainTaskInfoHide");
  EXPECT_FALSE(IsOpen("main_task_info"));
}

TEST_F(UiManager, ARateTaskShowsItsGoal) {
  info().SetLevel(2, 1);
  // The row is copied before it is changed, so the level table keeps its own goal. A goal of 0.8
  // must read as 80%, not as a plain number.
  auto row = std::make_shared<LevelRow>(*info().m_levelData);
  row->m_task1 = "R_CAR_POIN_RATE";
  row->m_task1_goal = 0.8;
  info().m_levelData = row;
  info().m_mainTaskNum = 1;
  node->FireInput("MainTaskInfoShow");
  EXPECT_TRUE(Panel("dt_main_task_count").IsVisible());
  EXPECT_EQ(Panel("dt_main_task_count").Text(), "80%");
}

TEST_F(UiManager, TheMainTaskInputsDoNothingInAnEndlessRace) {
  // Type 0 is the endless race, which has no main task to show.
  ShowTask(0, 1);
  EXPECT_FALSE(IsOpen("main_task_info"));
}

TEST_F(UiManager, InputsBeforeStartFindTheirPagesAndThePauseInputsHoldTheButton) {
  Race();
  node->FireInput("BlackOut");  // before Start: the page logic is taken now
  node->FireInput("Start");
  node->FireInput("GamePause_Off");
  // GamePause_Off pauses the race and GamePause_On resumes it. Neither gives the button back; it
  // is enabled again once the HUD has been hidden and reopened.
  EXPECT_TRUE(info().m_bPause);
  EXPECT_FALSE(Control("btn_pause").IsInputEnabled());
  node->FireInput("GamePause_On");
  EXPECT_FALSE(info().m_bPause);
  EXPECT_FALSE(Control("btn_pause").IsInputEnabled());
  node->FireInput("HudHide");
  EXPECT_FALSE(IsOpen("Battle"));
  // Inputs are found by their exact text, so this spelling has to match the node's.
  node->FireInput("HudSHow");
  EXPECT_TRUE(IsOpen("Battle"));
  EXPECT_TRUE(Control("btn_pause").IsInputEnabled());
}

TEST_F(UiManager, TheRaceEndsOnceHoweverOftenItIsAsked) {
  Race();
  node->FireInput("OverWndShow");
  // The second request finds the race already over and must not run GameOver again, which the
  // single log entry proves.
  node->FireInput("OverWndShow");
  EXPECT_TRUE(info().m_bGameOver);
  EXPECT_EQ(platform().log.Count("levelinfo:GameOver"), 1);
  EXPECT_FALSE(IsOpen("Battle"));
}

}  // namespace
}  // namespace tarvik::testing
