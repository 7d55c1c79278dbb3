#pragma once
// `clanpage`, the car team page "chedui_box": the car team's level and experience, the VIP level
// and the player's online name, with the buttons to change the name, to VIP and to the options.

#include <string>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

class Game;

class ClanPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "chedui_box";
  // Characters of the online name that "sb_username" holds.
  static constexpr std::size_t kNameChars = 16;

  explicit ClanPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  void EventSizeChanged() override { Fill(); }
  void Update(double elapsed) override;

  // Bound handlers; each returns 1.
  int Event_Close(std::string_view msg, int p0, int p1);
  int Event_ChangUserName(std::string_view msg, int p0, int p1);
  int Event_Vip(std::string_view msg, int p0, int p1);
  int Event_Option(std::string_view msg, int p0, int p1);

 private:
  // The team level, the VIP badge and the experience towards the next team level.
  void Fill();
  void ShowName();

  PageControl m_st_carteamlevel{*this, "st_carteamlevel"};
  PageControl m_st_carteamexp{*this, "st_carteamexp"};
  PageControl m_sb_vip_carteam{*this, "sb_vip_carteam"};
  PageControl m_sb_username{*this, "sb_username"};
  std::string m_rawName;  // the name as the phone gave it last
  bool m_bNameShown = false;
};

}  // namespace tarvik
