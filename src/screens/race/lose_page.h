#pragma once
// `lose`, the career lose page "winlose_lose": the tasks of the race and the score, and the ways
// back: restart through the garage, the lobby (with a pack offer every third loss), or the
// garage for a locked car, the store or an upgrade.

#include <array>
#include <optional>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

class LosePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "winlose_lose";
  static constexpr int kTasks = 3;
  // Lose pages shown before the lobby exit makes a pack offer: the offer comes past this many.
  static constexpr int kPopupAfter = 2;

  explicit LosePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  int EventLoseRestart(std::string_view msg, int p0, int p1);
  int EventLoseExit(std::string_view msg, int p0, int p1);
  int Event_UnlockCar(std::string_view msg, int p0, int p1);
  int Event_BuyItme(std::string_view msg, int p0, int p1);
  int Event_UpgradeCar(std::string_view msg, int p0, int p1);
  int EventScoreDetail(std::string_view msg, int p0, int p1);

  // The pack offer after the lobby exit.
  void pop_up();
  // A car the player does not own, drawn at random with at most one test per car; nothing when
  // every draw met an owned car.
  std::optional<int> RandomLockedCar();

  int m_popup_time = 0;  // lose pages since start or since the last offer
  int m_count = 0;       // draws of the locked-car search that met an owned car

 private:
  using Control = platform::UiControl;

  void Fill();
  // Every exit: the page closes, the race ends, the confirm cue.
  void Leave();
  // The garage in career mode, opened as a window.
  void OpenGarage();
  // The showroom shows that car with its body object, height and painting.
  void ShowCar(int index);

  PageControls<kTasks> m_titles{*this, "st_losetask"};
  PageControls<kTasks> m_counts{*this, "st_losetaskcount"};
  PageControls<kTasks> m_mainTags{*this, "lose_main_"};
  PageControl m_score{*this, "dt_lose_score"};
  PageControl m_scoreTotal{*this, "R_SCORE_1"};
  PageControl m_btnScoreDetail{*this, "btn_score_detail_lose"};
  PageControl m_btnUpgrade{*this, "btn_upgradecar", {"ani_btn_in"}};
};

}  // namespace tarvik
