#pragma once
// Text labels that style themselves whenever their page opens: font outline and a vertical colour
// gradient, and in the two variants a text key picked by the edition or a font size picked by the
// display language and the layout size. Colours are eight hex digits, RRGGBBAA.

#include <string_view>

#include "ui/page_script.h"

namespace tarvik {

class Game;

// Outline and gradient from three Properties; the variants name them with a leading "_".
class StyledLabel : public ControlScript {
 public:
  StyledLabel(Game& game, std::string_view prefix);

  int EventActive(platform::UiControl& object) override;

 protected:
  void ApplyStyle();

  Game& m_game;

 private:
  std::string_view m_prefix;  // "" or "_"
};

// "static": outline and gradient, again when a Property changes in the layout editor.
class StaticLabel : public StyledLabel {
 public:
  explicit StaticLabel(Game& game) : StyledLabel(game, "") {}
  void OnPropertyChange(std::string_view) override { ApplyStyle(); }
};

// "localizedstring": shows the text key of the edition's Property, when it has one.
class LocalizedString final : public StyledLabel {
 public:
  explicit LocalizedString(Game& game);
  int EventActive(platform::UiControl& object) override;
  void OnPropertyChange(std::string_view) override { ApplyStyle(); }
};

// "typesetstatic": the font size of "<language>_<layout width>_<layout height>", when it has one.
class TypesetStatic final : public StyledLabel {
 public:
  explicit TypesetStatic(Game& game);
  int EventActive(platform::UiControl& object) override;
};

}  // namespace tarvik
