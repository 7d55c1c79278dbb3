#pragma once
// `revive`, the page "revive" that a crash, a fall or an arrest opens: why the race stopped, the
// offer box with its countdown, the revive for crystals, the revive by a rewarded video, and the
// refusal (close button, back key, time over). The race UI node and the game-over camera node
// open the page, and the node closes it after a revive (native advert hidden first).
//
// One answer per offer: from ShowReviveBox until a revive or a refusal the page waits; after
// that its buttons, its key and a late video answer do nothing until the next offer, so a second
// tap never pays twice and the back key never quits a race already revived.

#include <string_view>

#include "screens/race/faces/revive.h"
#include "ui/page.h"

namespace tarvik {

class RevivePage final : public Page<Revive> {
 public:
  static constexpr std::string_view kPage = "revive";
  // Seconds the offer waits for an answer: the length of the bar's clip "ani_line" in the
  // layout (a test holds them together). Long enough to read the price and decide.
  static constexpr double kCountdownSeconds = 10;

  explicit RevivePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override;

  // The offer and its countdown, or the refusal at once when no revive is left.
  void ShowReviveBox() override;
  // The platform's answer to the revive video: acts only while this page waits for its video.
  void IsWatchVideo(bool watched) override;

  int Event_Revive(std::string_view msg, int p0, int p1);
  int Event_WatchVideoToRevive(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  // An offer is shown and not answered yet.
  bool IsOffering() const { return m_bOffered; }
  // The page has asked for its video and waits for the answer.
  bool IsWaitingForVideo() const { return m_bWaitVideo; }
  // The video button is offered at this opening.
  bool IsVideoOffered() const { return m_bVideoOffered; }

  double m_reviveNeedCrystal = 0;

 private:
  void ShowPrice();
  // The countdown's end no longer counts.
  void StopCountdown();
  void PauseCountdown(bool paused);
  // Ends the offer: nothing more is answered until the next one.
  void EndOffer();
  // The race goes on; the timeline's revive closes the page through the end graph.
  void DoRevive();
  // The refusal: the page closes and the race goes on to its result.
  void Refuse();

  bool m_bOffered = false;
  bool m_bWaitVideo = false;
  bool m_bVideoOffered = false;
  PageControl m_overInfo{*this, "dt_game_over_info", {"ani_cj"}};
  PageControl m_box{*this, "ani_revive_box"};
  PageControl m_bar{*this, "ani_bar_mask", {"ani_line"}};
  PageControl m_price{*this, "st_revive_crystal"};
  PageControl m_video{*this, "win_watchvideo"};
};

}  // namespace tarvik
