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

#include "ui/ui.h"

namespace tarvik {

class Game;

class WinPage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "winlose_win";
  static constexpr int kTasks = 3;
  static constexpr int kItems = 5;
  // The clip of each star's landing, and of the hit effect that follows it.
  static constexpr std::array<std::string_view, kTasks> kStarClips{"ani_star", "ani_star1", "ani_star2"};
  static constexpr std::string_view kHitClip = "ani_effect";

  explicit WinPage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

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

  Game& m_game;
  std::array<Control*, kTasks> m_taskStars{};
  std::array<Control*, kTasks> m_taskTitles{};
  std::array<Control*, kTasks> m_taskCounts{};
  std::array<Control*, kTasks> m_stars{};
  std::array<Control*, kTasks> m_hits{};
  Control* m_panelTask = nullptr;
  Control* m_panelGold = nullptr;
  Control* m_panelItem = nullptr;
  Control* m_levelReward = nullptr;
  Control* m_levelCollect = nullptr;
  Control* m_totalReward = nullptr;
  Control* m_vipMult = nullptr;
  Control* m_exp = nullptr;
  Control* m_vipNote = nullptr;
  Control* m_vipItemMult = nullptr;
  Control* m_vipLevel = nullptr;
  std::array<Control*, kItems> m_itemFrames{};
  std::array<Control*, kItems> m_itemIcons{};
  std::array<Control*, kItems> m_itemCounts{};
  Control* m_score = nullptr;
  Control* m_scoreLabel = nullptr;
  Control* m_btnVip = nullptr;
};

}  // namespace tarvik
