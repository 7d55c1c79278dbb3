#pragma once
// The splash pages: `logo` on the publisher's logo page "tqbox" (publisher edition only), which
// gives way to the studio logo after 1.8 s, and `vqlogo` on "vqlogo", which gives way to the
// start screen after 3 s.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

class LogoPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "tqbox";
  static constexpr double kSeconds = 1.8;  // shown for more than this

  explicit LogoPage(Game& game);
  void Update(double elapsed) override;

  double m_time = 0;  // since the script was made; never reset
};

class VqLogoPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "vqlogo";
  static constexpr double kSeconds = 3;  // shown at least this long

  explicit VqLogoPage(Game& game);
  void Update(double elapsed) override;

  double m_time = 0;
  bool m_flag = true;  // until the page has gone on to the start screen

 protected:
  // The back key goes on to the start screen at once, as the timer would.
  int OnBack() override;

 private:
  void GoOn();
};

}  // namespace tarvik
