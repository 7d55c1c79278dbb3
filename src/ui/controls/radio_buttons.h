#pragma once
// Radio buttons shown by symbols or by materials, and the group box that keeps at most one of its
// children checked. A radio tells its parent first ("RADIO_CHECK"); the group then tells each
// other child ("RADIO_SETCHECK"), which unchecks it without a message.

#include "ui/page_script.h"

namespace tarvik {

class Game;

// What both radio kinds share: the look Properties, the parent they report to and their state.
class RadioBase : public ControlScript {
 public:
  static constexpr int RADIO_NORMAL = 0;
  static constexpr int RADIO_CHECKED = 1;
  static constexpr int RADIO_DISABLE = 2;

  explicit RadioBase(Game& game);

  // Shows `normal`, state normal, and listens to its parent (the group box).
  void EventInit(platform::UiControl& object) override;

  virtual void SetCheck(bool check) = 0;

  int m_state = RADIO_NORMAL;

 protected:
  // Shows the look Property of a state: a symbol or a material.
  virtual void Show(int state) = 0;
  // "RADIO_CHECK" to the parent, then (when asked) "BN_CLICK" to every listener.
  void TellChecked(bool click);
  void TellEnabled(bool enable);

  Game& m_game;

 private:
  static int OnParent(platform::UiScript& self, std::string_view message, int p0, int p1);
};

// "radiobutton": a checked or disabled radio ignores touches and checking again.
class RadioButton : public RadioBase {
 public:
  using RadioBase::RadioBase;

  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int, double, double) override { return 1; }
  int EventTouchEnd(int, double, double) override { return 1; }

  // Checks a normal radio (telling the group, and clicking when `send_click`), or unchecks a
  // checked one; anything else changes nothing.
  void SetCheck(bool check, bool send_click);
  void SetCheck(bool check) override { SetCheck(check, false); }
  // Back to normal from disabled only; disabling works from any state and always tells.
  void Enable(bool enable);

 protected:
  void Show(int state) override;
};

// "mradiobutton": checking works from every state and clicks every time.
class MRadioButton : public RadioBase {
 public:
  static constexpr int MATERIAL_RADIO_NORMAL = RADIO_NORMAL;
  static constexpr int MATERIAL_RADIO_CHECKED = RADIO_CHECKED;
  static constexpr int MATERIAL_RADIO_DISABLE = RADIO_DISABLE;

  using RadioBase::RadioBase;

  int EventTouchBegin(int touch, double x, double y) override;

  void SetCheck(bool check) override;
  // Back to normal from disabled only; a disabled one is not disabled again.
  void Enable(bool enable);

 protected:
  void Show(int state) override;
};

// "groupbox": listens to each child by name; children are told apart by their names.
class GroupBox : public ControlScript {
 public:
  explicit GroupBox(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  // Adds the control as a child and listens to it like the others.
  void AddChild(platform::UiControl& control);

 private:
  static int OnChild(platform::UiScript& self, std::string_view message, int p0, int p1);

  Game& m_game;
};

}  // namespace tarvik
