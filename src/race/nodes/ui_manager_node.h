#pragma once
// `ui_manager`, the race UI node: the race graphs drive the race pages through its inputs (the
// HUD, the fades, the revive page, the pause, the traffic, the career main-task panel and the
// race end). It has no outputs and no frame of its own.
//
// The page logics are taken at `Start`; an input that comes before `Start` (or a page without
// its logic) takes them then, so no input ever acts on a missing page.

#include <string_view>

#include "race/nodes/graph_node.h"

namespace tarvik {

class Hud;
class BlackScreen;
class Revive;
class WhiteScreen;

class UiManagerNode : public NodeModule<UiManagerNode> {
 public:
  using NodeModule::NodeModule;
  static const NodeEvents kEvents;
  static constexpr std::string_view kTaskPage = "main_task_info";

  void Event_Start();
  void Event_ShowHud();
  void Event_HideHud();
  void Event_ShowOver();
  void Event_Black();
  void Event_BlackOut();
  void Event_White();
  void Event_ShowReviveWnd();
  void Evnet_HideReviveWnd();
  void Event_ShowReviveBox();
  void Event_GamePause_On();
  void Event_GamePause_Off();
  void Event_ClearAllAI();
  void Event_LevelDelayOn();
  void Event_LevelDelayOff();
  void Event_MainTaskInfoShow();
  void Event_MainTaskInfoLeave();
  void Event_MainTaskInfoHide();
  void Event_ShowNativeAd() {}
  void Event_HideNativeAd() {}

  // The tip picture and text of a main task; nothing for a task without a tip.
  struct Tip {
    std::string_view task;
    std::string_view picture;
    std::string_view text;
  };
  static const Tip* TipOf(std::string_view task);

  Hud* m_hud = nullptr;
  BlackScreen* m_blackScreen = nullptr;
  Revive* m_wndRevive = nullptr;
  WhiteScreen* m_whiteScreen = nullptr;

 private:
  // The page logics, taken now if `Start` has not come yet.
  void TakePages();
  // "Battle" current, its pause button disabled and greyed.
  void HoldPauseButton();
  void EnableTraffic(bool enable);
  bool m_bStarted = false;
};

}  // namespace tarvik
