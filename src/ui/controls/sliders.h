#pragma once
// Controls that turn a place along a track into a value: the vertical scroll bar, whose thumb
// shows where a list stands and scrolls it when dragged, and the slider, which shows a ratio as
// the frame of a paused animation and reports the finger's place on it.

#include "ui/controls/control_look.h"
#include "ui/page_script.h"

namespace tarvik {

class Game;

// "scrollbarv". Offsets are in the bar's layout units from its centre, positive upwards; the thumb
// travels half = (bar height - thumb height) / 2 either way. Position 0 puts it at the top.
class ScrollBarV final : public ControlScript {
 public:
  explicit ScrollBarV(Game& game);

  // Finds the thumb named by the `Slider` Property.
  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl&) override { return 1; }
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;

  void SetSlider(platform::UiControl& thumb) { m_slider = &thumb; }
  // The list whose SetScrollPos the bar calls when dragged.
  void Attach(platform::UiControl& list) { m_attach = &list; }
  // Stores the range (at least 1), sizes the thumb to it and places it.
  void SetMaxScroll(double range);
  void ScrollToPos(double pos);

  platform::UiControl* m_slider = nullptr;
  platform::UiControl* m_attach = nullptr;
  double m_MaxScroll = 1;
  double m_ScrollPos = 0;
  double m_downY = 0;  // the vertical touch coordinate last received

 private:
  double Half(double thumb_height) const;
  void PlaceThumb(double half);
  void DragStep();

  Game& m_game;
  int m_touch = kNoTouch;
};

// "slider": the value is the finger's place on the track, not a change from where the drag began.
class Slider final : public ControlScript {
 public:
  explicit Slider(Game& game);

  // Holds the `animation` on the ratio, 0.8 until set or touched.
  void EventInit(platform::UiControl& object) override;
  int EventTouchBegin(int touch, double x, double y) override;
  int EventTouchMove(int touch, double x, double y) override;
  int EventTouchEnd(int touch, double x, double y) override;

  void SetID(int id) { m_ID = id; }
  int GetID() const { return m_ID; }
  // The value that ratio 1 reports.
  void SetRange(double range) { m_range = range; }
  // Clamped to [0, 1], stored and shown at once, without a message.
  void SetRatio(double ratio);
  double GetRatio() const { return m_ratio; }
  void EnableSlider(bool enable);

  bool m_bTouchBegin = false;
  int m_ID = -1;
  double m_ratio = 0.8;
  double m_range = 1000;

 private:
  // The ratio under the finger; a slider with no travel keeps its value.
  double RatioAt(double x, double y) const;
  // Shows the finger's place and sends "SLD_CHANGE" (m_ID, floor(ratio x range)).
  void Follow(double x, double y);

  Game& m_game;
  int m_touch = kNoTouch;
};

}  // namespace tarvik
