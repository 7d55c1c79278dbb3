// Radio buttons in a group box: one checked at a time, the group's messages, enabling and
// disabling, and the material radio that checks and clicks from every state.

#include <gmock/gmock.h>

#include "controls_support.h"
#include "ui/controls/radio_buttons.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string Radio(std::string_view kind, std::string_view name, int x) {
  return "<control name=\"" + std::string(name) + "\" script=\"" + std::string(kind) + "\" x=\"" +
         std::to_string(x) + "\" w=\"80\" h=\"40\"><property key=\"normal\" value=\"n\"/>" +
         "<property key=\"selected\" value=\"s\"/><property key=\"disable\" value=\"d\"/>" +
         "<property key=\"sound\" value=\"tab.ogg\"/></control>";
}

class RadioTest : public ControlsTest {
 protected:
  void SetUp() override {
    LoadPage("<control name=\"tabs\" script=\"groupbox\" w=\"600\" h=\"100\">" + Radio("radiobutton", "tab_1", -200) +
             Radio("radiobutton", "tab_2", 0) + Radio("radiobutton", "tab_3", 200) + "</control>" +
             "<control name=\"mtabs\" script=\"groupbox\" y=\"-200\" w=\"600\" h=\"100\">" +
             Radio("mradiobutton", "mtab_1", -200) + Radio("mradiobutton", "mtab_2", 0) + "</control>" + Radio("radiobutton", "loose", 500));
    for (const char* name : {"tab_1", "tab_2", "tab_3", "mtab_1", "mtab_2", "tabs", "mtabs"}) Hear(name);
  }
  RadioButton& tab(int i) { return ScriptOf<RadioButton>("tab_" + std::to_string(i)); }
  MRadioButton& mtab(int i) { return ScriptOf<MRadioButton>("mtab_" + std::to_string(i)); }
  std::string Id(std::string_view name) { return std::to_string(Find(name).Id()); }
};

TEST_F(RadioTest, TouchingOneRadioOfThreeLeavesExactlyThatOneCheckedThroughTwoGroupMessages) {
  tab(1).SetCheck(true);
  heard.Take();
  Begin(At("tab_2"));
  End(At("tab_2"));
  EXPECT_EQ(tab(1).m_state, RadioButton::RADIO_NORMAL);
  EXPECT_EQ(tab(2).m_state, RadioButton::RADIO_CHECKED);
  EXPECT_EQ(tab(3).m_state, RadioButton::RADIO_NORMAL);
  EXPECT_EQ(Find("tab_1").Symbol(), "n");
  EXPECT_EQ(Find("tab_2").Symbol(), "s");
  // The click goes to every listener; the group's unchecking reaches only its children.
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK " + Id("tab_2") + " 0"));
  EXPECT_THAT(Sounds(), ElementsAre("tab.ogg"));
}

TEST_F(RadioTest, TheGroupHearsTheCheckBeforeTheRadioMarksItselfChecked) {
  // A listener on the page that asks for the state while the click is delivered.
  tab(3).SetCheck(true);
  heard.on_note = [&] {
    EXPECT_EQ(tab(3).m_state, RadioButton::RADIO_NORMAL);  // already unchecked by the group
    EXPECT_EQ(tab(1).m_state, RadioButton::RADIO_NORMAL);  // not yet marked
  };
  tab(1).SetCheck(true, true);
  heard.on_note = nullptr;
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK " + Id("tab_1") + " 0"));
  EXPECT_EQ(tab(1).m_state, RadioButton::RADIO_CHECKED);
}

TEST_F(RadioTest, ACheckedOrDisabledRadioIgnoresTouchesAndCheckingAgain) {
  tab(1).SetCheck(true);
  EXPECT_THAT(heard.Take(), IsEmpty());  // no click without asking for one
  Begin(At("tab_1"));
  End(At("tab_1"));
  tab(1).SetCheck(true, true);
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_THAT(Sounds(), IsEmpty());

  tab(2).Enable(false);
  Begin(At("tab_2"));
  tab(2).SetCheck(true, true);
  EXPECT_EQ(tab(2).m_state, RadioButton::RADIO_DISABLE);
  EXPECT_EQ(tab(1).m_state, RadioButton::RADIO_CHECKED);
  // Unchecking works only on a checked radio.
  tab(2).SetCheck(false);
  EXPECT_EQ(tab(2).m_state, RadioButton::RADIO_DISABLE);
  tab(1).SetCheck(false);
  EXPECT_EQ(Find("tab_1").Symbol(), "n");
}

TEST_F(RadioTest, EnableReturnsOnlyFromDisabledAndDisablingAlwaysTells) {
  tab(1).Enable(true);
  EXPECT_THAT(heard.Take(), IsEmpty());
  tab(1).Enable(false);
  tab(1).Enable(false);
  EXPECT_THAT(heard.Take(), ElementsAre("RADIO_DISABLE " + Id("tab_1") + " 0", "RADIO_DISABLE " + Id("tab_1") + " 0"));
  EXPECT_EQ(Find("tab_1").Symbol(), "d");
  tab(1).Enable(true);
  EXPECT_THAT(heard.Take(), ElementsAre("RADIO_ENABLE " + Id("tab_1") + " 0"));
  EXPECT_EQ(tab(1).m_state, RadioButton::RADIO_NORMAL);
}

TEST_F(RadioTest, AMaterialRadioChecksAndClicksFromEveryStateAndSiblingsBringItBack) {
  EXPECT_EQ(Find("mtab_1").Material(), "n");
  mtab(1).SetCheck(true);
  mtab(1).SetCheck(true);
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK " + Id("mtab_1") + " 0", "BN_CLICK " + Id("mtab_1") + " 0"));
  EXPECT_EQ(Find("mtab_1").Material(), "s");

  // A touch on the checked one clicks again, without the sound.
  Begin(At("mtab_1"));
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK " + Id("mtab_1") + " 0"));
  EXPECT_THAT(Sounds(), IsEmpty());
  End(At("mtab_1"));

  // Disabled once only; checking a sibling returns it to normal.
  mtab(1).Enable(false);
  mtab(1).Enable(false);
  EXPECT_THAT(heard.Take(), ElementsAre("RADIO_DISABLE " + Id("mtab_1") + " 0"));
  Begin(At("mtab_2"));
  End(At("mtab_2"));
  EXPECT_THAT(Sounds(), ElementsAre("tab.ogg"));
  EXPECT_EQ(mtab(1).m_state, MRadioButton::MATERIAL_RADIO_NORMAL);
  EXPECT_EQ(mtab(2).m_state, MRadioButton::MATERIAL_RADIO_CHECKED);
  mtab(1).Enable(true);
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK " + Id("mtab_2") + " 0"));  // already normal: no enable
}

TEST_F(RadioTest, AChildAddedToTheGroupIsHeardAndOneSharingTheSendersNameIsNotUnchecked) {
  tab(1).SetCheck(true);
  // A radio that lay elsewhere joins the group: checking it unchecks the others.
  platform::UiControl& loose = Find("loose");
  ScriptOf<GroupBox>("tabs").AddChild(loose);
  static_cast<RadioButton&>(*loose.Script()).SetCheck(true);
  EXPECT_EQ(tab(1).m_state, RadioButton::RADIO_NORMAL);

  // A clone keeps its template's name: checking it leaves the template checked too.
  tab(3).SetCheck(true);
  platform::UiControl& twin = *Find("tab_3").Clone();
  ScriptOf<GroupBox>("tabs").AddChild(twin);
  static_cast<RadioButton&>(*twin.Script()).SetCheck(true);
  EXPECT_EQ(tab(3).m_state, RadioButton::RADIO_CHECKED);
}

}  // namespace
}  // namespace tarvik::testing
