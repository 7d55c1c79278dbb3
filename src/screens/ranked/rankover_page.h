#pragma once
// `rankover`, the dialog "rankover": the player's score, rank and reward in the last ranked
// race, claimable once, and the reward tiers of the current race.

#include <optional>
#include <string_view>
#include <vector>

#include "screens/ranked/rank_manager.h"
#include "ui/page.h"

namespace tarvik {

class RankoverPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "rankover";
  static constexpr std::size_t kShownTiers = 10;

  explicit RankoverPage(Game& game);

  int EventActive(platform::UiControl& object) override;

  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_Reward(std::string_view msg, int p0, int p1);

  // The reward found for the last rank: amount and kind.
  double RewardCount() const { return m_st_lastRewardCount; }
  bool RewardIsCrystal() const { return m_rewardCrystal; }

 private:
  void OnInit(platform::UiControl& page) override;

  double m_st_lastRewardCount = 0;
  bool m_rewardCrystal = false;

  PageControl m_reward{*this, "st_mylastracereward"};
  PageControl m_rank{*this, "st_mylastrank"};
  PageControl m_score{*this, "st_mylastscore"};
  PageControl m_rewardIcon{*this, "icon_lastrewardtype"};
  PageControl m_claim{*this, "btn_reward_rankover"};
  PageControl m_failed{*this, "win_GetNetworkDataFailed"};
  PageRows<3> m_tiers{*this,
                      "list_rankover",
                      "li_clone_rankover",
                      {"icon_rewardtype", "st_ranking_rankover", "st_reward_rankover"}};
};

}  // namespace tarvik
