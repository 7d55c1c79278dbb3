/*
 * Constructors declare the style Properties with defaults, and each opening of the page reads them
 * back and applies them to the control. The two variants replace EventActive, so each stores the
 * control itself before calling ApplyStyle, which does nothing without one. The edition and font
 * size tables serve twice: they name the Properties to declare and limit which keys are looked up
 * later.
 */
#include "ui/controls/labels.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "game/game.h"

namespace tarvik {

namespace {

constexpr std::string_view kWhite = "ffffffff";

// The editions that may give a label a text key of their own.
constexpr std::string_view kEditions[] = {"wp8",           "ios",        "googleplay", "amazon",
                                          "android_velmora", "android_mm", "android_jidi"};

struct FontSize {
  std::string_view key;
  double size;
};
// These sizes are only defaults: the size applied is read from the Property of the same name.
constexpr FontSize kFontSizes[] = {
    {"chs_1280_720", 24}, {"chs_1024_768", 24}, {"chs_800_480", 24}, {"chs_480_320", 24},
    {"en_1280_720", 30},  {"en_1024_768", 30},  {"en_800_480", 30},  {"en_480_320", 30},
};

// Accepts exactly eight hex digits, which always fit 32 bits: "ff8000ff" gives 0xff8000ff.
// "0xff8000" also has eight characters, but parsing stops at the x, so it is refused.
std::optional<std::uint32_t> ParseColour(std::string_view text) {
  std::uint32_t value = 0;
  if (text.size() != 8) return std::nullopt;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// The prefix is kept as a view, so its text must outlive the label; the callers here pass
// literals.
StyledLabel::StyledLabel(Game& game, std::string_view prefix) : m_game(game), m_prefix(prefix) {
  const std::string p(prefix);
  Properties.Declare(p + "outline", 0.0);
  Properties.Declare(p + "topcolor", std::string(kWhite));
  Properties.Declare(p + "bottomcolor", std::string(kWhite));
}

int StyledLabel::EventActive(platform::UiControl& object) {
  m_object = &object;
  ApplyStyle();
  return 1;
}

void StyledLabel::ApplyStyle() {
  if (!m_object) return;
  const std::string p(m_prefix);
  m_object->SetFontOutline(Properties.Number(p + "outline"));
  const std::string& top_text = Properties.Text(p + "topcolor");
  const std::string& bottom_text = Properties.Text(p + "bottomcolor");
  const std::optional<std::uint32_t> top = ParseColour(top_text);
  const std::optional<std::uint32_t> bottom = ParseColour(bottom_text);
  // Both colours must parse or the gradient stays as it was; the outline is already set. If both
  // are bad, only the top one is logged.
  if (!top || !bottom) {
    m_game.Log("label ", m_object->Name(), ": colours are eight hex digits, not ", top ? bottom_text : top_text);
    return;
  }
  m_object->SetFontGradient(*top, *bottom);
}

LocalizedString::LocalizedString(Game& game) : StyledLabel(game, "_") {
  for (std::string_view edition : kEditions) Properties.Declare(edition, std::string());
}

int LocalizedString::EventActive(platform::UiControl& object) {
  m_object = &object;
  // Read at every opening from the UI manager, not from the edition flags.
  const std::string edition = m_game.platform.ui.EditionName();
  // An edition outside the table has no Property declared here, so it is not looked up.
  if (std::find(std::begin(kEditions), std::end(kEditions), edition) != std::end(kEditions)) {
    // A key left empty keeps the layout's text instead of showing nothing.
    if (const std::string& key = Properties.Text(edition); !key.empty()) object.SetTextKey(key);
  }
  ApplyStyle();
  return 1;
}

TypesetStatic::TypesetStatic(Game& game) : StyledLabel(game, "_") {
  for (const FontSize& f : kFontSizes) Properties.Declare(f.key, f.size);
}

int TypesetStatic::EventActive(platform::UiControl& object) {
  m_object = &object;
  ApplyStyle();
  const platform::UiManager& ui = m_game.platform.ui;
  // Language "en" with a 1280 by 720 layout gives "en_1280_720", size 30 by default.
  const std::string key =
      ui.Language() + "_" + std::to_string(ui.LayoutWidth()) + "_" + std::to_string(ui.LayoutHeight());
  const bool known = std::any_of(std::begin(kFontSizes), std::end(kFontSizes),
                                 [&key](const FontSize& f) { return f.key == key; });
  // Any other combination leaves the control's font size alone.
  if (known) object.SetFontSize(Properties.Number(key));
  return 1;
}

}  // namespace tarvik
