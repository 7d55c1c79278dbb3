#pragma once
// `whitescreen`, the fade page "white_screen": a white flash over the current page that closes
// itself.

#include "screens/race/faces/whitescreen.h"
#include "ui/page.h"

namespace tarvik {

class WhiteScreenPage final : public Page<WhiteScreen> {
 public:
  static constexpr std::string_view kPage = "white_screen";
  explicit WhiteScreenPage(Game& game);

  void White() override;
};

}  // namespace tarvik
