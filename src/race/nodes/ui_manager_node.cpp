/*
 * Turns the inputs of the race graphs into calls on the UI, the race state and the traffic
 * spawner. Inputs that only open or close a page go by its name, while the fades and the revive
 * box need the page's script, held in pointers that Start fills. The main-task panel is the one
 * page filled here: Show opens it and writes the current task's details, Leave plays its exit
 * animation and Hide closes it.
 */
#include "race/nodes/ui_manager_node.h"

#include <cmath>
#include <string>

#include "common/number_text.h"
#include "data/level_data.h"
#include "game/game.h"
#include "platform/system_event.h"
#include "race/levelinfo.h"
#include "race/task_data.h"
#include "race/task_manager.h"
#include "screens/race/faces/blackscreen.h"
#include "screens/race/faces/hud.h"
#include "screens/race/faces/revive.h"
#include "screens/race/faces/whitescreen.h"
#include "traffic/ai_manager.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

// `ShowNativeAd` and `HideNativeAd` are declared ports with empty handlers, so these two inputs do
// nothing.
const InputPort kInputs[] = {
    In<&UiManagerNode::Event_Start>("Start", "Event_Start"),
    In<&UiManagerNode::Event_ShowHud>("HudSHow", "Event_ShowHud"),
    In<&UiManagerNode::Event_HideHud>("HudHide", "Event_HideHud"),
    In<&UiManagerNode::Event_ShowOver>("OverWndShow", "Event_ShowOver"),
    In<&UiManagerNode::Event_Black>("Black", "Event_Black"),
    In<&UiManagerNode::Event_BlackOut>("BlackOut", "Event_BlackOut"),
    In<&UiManagerNode::Event_White>("White", "Event_White"),
    In<&UiManagerNode::Event_ShowReviveWnd>("ReviveWndShow", "Event_ShowReviveWnd"),
    In<&UiManagerNode::Evnet_HideReviveWnd>("ReviveWndHide", "Evnet_HideReviveWnd"),
    In<&UiManagerNode::Event_ShowReviveBox>("ReviveBoxShow", "Event_ShowReviveBox"),
    In<&UiManagerNode::Event_GamePause_On>("GamePause_On", "Event_GamePause_On"),
    In<&UiManagerNode::Event_GamePause_Off>("GamePause_Off", "Event_GamePause_Off"),
    In<&UiManagerNode::Event_ClearAllAI>("ClearAllAI", "Event_ClearAllAI"),
    In<&UiManagerNode::Event_LevelDelayOn>("LevelDelayOn", "Event_LevelDelayOn"),
    In<&UiManagerNode::Event_LevelDelayOff>("LevelDelayOff", "Event_LevelDelayOff"),
    In<&UiManagerNode::Event_MainTaskInfoShow>("MainTaskInfoShow", "Event_MainTaskInfoShow"),
    In<&UiManagerNode::Event_MainTaskInfoLeave>("MainTaskInfoLeave", "Event_MainTaskInfoLeave"),
    In<&UiManagerNode::Event_MainTaskInfoHide>("MainTaskInfoHide", "Event_MainTaskInfoHide"),
    In<&UiManagerNode::Event_ShowNativeAd>("ShowNativeAd", "Event_ShowNativeAd"),
    In<&UiManagerNode::Event_HideNativeAd>("HideNativeAd", "Event_HideNativeAd"),
};

// A task missing from this table makes MainTaskInfoShow hide the tip panel.
constexpr UiManagerNode::Tip kTips[] = {
    {"R_OVERTAKE_COUNT", "help_dangerDrive", "tips_overtake_"},
    {"R_HIT_OVER_COUNT", "help_hitover", "tips_crash_car_"},
    {"R_NOS_TIME", "help_pic1", "tips_rush_"},
    {"R_FLY_SHOW", "help_pic3", "tips_fly_show_"},
};

constexpr std::string_view kHudPage = "Battle";

}  // namespace

const NodeEvents UiManagerNode::kEvents{kInputs, {}, {}};

// The result points into the constant table, so a caller may keep it.
const UiManagerNode::Tip* UiManagerNode::TipOf(std::string_view task) {
  for (const Tip& tip : kTips) {
    if (tip.task == task) return &tip;
  }
  return nullptr;
}

// Looks up all four scripts, whichever input asked, and leaves m_bStarted alone: until Start
// comes, each fade or revive-box input looks them up again instead of relying on a pointer taken
// early.
void UiManagerNode::TakePages() {
  Ui& ui = m_game.ui;
  m_blackScreen = ui.Script<BlackScreen>("blackscreen");
  m_hud = ui.Script<Hud>(kHudPage);
  m_wndRevive = ui.Script<Revive>("revive");
  m_whiteScreen = ui.Script<WhiteScreen>("white_screen");
}

void UiManagerNode::Event_Start() {
  TakePages();
  m_bStarted = true;
  m_game.ui.SetCurPage(kHudPage);
}

void UiManagerNode::Event_ShowHud() { m_game.ui.OpenWindow(kHudPage); }

void UiManagerNode::Event_HideHud() {
  if (m_game.ui.IsOpen(kHudPage)) m_game.ui.Close(kHudPage);
}

void UiManagerNode::Event_ShowOver() { m_game.levelinfo.GameOver(); }

void UiManagerNode::Event_Black() {
  if (!m_bStarted || !m_blackScreen) TakePages();
  // Still null when the lookup found no script; the fade is then dropped without a log line.
  if (m_blackScreen) m_blackScreen->Flash();
}

void UiManagerNode::Event_BlackOut() {
  if (!m_bStarted || !m_blackScreen) TakePages();
  if (m_blackScreen) m_blackScreen->BlackOut();
}

void UiManagerNode::Event_White() {
  if (!m_bStarted || !m_whiteScreen) TakePages();
  if (m_whiteScreen) m_whiteScreen->White();
}

void UiManagerNode::Event_ShowReviveWnd() { m_game.ui.OpenWindow("revive"); }

void UiManagerNode::Evnet_HideReviveWnd() {
  // Sent even when the page is already closed; only the Close below depends on IsOpen.
  m_game.SystemRequest(SE_HIDE_NATIVE);
  if (m_game.ui.IsOpen("revive")) m_game.ui.Close("revive");
}

void UiManagerNode::Event_ShowReviveBox() {
  if (!m_bStarted || !m_wndRevive) TakePages();
  if (m_wndRevive) m_wndRevive->ShowReviveBox();
}

// EnableButton gets no page name, so the HUD is made current first. Both pause inputs come through
// here, and nothing in this node enables the button again.
void UiManagerNode::HoldPauseButton() {
  Ui& ui = m_game.ui;
  ui.SetCurPage(kHudPage);
  ui.EnableButton("btn_pause", false);
}

// This input resumes the race and `GamePause_Off` pauses it. Resume logs and ignores the call
// unless a race is running and paused.
void UiManagerNode::Event_GamePause_On() {
  HoldPauseButton();
  m_game.levelinfo.Resume();
}

void UiManagerNode::Event_GamePause_Off() {
  HoldPauseButton();
  m_game.levelinfo.Pause();
}

void UiManagerNode::Event_ClearAllAI() { m_game.levelinfo.RemoveAllAICar(); }

void UiManagerNode::EnableTraffic(bool enable) {
  // Either way the spawner clears the road of traffic.
  if (AiManager* spawner = m_game.levelinfo.m_aiManager.get()) {
    spawner->Enable(enable);
  } else {
    // The switch is not remembered: a spawner that registers later does not get it from here.
    m_game.Log("ui_manager:", enable ? "LevelDelayOn" : "LevelDelayOff", ": no traffic spawner in the race to switch");
  }
}

void UiManagerNode::Event_LevelDelayOn() { EnableTraffic(true); }
void UiManagerNode::Event_LevelDelayOff() { EnableTraffic(false); }

void UiManagerNode::Event_MainTaskInfoShow() {
  LevelInfo& li = m_game.levelinfo;
  // Type 0 races show no task panel; Leave and Hide test the same type, so all three inputs skip
  // it together.
  if (li.m_type == 0 || !li.m_levelData) return;
  Ui& ui = m_game.ui;
  platform::UiControl* page = ui.OpenWindow(kTaskPage);
  if (!page) return;
  page->PlayAnimation("ani_in", false, true);
  const LevelRow& row = *li.m_levelData;
  const int num = li.m_mainTaskNum;
  // A number other than 2 or 3 picks the first task.
  const std::string& task = num == 3 ? row.m_task3 : num == 2 ? row.m_task2 : row.m_task1;

  if (auto* title = ui.FindControl(*page, "main_task_title")) title->SetTextKey(task);
  if (auto* count = ui.FindControl(*page, "dt_main_task_count")) {
    // The kind and the text together decide the count, tried in order: score, a text with a slash,
    // rate, then the text as it is. A rate goal of 0.75 becomes "75%", and fractions of a percent
    // are cut off.
    const std::optional<int> kind = m_game.task_manager.GetTaskValueType(task);
    const std::optional<TaskText> value = m_game.task_manager.GetLevelTaskValueToString(num, false);
    const std::string text = value ? value->text : std::string();
    // An empty kind is unequal to DATA_TYPE_BOOL, so the count stays visible for a task whose type
    // is not found.
    count->SetVisible(kind != DATA_TYPE_BOOL);
    if (kind == DATA_TYPE_SCORE) {
      // Keeps the leading digits: "5000 m" gives "5000". A text of digits alone finds no end and
      // is taken whole.
      count->SetText(text.substr(0, text.find_first_not_of("0123456789")));
    } else if (auto slash = text.find('/'); slash != std::string::npos) {
      // The goal follows the slash: "0/15" gives "15".
      count->SetText(std::string_view(text).substr(slash + 1));
    } else if (kind == DATA_TYPE_RATE) {
      // A rate task's value has no "/": its goal, written as the rate is, says what to reach.
      count->SetText(NumberText(std::floor(row.GetTaskGoal(num) * 100)) + "%");
    } else {
      // Without a value this writes an empty text, so no number from an earlier race stays on the
      // page.
      count->SetText(text);
    }
  }

  const bool timed = li.IsTimeLimitedRace();
  // Set both ways, so a label shown for a timed race is hidden again for an untimed one.
  if (auto* panel = ui.FindControl(*page, "label_time_left_before")) panel->SetVisible(timed);
  if (timed) {
    if (auto* limit = ui.FindControl(*page, "dt_time_left_before")) {
      limit->SetText(NumberText(row.m_timeLimit) + "\"");
    }
  }

  platform::UiControl* tipPanel = ui.FindControl(*page, "label_tip_graph");
  const Tip* tip = TipOf(task);
  // Also set both ways, since the picture and text below are left untouched when there is no tip.
  if (tipPanel) tipPanel->SetVisible(tip != nullptr);
  if (tip) {
    if (auto* picture = ui.FindControl(*page, "pic_tip")) picture->SetImage(tip->picture);
    if (auto* text = ui.FindControl(*page, "dt_task_desc")) text->SetTextKey(tip->text);
  }
}

void UiManagerNode::Event_MainTaskInfoLeave() {
  if (m_game.levelinfo.m_type == 0) return;
  // GetPage is used so that leaving does not open the panel. The page is closed only by
  // MainTaskInfoHide, so a graph has to send that input as well.
  if (platform::UiControl* page = m_game.ui.GetPage(kTaskPage)) page->PlayAnimation("ani_out", false, true);
}

void UiManagerNode::Event_MainTaskInfoHide() {
  if (m_game.levelinfo.m_type == 0) return;
  if (m_game.ui.IsOpen(kTaskPage)) m_game.ui.Close(kTaskPage);
}

}  // namespace tarvik
