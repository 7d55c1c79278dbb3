#pragma once
// The automatic player's reward step: it claims every reward that is due in the reward centre
// "reward", by taps, reading only what the centre shows a player (the tab markers, the claim
// buttons that are not greyed, the hint that opens over it). Each move is one tap of a control by
// name and count among the visible controls of that name, the way `tarvik play` taps
// ("tap btn_getreward 2"), so the step fits the player's page steps: one move per call.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik::headless {

class HeadlessUiManager;

struct RewardTap {
  std::string control;
  int nth = 1;  // among the visible controls of that name, the top page first, each in tree order

  // The tap as a command line of `tarvik play`.
  std::string Command() const;
};

// The next tap on the reward centre or on the hint over it: a due claim of the tab shown, else
// the tab of another marker that shows, else the close; the hint is closed, or followed when it
// points to the centre. Nothing when neither is open.
std::optional<RewardTap> NextRewardTap(const HeadlessUiManager& ui);

// On the lobby "gamemodel": its reward button while its reward marker shows. A player's step takes
// it once a visit of the lobby: a reward the centre shows due but no tap can take would otherwise
// bring the player back to the centre without end.
std::optional<RewardTap> LobbyRewardTap(const HeadlessUiManager& ui);

// The whole step: opens the reward centre from the lobby when its marker shows (or takes the
// centre already open), then taps until every due reward is claimed and the centre is closed.
// `tap` taps the nth visible control of a name and tells whether the tap landed (a Finger does).
// The number of claims made; nothing when a tap did not land or the centre never closed.
using RewardTapper = std::function<bool(std::string_view control, int nth)>;
std::optional<int> ClaimDueRewards(HeadlessUiManager& ui, const RewardTapper& tap);

}  // namespace tarvik::headless
