#pragma once
// `blackscreen`, the fade page "blackscreen": fade to black and stay, fade out of black and close,
// a black flash that closes. It opens itself as a window over the current page.

#include "screens/race/faces/blackscreen.h"
#include "ui/page.h"

namespace tarvik {

class BlackScreenPage final : public Page<BlackScreen> {
 public:
  static constexpr std::string_view kPage = "blackscreen";
  explicit BlackScreenPage(Game& game);

  void BlackIn() override;
  void BlackOut() override;
  void Flash() override;
};

}  // namespace tarvik
