// The text labels style themselves at every opening of their page: outline and gradient, the
// edition's text key, and the font size of the display language and layout size.

#include <gmock/gmock.h>

#include "controls_support.h"
#include "ui/controls/labels.h"
#include "ui/script_registry.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

// "plain" carries its outline and colour as control attributes, not as Property elements, to show
// that the script's defaults win over them. "loc" has keys for two editions only, and "typeset"
// overrides one font size, the English one for 1280 x 720.
constexpr const char* kLabels = R"(
  <control name="title" kind="label" script="static" text="txt_title">
    <property key="outline" value="2"/><property key="topcolor" value="ff0000ff"/>
    <property key="bottomcolor" value="00ff0080"/>
  </control>
  <control name="plain" kind="label" script="static" outline="5" topcolor="12345678"/>
  <control name="loc" kind="label" script="localizedstring" text="txt_default">
    <property key="_outline" value="1"/><property key="_bottomcolor" value="000000ff"/>
    <property key="ios" value="txt_ios"/><property key="googleplay" value="txt_gp"/>
  </control>
  <control name="typeset" kind="label" script="typesetstatic" fontsize="18">
    <property key="_outline" value="3"/><property key="en_1280_720" value="32"/>
  </control>)";

class LabelTest : public ControlsTest {
 protected:
  // LoadPage also opens the page, so each test starts with labels that have been styled once.
  void SetUp() override { LoadPage(kLabels); }
  // Styling happens at opening, so a changed edition, language or Property is followed by this
  // before the label is checked.
  void Reopen() {
    ui().Close("ctl");
    ui().OpenWindow("ctl");
  }
};

TEST_F(LabelTest, AStaticLabelTakesItsOutlineAndGradientAtOpeningAndAgainWhenAPropertyChanges) {
  EXPECT_EQ(Find("title").FontOutline(), 2);
  // The eight digits are read as one hex number in the order written: "ff0000ff" gives 0xff0000ff.
  EXPECT_EQ(Find("title").FontTopColor(), 0xff0000ffu);
  EXPECT_EQ(Find("title").FontBottomColor(), 0x00ff0080u);
  // The defaults: no outline, opaque white, whatever the layout set.
  EXPECT_EQ(Find("plain").FontOutline(), 0);
  EXPECT_EQ(Find("plain").FontTopColor(), 0xffffffffu);

  auto& title = ScriptOf<StaticLabel>("title");
  title.Properties.Set("outline", 4.0);
  // The page stays open here, so the new outline does not depend on another opening.
  title.OnPropertyChange("outline");
  EXPECT_EQ(Find("title").FontOutline(), 4);
}

TEST_F(LabelTest, AColourThatIsNotEightHexDigitsIsLoggedAndLeavesTheGradient) {
  auto& title = ScriptOf<StaticLabel>("title");
  title.Properties.Set("topcolor", std::string("red"));
  Reopen();
  EXPECT_TRUE(world.platform().log.Contains("label title: colours are eight hex digits, not red"));
  // The colour from the first opening in SetUp is still there; the rejected text does not reset it
  // to the default white.
  EXPECT_EQ(Find("title").FontTopColor(), 0xff0000ffu);
}

TEST_F(LabelTest, ALocalizedLabelShowsItsEditionsKeyAndKeepsTheLayoutsWhereItHasNone) {
  struct Case {
    const char* edition;
    const char* key;
  };
  // Read from the UI manager at every opening; a Property left empty keeps the layout's key.
  const Case cases[] = {
      {"android_tq", "txt_default"}, {"ios_tq", "txt_default"}, {"wp8", "txt_default"},
      {"googleplay", "txt_gp"},      {"ios", "txt_ios"},        {"somewhere", "txt_ios"},
  };
  // The editions without a key of their own run first, while the label still holds the layout's
  // txt_default. "somewhere" is no known edition and gets the ios key.
  for (const Case& c : cases) {
    ui().SetEdition(c.edition);
    Reopen();
    EXPECT_EQ(Find("loc").Text(), c.key) << c.edition;
    // The label must hold the text as a key to look up, not as literal words.
    EXPECT_TRUE(Find("loc").IsTextKey());
  }
  EXPECT_EQ(Find("loc").FontOutline(), 1);
  // Only the bottom colour is given in the layout, so the top one is the default opaque white.
  EXPECT_EQ(Find("loc").FontTopColor(), 0xffffffffu);
  EXPECT_EQ(Find("loc").FontBottomColor(), 0x000000ffu);
}

TEST_F(LabelTest, ATypesetLabelTakesTheFontSizeOfItsLanguageAndLayoutSize) {
  // The layout is 1280 x 720.
  EXPECT_EQ(Find("typeset").FontSize(), 32);
  EXPECT_EQ(Find("typeset").FontOutline(), 3);
  // The layout gives no size for this language, so 24 comes from the script's own defaults,
  // whereas the 32 above is the label's en_1280_720 Property.
  ui().SetLanguage("chs");
  Reopen();
  EXPECT_EQ(Find("typeset").FontSize(), 24);
  // Another language keeps the size it has.
  ui().SetLanguage("de");
  // The previous step left 24. Setting 18 by hand makes a size that is kept distinguishable from
  // both 24 and 32.
  Find("typeset").SetFontSize(18);
  Reopen();
  EXPECT_EQ(Find("typeset").FontSize(), 18);
  // No restyling from the layout editor.
  auto& typeset = ScriptOf<TypesetStatic>("typeset");
  typeset.Properties.Set("_outline", 9.0);
  // Unlike the static label, this one ignores the call: the outline stays at the 3 it took at
  // opening, not 9.
  typeset.OnPropertyChange("_outline");
  EXPECT_EQ(Find("typeset").FontOutline(), 3);
}

// A layout of another size is the first the UI loads.
TEST(TypesetSizes, EachLayoutSizeOfTheTableHasItsSizeAndAnyOtherKeepsTheLayouts) {
  struct Case {
    int width, height;
    const char* language;
    double size;
  };
  // The last two rows are the misses: a known language at a size outside the table, and a known
  // size in a language outside it. Both keep the 18 of the layout.
  const Case cases[] = {
      {1024, 768, "chs", 24}, {800, 480, "chs", 24}, {480, 320, "chs", 24}, {1024, 768, "en", 30},
      {800, 480, "en", 30},   {480, 320, "en", 30},  {960, 640, "en", 18},  {800, 480, "jp", 18},
  };
  for (const Case& c : cases) {
    // A new world for each case, because the layout size is settled by the first collection its UI
    // loads.
    GameWorld world;
    headless::HeadlessUiManager& ui = world.platform().ui;
    // Without the ControlsTest fixture nothing has called UiInit, so the game's script factory is
    // attached by hand before the layout names "typesetstatic".
    ui.SetScriptFactory(&world.game().ui.scripts());
    ui.SetLanguage(c.language);
    const std::string xml = "<collection width=\"" + std::to_string(c.width) + "\" height=\"" +
                            std::to_string(c.height) +
                            "\"><page name=\"p\"><control name=\"t\" kind=\"label\" script=\"typesetstatic\" "
                            "fontsize=\"18\"/></page></collection>";
    ASSERT_TRUE(ui.LoadLayoutText("sizes.zui", xml)) << ui.LastError();
    ui.OpenWindow("p");
    EXPECT_EQ(ui.FindPage("p")->Find("t")->FontSize(), c.size) << c.width << "x" << c.height << " " << c.language;
    // The factory belongs to the game and the manager to the platform, so the manager lets go of
    // it before the world is torn down at the end of the pass.
    ui.SetScriptFactory(nullptr);
  }
}

}  // namespace
}  // namespace tarvik::testing
