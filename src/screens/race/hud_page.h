#pragma once
// `hud`, the logic of the race HUD "Battle": the readouts of the player car and the race, the
// swipes of "pane_control" and the keys with their locks, the three race item slots and their
// shared cooldown, the pause and camera buttons and the back-key modes (hud_page.cpp); the
// notices that race, traffic and tutorial code push into it (hud_notices.cpp).
//
// Every control is looked up once at EventInit; a control the layout lacks is logged there and
// every later step on it is skipped. A frame allocates nothing: texts are written into fixed
// buffers and handed to the controls as views.

#include <array>
#include <deque>
#include <string>
#include <string_view>

#include "screens/race/hud.h"
#include "ui/esc_func.h"

namespace tarvik {

class Game;
class Car;

class HudPage final : public Hud {
 public:
  static constexpr std::string_view kPage = "Battle";
  static constexpr int kSlots = 3;
  static constexpr int kMissileIcons = 30;
  static constexpr std::array<std::string_view, kSlots> m_item_names{"item_missile", "item_crush", "item_bullettime"};
  // Seconds of invincibility a rampage item gives (the car adds its long-rush bonus).
  static constexpr double kRampageSeconds = 6;
  // The coin counter climbs to a new total in this many seconds.
  static constexpr double kCoinClimbSeconds = 0.5;
  // Digit places of the coin counter ("numg9_1" …) and of the speed ("st_speed1" units …
  // "st_speed4" thousands): enough for every count and speed a race reaches.
  static constexpr int kCoinPlaces = 7;
  static constexpr double kMaxCoinsShown = 9999999;
  static constexpr int kSpeedPlaces = 4;

  explicit HudPage(Game& game) : m_game(game) {}

  // Opens "Battle" as a window, and closes it.
  void Open();
  void Close();

  // Page callbacks.
  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventDeactive(platform::UiControl& object) override;
  void Update(double duration) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  // Bound handlers; each returns 1.
  int Event_Pause(std::string_view msg, int p0, int p1);
  int Event_Camera(std::string_view msg, int p0, int p1);
  int Event_Control(std::string_view msg, int p0, int p1);
  int Event_Item1(std::string_view msg, int p0, int p1);
  int Event_Item2(std::string_view msg, int p0, int p1);
  int Event_Item3(std::string_view msg, int p0, int p1);
  // Nitro on as the up swipe does, without lock or detector output.
  void Event_Nos();

  // Notices (hud_notices.cpp).
  void ResetScore(double score) override;
  void ShowAchv(std::string_view name) override;
  void ShowAddedScore(std::string_view name, double score) override;
  void ShowHitChain(int count) override;
  void HideHitChain() override;
  void ShowTakeoverChain(int count) override;
  void HideTakeoverChain() override;
  void BeginTaskTimer() override;
  void ResetTaskTimer(std::string_view name, double seconds) override;
  void TaskTimerOver() override;
  void BeginTaskTimer2() override;
  void ResetTaskTimer2(std::string_view name, double seconds) override;
  void TaskTimerOver2() override;
  void ShowItemEffect(std::string_view item) override;
  void ShowMileageNumber(double metres) override;
  void SetVisible(bool visible) override;
  void PoliceComing(double playerRate, double policeRate, double dist) override;
  void ResetMileageBar(double playerRate, double policeRate, double dist) override;
  void ChasingWarning(bool warning) override;
  void PoliceGone() override;
  void ShowMileageBar(bool show) override;
  void ResetLevelStepInfo(double playerRate) override;
  void ShowWarningInfo() override;
  void ShowMissile(int count) override;
  void ReverseControl(bool reversed) override;
  void ControlAllOn() override;
  void ControlAllOff() override;
  void FocusControlLeft() override;
  void FocusControlRight() override;
  void FocusControlUp() override;
  void LockUp() override;
  void ShowTutorialLeft() override;
  void ShowTutorialRight() override;
  void ShowTutorialUp() override;
  void ShowTutorialTiltLeft() override;
  void ShowTutorialTiltRight() override;
  void ShowTutorialText(std::string_view text) override;
  void HideAllTutorial() override;
  void SetEscFunc(std::string_view mode) override { m_esc.SetEscFunc(mode); }
  void ResetEscFunc() override { m_esc.ResetEscFunc(); }
  // The tutorial's item step: the button shown and lit with its hand, its back-key mode, its caption.
  void FocusItem(int slot);

  const std::string& EscFunc() const { return m_esc.m_escFunc; }

  // State (names as the race and tutorial code know them).
  bool m_bLockMoveLeft = false;
  bool m_bLockMoveRight = false;
  bool m_bLockUp = false;
  bool m_bLockDown = false;  // never set: nitro off always works
  int m_LaneMove = 1;
  bool m_bInCd = false;
  double m_cdTimer = 0;
  double m_coin_origin = 0;
  double m_coin_temp = 0;
  struct ScorePopup {
    std::string_view name;  // a counter name of the counter table
    double score = 0;
  };
  std::deque<ScorePopup> m_ani_table;
  bool m_bHiddenByRecord = false;
  bool m_bOpenLabelTimeLeft = false;
  bool m_timeClose = false;
  bool m_bPoliceComing = false;
  bool m_bShowBar = false;
  // The warning banner runs: its end must release the timeline's clear wait.
  bool m_bWarningPending = false;

 private:
  using Control = platform::UiControl;

  // Input reactions (codes 1 left, 2 right, 3 up, 4 down).
  void Move(int code);
  void UseItem(int slot);
  void StartCooldown();
  void StepCooldown(double duration);
  void PausePressed();
  void DetectorOutput(std::string_view output);
  void DeveloperKey(int key);
  Car* PlayerCar() const;

  // Opening steps and the per-frame readouts.
  void ResetNotices();
  void SetUpBar();
  void RefreshTasks();
  // "st_car_info" over the player car's place on the screen.
  void PlaceCarInfo();
  void ShowItemCounts();
  void ShowCoins(double duration, int coins);
  void ShowSpeed(double kmh);
  void ShowTimeLeft();
  void NextScorePopup();
  void WarningOver();
  void SetLocks(bool left, bool right, bool up);
  void ShowHand(Control* hand, std::string_view mode);
  void ShowChain(Control* panel, Control* value, int count);
  // A timed-run label shown, and its title and seconds.
  void BeginRun(Control* label);
  void ShowRun(Control* label, Control* seconds, std::string_view name, double time);
  void HideHands();

  // A child of the page by name; nothing, with a log line, when the layout lacks it.
  Control* Find(std::string_view name);

  Game& m_game;
  EscModes m_esc;

  // Controls.
  Control* m_btnPause = nullptr;
  Control* m_paneControl = nullptr;
  std::array<Control*, kSlots> m_itemButtons{};
  std::array<Control*, kSlots> m_itemCounts{};
  std::array<Control*, 2> m_cdBoxes{};
  Control* m_barNos = nullptr;
  Control* m_panelHealth = nullptr;
  Control* m_stDistance = nullptr;
  Control* m_stTime = nullptr;
  Control* m_labelLevelTimer = nullptr;
  Control* m_labelTimeLeft = nullptr;
  Control* m_dtTimeLeft = nullptr;
  std::array<Control*, kCoinPlaces> m_coinPlaces{};
  std::array<Control*, kSpeedPlaces> m_speedDigits{};
  Control* m_taskInfo = nullptr;
  std::array<Control*, 3> m_taskTitles{};
  std::array<Control*, 3> m_taskCounts{};
  std::array<Control*, 3> m_taskStars{};
  std::array<Control*, 3> m_mainMarks{};
  Control* m_carInfo = nullptr;
  Control* m_textnum = nullptr;
  Control* m_score = nullptr;
  Control* m_panelAchv = nullptr;
  Control* m_achvTitle = nullptr;
  Control* m_aniScore = nullptr;
  Control* m_aniScoreTitle = nullptr;
  Control* m_panelHitChain = nullptr;
  Control* m_hitChainTitle = nullptr;
  Control* m_hitChainValue = nullptr;
  Control* m_panelTakeoverChain = nullptr;
  Control* m_takeoverChainTitle = nullptr;
  Control* m_takeoverChainValue = nullptr;
  Control* m_taskTimer = nullptr;
  Control* m_taskTimerText = nullptr;
  Control* m_taskTimer2 = nullptr;
  Control* m_taskTimer2Text = nullptr;
  Control* m_panelItemEffect = nullptr;
  Control* m_itemEffect = nullptr;
  Control* m_hudMileage = nullptr;
  Control* m_aniHudMileage = nullptr;
  Control* m_panelMileageBar = nullptr;
  Control* m_iconPlayer = nullptr;
  Control* m_iconPolice = nullptr;
  Control* m_barMileage = nullptr;
  Control* m_lightPolice = nullptr;
  Control* m_chasingDist = nullptr;
  Control* m_panelWarning = nullptr;
  Control* m_warningInfo = nullptr;
  Control* m_missileList = nullptr;
  std::array<Control*, kMissileIcons> m_missiles{};
  std::array<Control*, 5> m_hands{};  // left, right, up, tilt left, tilt right
  std::array<Control*, 2> m_itemHands{};
  Control* m_labelTutorial = nullptr;
  Control* m_tutorialText = nullptr;

};

}  // namespace tarvik
