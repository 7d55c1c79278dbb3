#pragma once
// `hud`, the logic of the race HUD "Battle": the readouts of the player car and the race, the
// swipes of "pane_control" and the keys with their locks, the three race item slots and their
// shared cooldown, the pause and camera buttons and the back-key modes (hud_page.cpp); the
// notices that race, traffic and tutorial code push into it (hud_notices.cpp).
//
// Every control is a kept handle of the page base, looked up once at EventInit; a control the
// layout lacks is logged there and every later step on it is skipped. A frame allocates nothing: texts are written into fixed
// buffers and handed to the controls as views.

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "screens/race/faces/hud.h"
#include "ui/esc_func.h"
#include "ui/page.h"

namespace tarvik {

class Car;
struct LevelRow;
struct ItemRecord;

class HudPage final : public Page<Hud> {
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

  explicit HudPage(Game& game);

  // Opens "Battle" as a window, and closes it.
  void Open();
  void Close();

  // Page callbacks.
  int EventActive(platform::UiControl& object) override;
  void EventDeactive(platform::UiControl& object) override;
  void Update(double duration) override;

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
  // Hands the coin flash to the face, which the coin item restarts.
  void OnInit(platform::UiControl& /*page*/) override { m_ani_start_hud = m_aniStartHud.get(); }
  using Control = platform::UiControl;

  // The back key by its mode, the movement keys, the developer keys.
  int OnBack() override;
  int OnKey(int key) override;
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
  void FindItemRecords();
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

  EscModes m_esc;

  // What the task and item labels show, so that they are written only on a change; emptied at
  // each opening.
  struct ShownTask {
    const LevelRow* row = nullptr;
    std::optional<double> figure;
  };
  std::array<ShownTask, 3> m_shownTasks{};
  std::array<std::optional<int>, kSlots> m_shownItemCounts{};
  std::array<const ItemRecord*, kSlots> m_itemRecords{};
  std::size_t m_itemEntries = 0;  // the bag's number of entries when m_itemRecords were found

  // Controls.
  static constexpr std::array<std::string_view, 2> kCdBoxes{"cdbox", "cdbox1"};
  // left, right, up, tilt left, tilt right
  static constexpr std::array<std::string_view, 5> kHands{"tutorial_hand_left", "tutorial_hand_right",
                                                          "tutorial_hand_up", "tutorial_tilt_left",
                                                          "tutorial_tilt_right"};
  static constexpr std::array<std::string_view, 2> kItemHands{"ani_hand_missile", "ani_hand_rampage"};

  PageControl m_btnPause{*this, "btn_pause"};
  PageControl m_paneControl{*this, "pane_control"};
  PageControls<kSlots> m_itemButtons{*this, "btn_item", "_hud"};
  PageControls<kSlots> m_itemCounts{*this, "st_count", "_hud"};
  PageControls<2> m_cdBoxes{*this, kCdBoxes, {"ani_cd"}};
  PageControl m_barNos{*this, "bar_nos", {"ani_maskline"}};
  PageControl m_panelHealth{*this, "panel_health", {"ani_line"}};
  PageControl m_stDistance{*this, "st_distance"};
  PageControl m_stTime{*this, "st_time"};
  PageControl m_labelLevelTimer{*this, "label_level_timer"};
  PageControl m_labelTimeLeft{*this, "label_time_left", {"ani_time_left_start", "ani_time_left_warning"}};
  PageControl m_dtTimeLeft{*this, "dt_time_left"};
  PageControls<kCoinPlaces> m_coinPlaces{*this, "numg9_"};
  PageControls<kSpeedPlaces> m_speedDigits{*this, "st_speed"};
  PageControl m_taskInfo{*this, "battle_task_info"};
  PageControls<3> m_taskTitles{*this, "battle_dt_task_title_"};
  PageControls<3> m_taskCounts{*this, "battle_dt_task_count_"};
  PageControls<3> m_taskStars{*this, "battle_icon_star_"};
  PageControls<3> m_mainMarks{*this, "battle_main_"};
  PageControl m_carInfo{*this, "st_car_info"};
  PageControl m_textnum{*this, "textnum_1"};
  PageControl m_score{*this, "dt_hud_score"};
  PageControl m_panelAchv{*this, "panel_achv", {"ani_flyin"}};
  PageControl m_achvTitle{*this, "st_achv_hud"};
  PageControl m_aniScore{*this, "ani_score", {"ani_score"}};
  PageControl m_aniScoreTitle{*this, m_aniScore, "ani_score_title"};
  PageControl m_panelHitChain{*this, "panel_hit_chain"};
  PageControl m_hitChainTitle{*this, "dt_hit_chain_title"};
  PageControl m_hitChainValue{*this, "dt_hit_chain_value", {"ani_flick"}};
  PageControl m_panelTakeoverChain{*this, "panel_takeover_chain"};
  PageControl m_takeoverChainTitle{*this, "dt_takeover_chain_title"};
  PageControl m_takeoverChainValue{*this, "dt_takeover_chain_value", {"ani_flick"}};
  PageControl m_taskTimer{*this, "lable_task_timer", {"ani_idle", "ani_task_timer"}};
  PageControl m_taskTimerText{*this, "dt_task_timer"};
  PageControl m_taskTimer2{*this, "lable_task_timer_2", {"ani_idle", "ani_task_timer"}};
  PageControl m_taskTimer2Text{*this, "dt_task_timer_2"};
  PageControl m_panelItemEffect{*this, "panel_item_effect"};
  PageControl m_itemEffect{*this, "dt_item_effect", {"ani_item_effect"}};
  PageControl m_hudMileage{*this, "hud_mileage"};
  PageControl m_aniHudMileage{*this, "ani_hud_mileage", {"ani_mileage"}};
  PageControl m_panelMileageBar{*this, "panel_mileage_bar"};
  PageControl m_iconPlayer{*this, "icon_player", {"ani_player_pos"}};
  PageControl m_iconPolice{*this, "icon_police", {"ani_police_pos"}};
  PageControl m_barMileage{*this, "bar_mileage", {"ani_none", "ani_warning"}};
  PageControl m_lightPolice{*this, "ani_light_police", {"ani_light_police"}};
  PageControl m_chasingDist{*this, "dt_chasing_dist", {"ani_none", "ani_warning"}};
  PageControl m_panelWarning{*this, "panel_warning", {"ani_wrline"}};
  PageControl m_warningInfo{*this, "dt_warning_info", {"ani_warning_info"}};
  PageControl m_missileList{*this, "win_missile_list"};
  PageControls<kMissileIcons> m_missiles{*this, "missile_"};
  PageControls<5> m_hands{*this, kHands, {"ani_tutorial"}};
  PageControls<2> m_itemHands{*this, kItemHands};
  PageControl m_labelTutorial{*this, "label_dt_tutorial"};
  PageControl m_tutorialText{*this, "dt_tutorial_text"};
  PageControl m_aniStartHud{*this, "ani_start_hud"};
};

}  // namespace tarvik
