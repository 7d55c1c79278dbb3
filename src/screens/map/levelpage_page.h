#pragma once
// `levelpage`, the level list "lv_maplist": the levels of one chapter with their stars, locks and
// goals, and the chapter's full-star reward. Its 30 rows are cloned once and reused.

#include <array>
#include <span>
#include <string_view>

#include "screens/map/faces/levelpage.h"

namespace tarvik {

class Game;

class LevelPage final : public LevelPageFace {
 public:
  static constexpr int kRows = 30;

  explicit LevelPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  void SetStage(int chapter) override { m_stage = chapter; }
  void ShowTutorialHand(bool show) override;

  int Event_SelectLevel(std::string_view msg, int p0, int p1);
  int Event_Reward(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  void UpdateInfo();

  // Row controls by level index - 1; the first is the layout's row template.
  std::array<platform::UiControl*, kRows> m_items{};

 private:
  void FillReward(int chapter, int chapterStars, int levels);

  Game& m_game;
  platform::UiControl* m_list = nullptr;        // "list_level"
  platform::UiControl* m_title = nullptr;       // "win_leveltype"
  platform::UiControl* m_hand = nullptr;        // "ani_hand_index"
  platform::UiControl* m_rewardPane = nullptr;  // "rewardpage"
  platform::UiControl* m_rewardIcon = nullptr;  // "s_item_icon"
  platform::UiControl* m_rewardName = nullptr;  // "st_count_re"
  platform::UiControl* m_rewardCount = nullptr; // "st_count_re_x"
  platform::UiControl* m_rewardStars = nullptr; // "st_curtotal_star"
  platform::UiControl* m_rewardButton = nullptr;// "btn_reward_star"
};

}  // namespace tarvik
