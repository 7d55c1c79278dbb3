#pragma once
// The tutorial nodes: graph nodes that lead a new player through the first play. Each input does
// one step to the pages (make a page current, grey it, free the one control to press, show a hand
// on it and set the page's back-key mode so that key 27 presses it too); the graph files
// (assets/graph/tutorial_*.xml) hold the order of the steps and what triggers each. `ui_detect`
// is the trigger of the menu graphs: it waits for a click, a page opening or closing.

#include <string>
#include <string_view>

#include "race/nodes/graph_node.h"
#include "ui/ui.h"

namespace tarvik {

class Hud;

// "tutorial_manager": the race tutorials (steer, tilt, items) on the HUD "Battle".
class TutorialManager : public NodeModule<TutorialManager> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void Move_left();
  void Move_right();
  void Move_up();
  void Tilt_left();
  void Tilt_right();
  void HideIcon();
  void FocusLeft();
  void FocusRight();
  void FocusUp();
  void LockUp();
  void ControlAllOn();
  void ControlAllOff();
  void FocusMissile() { FocusItem(1); }
  void FocusRampage() { FocusItem(2); }
  void SetTutorialDone(std::string_view step);

  // Caption counters; `m_leftIndex` is shared by the left swipe and the left tilt.
  int m_leftIndex = 1;
  int m_rightIndex = 1;

 protected:
  void OnInit() override;

 private:
  // Looked up at each use: a layout load may give the page a new logic object.
  Hud* HudPage();
  void FocusItem(int button);
};

// "tutorial_buy_car": the first car bought, then on to career level 1_2 through the chapter map,
// the level list and the level start.
class TutorialBuyCar : public NodeModule<TutorialBuyCar> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void Start();
  void FocusOnBuy();
  void FocusContinue();
  void RecoverContinue();
  void FocusType();
  void FocusIndex();
  void FocusStart();
  void FocusStart2();
  void Over();
  void RemoveGraph();
  void PopCarBag();

  std::string file = "graph/tutorial_buy_car.xml";

 protected:
  void OnInit() override;
};

// "tutorial_upgrade": the first engine upgrade, from the garage through the upgrade dialog.
class TutorialUpgrade : public NodeModule<TutorialUpgrade> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void Start();
  void Focus1();
  void Event_Listen_btn_upgrade_engine();
  void Focus2();
  void Evnet_Listen_btn_autoselectitem();
  void Focus3();
  void Evnet_Listen_btn_upgrade();
  void Event_Listen_btn_close();
  void RemoveGraph();

  std::string file = "graph/tutorial_upgrade.xml";

 private:
  // On the current page: the three upgrade buttons off and their hands hidden.
  void DisableAll();
};

// "tutorial_endless": the way from the garage to the lobby's endless button.
class TutorialEndless : public NodeModule<TutorialEndless> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void OpenOkBox();
  void ShowBackHand();
  void ShowEndlessHand();
  void Over();
};

// "tutorial_evolve": a caption over the evolution dialog.
class TutorialEvolve : public NodeModule<TutorialEvolve> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void Start();
  void Over();
  void RemoveGraph();

  std::string file = "graph/tutorial_evolve.xml";
};

// "tutorial_reward": a caption and a hand on the lobby's reward button.
class TutorialReward : public NodeModule<TutorialReward> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  void ShowTutorial_text();
  void ShowBtnReward();
  void Over();
  void RemoveGraph();

  std::string file = "graph/tutorial_reward.xml";
};

// "ui_detect": fires `Out` once what it was last set to wait for happens: a click of a control of
// that name (a tap or a simulated click, heard at once, after the page has handled it), or,
// checked every frame, a page open, a page closed, or no copy of a graph running any more.
// `Over` stops the wait.
class UiDetect : public NodeModule<UiDetect>, public ClickWatcher {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;

  enum class Wait { None, Click, Open, Close, GraphOver };

  void WaitClick(std::string_view control);
  void WaitOpen(std::string_view page);
  void WaitClose(std::string_view page);
  void WaitGraphOver(std::string_view file);
  void Event_Over() { m_wait = Wait::None; }
  void Update(double t) override;
  void Clicked(std::string_view control) override;

  Wait m_wait = Wait::None;
  std::string m_name;
  bool m_watching = false;  // registered with the ui facade's click watchers
};

}  // namespace tarvik
