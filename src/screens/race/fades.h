#pragma once
// The fade pages: `blackscreen` (fade to black and stay, fade out of black, a black flash) and
// `whitescreen` (a white flash). Each opens its page as a window over the current one; the fades
// that end close their page when their clip ends.

#include <string_view>

#include "screens/race/blackscreen.h"
#include "screens/race/whitescreen.h"

namespace tarvik {

class Game;

class BlackScreenPage final : public BlackScreen {
 public:
  static constexpr std::string_view kPage = "blackscreen";
  explicit BlackScreenPage(Game& game) : m_game(game) {}

  void BlackIn() override;
  void BlackOut() override;
  void Flash() override;
  std::span<const platform::LayoutName> LayoutNames() const override;

 private:
  // Opens the page and plays the clip once, without restarting a clip that already runs; with
  // `closes`, the page closes itself when the clip ends.
  void Play(std::string_view clip, bool closes);
  Game& m_game;
};

class WhiteScreenPage final : public WhiteScreen {
 public:
  static constexpr std::string_view kPage = "white_screen";
  explicit WhiteScreenPage(Game& game) : m_game(game) {}

  void White() override;
  std::span<const platform::LayoutName> LayoutNames() const override;

 private:
  Game& m_game;
};

// Opens `page` as a window, plays `clip` on it once (a running clip goes on) and, with `closes`,
// closes the page when that clip ends; the end hook is removed after the page has closed. The
// page name must live for the run (the pages' own constants).
void PlayFade(Game& game, std::string_view page, std::string_view clip, bool closes);

}  // namespace tarvik
