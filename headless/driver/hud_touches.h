#pragma once
// The automatic driver's hands on the HUD "Battle": each input becomes a player's touch, injected
// into the headless UI at the screen position of its control. A lane change or nitro is a flick
// on "pane_control" (the finger goes down, moves and lifts before the frame, at most once a
// frame); an item is a tap on its button. The HUD's gestures, locks and cooldown decide what the touches do; what the driver
// reads back is what the HUD shows (the nitro bar, the item counts, which buttons take a touch).

#include <array>

#include "headless/driver/driver.h"

namespace tarvik::platform {
class UiControl;
}

namespace tarvik::headless {

class HeadlessPlatform;

class HudTouches final : public DriverInputs {
 public:
  // Touch units a swipe moves the finger: well past the pane's thresholds (20 sideways, 25 up).
  static constexpr double kSwipe = 60;
  static constexpr int kSwipeFinger = 1;
  static constexpr int kItemFinger = 2;  // items 0 to 2 use fingers 2 to 4

  explicit HudTouches(HeadlessPlatform& platform) : m_platform(platform) {}

  // A lane change to the driver's left (+1) or right (-1): a swipe on the screen's side of that
  // lane, mirrored while the camera looks back along the road.
  void ChangeLane(int direction) override;
  // A swipe up.
  void UseNitro() override;
  // A tap on item button 0 to 2.
  void UseItem(int button) override;

  // Before every frame: the finger is free for the next flick.
  void BeginFrame();
  // A new race: the HUD's controls are looked up again and no finger is down.
  void Reset();
  // What the HUD shows now; zeros while it is not open.
  HudValues Hud() const;

  // A flick from the pane's centre by (dx, dy) touch units, y up; false when this frame had its
  // flick already or the HUD is not open.
  bool Swipe(double dx, double dy);

  // The race tutorials' hands, as the player sees them on the HUD.
  enum class Hand { None, Left, Right, Up, TiltLeft, TiltRight, Missile, Rampage };
  Hand ShownHand() const;
  // What the shown hand asks for, done as a player would: the swipe, the phone tilted for the
  // frame, or the item button tapped. False when no hand shows.
  bool FollowHand();

 private:
  bool HudOpen() const;
  bool CameraLooksBack() const;

  HeadlessPlatform& m_platform;
  platform::UiControl* m_pane = nullptr;
  platform::UiControl* m_nitroBar = nullptr;
  std::array<platform::UiControl*, 3> m_buttons{};
  std::array<platform::UiControl*, 3> m_counts{};
  std::array<platform::UiControl*, 3> m_taskTitles{};
  std::array<platform::UiControl*, 3> m_mainMarks{};  // the mark beside the task that decides the race
  bool m_swiped = false;  // one flick a frame: a finger is no quicker
  bool m_tilted = false;  // the phone is held tilted for this frame only
  std::array<platform::UiControl*, 7> m_hands{};  // in the order of Hand, from Left
};

}  // namespace tarvik::headless
