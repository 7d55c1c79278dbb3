#pragma once
// Push buttons, the hold button and the check box: controls that change their symbol under the
// finger and tell the page by name ("BN_CLICK", "BN_CHECK", "BN_UNCHECK").

#include <optional>
#include <string_view>

#include "ui/controls/control_look.h"
#include "ui/page_script.h"

namespace tarvik {

class Game;

// What the push buttons share: the id they send, the `normal` and `press` symbols, and greying.
// A button follows the one touch that pressed it; a second finger is ignored to its end.
// The list button uses only SetID, SetSymbol and EnableButton.
class SymbolButton : public ControlScript {
 public:
  static constexpr int BUTTON_NORMAL = 0;
  static constexpr int BUTTON_PRESS = 1;

  explicit SymbolButton(Game& game);

  // Shows the normal symbol; the control's id is the p0 of its clicks until SetID.
  void EventInit(platform::UiControl& object) override;

  void SetID(int id) { m_ID = id; }
  int GetID() const { return m_ID; }
  // Replaces both symbol Properties and shows the new normal one.
  void SetSymbol(std::string_view normal, std::string_view press);
  // Input on for the button and its children with full brightness, or input off and greyed
  // (0.4, or `grey` in either case).
  void EnableButton(bool enable, std::optional<double> grey = std::nullopt);
  // Input on with the normal symbol, or input off with the `disable` symbol when there is one;
  // the tint stays.
  void Enable(bool enable);
  bool GetEnable() const { return m_bEnAble; }

  int m_state = BUTTON_NORMAL;
  bool m_bTouchBegin = false;  // a touch began on the button and has not ended
  bool m_bEnAble = true;       // the last value given to EnableButton or Enable
  int m_ID = -1;

 protected:
  void Show(int state);
  bool Ours(int touch) const { return m_bTouchBegin && touch == m_touch; }
  // A touch begin: pressed, with the touch captured; a second finger changes nothing.
  void Press(int touch);
  // The end of our touch: capture released, back to normal.
  void Unpress(int touch);

  Game& m_game;
  int m_touch = kNoTouch;
};

// "button": clicks when released inside; sliding out and back in presses it again.
class Button : public SymbolButton {
 public:
  explicit Button(Game& game);

  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;
  void EventReleaseCapture() override;
  std::optional<int> ClickId() const override { return m_ID; }
};

// "steerbutton": pressed while held, wherever the finger goes; the race polls IsPress.
class SteerButton : public SymbolButton {
 public:
  static constexpr int STEER_BUTTON_NORMAL = BUTTON_NORMAL;
  static constexpr int STEER_BUTTON_PRESS = BUTTON_PRESS;

  explicit SteerButton(Game& game);

  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;
  void EventReleaseCapture() override;

  bool IsPress() const { return m_state == STEER_BUTTON_PRESS; }
};

// "checkbox": a touch toggles it at once.
class CheckBox : public ControlScript {
 public:
  static constexpr int CHECKBOX_NORMAL = 0;
  static constexpr int CHECKBOX_CHECKED = 1;

  explicit CheckBox(Game& game);

  void EventInit(platform::UiControl& object) override;
  int EventTouchBegin(int touch, double x, double y) override;

  // Sets the state and notifies when it changes, and always on the first change of the box.
  void SetCheck(bool checked);
  // State and symbol only: no message, and the first change is still to come.
  void Check(bool checked);
  bool GetCheck() const { return m_state == CHECKBOX_CHECKED; }

  int m_state = CHECKBOX_NORMAL;
  bool m_bInit = false;  // set by the first change through a touch or SetCheck

 private:
  void Show(bool checked);

  Game& m_game;
};

}  // namespace tarvik
