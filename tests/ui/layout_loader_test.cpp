// Layout files that are malformed or inconsistent are refused at load with file, line and reason,
// and leave the UI as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/ui_support.h"

namespace tarvik::testing {
namespace {

TEST(LayoutLoader, RefusesBadFilesWithFileLineAndReason) {
  struct Case {
    const char* what;
    const char* xml;
    // Matched as a substring, so a case may leave out the file and line and check the reason
    // alone.
    const char* error;
  };
  const Case cases[] = {
      {"malformed", "<collection>\n<page name=\"a\">\n</collection>", "test.zui:3: malformed XML"},
      {"root", "<layout/>", "test.zui:1: the root element must be <collection>"},
      {"unknown script kind", "<collection>\n  <page name=\"a\" script=\"nosuch\"/>\n</collection>",
       "test.zui:2: unknown script kind \"nosuch\""},
      {"repeated id",
       "<collection>\n<page name=\"a\" id=\"5\"/>\n<page name=\"b\">\n<control name=\"x\" id=\"5\"/></page></collection>",
       "test.zui:4: repeats the id 5"},
      {"repeated page", "<collection><page name=\"a\"/>\n<page name=\"a\"/></collection>",
       "test.zui:2: repeats the page \"a\""},
      {"page script on a control", "<collection><page name=\"a\">\n<control name=\"x\" script=\"tpage\"/></page></collection>",
       "test.zui:2: \"tpage\" is a page script"},
      {"control script on a page", "<collection><page name=\"a\" script=\"tcontrol\"/></collection>",
       "test.zui:1: \"tcontrol\" is a control script"},
      {"one page script for two pages", "<collection><page name=\"a\" script=\"tpage\"/>\n<page name=\"b\" script=\"tpage\"/></collection>",
       "test.zui:2: the page script \"tpage\" already serves \"a\""},
      {"unknown attribute", "<collection><page name=\"a\" colour=\"red\"/></collection>",
       "test.zui:1: unknown attribute \"colour\" on <page>"},
      {"bad number", "<collection><page name=\"a\"><control name=\"x\" w=\"wide\"/></page></collection>",
       "attribute \"w\" is not a number: \"wide\""},
      {"bad id", "<collection><page name=\"a\" id=\"100000\"/></collection>", "id must be a whole number from 1 to 99999"},
      {"unknown property", "<collection><page name=\"a\"><control name=\"x\" script=\"props\">\n<property key=\"Margn\" value=\"1\"/></control></page></collection>",
       "test.zui:2: the script \"props\" has no property \"Margn\""},
      {"property of the wrong kind", "<collection><page name=\"a\"><control name=\"x\" script=\"props\"><property key=\"isnode\" value=\"yes\"/></control></page></collection>",
       "property \"isnode\" does not take \"yes\""},
      {"property without a script", "<collection><page name=\"a\"><control name=\"x\"><property key=\"k\" value=\"1\"/></control></page></collection>",
       "property \"k\" on a control without a control script"},
      {"negative duration", "<collection><page name=\"a\"><animation name=\"ani\" duration=\"-1\"/></page></collection>",
       "a duration must not be negative"},
      {"repeated animation", "<collection><page name=\"a\"><animation name=\"ani\"/><animation name=\"ani\"/></page></collection>",
       "repeats the animation \"ani\""},
      {"bad end effect", "<collection><page name=\"a\"><animation name=\"ani\" end=\"explode\"/></page></collection>",
       "end must be stay, hide or rewind"},
      {"bad colour", "<collection><page name=\"a\"><control name=\"x\" topcolor=\"fff\"/></page></collection>",
       "attribute \"topcolor\" is not eight hex digits"},
      {"bad tint", "<collection><page name=\"a\"><control name=\"x\" tint=\"1 1 1\"/></page></collection>",
       "tint must be four numbers"},
      {"unknown element", "<collection><page name=\"a\"><button name=\"x\"/></page></collection>", "unknown element <button>"},
      {"nameless control", "<collection><page name=\"a\"><control/></page></collection>", "<control> without a name"},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so that no page, id or script from one file can cause the
    // refusal of the next.
    UiWorld w;
    EXPECT_FALSE(w.Load(c.xml)) << c.what;
    EXPECT_THAT(w.ui.LastError(), ::testing::HasSubstr(c.error)) << c.what;
    // The error goes to the log as well as to LastError, with the file name in front.
    EXPECT_TRUE(w.log.Contains("layout: test.zui:")) << c.what;
    // Most of these files hold a well-formed page "a" before or around the fault, so an empty page
    // list shows that a file is taken whole or not at all.
    EXPECT_TRUE(w.ui.Pages().empty()) << c.what;
    EXPECT_TRUE(w.ui.LoadedLayouts().empty()) << c.what;
  }
}

// The second file is tried three times against the first: with its id 7, with its page name "a",
// and with the page script "tpage" that already serves "a". Ids, page names and page scripts
// therefore have to be unique over all loaded files, not just within one.
TEST(LayoutLoader, ARefusedFileChangesNothingAndIdsMayNotRepeatAcrossFiles) {
  UiWorld w;
  ASSERT_TRUE(w.Load("<collection><page name=\"a\" script=\"tpage\"><control name=\"x\" id=\"7\"/></page></collection>"));
  // Drops what the first load recorded, so that the check at the end sees only what the refused
  // files would add.
  w.Take();
  EXPECT_FALSE(w.ui.LoadLayoutText("second.zui", "<collection><page name=\"b\"><control name=\"y\" id=\"7\"/></page></collection>"));
  EXPECT_THAT(w.ui.LastError(), ::testing::HasSubstr("second.zui:1: repeats the id 7"));
  EXPECT_FALSE(w.ui.LoadLayoutText("second.zui", "<collection><page name=\"a\"/></collection>"));
  EXPECT_FALSE(w.ui.LoadLayoutText("second.zui", "<collection><page name=\"c\" script=\"tpage\"/></collection>"));
  // Still just page "a": neither "b" nor "c" was kept from the refused files.
  EXPECT_EQ(w.ui.Pages().size(), 1u);
  // The id must still lead to the control of the first file, not to "y", which asked for the same
  // number.
  EXPECT_EQ(w.ui.GetControl(7)->Name(), "x");
  EXPECT_TRUE(w.Take().empty());  // no script of a refused file was started
}

// The three loads share one world, so the last also shows that the two refusals left nothing
// behind: had page "a" or its script stayed registered, the good file would be refused as a
// repeat.
TEST(LayoutLoader, APageTheLogicNeedsMustBeThereWithItsScript) {
  UiWorld w;
  // Pairs of a page name and the script it must carry; the empty script of "b" lets that page come
  // without one.
  w.factory.required = {{"a", "tpage"}, {"b", ""}};
  EXPECT_FALSE(w.Load("<collection>\n<page name=\"a\" script=\"tpage\"/></collection>"));
  EXPECT_THAT(w.ui.LastError(), ::testing::HasSubstr("test.zui:1: lacks the page \"b\""));
  EXPECT_FALSE(w.Load("<collection>\n<page name=\"a\" script=\"tpage2\"/><page name=\"b\"/></collection>"));
  // Here the page exists, so the error gives its own line and names both the wanted and the found
  // script.
  EXPECT_THAT(w.ui.LastError(), ::testing::HasSubstr("test.zui:2: page \"a\" must carry the script \"tpage\", not \"tpage2\""));
  EXPECT_TRUE(w.Load("<collection><page name=\"a\" script=\"tpage\"/><page name=\"b\"/></collection>"));
}

// Nearly all values differ from each other, so a setting read into the wrong place shows up: x, y,
// w and h are 1, 2, 3 and 4. The fractions used, 0.5 and 1.5, are exact in binary, which lets the
// checks compare with plain equality.
TEST(LayoutLoader, ReadsEverySettingOfAControl) {
  UiWorld w;
  ASSERT_TRUE(w.Load(R"(<collection width="1024" height="768">
    <page name="a" modal="false" input="false">
      <control name="x" id="12" kind="label" script="props" visible="false" input="false" tint="0.5 0.5 0.5 1"
               symbol="sym" image="img" material="mat" literal="1000" topcolor="ff0000ff" bottomcolor="00ff00ff"
               outline="2" font="title" fontsize="30" x="1" y="2" w="3" h="4" scale="1.5" scrollx="10" scrolly="20">
        <property key="Margin" value="4"/>
        <property key="isnode" value="false"/>
        <property key="normal" value="n"/>
      </control>
    </page>
  </collection>)")) << w.ui.LastError();
  // The cast reaches the getters of the headless control that the platform interface does not
  // offer. It relies on the load above having succeeded, since the result of the lookup is
  // dereferenced at once.
  auto& x = static_cast<headless::HeadlessControl&>(*w.ui.GetControl(12));
  EXPECT_FALSE(w.Page("a").m_modal);
  EXPECT_FALSE(w.Page("a").IsInputEnabled());
  // The page gives no size of its own and takes the 1024 by 768 of the collection.
  EXPECT_EQ(w.Page("a").LayoutSize(), (platform::Vec2{1024, 768}));
  EXPECT_EQ(w.ui.LayoutWidth(), 1024);
  EXPECT_EQ(x.m_kind, "label");
  EXPECT_FALSE(x.IsVisible());
  EXPECT_FALSE(x.IsInputEnabled());
  EXPECT_EQ(x.GetTint(), (platform::Tint{0.5, 0.5, 0.5, 1}));
  EXPECT_EQ(x.Symbol(), "sym");
  EXPECT_EQ(x.Image(), "img");
  EXPECT_EQ(x.Material(), "mat");
  // A "literal" is text to show as it stands, so the control must not treat "1000" as a key to
  // look up.
  EXPECT_EQ(x.Text(), "1000");
  EXPECT_FALSE(x.IsTextKey());
  // The eight hex digits are read in the order written, as one 32-bit number: "ff0000ff" becomes
  // 0xff0000ff, with no channels swapped.
  EXPECT_EQ(x.FontTopColor(), 0xff0000ffu);
  EXPECT_EQ(x.FontBottomColor(), 0x00ff00ffu);
  EXPECT_EQ(x.FontOutline(), 2);
  EXPECT_EQ(x.FontSize(), 30);
  EXPECT_EQ(x.LayoutPos(), (platform::Vec2{1, 2}));
  EXPECT_EQ(x.LayoutSize(), (platform::Vec2{3, 4}));
  EXPECT_EQ(x.Scale(), 1.5);
  EXPECT_EQ(x.ScrollLimit(), (platform::Vec2{10, 20}));
  // Property values are all strings in the file; the script's own properties decide how each is
  // read, here "4" as a number, "false" as a flag and "n" as text.
  const platform::ScriptProperties& p = *x.Script()->GetProperties();
  EXPECT_EQ(p.Number("Margin"), 4);
  EXPECT_FALSE(p.Flag("isnode"));
  EXPECT_EQ(p.Text("normal"), "n");
}

}  // namespace
}  // namespace tarvik::testing
