/*
 * Turns a finger's place on a track into a number and draws that number back. In the scroll bar a
 * drag goes through DragStep, which moves the thumb, stores the position and passes it to the
 * attached list, while SetMaxScroll and ScrollToPos lead from range and position back to the
 * thumb. In the slider a touch goes through Follow, which sets the ratio and then notifies. Both
 * capture the touch when it begins and compare later moves and ends with the stored touch id.
 */
#include "ui/controls/sliders.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "game/game.h"
#include "ui/controls/list_box.h"
#include "ui/ui.h"

namespace tarvik {

// ---------------------------------------------------------------- scroll bar

ScrollBarV::ScrollBarV(Game& game) : m_game(game) { Properties.Declare("Slider", std::string()); }

void ScrollBarV::EventInit(platform::UiControl& object) {
  m_object = &object;
  if (const std::string& thumb = Properties.Text("Slider"); !thumb.empty()) {
    m_slider = m_game.ui.FindControl(object, thumb);
  }
}

double ScrollBarV::Half(double thumb_height) const { return (m_object->LayoutSize().y - thumb_height) / 2; }

// Linear from top to bottom: with a range of 300 and half = 60, position 0 gives +60, 75 gives +30
// and 300 gives -60. The division needs m_MaxScroll above 0, which the minimum of 1 in
// SetMaxScroll keeps. Callers check the thumb and the bar first.
void ScrollBarV::PlaceThumb(double half) {
  const double offset = -(m_ScrollPos / m_MaxScroll * 2 - 1) * half;
  m_slider->SetLayoutPos({m_slider->LayoutPos().x, offset});
}

void ScrollBarV::SetMaxScroll(double range) {
  m_MaxScroll = std::max(range, 1.0);
  if (!m_slider || !m_object) return;
  // The thumb is placed on the travel it had before it was resized.
  const double half = Half(m_slider->LayoutSize().y);
  const double bar = m_object->LayoutSize().y;
  // A bar of 200 with a range of 300 gives 200 / 500 = 0.4, a thumb 80 high.
  m_slider->SetLayoutSize({m_slider->LayoutSize().x, bar * std::min(1.0, bar / (m_MaxScroll + bar))});
  PlaceThumb(half);
}

void ScrollBarV::ScrollToPos(double pos) {
  m_ScrollPos = pos;
  if (m_slider && m_object) PlaceThumb(Half(m_slider->LayoutSize().y));
}

int ScrollBarV::EventTouchBegin(int touch, double, double y) {
  m_downY = y;
  m_touch = touch;
  // The bar holds the touch itself, so that it hears every move wherever the finger goes; the
  // thumb does not move until the first move.
  m_object->CaptureTouch(touch);
  return 1;
}

int ScrollBarV::EventTouchMove(int touch, double, double y) {
  if (touch != m_touch) return 1;
  m_downY = y;
  DragStep();
  return 1;
}

int ScrollBarV::EventTouchEnd(int touch, double, double y) {
  if (touch != m_touch) return 1;
  m_touch = kNoTouch;
  m_downY = y;
  m_object->ReleaseTouch(touch);
  DragStep();
  return 1;
}

void ScrollBarV::DragStep() {
  if (!m_slider) return;
  const double bar = m_object->LayoutSize().y;
  const double on_screen = m_object->ScreenSize().y;
  const double half = Half(m_slider->LayoutSize().y);
  // A thumb as tall as the bar has no travel: the position stays as it is.
  if (half <= 0 || on_screen <= 0) return;
  const double top = m_object->ScreenPos().y + on_screen / 2;
  // Scales the finger's distance from the top edge to layout units, then counts from the centre.
  // With bar 200, 400 on screen and half 60, a finger 100 below the top gives -50 + 100 = 50; the
  // ratio is then 1/12, position 25 of 300.
  const double offset = std::clamp((m_downY - top) * bar / on_screen + bar / 2, -half, half);
  m_slider->SetLayoutPos({m_slider->LayoutPos().x, offset});
  const double ratio = std::clamp(1 - (offset / half + 1) / 2, 0.0, 1.0);
  m_ScrollPos = ratio * m_MaxScroll;
  if (m_attach) {
    if (auto* list = dynamic_cast<ScrollList*>(m_attach->Script())) list->SetScrollPos(m_ScrollPos);
  }
}

// ---------------------------------------------------------------- slider

Slider::Slider(Game& game) : m_game(game) {
  Properties.Declare("animation", std::string());
  Properties.Declare("horizon", true);
}

void Slider::EventInit(platform::UiControl& object) {
  m_object = &object;
  if (const std::string& animation = Properties.Text("animation"); !animation.empty()) {
    object.PlayAnimation(animation, false, true);
    // Shows a ratio set before init, which SetRatio could only store.
    object.SetAnimationTime(m_ratio);
    object.PauseAnimation();
  }
  m_ID = object.Id();
}

void Slider::SetRatio(double ratio) {
  // std::clamp would let a NaN through into m_ratio.
  if (std::isnan(ratio)) return;
  m_ratio = std::clamp(ratio, 0.0, 1.0);
  if (m_object) m_object->SetAnimationTime(m_ratio);
}

void Slider::EnableSlider(bool enable) {
  if (m_object) ShowEnabled(*m_object, enable, false);
}

double Slider::RatioAt(double x, double y) const {
  const bool horizontal = Properties.Flag("horizon");
  const platform::Vec2 at = m_object->ScreenPos();
  const platform::Vec2 size = m_object->ScreenSize();
  const double length = horizontal ? size.x : size.y;
  if (!(length > 0)) return m_ratio;
  // From the left edge, or up from the bottom edge.
  const double from = horizontal ? x - (at.x - length / 2) : y - (at.y - length / 2);
  return std::clamp(from / length, 0.0, 1.0);
}

void Slider::Follow(double x, double y) {
  SetRatio(RatioAt(x, y));
  const double value = std::floor(m_ratio * m_range);
  // Limited before the cast, since converting a double outside int's range is undefined; a value
  // that is not finite reports 0.
  const int p1 = static_cast<int>(std::clamp(std::isfinite(value) ? value : 0.0, double(INT_MIN), double(INT_MAX)));
  m_object->Notify("SLD_CHANGE", m_ID, p1);
}

int Slider::EventTouchBegin(int touch, double x, double y) {
  if (m_bTouchBegin) return 1;  // a second finger
  m_object->CaptureTouch(touch);
  m_bTouchBegin = true;
  m_touch = touch;
  Follow(x, y);
  return 1;
}

int Slider::EventTouchMove(int touch, double x, double y) {
  if (m_bTouchBegin && touch == m_touch) Follow(x, y);
  return 1;
}

int Slider::EventTouchEnd(int touch, double x, double y) {
  if (!m_bTouchBegin || touch != m_touch) return 0;
  m_bTouchBegin = false;
  Follow(x, y);
  m_object->ReleaseTouch(touch);
  return 1;
}

}  // namespace tarvik
