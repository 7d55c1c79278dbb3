// The notices that the race counters, the player car, the traffic, the police, the boss aircraft
// and the tutorials push into the HUD. Each only changes what the page shows; how long a panel
// stays is its animation's.

#include <algorithm>
#include <cmath>

#include "core/tutorial.h"
#include "game/game.h"
#include "race/level_manager.h"
#include "race/levelinfo.h"
#include "race/task_data.h"
#include "screens/race/hud_page.h"
#include "screens/race/control_steps.h"
#include "ui/text_buffer.h"
#include "traffic/police_manager.h"

namespace tarvik {

using race_ui::PlaceAt;
using race_ui::Play;
using race_ui::SelectPaused;
using race_ui::Show;

namespace {

// A timed run's seconds cut to tenths, followed by "s".
std::string_view RunSeconds(TextBuffer<32>& text, double seconds) {
  // Floor cuts instead of rounding: 12.39 seconds gives 123 tenths, not 124.
  const double tenths = std::floor(seconds * 10);
  // Every frame of a run: whole tenths by integers, which is the shortest form of tenths / 10.
  if (tenths > 0 && tenths < 1e15) {
    // 123 splits into 12 and 3 and reads "12.3s"; 120 leaves no remainder and reads "12s", without
    // a ".0".
    const auto n = static_cast<long long>(tenths);
    if (n % 10 == 0) return text.Join(n / 10, "s");
    return text.Join(n / 10, ".", static_cast<int>(n % 10), "s");
  }
  // Takes what the integer path leaves out: runs under a tenth of a second, negative times and
  // huge values that a long long might not hold.
  return text.Join(tenths / 10, "s");
}

}  // namespace

// Score and counters.

void HudPage::ResetScore(double score) {
  TextBuffer<32> text;
  // The floor matters only below zero: -0.5 shows -1, where the cast alone would give 0.
  if (m_score) m_score->SetText(text.Join(static_cast<long long>(std::floor(score))));
}

// A second notice that comes while the panel still flies in replaces the title and restarts the
// clip; these notices are not queued as the score pop-ups are.
void HudPage::ShowAchv(std::string_view name) {
  Show(m_panelAchv, true);
  if (m_achvTitle) m_achvTitle->SetTextKey(name);
  Play(m_panelAchv, "ani_flyin", false, true);
}

// Only queues the pop-up. NextScorePopup takes entries from the front once the previous clip is
// over, so counters that score in the same frame show one after the other.
void HudPage::ShowAddedScore(std::string_view name, double score) {
  // The title is the counter's own name, kept by the counter table for the whole run.
  const int slot = TaskDataSlot(name);
  // A negative slot means an unknown name; it would index outside task_data below, so it is logged
  // and dropped.
  if (slot < 0) {
    m_game.Log("hud:ShowAddedScore: no race counter ", name);
    return;
  }
  m_ani_table.push_back({task_data[static_cast<std::size_t>(slot)].name, score});
}

// Shared by both chains. The flick restarts with each new count, and the panel is shown last, when
// its number is already current.
void HudPage::ShowChain(platform::UiControl* panel, platform::UiControl* value, int count) {
  TextBuffer<32> text;
  Play(value, "ani_flick", false, true);
  if (value) value->SetText(text.Join(count));
  Show(panel, true);
}

void HudPage::ShowHitChain(int count) { ShowChain(m_panelHitChain, m_hitChainValue, count); }

void HudPage::HideHitChain() { Show(m_panelHitChain, false); }

void HudPage::ShowTakeoverChain(int count) {
  // During this tutorial step the takeover panel stays away; the hit chain has no such exception.
  if (m_game.tutorial.IsTutorialStep("TUTORIAL_STEP_MOVE")) return;
  ShowChain(m_panelTakeoverChain, m_takeoverChainValue, count);
}

void HudPage::HideTakeoverChain() { Show(m_panelTakeoverChain, false); }

// Timed runs.

void HudPage::BeginRun(platform::UiControl* label) {
  Show(label, true);
  // Takes the label off the "ani_task_timer" clip that TaskTimerOver may have left on it after the
  // previous run.
  Play(label, "ani_idle", false, false);
}

// The name is set as a text key and the seconds as literal text. Either control may be missing
// without stopping the other.
void HudPage::ShowRun(platform::UiControl* label, platform::UiControl* seconds, std::string_view name, double time) {
  TextBuffer<32> text;
  if (label) label->SetTextKey(name);
  if (seconds) seconds->SetText(RunSeconds(text, time));
}

void HudPage::BeginTaskTimer() { BeginRun(m_taskTimer); }
void HudPage::ResetTaskTimer(std::string_view name, double seconds) { ShowRun(m_taskTimer, m_taskTimerText, name, seconds); }
void HudPage::TaskTimerOver() { Play(m_taskTimer, "ani_task_timer", false, false); }
void HudPage::BeginTaskTimer2() { BeginRun(m_taskTimer2); }
void HudPage::ResetTaskTimer2(std::string_view name, double seconds) {
  ShowRun(m_taskTimer2, m_taskTimer2Text, name, seconds);
}
void HudPage::TaskTimerOver2() { Play(m_taskTimer2, "ani_task_timer", false, false); }

// Item banner and mileage milestones.

void HudPage::ShowItemEffect(std::string_view item) {
  TextBuffer<48> key;
  Show(m_panelItemEffect, true);
  // No restart: a second item that comes while the banner plays changes its text but lets the clip
  // run on.
  Play(m_itemEffect, "ani_item_effect", false, false);
  // "missile" becomes the text key "item_effect_missile", so a new item name needs a text under
  // such a key.
  if (m_itemEffect) m_itemEffect->SetTextKey(key.Join("item_effect_", item));
}

void HudPage::ShowMileageNumber(double metres) {
  TextBuffer<32> text;
  Show(m_hudMileage, true);
  Play(m_aniHudMileage, "ani_mileage", false, true);
  if (m_aniHudMileage) m_aniHudMileage->SetText(text.Join(metres, "M"));
}

void HudPage::SetVisible(bool visible) {
  if (m_object) m_object->SetVisible(visible);
  // A hidden page's animations stand still: the banner's end comes now.
  if (!visible && m_bWarningPending) WarningOver();
}

// The bar: police chase and level progress.

void HudPage::SetUpBar() {
  LevelInfo& li = m_game.levelinfo;
  // The chase is the police chase's: a chase left running by the last race (its next Init ends
  // it) leaves no police icon here.
  m_bPoliceComing = m_game.police_manager.m_bBegin;
  m_bShowBar = li.IsStepBarShowed();
  Show(m_panelMileageBar, m_bPoliceComing || m_bShowBar);
  // Chase and level progress share one bar and one player icon. When both apply the chase wins,
  // and the icon is not placed by level progress.
  const bool progressOnly = m_bShowBar && !m_bPoliceComing;
  Show(m_iconPolice, !progressOnly);
  if (progressOnly) {
    const LevelManager* timeline = li.m_levelManager.get();
    // Without a timeline the icon stands at the start of its clip.
    SelectPaused(m_iconPlayer, "ani_player_pos", false, timeline ? timeline->GetLevelStepRate() : 0);
  }
  // Clears a warning clip that ChasingWarning may have left looping on the bar.
  Play(m_barMileage, "ani_none", true, true);
  Show(m_panelWarning, false);
}

// Selects and pauses the position clips that ResetMileageBar then only moves along, so a chase has
// to start here. A rate of 0.25 puts an icon a quarter of the way through its clip.
void HudPage::PoliceComing(double playerRate, double policeRate, double dist) {
  TextBuffer<32> text;
  m_bPoliceComing = true;
  Show(m_panelMileageBar, true);
  Show(m_iconPolice, true);
  SelectPaused(m_iconPolice, "ani_police_pos", false, policeRate);
  SelectPaused(m_iconPlayer, "ani_player_pos", false, playerRate);
  Play(m_lightPolice, "ani_light_police", true, true);
  // The gap is cut to whole metres: 37.9 reads "37M".
  if (m_chasingDist) m_chasingDist->SetText(text.Join(static_cast<long long>(std::floor(dist)), "M"));
  Play(m_chasingDist, "ani_none", true, true);
}

void HudPage::ResetMileageBar(double playerRate, double policeRate, double dist) {
  TextBuffer<32> text;
  PlaceAt(m_iconPlayer, playerRate);
  PlaceAt(m_iconPolice, policeRate);
  if (m_chasingDist) m_chasingDist->SetText(text.Join(static_cast<long long>(std::floor(dist)), "M"));
}

// Both clips start over at each call, so calling this every frame would hold them at their first
// frame. Call it when the warning changes.
void HudPage::ChasingWarning(bool warning) {
  const std::string_view clip = warning ? "ani_warning" : "ani_none";
  Play(m_chasingDist, clip, true, true);
  Play(m_barMileage, clip, true, true);
}

// Hands the bar back to level progress if the level shows it, otherwise hides it. Clearing the
// flag first lets ResetLevelStepInfo move the player icon again.
void HudPage::PoliceGone() {
  m_bPoliceComing = false;
  Show(m_iconPolice, !m_bShowBar);
  Show(m_panelMileageBar, m_bShowBar);
  ChasingWarning(false);
}

void HudPage::ShowMileageBar(bool show) { Show(m_panelMileageBar, show); }

void HudPage::ResetLevelStepInfo(double playerRate) {
  // During a chase ResetMileageBar places the player icon; without this test the two would pull it
  // between different positions.
  if (m_bShowBar && !m_bPoliceComing) PlaceAt(m_iconPlayer, playerRate);
}

void HudPage::ShowWarningInfo() {
  Show(m_panelWarning, true);
  Play(m_panelWarning, "ani_wrline", false, true);
  // Without the control no animation end would ever arrive and the timeline would go on waiting,
  // so the banner is ended at once.
  if (!m_warningInfo) {
    WarningOver();
    return;
  }
  // While this is set, hiding or closing the page ends the banner in place of the animation.
  m_bWarningPending = true;
  m_warningInfo->SetAnimationEndCallback(this, [this](platform::UiControl&, std::string_view) { WarningOver(); });
}

// Every way a banner can end comes through here. The hook and the pending flag are cleared, so a
// later hide or close does not end the same banner twice.
void HudPage::WarningOver() {
  if (m_warningInfo) m_warningInfo->RemoveAnimationEndCallback(this);
  m_bWarningPending = false;
  Show(m_panelWarning, false);
  // The end of the banner ends the timeline's wait for a clear road.
  if (LevelManager* timeline = m_game.levelinfo.m_levelManager.get()) timeline->m_bClear = false;
}

// The boss aircraft.

void HudPage::ShowMissile(int count) {
  // A negative count lights no icon, and one above kMissileIcons lights them all.
  const int shown = std::clamp(count, 0, kMissileIcons);
  if (m_panelMileageBar && m_panelMileageBar->IsVisible()) m_panelMileageBar->SetVisible(false);
  Show(m_missileList, true);
  for (int i = 0; i < kMissileIcons; ++i) Show(m_missiles[i], i < shown);
}

// Move passes this sign to ChangeLane, so -1 swaps left and right. The next opening sets it back
// to 1 unless the helicopter is active.
void HudPage::ReverseControl(bool reversed) { m_LaneMove = reversed ? -1 : 1; }

// Tutorial hooks.

void HudPage::SetLocks(bool left, bool right, bool up) {
  // True means locked. Downward swipes have a flag of their own, m_bLockDown, which these calls
  // leave alone.
  m_bLockMoveLeft = left;
  m_bLockMoveRight = right;
  m_bLockUp = up;
}

void HudPage::ControlAllOn() { SetLocks(false, false, false); }
void HudPage::ControlAllOff() { SetLocks(true, true, true); }
void HudPage::FocusControlLeft() { SetLocks(false, true, true); }
void HudPage::FocusControlRight() { SetLocks(true, false, true); }
void HudPage::FocusControlUp() { SetLocks(true, true, false); }
// Also unlocks left and right, whatever an earlier focus call had locked.
void HudPage::LockUp() { SetLocks(false, false, true); }

// The mode makes the back key perform the gesture the hand teaches, see OnBack; HideAllTutorial
// takes both away again.
void HudPage::ShowHand(platform::UiControl* hand, std::string_view mode) {
  Show(hand, true);
  Play(hand, "ani_tutorial", true, true);
  m_esc.SetEscFunc(mode);
}

void HudPage::ShowTutorialLeft() { ShowHand(m_hands[0], "esc_left"); }
void HudPage::ShowTutorialRight() { ShowHand(m_hands[1], "esc_right"); }
void HudPage::ShowTutorialUp() { ShowHand(m_hands[2], "esc_up"); }
void HudPage::ShowTutorialTiltLeft() { ShowHand(m_hands[3], "esc_tilt_left"); }
void HudPage::ShowTutorialTiltRight() { ShowHand(m_hands[4], "esc_tilt_right"); }

void HudPage::ShowTutorialText(std::string_view text) {
  Show(m_labelTutorial, true);
  if (m_tutorialText) m_tutorialText->SetTextKey(text);
}

// Leaves the back-key mode as it is; callers that end a tutorial must reset m_esc too.
void HudPage::HideHands() {
  for (platform::UiControl* hand : m_hands) Show(hand, false);
  for (platform::UiControl* hand : m_itemHands) Show(hand, false);
  Show(m_labelTutorial, false);
}

void HudPage::HideAllTutorial() {
  m_esc.ResetEscFunc();
  HideHands();
}

void HudPage::FocusItem(int slot) {
  // Only the first two items have a tutorial; the check also keeps slot - 1 within the arrays
  // below.
  if (slot != 1 && slot != 2) return;
  platform::UiControl* button = m_itemButtons[slot - 1];
  // EventActive hides the item buttons until the item tutorial is done, so the one being taught
  // has to be shown and enabled here.
  if (button) {
    button->SetVisible(true);
    button->EnableInput(true, true);
    button->SetTint({}, true);
    button->PlayAnimation("ani_hand", true, true);
  }
  Show(m_itemHands[slot - 1], true);
  // The modes must match the buttons OnBack presses: missile is button 1, rampage is button 2.
  m_esc.SetEscFunc(slot == 1 ? "esc_btn_missile" : "esc_btn_rampage");
  ShowTutorialText(slot == 1 ? "tutorial_text_item_1" : "tutorial_text_item_2");
}

}  // namespace tarvik
