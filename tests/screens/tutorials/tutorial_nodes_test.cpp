// The tutorial nodes against the real pages, on strict pages: after each input, the page made
// current, the page greyed, the one control freed, the hand playing on it, the caption, and what
// the back key then presses. Each case drives its node as its graph does, from the page flow's
// start to the input under test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "core/tutorial.h"
#include "headless/graph/graph_runtime.h"
#include "race/levelinfo.h"
#include "screens/garage/faces/garage.h"
#include "screens/race/faces/hud.h"
#include "screens/tutorials/tutorial_nodes.h"
#include "support/page_test.h"

namespace tarvik::testing {
namespace {

// Every click, in order, as the tutorial graphs hear them.
class ClickLog final : public ClickWatcher {
 public:
  // The control arrives as a view, so its text is copied into a string of the log's own, which
  // stays readable after the click is over.
  void Clicked(std::string_view control) override { clicks.emplace_back(control); }
  std::vector<std::string> clicks;
};

// The graph that Node builds holds one node and no links, so nothing moves the tutorial on but the
// inputs a case fires. The taps and back presses between them only change the pages, which is why
// each case has to do both, in the order the real graph would.
class TutorialNodes : public PageTest {
 protected:
  TutorialNodes() {
    // Every step done, so that no page starts a tutorial graph of its own.
    game().record_account.m_tutorial_step = 8;
    // The log is the last member declared, yet its initializer runs before this constructor body,
    // so the watcher handed over here already exists.
    game().ui.WatchClicks(log);
  }

  // One node of that module in a graph of its own, started.
  GraphNode& Node(const std::string& module) {
    // Every call uses the same path, so a case that needs a second node removes the first graph
    // before it asks again, as the manager loops do.
    platform().entities.graphs.AddFile("graph/under_test.xml",
                                       "<graph><node id=\"n\" module=\"" + module + "\"/></graph>");
    EXPECT_TRUE(platform().entities.StartGraph("graph/under_test.xml"));
    // The node belongs to the graph runtime and the caller gets a mere reference, to be dropped
    // once the graph is removed. A missing node throws because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    GraphNode* node = static_cast<GraphNode*>(platform().entities.graphs.FindNode("graph/under_test.xml", "n"));
    if (!node) throw std::logic_error("no node");
    return *node;
  }
  // The inputs run straight after one another with no frame between them, so a case that needs a
  // frame or a tap in between fires them in separate calls.
  void Fire(GraphNode& node, std::initializer_list<std::string_view> inputs) {
    for (std::string_view input : inputs) node.FireInput(input);
  }

  // With no current page the answer is an empty name, so a comparison fails with a message instead
  // of reading through a null pointer.
  std::string CurrentPage() { return game().ui.m_curPage ? game().ui.m_curPage->Name() : ""; }
  bool PageTakesInput(std::string_view page) { return platform().ui.FindPage(page)->IsInputEnabled(); }
  // Being visible is not enough: the hand must also have its animation set, or a hand shown but
  // never started would pass.
  bool HandPlays(std::string_view page, std::string_view hand) {
    return Shown(page, hand) && On(page, hand).CurrentAnimation() == "ani_hand";
  }
  // The label is read only while its page is open, so a text left over from an earlier caption
  // does not count as one now on screen.
  std::string Caption() {
    return IsOpen("tutorial_text") ? On("tutorial_text", "label_tutorial_text").Text() : "";
  }
  // The back key's press: the control it clicked, nothing when it clicked none.
  std::string BackPresses() {
    // The count before the press is also the index of the first click the press adds. With 3
    // clicks logged, before is 3 and the new click lands in clicks[3]; if the size is still 3, the
    // key clicked nothing. Should one press click several controls, the first is returned.
    const std::size_t before = log->clicks.size();
    Back();
    return log->clicks.size() > before ? log->clicks[before] : "";
  }
  // A failed ASSERT leaves only this helper, not the case that called it, so the case then goes on
  // with the caption still open and its later checks may fail as well.
  void CloseCaption() { ASSERT_TRUE(Tap("tutorial_text", "button_tutorial_text")); }

  // The mode is set before the page opens, so that the opening already works with it.
  void OpenGarage(int mode = 1) {
    Script<Garage>("car_shop").SetMode(mode);
    OpenWindow("car_shop");
  }

  std::shared_ptr<ClickLog> log = std::make_shared<ClickLog>();
};

// ---------------------------------------------------------------- buy car

TEST_F(TutorialNodes, BuyCarLeadsFromTheGarageToTheStartOfLevelTwo) {
  // Chapter 3 and level 7 differ from the 1 and 2 expected after FocusType, so those checks can
  // pass only if the choice was really overwritten.
  game().record_level.m_savetype = 3;
  game().record_level.m_savetypeindex = 7;
  OpenGarage();
  GraphNode& n = Node("tutorial_buy_car");
  auto& garage = Script<Garage>("car_shop");

  Fire(n, {"Start"});
  EXPECT_EQ(Caption(), "tutorial_buy_car");
  EXPECT_EQ(CurrentPage(), "car_shop");
  EXPECT_FALSE(PageTakesInput("car_shop"));
  EXPECT_EQ(garage.m_car_index, 1);
  // Mend: the top bar is greyed where it now sits, in the garage.
  EXPECT_FALSE(Enabled("car_shop", "gamebar"));
  CloseCaption();

  // Start greyed the page as a whole; this step frees a single button on it. Checking one freed
  // and one greyed control together shows that the page was not simply given back.
  Fire(n, {"FocusOnBuy"});
  EXPECT_TRUE(Enabled("car_shop", "btn_unlock_car"));
  EXPECT_FALSE(Enabled("car_shop", "btn_continue_garage"));
  EXPECT_TRUE(HandPlays("car_shop", "ani_hand_buy_car"));
  EXPECT_EQ(BackPresses(), "btn_unlock_car");

  Fire(n, {"FocusContinue"});
  EXPECT_FALSE(Shown("car_shop", "ani_hand_buy_car"));
  EXPECT_TRUE(HandPlays("car_shop", "ani_hand_garage_continue"));
  EXPECT_FALSE(PageTakesInput("car_shop"));
  EXPECT_TRUE(Enabled("car_shop", "btn_continue_garage"));
  EXPECT_FALSE(Enabled("car_shop", "btn_unlock_car"));
  // The back press is more than a check: it clicks the continue button for real, and that opens
  // the map which FocusType works on. Dropping such a line would leave the next input without its
  // page.
  EXPECT_EQ(BackPresses(), "btn_continue_garage");
  ASSERT_TRUE(IsOpen("lv_map"));

  Fire(n, {"FocusType"});
  EXPECT_EQ(CurrentPage(), "lv_map");
  EXPECT_FALSE(PageTakesInput("lv_map"));
  EXPECT_TRUE(Enabled("lv_map", "btn_map1"));
  EXPECT_FALSE(Enabled("lv_map", "btn_map2"));
  EXPECT_TRUE(HandPlays("lv_map", "ani_hand_type"));
  // Chapter 1, level 2, whatever was chosen before.
  EXPECT_EQ(game().record_level.m_savetype, 1);
  // These two values choose the level that is opened further down: type 1 with index 2 becomes the
  // level named 1_2.
  EXPECT_EQ(game().record_level.m_savetypeindex, 2);
  EXPECT_EQ(BackPresses(), "btn_map1");
  ASSERT_TRUE(IsOpen("lv_maplist"));

  // Moving on to the list also gives the map its input back. A page left greyed behind the
  // tutorial would still refuse taps when the player returned to it.
  Fire(n, {"FocusIndex"});
  EXPECT_EQ(CurrentPage(), "lv_maplist");
  EXPECT_FALSE(Shown("lv_map", "ani_hand_type"));
  EXPECT_TRUE(PageTakesInput("lv_map"));
  EXPECT_FALSE(PageTakesInput("lv_maplist"));
  EXPECT_TRUE(HandPlays("lv_maplist", "ani_hand_index"));
  // The back key picks level 2, as a tap on its row.
  Back();
  ASSERT_TRUE(IsOpen("lv_content"));
  EXPECT_EQ(game().levelinfo.m_name, "1_2");

  Fire(n, {"FocusStart"});
  EXPECT_EQ(CurrentPage(), "lv_content");
  EXPECT_TRUE(PageTakesInput("lv_maplist"));
  EXPECT_FALSE(PageTakesInput("lv_content"));
  EXPECT_TRUE(Enabled("lv_content", "btn_lv_continue"));
  EXPECT_TRUE(HandPlays("lv_content", "ani_hand_start_level"));
  EXPECT_EQ(BackPresses(), "btn_lv_continue");

  // Both hands of this step sit on the same page, so the first must be hidden when the second
  // starts, and the first button greyed as the second is freed.
  Fire(n, {"FocusStart2"});
  EXPECT_FALSE(Shown("lv_content", "ani_hand_start_level"));
  EXPECT_FALSE(PageTakesInput("lv_content"));
  EXPECT_TRUE(Enabled("lv_content", "btn_start_level"));
  EXPECT_FALSE(Enabled("lv_content", "btn_lv_continue"));
  EXPECT_TRUE(HandPlays("lv_content", "ani_hand_start_level_2"));

  Fire(n, {"Over"});
  EXPECT_FALSE(Shown("lv_content", "ani_hand_start_level_2"));
  Fire(n, {"RemoveGraph"});
  EXPECT_TRUE(platform().entities.IsGraphRunning("graph/under_test.xml"));  // it removes its own file only
}

// The way out of the buying step: RecoverContinue follows FocusOnBuy directly, with no
// FocusContinue between them.
TEST_F(TutorialNodes, BuyCarRecoverGivesTheGarageBackAndPopCarBagOffersTheFirstPack) {
  OpenGarage();
  GraphNode& n = Node("tutorial_buy_car");
  Fire(n, {"Start"});
  CloseCaption();
  Fire(n, {"FocusOnBuy", "RecoverContinue"});
  EXPECT_EQ(CurrentPage(), "car_shop");
  EXPECT_TRUE(PageTakesInput("car_shop"));
  EXPECT_FALSE(Shown("car_shop", "ani_hand_buy_car"));
  // FocusOnBuy had greyed this button, so finding it enabled shows that the recovery undoes the
  // greying of single controls as well as that of the page.
  EXPECT_TRUE(Enabled("car_shop", "btn_continue_garage"));
  Fire(n, {"PopCarBag"});
  EXPECT_TRUE(IsOpen("carbag"));
  // Exactly one notice is expected, so a pack announced twice would fail here.
  EXPECT_EQ(Notices("ui_pack_out"), 1u);
  // The pack's own close, on the back key.
  EXPECT_EQ(BackPresses(), "btn_close_carbag");
}

// ---------------------------------------------------------------- upgrade

TEST_F(TutorialNodes, UpgradeLeadsThroughTheUpgradeDialogAndMarksTheStepOnThePress) {
  // This lowers the 8 set by the fixture, because the Upgrade input has to move the progress on,
  // from 4 to the item step, 5. Left at 8 there would be no step to finish.
  game().record_account.m_tutorial_step = 4;  // TUTORIAL_STEP_UPGRADE
  OpenGarage(0);
  GraphNode& n = Node("tutorial_upgrade");
  auto& garage = Script<Garage>("car_shop");

  Fire(n, {"Start"});
  EXPECT_EQ(Caption(), "tutorial_upgrade_click_engine");
  EXPECT_EQ(CurrentPage(), "car_shop");
  EXPECT_FALSE(PageTakesInput("car_shop"));
  // A null pane ends the case here, before the next line reads through the pointer.
  ASSERT_NE(garage.m_pane_upgrade, nullptr);
  EXPECT_TRUE(garage.m_pane_upgrade->IsVisible());
  CloseCaption();

  Fire(n, {"Focus1"});
  EXPECT_TRUE(Enabled("car_shop", "btn_upgrade_engine"));
  EXPECT_TRUE(HandPlays("car_shop", "ani_hand_upgrade_engine"));
  EXPECT_EQ(BackPresses(), "btn_upgrade_engine");
  ASSERT_TRUE(IsOpen("item_upgrade"));

  // The dialog must be open by now, opened by the back press above, since from here on the node
  // works on the dialog's controls and not on the garage's.
  Fire(n, {"EnterUpGrade"});
  EXPECT_FALSE(Shown("car_shop", "ani_hand_upgrade_engine"));
  EXPECT_EQ(Caption(), "tutorial_upgrade_item");
  EXPECT_EQ(CurrentPage(), "item_upgrade");
  // The close button is in the list too: while the caption is up, the player cannot leave the
  // dialog and strand the tutorial halfway.
  for (const char* b : {"btn_item1", "btn_item4", "btn_auto_select", "btn_upgrade", "btn_close_upgrade"}) {
    EXPECT_FALSE(Enabled("item_upgrade", b)) << b;
  }
  CloseCaption();

  Fire(n, {"Focus2"});
  EXPECT_TRUE(Enabled("item_upgrade", "btn_auto_select"));
  EXPECT_TRUE(HandPlays("item_upgrade", "ani_hand_upgrade_item"));
  EXPECT_EQ(BackPresses(), "btn_auto_select");

  // Once used, the auto-select button is greyed again and its hand hidden, so only the control of
  // the current step answers.
  Fire(n, {"AutoSelectItem"});
  EXPECT_EQ(Caption(), "tutorial_upgrade_upgrade");
  EXPECT_FALSE(Shown("item_upgrade", "ani_hand_upgrade_item"));
  EXPECT_FALSE(Enabled("item_upgrade", "btn_auto_select"));
  CloseCaption();

  Fire(n, {"Focus3"});
  EXPECT_TRUE(Enabled("item_upgrade", "btn_upgrade"));
  EXPECT_TRUE(HandPlays("item_upgrade", "ani_hand_upgrade_button"));

  // The upgrade button itself is not pressed in this case, so the new tutorial step comes from the
  // node's own Upgrade input and not from an upgrade carried out by the dialog.
  Fire(n, {"Upgrade"});
  EXPECT_TRUE(game().tutorial.IsTutorialStep("TUTORIAL_STEP_ITEM"));
  EXPECT_FALSE(Enabled("item_upgrade", "btn_upgrade"));
  EXPECT_TRUE(Enabled("item_upgrade", "btn_close_upgrade"));
  EXPECT_TRUE(HandPlays("item_upgrade", "ani_hand_upgrade_close"));
  EXPECT_EQ(BackPresses(), "btn_close_upgrade");
  EXPECT_FALSE(IsOpen("item_upgrade"));

  // The dialog is closed already, yet it is given its input back along with the garage; otherwise
  // it would still be greyed the next time it opened.
  Fire(n, {"Close"});
  EXPECT_TRUE(PageTakesInput("car_shop"));
  EXPECT_TRUE(PageTakesInput("item_upgrade"));
}

// ---------------------------------------------------------------- endless

TEST_F(TutorialNodes, EndlessLeadsFromTheGarageBackToTheLobbysEndlessButton) {
  // The lobby is opened first and the garage over it, so that the return button pressed later has
  // the lobby to lead back to.
  OpenWindow("gamemodel");
  OpenGarage();
  GraphNode& n = Node("tutorial_endless");

  Fire(n, {"OpenOkBox"});
  EXPECT_TRUE(IsOpen("ok_box"));
  EXPECT_EQ(On("ok_box", "dt_ok_content").Text(), "tutorial_text_endless");
  EXPECT_EQ(CurrentPage(), "car_shop");
  EXPECT_FALSE(PageTakesInput("car_shop"));
  // The box is on top and takes the key; its OK closes it.
  EXPECT_EQ(BackPresses(), "btn_ok");
  EXPECT_FALSE(IsOpen("ok_box"));

  Fire(n, {"ShowBackHand"});
  EXPECT_TRUE(HandPlays("car_shop", "ani_hand_garage_back"));
  EXPECT_FALSE(PageTakesInput("car_shop"));
  EXPECT_TRUE(Enabled("car_shop", "btn_return_bar"));
  EXPECT_EQ(BackPresses(), "btn_return_bar");
  ASSERT_TRUE(IsOpen("gamemodel"));

  Fire(n, {"ShowEndlessHand"});
  EXPECT_EQ(CurrentPage(), "gamemodel");
  EXPECT_FALSE(PageTakesInput("gamemodel"));
  EXPECT_TRUE(Enabled("gamemodel", "btn_endless"));
  EXPECT_TRUE(HandPlays("gamemodel", "ani_hand_endless"));

  // Over is fired with the endless button still unpressed, so the cleanup is seen to come from the
  // input alone and not from leaving the lobby.
  Fire(n, {"Over"});
  EXPECT_TRUE(PageTakesInput("gamemodel"));
  EXPECT_FALSE(Shown("gamemodel", "ani_hand_endless"));
}

// ---------------------------------------------------------------- evolve, reward

TEST_F(TutorialNodes, EvolveGreysTheCurrentPageUnderItsCaption) {
  OpenGarage(0);
  // The other menu nodes make a page current themselves; this one greys whichever page is current,
  // so the case has to choose it before the node starts.
  game().ui.SetCurPage("car_shop");
  GraphNode& n = Node("tutorial_evolve");
  Fire(n, {"Start"});
  EXPECT_EQ(Caption(), "tutorial_evolve");
  EXPECT_FALSE(PageTakesInput("car_shop"));
  CloseCaption();
  Fire(n, {"Over"});
  EXPECT_TRUE(PageTakesInput("car_shop"));
}

TEST_F(TutorialNodes, RewardPointsAtTheLobbysRewardButton) {
  OpenWindow("gamemodel");
  Close("reward");  // the day's sign-in opens it over the lobby
  GraphNode& n = Node("tutorial_reward");
  Fire(n, {"ShowTutorial_text"});
  EXPECT_EQ(Caption(), "tutorial_reward");
  EXPECT_EQ(CurrentPage(), "gamemodel");
  EXPECT_FALSE(PageTakesInput("gamemodel"));
  CloseCaption();
  Fire(n, {"ShowBtnReward"});
  EXPECT_TRUE(Enabled("gamemodel", "btn_reward"));
  EXPECT_TRUE(HandPlays("gamemodel", "ani_hand_reward"));
  // The back key clicks the reward button as a tap would, which opens the reward page; it is
  // closed again before Over ends the tutorial.
  EXPECT_EQ(BackPresses(), "btn_reward");
  Close("reward");
  Fire(n, {"Over"});
  EXPECT_TRUE(PageTakesInput("gamemodel"));
  EXPECT_FALSE(Shown("gamemodel", "ani_hand_reward"));
}

// ---------------------------------------------------------------- ui_detect

TEST_F(TutorialNodes, UiDetectFiresOnceForWhatItWaitsForAndOnlyWhatCameAfterTheWaitBegan) {
  // `Out` removes the node's own graph, so a running graph means it has not fired.
  const auto detect = [this] {
    // Each call starts a new copy under the same path. The earlier one is gone by then, since its
    // node fired and had the graph removed.
    platform().entities.graphs.AddFile(
        "graph/detect.xml",
        "<graph><node id=\"n\" module=\"ui_detect\"/><node id=\"g\" module=\"event_graph\"/>"
        "<link from=\"n.Out\" to=\"g.RemoveGraph\" value=\"graph/detect.xml\"/></graph>");
    EXPECT_TRUE(platform().entities.StartGraph("graph/detect.xml"));
    return static_cast<GraphNode*>(platform().entities.graphs.FindNode("graph/detect.xml", "n"));
  };
  const auto running = [this] { return platform().entities.IsGraphRunning("graph/detect.xml"); };
  OpenWindow("gamemodel");
  Close("reward");

  // A click before the wait, and a click of another control, do not count; the back key's
  // simulated click does.
  ASSERT_TRUE(Tap("gamemodel", "btn_team"));
  Close("chedui_box");
  GraphNode* n = detect();
  // The tap on this same button lies before the wait. The frame that follows gives a remembered
  // click the chance to fire the node wrongly.
  n->FireInput("WaitClick", PortValue(std::string("btn_team")));
  Frame();
  EXPECT_TRUE(running());
  game().ui.PressButton("gamemodel", "btn_garage");
  EXPECT_TRUE(running());
  Close("car_shop");
  // No frame is run before the check: a click reaches the waiting node during the press itself.
  // The page waits below differ, as they need a frame to notice a change.
  game().ui.PressButton("gamemodel", "btn_team");
  EXPECT_FALSE(running());
  Close("chedui_box");
  Frame();

  // Pages: open, then closed, checked each frame.
  n = detect();
  n->FireInput("WaitOpen", PortValue(std::string("option")));
  Frame();
  EXPECT_TRUE(running());
  OpenWindow("option");
  Frame();
  EXPECT_FALSE(running());
  Frame();
  n = detect();
  // The page is still open when the wait begins, so the first frame must not fire.
  n->FireInput("WaitClose", PortValue(std::string("option")));
  Frame();
  EXPECT_TRUE(running());
  // Calling the wait off before the page closes is the point here: the closing and the frame after
  // it would otherwise fire the node and end the graph.
  n->FireInput("Over");
  Close("option");
  Frame();
  EXPECT_TRUE(running());  // the wait was called off
}

// ---------------------------------------------------------------- manager

// The HUD as the manager drives it.
class HudLog final : public Hud {
 public:
  void ShowTutorialLeft() override { calls.emplace_back("left"); }
  void ShowTutorialTiltLeft() override { calls.emplace_back("tilt_left"); }
  void ShowTutorialTiltRight() override { calls.emplace_back("tilt_right"); }
  void ShowTutorialText(std::string_view text) override { calls.emplace_back(text); }
  // Hands and captions go into one list, so a comparison checks their order among each other and
  // not just that each was shown.
  std::vector<std::string> calls;
};

TEST_F(TutorialNodes, ManagerCaptionsCountTheLeftSwipesAndTiltsTogether) {
  struct Case {
    std::vector<std::string_view> inputs;
    std::vector<std::string> calls;
  };
  // A left swipe shows its hand and then its caption; a tilt shows the caption first. The third
  // input of a case has no caption. In the second case two tilts use up the count, so the swipe
  // after them adds only its hand; counted apart, it would be the first swipe and add
  // tutorial_text_move_1.
  const Case cases[] = {
      {{"Move_left", "Move_left", "Move_left"},
       {"left", "tutorial_text_move_1", "left", "tutorial_text_move_3", "left"}},
      {{"Tilt_left", "Tilt_left", "Move_left"},
       {"tutorial_text_tilt_1", "tilt_left", "tutorial_text_tilt_2", "tilt_left", "left"}},
      {{"Tilt_right", "Tilt_right", "Tilt_right"},
       {"tutorial_text_tilt_4", "tilt_right", "tutorial_text_tilt_3", "tilt_right", "tilt_right"}},
  };
  for (const Case& c : cases) {
    // A new log for each case, registered before the node starts, so that the node's calls land in
    // this one and nothing from the case before is compared.
    auto hud = std::make_shared<HudLog>();
    game().ui.RegisterScript("Battle", hud);
    GraphNode& n = Node("tutorial_manager");
    // No input has been fired yet: starting the node is enough to make the race page current.
    EXPECT_EQ(CurrentPage(), "Battle");
    for (std::string_view input : c.inputs) n.FireInput(input);
    EXPECT_EQ(hud->calls, c.calls);
    // The counts must not carry over. The first case ends after three swipes, and the second
    // expects the captions to start from the beginning.
    platform().entities.RemoveGraph("graph/under_test.xml");
    Frame();
  }
}

TEST_F(TutorialNodes, ManagerFocusMissileFreesTheItemButtonWithItsHandAndMode) {
  OpenWindow("Battle");
  GraphNode& n = Node("tutorial_manager");
  n.FireInput("FocusMissile");
  EXPECT_TRUE(Shown("Battle", "btn_item1_hud"));
  EXPECT_TRUE(Enabled("Battle", "btn_item1_hud"));
  // The button plays the hand animation itself here, and the separate hand is only checked for
  // being shown, so HandPlays does not fit this step.
  EXPECT_EQ(On("Battle", "btn_item1_hud").CurrentAnimation(), "ani_hand");
  EXPECT_TRUE(Shown("Battle", "ani_hand_missile"));
  EXPECT_EQ(On("Battle", "dt_tutorial_text").Text(), "tutorial_text_item_1");
  EXPECT_EQ(BackPresses(), "btn_item1_hud");
}

TEST_F(TutorialNodes, ManagerSetTutorialDoneMovesTheProgressAndSavesOnlyOnceTheBuyCarStepIsDone) {
  struct Case {
    int from;
    std::string_view step;
    int to;
    bool saved;
  };
  // The move step: progress to the buy-car step, and the save still writes nothing.
  const Case cases[] = {{1, "TUTORIAL_STEP_MOVE", 2, false},
                        {2, "TUTORIAL_STEP_BUY_CAR", 3, true},
                        {5, "TUTORIAL_STEP_ITEM", 6, true}};
  for (const Case& c : cases) {
    game().record_account.m_tutorial_step = c.from;
    // The log keeps growing through the loop, so a save is recognised by the count rising past
    // this value, not by the line being present.
    const std::size_t saves = platform().log.Count("save file start.");
    GraphNode& n = Node("tutorial_manager");
    // Each case finishes the step the account stands at, and the progress moves on by one: from 2,
    // finishing the buy-car step gives 3.
    n.FireInput("SetTutorialDone", PortValue(std::string(c.step)));
    EXPECT_EQ(game().record_account.m_tutorial_step, c.to) << c.step;
    EXPECT_EQ(platform().log.Count("save file start.") > saves, c.saved) << c.step;
    platform().entities.RemoveGraph("graph/under_test.xml");
    Frame();
  }
}

}  // namespace
}  // namespace tarvik::testing
