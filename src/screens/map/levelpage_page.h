#pragma once
// `levelpage`, the level list "lv_maplist": the levels of one chapter with their stars, locks and
// goals, and the chapter's full-star reward. Its 30 rows are cloned when the page loads and
// reused.

#include <array>
#include <string_view>

#include "screens/map/faces/levelpage.h"
#include "ui/esc_func.h"
#include "ui/page.h"

namespace tarvik {

class LevelListPage final : public Page<LevelPage> {
 public:
  static constexpr int kRows = 30;

  explicit LevelListPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  void SetStage(int chapter) override { m_stage = chapter; }
  void ShowTutorialHand(bool show) override;
  void SetEscFunc(std::string_view mode) override { m_esc.SetEscFunc(mode); }
  void ResetEscFunc() override { m_esc.ResetEscFunc(); }

  int Event_SelectLevel(std::string_view msg, int p0, int p1);
  int Event_Reward(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  void UpdateInfo();

  int m_stage = 1;  // the chapter shown
  // Row controls by level index - 1; the first is the layout's row template.
  std::array<platform::UiControl*, kRows> m_items{};

 private:
  enum RowPart { kNumber, kNeed, kNeedPanel, kStarPanel, kStar1, kStar2, kStar3, kDesc, kGoal, kRowParts };

  void OnInit(platform::UiControl& page) override;
  int OnBack() override;
  void FillReward(int chapter, int chapterStars, int levels);

  EscModes m_esc;
  PageControl m_title{*this, "win_leveltype"};
  PageControl m_hand{*this, "ani_hand_index"};
  PageControl m_rewardPane{*this, "rewardpage"};
  PageControl m_rewardIcon{*this, "s_item_icon"};
  PageControl m_rewardName{*this, "st_count_re"};
  PageControl m_rewardCount{*this, "st_count_re_x"};
  PageControl m_rewardStars{*this, "st_curtotal_star"};
  PageControl m_rewardButton{*this, "btn_reward_star"};
  PageRows<kRowParts> m_rows{*this,
                             "list_level",
                             "li_level",
                             {"st_level_score", "dt_unlock_need", "panel_unlock_need", "panel_curstars", "li_star1",
                              "li_star2", "li_star3", "st_level_desc", "st_score_goal"}};
};

}  // namespace tarvik
