/*
 * Turns touches on a control into symbol changes and page notifications. EventInit has to come
 * first: it stores the control that the touch handlers use without a null check. Both buttons
 * share Press and Unpress, which hold one finger by capture; Button then reports a click, while
 * SteerButton only keeps its pressed state. CheckBox takes no capture, as it flips and notifies as
 * soon as it is touched.
 */
#include "ui/controls/buttons.h"

#include <string>

#include "game/game.h"
#include "ui/ui.h"

namespace tarvik {

// ---------------------------------------------------------------- push buttons

SymbolButton::SymbolButton(Game& game) : m_game(game) {
  Properties.Declare("normal", std::string());
  Properties.Declare("press", std::string());
}

void SymbolButton::EventInit(platform::UiControl& object) {
  m_object = &object;
  // Needs m_object already set, or the first symbol would not reach the control.
  Show(BUTTON_NORMAL);
  m_ID = object.Id();
}

void SymbolButton::Show(int state) {
  m_state = state;
  if (m_object) m_object->SetSymbol(Properties.Text(state == BUTTON_PRESS ? "press" : "normal"));
}

void SymbolButton::SetSymbol(std::string_view normal, std::string_view press) {
  Properties.Set("normal", std::string(normal));
  Properties.Set("press", std::string(press));
  // Shows the normal symbol at once, whatever the state; the new press symbol appears with the
  // next Show(BUTTON_PRESS).
  if (m_object) m_object->SetSymbol(normal);
}

void SymbolButton::EnableButton(bool enable, std::optional<double> grey) {
  m_bEnAble = enable;
  if (m_object) ShowEnabled(*m_object, enable, true, grey);
}

// Without a `disable` text, disabling leaves the current symbol in place.
void SymbolButton::Enable(bool enable) {
  m_bEnAble = enable;
  if (!m_object) return;
  m_object->EnableInput(enable, false);
  if (enable) {
    m_object->SetSymbol(Properties.Text("normal"));
  } else if (const std::string& disable = Properties.Text("disable"); !disable.empty()) {
    m_object->SetSymbol(disable);
  }
}

void SymbolButton::Press(int touch) {
  // A second finger changes nothing while the first is held, so m_touch keeps naming the finger
  // that holds the button.
  if (m_bTouchBegin) return;
  Show(BUTTON_PRESS);
  m_object->CaptureTouch(touch);
  m_bTouchBegin = true;
  m_touch = touch;
}

void SymbolButton::Unpress(int touch) {
  // Cleared before the capture is let go, so that Button's EventReleaseCapture returns at once
  // should the release call it.
  m_bTouchBegin = false;
  m_object->ReleaseTouch(touch);
  Show(BUTTON_NORMAL);
}

Button::Button(Game& game) : SymbolButton(game) {
  Properties.Declare("disable", std::string());
  Properties.Declare("sound", std::string());
}

int Button::EventTouchBegin(int touch, double, double) {
  Press(touch);
  return 1;
}

int Button::EventTouchMove(int touch, double x, double y) {
  if (!Ours(touch)) return 1;
  // The capture stays, so sliding back inside presses the button again.
  Show(m_object->HitTest(x, y) ? BUTTON_PRESS : BUTTON_NORMAL);
  return 1;
}

int Button::EventTouchEnd(int touch, double x, double y) {
  if (!Ours(touch)) return 0;
  Unpress(touch);
  // Lifting the finger outside cancels the click.
  if (!m_object->HitTest(x, y)) return 1;
  // The pressed state is gone before the page hears the click; the sound follows it.
  const std::string name = m_object->Name();
  m_object->Notify("BN_CLICK", m_ID, 0);
  // The name was copied before Notify, so it is the clicked one whatever the page's handler did.
  m_game.ui.HeardClick(name);
  PlaySoundProperty(m_game, Properties.Text("sound"));
  return 1;
}

void Button::EventReleaseCapture() {
  // After a normal lift there is nothing to undo; otherwise the capture was lost during a press,
  // which ends without a click.
  if (!m_bTouchBegin) return;
  m_bTouchBegin = false;
  Show(BUTTON_NORMAL);
}

SteerButton::SteerButton(Game& game) : SymbolButton(game) { Properties.Declare("disable", std::string()); }

int SteerButton::EventTouchBegin(int touch, double, double) {
  Press(touch);
  return 1;
}

// Ends the hold wherever the finger lifts, with no hit test and no notification.
int SteerButton::EventTouchEnd(int touch, double, double) {
  if (!Ours(touch)) return 0;
  Unpress(touch);
  return 1;
}

void SteerButton::EventReleaseCapture() {
  // Goes on as well when only m_state is still pressed, so losing the capture cannot leave the
  // button down.
  if (!m_bTouchBegin && m_state != STEER_BUTTON_PRESS) return;
  m_bTouchBegin = false;
  Show(STEER_BUTTON_NORMAL);
}

// ---------------------------------------------------------------- check box

CheckBox::CheckBox(Game& game) : m_game(game) {
  Properties.Declare("normal", std::string());
  Properties.Declare("checked", std::string());
  Properties.Declare("sound", std::string());
}

void CheckBox::EventInit(platform::UiControl& object) {
  m_object = &object;
  Show(false);  // the first-change mark stays as it is
}

void CheckBox::Show(bool checked) {
  m_state = checked ? CHECKBOX_CHECKED : CHECKBOX_NORMAL;
  if (m_object) m_object->SetSymbol(Properties.Text(checked ? "checked" : "normal"));
}

int CheckBox::EventTouchBegin(int, double, double) {
  // A touch also uses up the forced first notification of SetCheck.
  m_bInit = true;
  if (GetCheck()) {
    Show(false);
    // Sent after Show, so the handler finds the new state.
    m_object->Notify("BN_UNCHECK", 0, 0);
  } else {
    Show(true);
    m_object->Notify("BN_CHECK", 0, 0);
    PlaySoundProperty(m_game, Properties.Text("sound"));
  }
  return 1;
}

void CheckBox::SetCheck(bool checked) {
  // The first call notifies even when the state stays: the options page relies on it to run its
  // handlers once at opening.
  if (checked == GetCheck() && m_bInit) return;
  // Set before Notify, so a handler that calls SetCheck with the same state returns at once
  // instead of notifying again.
  m_bInit = true;
  Show(checked);
  if (m_object) m_object->Notify(checked ? "BN_CHECK" : "BN_UNCHECK", 0, 0);
}

// Silent, and it leaves m_bInit alone, so a first SetCheck afterwards still notifies.
void CheckBox::Check(bool checked) { Show(checked); }

}  // namespace tarvik
