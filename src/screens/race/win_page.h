#pragma once
// `win`, the career win page "winlose_win": the tasks of the race, the gold, experience and
// items won, the score, and two animation chains driven by clip ends: the panels (tasks, gold,
// items) and the stars of the level. Continue leads to the garage in its post-race state, VIP to
// the garage with the VIP dialog.
//
// A size change fills the page again, its first advert request included: the chains start over
// with the hooks of the earlier fill removed first, so each runs once.

#include <array>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

class WinPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "winlose_win";
  static constexpr int kTasks = 3;
  static constexpr int kItems = 5;
  // The clip of each star's landing, and of the hit effect that follows it.
  static constexpr std::array<std::string_view, kTasks> kStarClips{"ani_star", "ani_star1", "ani_star2"};
  static constexpr std::string_view kHitClip = "ani_effect";

  explicit WinPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  int EventWinContinue(std::string_view msg, int p0, int p1);
  int EventShowVip(std::string_view msg, int p0, int p1);
  int EventScoreDetail(std::string_view msg, int p0, int p1);
  int EventWinRestart(std::string_view msg, int p0, int p1);

  // Star i (1 to 3) takes part in the star chain: the level record has task i done.
  std::array<bool, kTasks> m_playstarani{};

 private:
  using Control = platform::UiControl;

  void Fill();
  void FillGold();
  void FillItems();
  void Unhook();
  // The panel chain: tasks, then gold, then items.
  void PanelIn(Control* panel);
  // The star chain: star `star` (0-based) lands, its hit effect plays, the next flagged star
  // follows; after the last one the interstitial.
  void PlayStar(int star);
  void StarLanded(int star);
  // Leaves the race for the garage in career mode.
  void ToGarage();

  PageControls<kTasks> m_taskStars{*this, "winlose_task_star_"};
  PageControls<kTasks> m_taskTitles{*this, "winlose_dt_task_title_"};
  PageControls<kTasks> m_taskCounts{*this, "winlose_dt_task_count_"};
  PageControls<kTasks> m_stars{*this, "win_star_"};
  PageControls<kTasks> m_hits{*this, "hit_phy_", "", {kHitClip}};
  PageControl m_panelTask{*this, "winlose_lable_task", {"ani_come_in"}};
  PageControl m_panelGold{*this, "winlose_lable_gold", {"ani_come_in"}};
  PageControl m_panelItem{*this, "winlose_lable_item", {"ani_come_in"}};
  PageControl m_levelReward{*this, "winlose_dt_level_reward"};
  PageControl m_levelCollect{*this, "winlose_dt_level_collect"};
  PageControl m_totalReward{*this, "winlose_dt_total_reward"};
  PageControl m_vipMult{*this, "winlose_dt_vip_mult"};
  PageControl m_exp{*this, "winlose_dt_exp"};
  PageControl m_vipNote{*this, "winlose_lable_vip_item"};
  PageControl m_vipItemMult{*this, "winlose_dt_vip_item_mult"};
  PageControl m_vipLevel{*this, "winlose_dt_cur_vip_level_"};
  PageControls<kItems> m_itemFrames{*this, "winlose_item_"};
  PageControls<kItems> m_itemIcons{*this, "icon_item_"};
  PageControls<kItems> m_itemCounts{*this, "winlose_item_count_"};
  PageControl m_score{*this, "dt_win_score"};
  PageControl m_scoreLabel{*this, "lable_score_win"};
  PageControl m_btnVip{*this, "winlose_btn_vip"};
};

}  // namespace tarvik
