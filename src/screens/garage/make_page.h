#pragma once
// `make`, the assembly dialog "make": builds the garage's shown car from its fragments and the
// full assembly price in cash, or sends a player short of fragments to the treasure draws.

#include <span>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace tarvik {

class Game;

class MakePage final : public PageScript {
 public:
  static constexpr std::string_view kPage = "make";

  explicit MakePage(Game& game) : m_game(game) {}

  void EventInit(platform::UiControl& object) override;
  int EventActive(platform::UiControl& object) override;
  int EventKeyUp(int key) override;
  std::span<const ControlEvent> ControlEvents() const override;
  std::span<const platform::LayoutName> LayoutNames() const override;

  int Event_Make(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  std::string m_carname;      // the garage's shown car, taken at each activation
  int m_curmakecount = 0;     // its fragments in the bag
  int m_makeneedcount = 0;    // fragments the assembly uses up

 private:
  using Control = platform::UiControl;

  Game& m_game;
  Control* m_picture = nullptr;
  Control* m_name = nullptr;
  Control* m_power = nullptr;
  Control* m_fragments = nullptr;
  Control* m_warning = nullptr;
  Control* m_icon = nullptr;
  Control* m_price = nullptr;
  Control* m_rank = nullptr;
  Control* m_rank1 = nullptr;
};

}  // namespace tarvik
