#pragma once
// Scrolling lists and the button of their rows. A list follows the finger, stretches with a
// rubber band beyond its ends, slides on after a flick with a per-frame decay, brakes hard past an
// end and eases back to it. A row's list button hands its touch to the list as soon as the finger
// moves, so that a drag that starts on a row scrolls the list.

#include "ui/controls/buttons.h"
#include "ui/page_script.h"

namespace tarvik {

class Game;

// The rules of both lists along one axis. Positions are the list control's scroll position along
// its axis, in screen units. The horizontal list runs from 0 (start) to -L (end), the vertical one
// from 0 to +L; in both, moving the finger by d moves the position by d.
class ScrollList : public ControlScript {
 public:
  static constexpr int TAB_NORMAL = 0;
  static constexpr int TAB_MOVING = 1;  // a touch that began on the list is down
  // Motion states; 0 is the state after a release without fling. Every state but the fling and
  // the eased stop eases the list towards its target.
  static constexpr int TAB_STATE_AUTO_SLIDE = 1;
  static constexpr int TAB_STATE_FOLLOW_FINGER = 2;
  static constexpr int TAB_STATE_STOPING = 3;
  static constexpr int TAB_STATE_STOP = 4;

  // What tells the two lists apart.
  struct Axis {
    bool horizontal;
    double decay;          // share of the fling speed lost each frame
    double stop_speed;     // units/s: below it a fling turns into the eased stop
    double release_speed;  // units/s: bound of the speed a release gives
    double tap_range;      // units: a release closer than this to the down point may be a tap
  };

  ScrollList(Game& game, const Axis& axis);

  int EventActive(platform::UiControl& object) override;
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;
  void Update(double elapsed) override;

  // Lays out the visible children, sets the scroll limit and sends the list back to its start
  // (smoothly, through the follow rule, unless a fling or an eased stop is running).
  void CalcLayout();
  // Moves to the position (clamped to the range): at once for duration 0, else by an eased stop.
  void ScrollToPos(double pos, double duration);
  double GetScrollPos() const;
  // Target and position at once, unclamped (an attached scroll bar drags the list).
  void SetScrollPos(double pos);
  void SetScrollBar(platform::UiControl& bar) { m_scroll = &bar; }
  // Tells the attached scroll bar, if any.
  void UpdateScrollbar(double pos);

  int m_state = TAB_NORMAL;
  int m_slide_state = TAB_STATE_STOP;
  // Along the list's axis (the design's m_DownX / m_DownY and so on).
  double m_Down = 0;         // touch coordinate at touch down
  double m_Last = 0;         // touch coordinate of the previous move event
  double m_OldScroll = 0;    // scroll position at touch down
  double m_ScrollLimit = 0;  // L
  double m_DesireScrollPos = 0;
  double m_OldScrollPos = 0;  // where the eased stop began
  double m_fVelocity = 0;     // units/s
  double m_fMaxSpeed = 6000;  // units/s, bound of the fling speed in every frame
  double m_fDeltaTime = 0;    // s since the eased stop began
  double m_fMaxTime = 0;      // s, length of the eased stop
  double m_fBeginTime = 0;    // platform clock at touch down, s
  bool m_fFirstDown = false;  // a touch is down and the drag has not started
  bool m_fFirstMove = false;  // the drag has started: the list holds the touch capture
  bool m_bFarMove = false;    // the last move step was longer than 5 units
  platform::UiControl* m_scroll = nullptr;

 private:
  double Along(double x, double y) const { return m_axis.horizontal ? x : y; }
  // +1 when the end lies on the positive side (vertical), -1 otherwise.
  double EndSign() const { return m_axis.horizontal ? -1 : 1; }
  double End() const { return EndSign() * m_ScrollLimit; }
  bool BeyondStart(double pos) const { return EndSign() * pos < 0; }
  bool BeyondEnd(double pos) const { return EndSign() * pos > m_ScrollLimit; }
  double Clamped(double pos) const;
  double RubberBand(double pos) const;
  void SetPos(double pos);
  void BeginStop(double from, double to);
  void Fling(double dt);
  // The child under the finger at a tap: its index among all children, -1 for none.
  int TappedChild(double x, double y) const;

  Game& m_game;
  Axis m_axis;
  int m_touch = kNoTouch;
};

// "listboxh": rows side by side, scrolling along x.
class ListBoxH final : public ScrollList {
 public:
  explicit ListBoxH(Game& game);
};

// "listboxv": rows one above the other, scrolling along y.
class ListBoxV final : public ScrollList {
 public:
  explicit ListBoxV(Game& game);
};

// "listbutton": a row's button. Pressed under the finger; a move of more than 4 units in one step
// gives the touch to its list, which takes it over as a drag.
class ListButton final : public SymbolButton {
 public:
  using SymbolButton::SymbolButton;

  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;
  std::optional<int> ClickId() const override { return m_ID; }

  // Input on and full brightness, or input off and greyed; the row's children keep their input.
  void EnableButton(bool enable);
  // The list that takes over drags; every page sets it on each row.
  void SetListBox(platform::UiControl& list) { m_listbox = &list; }

  double m_lastX = 0, m_lastY = 0;  // the previous point of the touch
  platform::UiControl* m_listbox = nullptr;
};

}  // namespace tarvik
