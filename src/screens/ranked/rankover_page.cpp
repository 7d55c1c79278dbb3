#include "screens/ranked/rankover_page.h"

#include <algorithm>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/records/record_rank.h"
#include "game/game.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

constexpr std::string_view kCrystalIcon = "sj_dot";
constexpr std::string_view kCashIcon = "gold_dot";

const ControlEvent kEvents[] = {
    Bind<&RankoverPage::Event_Close>("btn_close_rankover"),
    Bind<&RankoverPage::Event_Reward>("btn_reward_rankover"),
};
const platform::LayoutName kUses[] = {{"", "ani_record"}};

constexpr PageSpec kSpec{
    .page = RankoverPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&RankoverPage::Event_Close>()};

}  // namespace

RankoverPage::RankoverPage(Game& game) : Page(game, kSpec) {}

void RankoverPage::OnInit(platform::UiControl& /*page*/) {
  // The ten tier rows are made once.
  m_tiers.Fill(kShownTiers, [](const auto&, std::size_t) {});
}

int RankoverPage::EventActive(platform::UiControl& object) {
  const RecordRank& rank = m_game.record_rank;
  object.PlayAnimation("ani_record", false, true);
  if (m_claim) m_claim->EnableInput(!rank.m_lastRewardFlag, false);
  // The last race's reward. Mended: tier texts whose parts do not match pay nothing.
  m_st_lastRewardCount = 0;
  m_rewardCrystal = false;
  const std::optional<std::vector<RankTier>> last =
      ParseRankTiers(rank.m_lastRewardType, rank.m_lastRewardCount, rank.m_lastRewardPos);
  if (!last) {
    m_game.Log("rankover: the last race's reward tiers are malformed; no reward");
  } else if (const RankTier* tier = TierForRank(*last, rank.m_lastrank)) {
    m_st_lastRewardCount = tier->count;
    m_rewardCrystal = tier->crystal;
  }
  m_rewardIcon.SetImage(m_rewardCrystal ? kCrystalIcon : kCashIcon);
  m_reward.SetText(NumberText(m_st_lastRewardCount));
  m_score.SetText(NumberText(rank.m_lastracescore));
  m_rank.SetText(NumberText(rank.m_lastrank));
  // The current race's tiers.
  const std::span<const RankTier> tiers = m_game.rank_manager.OnGetRankList();
  m_failed.Show(tiers.empty());
  m_tiers.Fill(std::min(tiers.size(), kShownTiers), [&](const auto& row, std::size_t i) {
    if (row[0]) row[0]->SetImage(tiers[i].crystal ? kCrystalIcon : kCashIcon);
    if (row[1]) row[1]->SetText(NumberText(tiers[i].pos));
    if (row[2]) row[2]->SetText(NumberText(tiers[i].count));
  });
  return 1;
}

int RankoverPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  // The ranking page hid itself when it opened this dialog.
  if (platform::UiControl* page = m_game.ui.GetPage("rank_page")) page->SetVisible(true);
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int RankoverPage::Event_Reward(std::string_view, int, int) {
  RecordRank& rank = m_game.record_rank;
  // Mended: the claim itself checks that the reward was not taken; a disabled button alone does
  // not stop a simulated press.
  if (rank.m_lastRewardFlag) {
    m_game.Log("rankover: the last race's reward was taken already");
    return 1;
  }
  m_game.audio.PlaySound("ui_confirm", false);
  if (m_rewardCrystal) {
    m_game.currency.AddCrystal(m_st_lastRewardCount);
  } else {
    m_game.currency.AddCash(m_st_lastRewardCount);
  }
  rank.m_lastRewardFlag = true;
  if (m_claim) m_claim->EnableInput(false, false);
  m_game.SaveAfterFrame();
  return 1;
}

}  // namespace tarvik
