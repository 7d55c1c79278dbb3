#pragma once
// The cross-promotion pages of the collection "ui/moregame/moregame.zui", filled from the phone's
// more-games data (named symbols "_moregame_...", install pages by slot): the exit promotion
// "adgame" (`admoregame`), the banner `adbanner` and the older exit dialog `moregame`. Each opening
// asks the phone for fresh data and sets the symbols again.

#include <array>
#include <string>
#include <string_view>

#include "ui/page.h"

namespace tarvik {

class AdMoreGamePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "adgame";
  explicit AdMoreGamePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  int Event_GetIt(std::string_view msg, int p0, int p1);
  int Event_More_Game(std::string_view msg, int p0, int p1);
  int Event_Exit_Game(std::string_view msg, int p0, int p1);
  int Event_Close(std::string_view msg, int p0, int p1);

 private:
  PageControl m_image{*this, "mg_ad_image"};
};

// Sixteen buttons, four a side; the buttons numbered alike show and install the same slot.
class AdBannerPage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "adbanner";
  static constexpr std::size_t kSlots = 4;
  static constexpr std::size_t kSides = 4;

  explicit AdBannerPage(Game& game);

  int EventActive(platform::UiControl& object) override;
  int Event_GetIt1(std::string_view msg, int p0, int p1);
  int Event_GetIt2(std::string_view msg, int p0, int p1);
  int Event_GetIt3(std::string_view msg, int p0, int p1);
  int Event_GetIt4(std::string_view msg, int p0, int p1);

 protected:
  void OnInit(platform::UiControl& page) override;
  // The banner takes no key: every key goes on to the page below.
  int OnKey(int /*key*/) override { return 0; }

 private:
  void Install(int slot);

  // [slot][side]
  std::array<std::array<platform::UiControl*, kSides>, kSlots> m_buttons{};
  std::array<std::string, kSlots> m_symbols;
};

class MoreGamePage final : public Page<> {
 public:
  static constexpr std::string_view kPage = "moregame";
  explicit MoreGamePage(Game& game);

  int EventActive(platform::UiControl& object) override;
  int Event_Game1(std::string_view msg, int p0, int p1);
  int Event_Game2(std::string_view msg, int p0, int p1);
  int Event_MoreGame(std::string_view msg, int p0, int p1);
  int Event_Ok(std::string_view msg, int p0, int p1);
  int Event_Cancel(std::string_view msg, int p0, int p1);

 protected:
  int OnKey(int key) override;

 private:
  // Slot 1 or 2: its icon and name, when the phone has both.
  void ShowSlot(int slot, const PageControl& icon, const PageControl& name);

  PageControl m_icon1{*this, "icon1"};
  PageControl m_name1{*this, "name1"};
  PageControl m_icon2{*this, "icon2"};
  PageControl m_name2{*this, "name2"};
};

}  // namespace tarvik
