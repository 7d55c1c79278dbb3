#include "ui/controls/list_box.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "ui/controls/sliders.h"

namespace tarvik {

namespace {
constexpr double kMaxFrame = 0.033;      // s: a longer frame moves the list by this much at most
constexpr double kFollowRate = 10;       // share of the gap to the target closed per second
constexpr double kRubber = 0.8;          // an overshoot e shows as e^0.8
constexpr double kBrake = 0.6;           // past an end the fling speed becomes |v|^0.6 each frame
constexpr double kStopRate = 500;        // units/s: an eased stop lasts distance / 500 s ...
constexpr double kStopMin = 0.4;         // ... within [0.4, 0.8] s
constexpr double kStopMax = 0.8;
constexpr double kMinPress = 0.02;       // s: shortest touch a release speed is measured over
constexpr double kFarStep = 5;           // units: a longer last step flings
constexpr double kHandOver = 4;          // units: a longer step of a row's touch goes to the list
constexpr double kHalfPi = 3.14159 * 0.5;

constexpr ScrollList::Axis kHorizontal{true, 0.075, 20, 3000, 10};
constexpr ScrollList::Axis kVertical{false, 0.045, 10, 2000, 6};
}  // namespace

ScrollList::ScrollList(Game& game, const Axis& axis) : m_game(game), m_axis(axis) {
  Properties.Declare("Margin", 6.0);
  Properties.Declare("Speed", 2.0);
}

ListBoxH::ListBoxH(Game& game) : ScrollList(game, kHorizontal) { Properties.Declare("YOffset", 0.0); }
ListBoxV::ListBoxV(Game& game) : ScrollList(game, kVertical) {}

int ScrollList::EventActive(platform::UiControl&) {
  CalcLayout();
  return 1;
}

// ---------------------------------------------------------------- layout

void ScrollList::CalcLayout() {
  m_DesireScrollPos = 0;
  if (!m_object) return;
  platform::UiControl& list = *m_object;
  const bool h = m_axis.horizontal;
  const double margin = Properties.Number("Margin");
  const double layout_len = h ? list.LayoutSize().x : list.LayoutSize().y;
  const double screen_len = h ? list.ScreenSize().x : list.ScreenSize().y;
  const double scale = layout_len > 0 ? screen_len / layout_len : 0;
  const double y_offset = h ? Properties.Number("YOffset") : 0;
  double limit = 0;
  double run = 0;
  for (int i = 0; i < list.ChildCount(); ++i) {
    platform::UiControl& child = *list.Child(i);
    if (!child.IsVisible()) continue;
    const double len = h ? child.LayoutSize().x : child.LayoutSize().y;
    limit += margin * scale;
    run += margin;
    if (h) {
      child.SetLayoutPos({-layout_len / 2 + run + len / 2, y_offset});
    } else {
      child.SetLayoutPos({0, layout_len / 2 - (run + len / 2)});
    }
    run += len + margin;
    limit += (h ? child.ScreenSize().x : child.ScreenSize().y) + margin * scale;
  }
  m_ScrollLimit = std::max(limit - screen_len, 0.0);
  list.SetScrollLimit(h ? platform::Vec2{m_ScrollLimit, 0} : platform::Vec2{0, m_ScrollLimit});
  if (m_scroll) {
    if (auto* bar = dynamic_cast<ScrollBarV*>(m_scroll->Script())) bar->SetMaxScroll(m_ScrollLimit);
  }
}

// ---------------------------------------------------------------- positions

double ScrollList::GetScrollPos() const {
  if (!m_object) return 0;
  return Along(m_object->ScrollPos().x, m_object->ScrollPos().y);
}

void ScrollList::SetPos(double pos) {
  if (!m_object) return;
  platform::Vec2 scroll = m_object->ScrollPos();
  (m_axis.horizontal ? scroll.x : scroll.y) = pos;
  m_object->SetScrollPos(scroll);
  UpdateScrollbar(pos);
}

void ScrollList::SetScrollPos(double pos) {
  m_DesireScrollPos = pos;
  if (!m_object) return;
  platform::Vec2 scroll = m_object->ScrollPos();
  (m_axis.horizontal ? scroll.x : scroll.y) = pos;
  m_object->SetScrollPos(scroll);
}

void ScrollList::UpdateScrollbar(double pos) {
  if (!m_scroll) return;
  if (auto* bar = dynamic_cast<ScrollBarV*>(m_scroll->Script())) bar->ScrollToPos(pos);
}

double ScrollList::Clamped(double pos) const {
  return std::clamp(pos, std::min(0.0, End()), std::max(0.0, End()));
}

double ScrollList::RubberBand(double pos) const {
  // In the list's own direction (u grows towards the end), an overshoot e becomes e^0.8.
  const double u = EndSign() * pos;
  double band = u;
  if (u > m_ScrollLimit) band = m_ScrollLimit + std::pow(u - m_ScrollLimit, kRubber);
  if (u < 0) band = -std::pow(-u, kRubber);
  return EndSign() * band;
}

void ScrollList::ScrollToPos(double pos, double duration) {
  m_fDeltaTime = 0;
  m_fMaxTime = duration;
  m_DesireScrollPos = Clamped(pos);
  if (duration == 0) {
    m_slide_state = TAB_STATE_STOP;
    SetPos(m_DesireScrollPos);
  } else {
    m_slide_state = TAB_STATE_STOPING;
  }
  m_OldScrollPos = GetScrollPos();
}

// ---------------------------------------------------------------- touches

int ScrollList::EventTouchBegin(int touch, double x, double y) {
  if (m_fFirstMove) return 1;  // a second finger does not disturb a drag
  m_touch = touch;
  m_state = TAB_MOVING;
  m_Down = m_Last = Along(x, y);
  m_OldScroll = GetScrollPos();
  m_DesireScrollPos = m_OldScroll;
  m_fBeginTime = m_game.platform.clock.Seconds();
  m_slide_state = TAB_STATE_FOLLOW_FINGER;
  m_fFirstDown = true;
  m_fFirstMove = false;
  m_bFarMove = false;
  return 1;
}

int ScrollList::EventTouchMove(int touch, double x, double y) {
  if (touch != m_touch) return 1;
  const double at = Along(x, y);
  // The vertical list starts its drag at the first move, the horizontal one once x has changed.
  if (m_fFirstDown && (!m_axis.horizontal || at != m_Down)) {
    m_fFirstDown = false;
    m_fFirstMove = true;
    m_object->CaptureTouch(touch);
  }
  m_bFarMove = std::abs(m_Last - at) > kFarStep;
  m_Last = at;
  if (m_state == TAB_MOVING) m_DesireScrollPos = RubberBand(m_OldScroll + (at - m_Down));
  return 1;
}

int ScrollList::TappedChild(double x, double y) const {
  // The index counts every child; a hidden one is never under the finger.
  for (int i = 0; i < m_object->ChildCount(); ++i) {
    const platform::UiControl& child = *m_object->Child(i);
    if (child.IsVisible() && child.HitTest(x, y)) return i;
  }
  return -1;
}

int ScrollList::EventTouchEnd(int touch, double x, double y) {
  if (touch != m_touch) return 1;
  m_touch = kNoTouch;
  const bool dragged = m_fFirstMove;
  m_fFirstMove = false;
  m_object->ReleaseTouch(touch);
  m_state = TAB_NORMAL;

  const double at = Along(x, y);
  const double offset = at - m_Down;
  const bool may_tap = m_axis.horizontal || !dragged;
  if (may_tap && std::abs(offset) < m_axis.tap_range) {
    if (const int index = TappedChild(x, y); index >= 0) {
      // No fling: the list settles where the finger left it.
      m_object->Notify("LBN_SELECT", m_axis.horizontal ? m_object->Child(index)->Id() : 0, index);
      return 1;
    }
  }

  double target = m_OldScroll + offset;
  const bool overflow = BeyondStart(target) || BeyondEnd(target);
  m_DesireScrollPos = Clamped(target);
  const double duration = std::max(m_game.platform.clock.Seconds() - m_fBeginTime, kMinPress);
  m_slide_state = TAB_STATE_AUTO_SLIDE;
  m_fVelocity = std::clamp(offset / duration * Properties.Number("Speed"), -m_axis.release_speed,
                           m_axis.release_speed);
  // A finger that had slowed down before letting go does not fling.
  if (!overflow && !m_bFarMove) {
    m_fVelocity = 0;
    m_slide_state = 0;
  }
  return 1;
}

// ---------------------------------------------------------------- the frame

void ScrollList::BeginStop(double from, double to) {
  m_slide_state = TAB_STATE_STOPING;
  m_fDeltaTime = 0;
  m_DesireScrollPos = to;
  m_OldScrollPos = from;
  // Positive towards the end: coming back from beyond the start takes overshoot / 500 s.
  m_fMaxTime = std::clamp(EndSign() * (to - from) / kStopRate, kStopMin, kStopMax);
}

void ScrollList::Fling(double dt) {
  const double p = GetScrollPos();
  double v = m_fVelocity;
  // Once per frame, whatever its length: decay inside the range, hard braking past an end.
  if (BeyondStart(p)) {
    v = -EndSign() * std::pow(std::abs(v), kBrake);
  } else if (BeyondEnd(p)) {
    v = EndSign() * std::pow(std::abs(v), kBrake);
  } else {
    v *= 1 - m_axis.decay;
  }
  v = std::clamp(v, -m_fMaxSpeed, m_fMaxSpeed);
  const double next = p + v * dt;
  m_fVelocity = v;
  if (std::abs(v) < m_axis.stop_speed) {
    if (BeyondStart(p)) {
      BeginStop(next, 0);
    } else if (m_axis.horizontal ? BeyondEnd(next) : BeyondEnd(p)) {
      BeginStop(next, End());
    } else {
      m_fVelocity = 0;
      BeginStop(next, next);
    }
  }
  SetPos(next);
}

void ScrollList::Update(double elapsed) {
  const double dt = std::clamp(elapsed, 0.0, kMaxFrame);
  const double p = GetScrollPos();
  switch (m_slide_state) {
    case TAB_STATE_AUTO_SLIDE:
      Fling(dt);
      break;
    case TAB_STATE_STOPING: {
      const double s = m_fMaxTime > 0 ? std::min(m_fDeltaTime / m_fMaxTime, 1.0) : 1.0;
      const double e = std::sin(s * kHalfPi);
      SetPos(m_OldScrollPos + (m_DesireScrollPos - m_OldScrollPos) * e * e);
      m_fDeltaTime += dt;
      break;
    }
    default:
      // Following the finger, and settling after a release: a share of the gap each frame.
      SetPos(p + (m_DesireScrollPos - p) * dt * kFollowRate);
      break;
  }
}

// ---------------------------------------------------------------- list button

int ListButton::EventTouchBegin(int touch, double x, double y) {
  if (m_bTouchBegin) return 1;
  Press(touch);
  m_lastX = x, m_lastY = y;
  return 1;
}

int ListButton::EventTouchMove(int touch, double x, double y) {
  if (!Ours(touch)) return 1;
  // Measured from the previous point of this touch, not from where it began.
  const bool far = std::abs(x - m_lastX) > kHandOver || std::abs(y - m_lastY) > kHandOver;
  if (far && m_listbox && m_listbox->IsInputEnabled()) {
    Show(BUTTON_NORMAL);
    m_object->ReleaseTouch(touch);
    m_listbox->CaptureTouch(touch);
    m_bTouchBegin = false;
    m_listbox->InjectTouch(platform::EVENT_CLASS_INPUT, platform::EVENT_TOUCHBEGIN, touch, x, y);
    m_listbox->InjectTouch(platform::EVENT_CLASS_INPUT, platform::EVENT_TOUCHMOVE, touch, x, y);
    return 1;
  }
  m_object->SetSymbol(Properties.Text(m_object->HitTest(x, y) ? "press" : "normal"));
  m_lastX = x, m_lastY = y;
  return 1;
}

void ListButton::EnableButton(bool enable) {
  m_bEnAble = enable;
  if (m_object) ShowEnabled(*m_object, enable, false);
}

int ListButton::EventTouchEnd(int touch, double x, double y) {
  if (!Ours(touch)) return 0;
  Unpress(touch);
  if (m_object->HitTest(x, y)) m_object->Notify("BN_CLICK", m_ID, 0);
  return 1;
}

}  // namespace tarvik
