// Every control kind declares its Properties with the kind's defaults, the layout sets them per
// control, and a clone carries its own copy.

#include <gmock/gmock.h>

#include <map>

#include "controls_support.h"
#include "ui/controls/buttons.h"
#include "ui/controls/list_box.h"
#include "ui/script_registry.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

using Value = platform::ScriptProperties::Value;
using Defaults = std::map<std::string, Value, std::less<>>;

// Compares a fresh script of each control kind with a table of expected default properties, then
// loads layouts to check that undeclared keys and wrongly typed values are refused and that clones
// hold separate values. The table is made of plain maps: this helper gives each listed key an
// empty string, and Merge joins two maps. The layout tests run on the ControlsTest fixture and
// each loads its own markup first.
Defaults Texts(std::initializer_list<const char*> keys) {
  Defaults d;
  for (const char* k : keys) d[k] = std::string();
  return d;
}

// On a duplicate key the value from a wins, because insert skips keys already present. Taking a by
// value leaves the caller's map unchanged.
Defaults Merge(Defaults a, const Defaults& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST(ControlKinds, EachKindDeclaresItsPropertiesWithTheirDefaults) {
  GameWorld world;
  ScriptRegistry& scripts = world.game().ui.scripts();
  const std::string white = "ffffffff";
  const Defaults labels{{"_outline", 0.0}, {"_topcolor", white}, {"_bottomcolor", white}};
  // Starts from the three label keys and adds two per screen size, such as chs_800_480 = 24 and
  // en_800_480 = 30, which makes eleven entries.
  Defaults typeset = labels;
  for (const char* size : {"1280_720", "1024_768", "800_480", "480_320"}) {
    typeset[std::string("chs_") + size] = 24.0;
    typeset[std::string("en_") + size] = 30.0;
  }
  // Key spelling matters: static has outline without the leading underscore that the other two
  // label kinds use. An empty map, as for groupbox, still requires a Properties object.
  const std::map<std::string, Defaults> kinds{
      {"button", Texts({"normal", "press", "disable", "sound"})},
      {"steerbutton", Texts({"normal", "press", "disable"})},
      {"checkbox", Texts({"normal", "checked", "sound"})},
      {"radiobutton", Texts({"normal", "selected", "disable", "sound"})},
      {"mradiobutton", Texts({"normal", "selected", "disable", "sound"})},
      {"groupbox", {}},
      {"listboxh", {{"Margin", 6.0}, {"Speed", 2.0}, {"YOffset", 0.0}}},
      {"listboxv", {{"Margin", 6.0}, {"Speed", 2.0}}},
      {"listbutton", Texts({"normal", "press"})},
      {"scrollbarv", Texts({"Slider"})},
      {"slider", {{"animation", std::string()}, {"horizon", true}}},
      {"static", {{"outline", 0.0}, {"topcolor", white}, {"bottomcolor", white}}},
      {"localizedstring",
       Merge(labels, Texts({"wp8", "ios", "googleplay", "amazon", "android_velmora", "android_mm", "android_jidi"}))},
      {"typesetstatic", typeset},
      {"treecontrol", {{"HorzInterval", 20.0}, {"VertInterval", 4.0}, {"Margin", 4.0}}},
      {"treeitem", {{"normal", std::string()}, {"expand", std::string()}, {"isnode", true}}},
  };
  for (const auto& [kind, defaults] : kinds) {
    EXPECT_TRUE(scripts.IsBuilt(kind)) << kind;
    std::shared_ptr<platform::UiScript> script = scripts.Create(kind);
    // ASSERT ends the whole test here, since the next checks dereference the pointer.
    ASSERT_NE(script, nullptr) << kind;
    ASSERT_NE(script->GetProperties(), nullptr) << kind;
    EXPECT_FALSE(script->GetProperties()->AcceptsAnyKey()) << kind;
    // Whole maps are compared, so an extra key fails just as a missing one does.
    EXPECT_EQ(script->GetProperties()->All(), defaults) << kind;
    // One instance per control.
    EXPECT_NE(scripts.Create(kind), script) << kind;
  }
}

class PropertiesTest : public ControlsTest {};

TEST_F(PropertiesTest, TheLayoutRefusesAKeyTheKindDoesNotDeclareOrAValueOfTheWrongKind) {
  // Margin = 6 suits a list box, so only the button's lack of that key can refuse it.
  EXPECT_FALSE(ui().LoadLayoutText("bad.zui", R"(<collection><page name="bad1">
    <control name="b" script="button"><property key="Margin" value="6"/></control></page></collection>)"));
  EXPECT_FALSE(ui().LoadLayoutText("bad.zui", R"(<collection><page name="bad2">
    <control name="l" script="listboxv"><property key="Margin" value="wide"/></control></page></collection>)"));
  expected_violations = 2;  // a refused layout counts in strict mode
}

TEST_F(PropertiesTest, AClonedRowStartsWithTheTemplatesValuesAndKeepsItsOwnCopy) {
  LoadPage(R"(<control name="list" script="listboxv" w="200" h="200">
      <property key="Margin" value="10"/>
      <control name="row" script="listbutton" w="100" h="40">
        <property key="normal" value="row_n"/><property key="press" value="row_p"/>
      </control>
    </control>)");
  platform::UiControl& row = Find("row");
  platform::UiControl& clone = *row.Clone();
  // The cast is unchecked and relies on the markup giving row the listbutton script.
  auto& template_row = static_cast<ListButton&>(*row.Script());
  auto& cloned_row = static_cast<ListButton&>(*clone.Script());
  EXPECT_NE(&template_row, &cloned_row);
  EXPECT_EQ(clone.Symbol(), "row_n");
  EXPECT_EQ(cloned_row.m_ID, clone.Id());
  EXPECT_EQ(cloned_row.m_listbox, nullptr);  // every page sets it on each row

  // Sets both normal and press on the clone; the template must still show row_n.
  cloned_row.SetSymbol("gift_n", "gift_p");
  EXPECT_EQ(template_row.Properties.Text("normal"), "row_n");
  EXPECT_EQ(row.Symbol(), "row_n");
  EXPECT_EQ(cloned_row.Properties.Text("press"), "gift_p");
  // A clone of the changed clone carries the change.
  platform::UiControl& second = *clone.Clone();
  EXPECT_EQ(second.Symbol(), "gift_n");

  // The list's Property is its own too.
  platform::UiControl& list_copy = *Find("list").Clone();
  auto& copy = static_cast<ScrollList&>(*list_copy.Script());
  // The layout's 10 differs from the default of 6, so this proves the set value was copied.
  EXPECT_EQ(copy.Properties.Number("Margin"), 10);
  copy.Properties.Set("Margin", 2.0);
  EXPECT_EQ(ScriptOf<ScrollList>("list").Properties.Number("Margin"), 10);
}

}  // namespace
}  // namespace tarvik::testing
