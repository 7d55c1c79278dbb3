#pragma once
// `buycar_confirm`, the purchase confirmation "buycar_confirm" that the garage's continue button
// opens on a locked car: it buys the garage's shown car, or leads on to its assembly.

#include <span>
#include <string_view>

#include "ui/ui.h"

namespace tarvik {

class Game;

class BuyCarConfirmPage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "buycar_confirm";

  explicit BuyCarConfirmPage(Game& game) : m_game(game) {}

  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_BuyCar(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  int m_symbol = 1;  // the garage's offer, taken at each activation: 1 buy, 2 assemble

 private:
  Game& m_game;
};

}  // namespace tarvik
