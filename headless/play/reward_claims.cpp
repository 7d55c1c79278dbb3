#include "headless/play/reward_claims.h"

#include <utility>
#include <vector>

#include "headless/ui/ui_manager.h"

namespace tarvik::headless {

namespace {

constexpr std::string_view kCentre = "reward";
constexpr std::string_view kHint = "rewardhint";
// Taps enough for every claim of a day (5 tasks, 50 achievement steps, a sign-in day, their tabs
// and hints) and then some; more means the centre does not do what it shows.
constexpr int kMostTaps = 200;

// The control and every control above it are visible.
bool Visible(const platform::UiControl& control) {
  for (const platform::UiControl* c = &control; c; c = c->Parent()) {
    if (!c->IsVisible()) return false;
  }
  return true;
}

const platform::UiControl* Find(const HeadlessUiManager& ui, std::string_view page, std::string_view name) {
  const HeadlessControl* root = ui.FindPage(page);
  return root ? root->Find(name) : nullptr;
}

bool Shown(const HeadlessUiManager& ui, std::string_view page, std::string_view name) {
  const platform::UiControl* c = Find(ui, page, name);
  return c && ui.IsOpen(page) && Visible(*c);
}

// Walks the visible controls of that name under `c` in tree order, counting them; true once one
// takes input.
bool FindLive(const HeadlessControl& c, std::string_view name, int& count) {
  if (!c.IsVisible()) return false;
  if (c.Name() == name) {
    ++count;
    if (c.IsInputEnabled()) return true;
  }
  for (const HeadlessControl* child : c.Children()) {
    if (FindLive(*child, name, count)) return true;
  }
  return false;
}

// The count, among the visible controls of that name on the open pages from the top down, of the
// first that takes input; 0 when none does.
int FirstLive(const HeadlessUiManager& ui, std::string_view name) {
  int count = 0;
  const std::vector<std::string> stack = ui.Stack();
  for (auto page = stack.rbegin(); page != stack.rend(); ++page) {
    const HeadlessControl* root = ui.FindPage(*page);
    if (root && FindLive(*root, name, count)) return count;
  }
  return 0;
}

}  // namespace

std::string RewardTap::Command() const {
  return "tap " + control + (nth == 1 ? std::string() : " " + std::to_string(nth));
}

std::optional<RewardTap> NextRewardTap(const HeadlessUiManager& ui) {
  const std::vector<std::string> stack = ui.Stack();
  if (!stack.empty() && stack.back() == kHint) {
    const platform::UiControl* text = Find(ui, kHint, "sy_text");
    const bool to_centre = text && text->Text() == "w_reward_15";
    return RewardTap{to_centre ? "btn_sure_rewardhint" : "btn_close_rewardhint"};
  }
  if (!ui.IsOpen(kCentre)) return std::nullopt;

  // The tab shown, and its claim buttons.
  if (Shown(ui, kCentre, "wd_signin")) {
    for (int day = 1; day <= 9; ++day) {
      const std::string button = "btn_day" + std::to_string(day);
      const platform::UiControl* c = Find(ui, kCentre, button);
      if (c && Visible(*c) && c->IsInputEnabled()) return RewardTap{button};
    }
  } else {
    const std::string_view claim = Shown(ui, kCentre, "win_achv") ? "btn_achvget" : "btn_getreward";
    if (const int nth = FirstLive(ui, claim)) return RewardTap{std::string(claim), nth};
  }
  // Another tab with something due.
  const std::pair<std::string_view, std::string_view> tabs[] = {
      {"win_loginday_flag", "btn_signin"}, {"win_task_flag", "btn_task"}, {"win_achv_flag", "btn_achv"}};
  for (const auto& [marker, tab] : tabs) {
    if (Shown(ui, kCentre, marker)) return RewardTap{std::string(tab)};
  }
  return RewardTap{"btn_close_reward"};
}

std::optional<RewardTap> LobbyRewardTap(const HeadlessUiManager& ui) {
  if (!Shown(ui, "gamemodel", "reward_flag")) return std::nullopt;
  return RewardTap{"btn_reward"};
}

std::optional<int> ClaimDueRewards(HeadlessUiManager& ui, const RewardTapper& tap) {
  if (!ui.IsOpen(kCentre)) {
    const std::optional<RewardTap> open = LobbyRewardTap(ui);
    if (!open) return 0;
    if (!tap(open->control, open->nth)) return std::nullopt;
    if (!ui.IsOpen(kCentre)) return 0;
  }
  int claims = 0;
  for (int taps = 0; taps < kMostTaps; ++taps) {
    const std::optional<RewardTap> next = NextRewardTap(ui);
    if (!next) return claims;
    const std::string_view c = next->control;
    const bool claim = c == "btn_getreward" || c == "btn_achvget" || c.starts_with("btn_day");
    if (!tap(next->control, next->nth)) return std::nullopt;
    if (claim) ++claims;
    if (c == "btn_close_reward") return claims;
  }
  return std::nullopt;
}

}  // namespace tarvik::headless
