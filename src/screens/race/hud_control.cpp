#include "screens/race/hud_control.h"

#include <cmath>

#include "game/game.h"

namespace tarvik {

int HudControl::Gesture(double dx, double dy) {
  const bool vertical = std::abs(dy) > kSteep * std::abs(dx);
  if (vertical && dy > kVertical) return CTRL_UP;
  if (vertical && dy < -kVertical) return CTRL_DOWN;
  if (dx > kSide) return CTRL_RIGHT;
  if (dx < -kSide) return CTRL_LEFT;
  return 0;
}

int HudControl::EventActive(platform::UiControl& /*object*/) {
  m_state = TOUCH_UP;
  m_id = -1;
  return 0;
}

void HudControl::Update(double /*elapsed*/) {
  if (m_state == TOUCH_DOWN) Test();
}

void HudControl::Test() {
  const int code = Gesture(m_xMove - m_xLast, m_yMove - m_yLast);
  if (code == 0 || !m_object) return;
  m_state = TOUCH_MOVE;
  m_object->Notify("HUD_CONTROL", code, m_object->Id());
}

int HudControl::EventTouchBegin(int touch, double x, double y) {
  // One finger at a time: a second touch is refused.
  if (m_state != TOUCH_UP || !m_object) return 0;
  m_object->CaptureTouch(touch);
  m_id = touch;
  m_xLast = m_xMove = x;
  m_yLast = m_yMove = y;
  m_state = TOUCH_DOWN;
  return 1;
}

int HudControl::EventTouchMove(int touch, double x, double y) {
  if (m_game.platform.ui.IsEditor() || touch != m_id) return 0;
  m_xMove = x;
  m_yMove = y;
  return 1;
}

int HudControl::EventTouchEnd(int touch, double x, double y) {
  if (touch != m_id || !m_object) return 0;
  m_object->ReleaseTouch(touch);
  m_xMove = x;
  m_yMove = y;
  // A flick that starts and ends between two frames is still recognised here.
  if (m_state == TOUCH_DOWN) Test();
  m_state = TOUCH_UP;
  m_id = -1;
  return 1;
}

void HudControl::EventReleaseCapture() {
  // Another control took the touch: the pane is free for the next one.
  m_state = TOUCH_UP;
  m_id = -1;
}

}  // namespace tarvik
