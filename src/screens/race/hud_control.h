#pragma once
// `hudcontrol`, the HUD's swipe pane "pane_control": follows one touch and sends one gesture
// per touch ("HUD_CONTROL" with 1 left, 2 right, 3 up, 4 down and its control id) to every
// listener of its name once the drag passes a threshold. Positive y of the touch coordinates
// points up, so an upward swipe is `CTRL_UP`.

#include "ui/page_script.h"

namespace tarvik {

class Game;

class HudControl final : public ControlScript {
 public:
  static constexpr int TOUCH_NORMAL = 0;
  static constexpr int TOUCH_MOVE = 1;
  static constexpr int TOUCH_UP = 2;
  static constexpr int TOUCH_DOWN = 3;
  static constexpr int CTRL_LEFT = 1;
  static constexpr int CTRL_RIGHT = 2;
  static constexpr int CTRL_UP = 3;
  static constexpr int CTRL_DOWN = 4;
  // Touch units a drag must pass, sideways and up or down; a drag is vertical when |dy| is more
  // than kSteep times |dx|.
  static constexpr double kSide = 20;
  static constexpr double kVertical = 25;
  static constexpr double kSteep = 1.5;

  explicit HudControl(Game& game) : m_game(game) {}

  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;
  void EventReleaseCapture() override;

  // The gesture of a drag, 0 while none holds.
  static int Gesture(double dx, double dy);

  int m_state = TOUCH_NORMAL;
  int m_id = -1;
  double m_xLast = 0, m_yLast = 0;
  double m_xMove = 0, m_yMove = 0;

 private:
  void Test();
  Game& m_game;
};

}  // namespace tarvik
