#pragma once
// `make`, the assembly dialog "make": builds the garage's shown car from its fragments and the
// full assembly price in cash, or sends a player short of fragments to the treasure draws.

#include <string>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

class Game;

class MakePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "make";

  explicit MakePage(Game& game);

  int EventActive(platform::UiControl& object) override;

  int Event_Make(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

  std::string m_carname;      // the garage's shown car, taken at each activation
  int m_curmakecount = 0;     // its fragments in the bag
  int m_makeneedcount = 0;    // fragments the assembly uses up

 private:
  PageControl m_picture{*this, "win_carpic_make"};
  PageControl m_name{*this, "st_carname_make"};
  PageControl m_power{*this, "st_power_make"};
  PageControl m_fragments{*this, "st_fragment"};
  PageControl m_warning{*this, "st_make_warning"};
  PageControl m_icon{*this, "icon_fragment"};
  PageControl m_price{*this, "st_makeprice"};
  PageControl m_rank{*this, "st_carrank"};
  PageControl m_rank1{*this, "st_carrank1"};
};

}  // namespace tarvik
