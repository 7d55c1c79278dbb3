/*
 * Plays the driver's decisions as touches on the "Battle" page and reads the page back as plain
 * values. Reset has to run first in each race, because the other methods work on the control
 * pointers it looks up. Within a frame BeginFrame comes first and clears the flick and the tilt of
 * the frame before; then either FollowHand obeys a tutorial's hand or the driver calls ChangeLane,
 * UseNitro and UseItem, and both ways end in the same Swipe and Tap calls. While the page is
 * closed, touches are dropped and Hud returns zeros.
 */
#include "headless/driver/hud_touches.h"

#include <charconv>
#include <string>

#include "headless/headless_platform.h"
#include "platform/camera_profiles.h"

namespace tarvik::headless {

namespace {

constexpr std::string_view kHudPage = "Battle";
constexpr std::array<std::string_view, 3> kButtonNames{"btn_item1_hud", "btn_item2_hud", "btn_item3_hud"};
constexpr std::array<std::string_view, 3> kCountNames{"st_count1_hud", "st_count2_hud", "st_count3_hud"};
constexpr std::array<std::string_view, 3> kTaskTitleNames{"battle_dt_task_title_1", "battle_dt_task_title_2",
                                                          "battle_dt_task_title_3"};
constexpr std::array<std::string_view, 3> kMainMarkNames{"battle_main_1", "battle_main_2", "battle_main_3"};
constexpr std::string_view kKnockOverTask = "R_HIT_OVER_COUNT";
constexpr std::array<std::string_view, 7> kHandNames{"tutorial_hand_left", "tutorial_hand_right", "tutorial_hand_up",
                                                     "tutorial_tilt_left", "tutorial_tilt_right", "ani_hand_missile",
                                                     "ani_hand_rampage"};

// "x12" as the count label shows it; 0 for anything else.
int CountOnLabel(const std::string& text) {
  if (text.size() < 2 || text[0] != 'x') return 0;
  int count = 0;
  const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), count);
  // from_chars stops at the first character that is no digit, so without the end check "x3a" would
  // count as 3; a number too large for int sets ec and gives 0 too.
  return ec == std::errc() && end == text.data() + text.size() ? count : 0;
}

}  // namespace

// Every pointer is cleared before the page is looked up, so a missing page leaves them null and
// HudOpen false, rather than keeping controls of the race before.
void HudTouches::Reset() {
  BeginFrame();
  m_pane = m_nitroBar = nullptr;
  m_buttons = {};
  m_counts = {};
  m_taskTitles = {};
  m_mainMarks = {};
  m_hands = {};
  platform::UiControl* page = m_platform.ui.GetPage(kHudPage);
  if (!page) return;
  m_pane = page->Find("pane_control");
  m_nitroBar = page->Find("bar_nos");
  for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
    m_buttons[i] = page->Find(kButtonNames[i]);
    m_counts[i] = page->Find(kCountNames[i]);
    m_taskTitles[i] = page->Find(kTaskTitleNames[i]);
    m_mainMarks[i] = page->Find(kMainMarkNames[i]);
  }
  for (std::size_t i = 0; i < kHandNames.size(); ++i) m_hands[i] = page->Find(kHandNames[i]);
}

// The m_pane test is also what lets Swipe use the pane without a null check of its own.
bool HudTouches::HudOpen() const { return m_pane && m_platform.ui.IsOpen(kHudPage); }

bool HudTouches::CameraLooksBack() const {
  const CameraRecorder& camera = m_platform.camera;
  if (!camera.Profiles() || camera.Activations().empty()) return false;
  const platform::CameraProfile* profile = camera.Profiles()->Find(camera.Activations().back().first);
  return profile && profile->reverse;
}

// A tilt set by FollowHand is levelled here, one frame later, and only if this class set it.
void HudTouches::BeginFrame() {
  m_swiped = false;
  if (m_tilted) m_platform.world.TiltPhone(0);
  m_tilted = false;
}

HudTouches::Hand HudTouches::ShownHand() const {
  if (!HudOpen()) return Hand::None;
  for (std::size_t i = 0; i < m_hands.size(); ++i) {
    // Hand::None is 0, so index 0 gives Left (1) and index 5 gives Missile (6). kHandNames must
    // keep the enum's order; if several hands show, the first in it wins.
    if (m_hands[i] && m_hands[i]->IsVisible()) return static_cast<Hand>(i + 1);
  }
  return Hand::None;
}

// True means that a hand shows, not that the touch went through: the caller must not drive in this
// frame even if the flick was refused.
bool HudTouches::FollowHand() {
  switch (ShownHand()) {
    case Hand::None: return false;
    case Hand::Left: ChangeLane(+1); break;
    case Hand::Right: ChangeLane(-1); break;
    case Hand::Up: UseNitro(); break;
    case Hand::TiltLeft:
    case Hand::TiltRight:
      m_platform.world.TiltPhone(ShownHand() == Hand::TiltLeft ? 1 : -1);
      m_tilted = true;
      break;
    case Hand::Missile: UseItem(0); break;
    case Hand::Rampage: UseItem(1); break;
  }
  return true;
}

bool HudTouches::Swipe(double dx, double dy) {
  if (m_swiped || !HudOpen()) return false;
  // A flick: down, across and up before the frame, so the pane sends its gesture at once and the
  // car acts on it in the frame the driver decided in, as a quick player's finger does.
  const platform::Vec2 from = m_pane->ScreenPos();
  m_platform.ui.TouchBegin(kSwipeFinger, from.x, from.y);
  m_platform.ui.TouchMove(kSwipeFinger, from.x + dx, from.y + dy);
  m_platform.ui.TouchEnd(kSwipeFinger, from.x + dx, from.y + dy);
  m_swiped = true;
  return true;
}

void HudTouches::ChangeLane(int direction) {
  if (direction == 0) return;
  // The driver's left is the screen's left, unless the camera looks back at the car.
  const bool screenLeft = (direction > 0) != CameraLooksBack();
  Swipe(screenLeft ? -kSwipe : kSwipe, 0);
}

void HudTouches::UseNitro() { Swipe(0, kSwipe); }

void HudTouches::UseItem(int button) {
  if (button < 0 || button >= static_cast<int>(m_buttons.size()) || !HudOpen()) return;
  platform::UiControl* target = m_buttons[static_cast<std::size_t>(button)];
  if (!target) return;
  m_platform.ui.Tap(*target, kItemFinger + button);
}

HudValues HudTouches::Hud() const {
  HudValues hud;
  if (!HudOpen()) return hud;
  if (m_nitroBar) hud.nitro = m_nitroBar->AnimationTime();
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const platform::UiControl* button = m_buttons[i];
    // A hidden button, or one that takes no touch (the cooldown), shows nothing to press.
    if (!button || !button->IsVisible() || !button->IsInputEnabled() || !m_counts[i]) continue;
    hud.items[i] = CountOnLabel(m_counts[i]->Text());
  }
  for (std::size_t i = 0; i < m_taskTitles.size(); ++i) {
    const platform::UiControl* title = m_taskTitles[i];
    if (!m_mainMarks[i] || !m_mainMarks[i]->IsVisible() || !title || !title->IsTextKey()) continue;
    // If more than one mark is visible, the last task with a readable title decides.
    hud.knockOverTask = title->Text() == kKnockOverTask;
  }
  return hud;
}

}  // namespace tarvik::headless
