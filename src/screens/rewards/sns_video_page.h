#pragma once
// `sns_video`, the free-reward dialog "ad_sns": a like and a follow paid once each, and rewarded
// videos with a cool-down of 300 s from the last one watched.

#include <optional>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

class SnsVideoPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "ad_sns";
  // Seconds from one rewarded video to the next.
  static constexpr double kVideoCoolDown = 300;

  explicit SnsVideoPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void Update(double elapsed) override;

  int Event_Cancel(std::string_view msg, int p0, int p1);
  int Event_Like(std::string_view msg, int p0, int p1);
  int Event_Follow(std::string_view msg, int p0, int p1);
  int Event_Watch(std::string_view msg, int p0, int p1);

  // Seconds left of the cool-down; nothing when a video may be watched.
  std::optional<double> CoolDownLeft() const;

 private:
  void RefreshSocial();
  // The watch button and the cool-down text, written only when what they show changes.
  void RefreshVideo();

  PageControl m_like{*this, "btn_like"};
  PageControl m_follow{*this, "btn_follow"};
  PageControl m_watch{*this, "btn_watch"};
  PageControl m_likeCheck{*this, "st_like_check"};
  PageControl m_followCheck{*this, "st_follow_check"};
  PageControl m_time{*this, "st_time_sns"};
  PageControl m_video{*this, "st_video"};

  std::optional<bool> m_watchShown;    // the watch button's state as last set
  long long m_shownLeft = -1;          // the whole seconds the text shows
};

}  // namespace tarvik
