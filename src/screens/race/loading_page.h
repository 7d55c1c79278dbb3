#pragma once
// `loading`, the page "loading" between choosing a race and driving it: a tip, a percentage that
// climbs 5 points a frame towards the platform's loading progress, the race reset on its second
// frame and the race start once the world is loaded. Keys and touches are swallowed.

#include <array>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

class Game;

class LoadingPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "loading";
  static constexpr std::array<std::string_view, 16> TIPS{
      "tips_main_task",  "tips_fail_no_fuel", "tips_perfect_race", "tips_close_nos",
      "tips_fly_show",   "tips_police_nos",   "tips_police_gone",  "tips_car_strength",
      "tips_crash_car",  "tips_overtake",     "tips_nail",         "tips_buy_car",
      "tips_helicopter", "tips_free_fuel",    "tips_police_better_car", "tips_evovle_kit"};
  // A progress this close to 1 counts as complete (the platform's sum of parts may miss 1).
  static constexpr double kCompleteTolerance = 1e-3;
  // Seconds of waiting for a load after which the page says so in the log, once.
  static constexpr double kStuckSeconds = 60;

  explicit LoadingPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void Update(double duration) override;
  int EventTouchEnd(int touch, double x, double y) override;

  // The percentage after one frame: 5 more while it is at most the platform's progress p × 100.
  // A p within the tolerance of 1 counts as 1; a p that is no number counts as 0.
  static int NextProgress(int shown, double p);
  // The tip for a level: fixed for the first career levels, drawn for the others.
  std::string_view ChooseTip(int type, int index);

  int m_progress = 0;
  double m_time = 0;
  bool m_bStartLoad = false;
  bool m_bLevelBegin = false;
  bool m_bLoadingOver = false;
  std::string_view m_tips;

 private:
  // Keys (the back key too) and taps are swallowed.
  int OnKey(int key) override;
  // The tap-to-start mode the page never enters.
  void GameStart();

  PageControl m_stProgress{*this, "st_progress"};
  PageControl m_dtTips{*this, "dt_tips"};
  PageControl m_stStartGame{*this, "st_startgame"};
  // Frames since opening: the reset comes on the second, whatever the first one's length.
  int m_frames = 0;
  bool m_bStuckLogged = false;
};

}  // namespace tarvik
