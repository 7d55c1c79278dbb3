#pragma once
// `buycar_confirm`, the purchase confirmation "buycar_confirm" that the garage's continue button
// opens on a locked car: it buys the garage's shown car, or leads on to its assembly.

#include <string_view>

#include "ui/page.h"

namespace tarvik {

class Game;

class BuyCarConfirmPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "buycar_confirm";

  explicit BuyCarConfirmPage(Game& game);

  int EventActive(platform::UiControl& object) override;

  int Event_BuyCar(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_symbol = 1;  // the garage's offer, taken at each activation: 1 buy, 2 assemble
};

}  // namespace tarvik
