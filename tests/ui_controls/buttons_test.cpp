// Push button, hold button and check box under injected touches: their symbols, their captures
// and the messages they send.

#include <gmock/gmock.h>

#include "controls_support.h"
#include "ui/controls/buttons.h"
#include "ui/ui.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kButtons = R"(
  <control name="btn" script="button" w="100" h="60">
    <property key="normal" value="btn_n"/><property key="press" value="btn_p"/>
    <property key="disable" value="btn_d"/><property key="sound" value="click.ogg"/>
    <control name="btn_label" kind="label" w="80" h="20"/>
  </control>
  <control name="plain_btn" script="button" x="-300" w="100" h="60"/>
  <control name="steer" script="steerbutton" x="300" w="100" h="60">
    <property key="normal" value="st_n"/><property key="press" value="st_p"/>
  </control>
  <control name="thief" x="0" y="-250" w="50" h="50"/>
)";

class ButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    LoadPage(kButtons);
    Hear("btn");
    Hear("steer");
  }
  platform::UiControl& btn() { return Find("btn"); }
  Button& script() { return ScriptOf<Button>("btn"); }
};

TEST_F(ButtonTest, PressShowsThePressSymbolAndAReleaseInsideClicksWithItsIdBeforeTheSound) {
  EXPECT_EQ(btn().Symbol(), "btn_n");
  EXPECT_EQ(script().m_ID, btn().Id());

  Begin(At("btn"));
  EXPECT_EQ(btn().Symbol(), "btn_p");
  EXPECT_TRUE(script().m_bTouchBegin);
  EXPECT_TRUE(btn().HasCapture(1));

  // The page hears the click with the button already back to normal and the sound not yet played.
  heard.on_note = [&] {
    EXPECT_EQ(btn().Symbol(), "btn_n");
    EXPECT_EQ(script().m_state, Button::BUTTON_NORMAL);
    EXPECT_THAT(Sounds(), IsEmpty());
  };
  EXPECT_EQ(End(At("btn", 10, 5)), 1);
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK " + std::to_string(btn().Id()) + " 0"));
  EXPECT_THAT(Sounds(), ElementsAre("click.ogg"));
  EXPECT_FALSE(script().m_bTouchBegin);
}

TEST_F(ButtonTest, DraggedOutAndReleasedOutsideSendsNothingAndOutAndBackInClicksOnce) {
  Begin(At("btn"));
  Move(At("btn", 200, 0));
  EXPECT_EQ(btn().Symbol(), "btn_n");
  End(At("btn", 200, 0));
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_EQ(script().m_state, Button::BUTTON_NORMAL);

  // Released outside without any move: back to normal, no click.
  Begin(At("btn"));
  End(At("btn", 0, 100));
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_EQ(btn().Symbol(), "btn_n");

  Begin(At("btn"));
  Move(At("btn", 200, 0));
  Move(At("btn", 20, 0));
  EXPECT_EQ(btn().Symbol(), "btn_p");
  End(At("btn", 20, 0));
  EXPECT_EQ(heard.Take().size(), 1u);
  EXPECT_THAT(Sounds(), ElementsAre("click.ogg"));
}

TEST_F(ButtonTest, SetIDReplacesTheClickIdAndTheSimulatedClickUsesIt) {
  script().SetID(7);
  EXPECT_EQ(script().GetID(), 7);
  Begin(At("btn"));
  End(At("btn"));
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK 7 0"));

  // A simulated click works on a disabled, hidden button: no pressed image, no sound.
  script().EnableButton(false);
  btn().SetVisible(false);
  world.game().ui.PressButton("ctl", "btn");
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK 7 0"));
  EXPECT_THAT(Sounds(), ElementsAre("click.ogg"));
}

TEST_F(ButtonTest, LosingTheCaptureDropsThePressAndTheReleaseClicksNothing) {
  Begin(At("btn"));
  Find("thief").CaptureTouch(1);
  EXPECT_FALSE(script().m_bTouchBegin);  // the hold-to-repeat of the item pages stops here
  EXPECT_EQ(btn().Symbol(), "btn_n");
  End(At("btn"));
  EXPECT_THAT(heard.Take(), IsEmpty());
}

TEST_F(ButtonTest, ASecondFingerIsIgnoredToItsEnd) {
  Begin(At("btn"), 1);
  EXPECT_EQ(Begin(At("btn", 5, 0), 2), 1);
  EXPECT_EQ(End(At("btn", 5, 0), 2), 0);  // not a touch the button began
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_TRUE(script().m_bTouchBegin);
  End(At("btn"), 1);
  EXPECT_EQ(heard.Take().size(), 1u);
  // A touch end that belongs to no touch begun: 0.
  EXPECT_EQ(script().EventTouchEnd(3, 0, 0), 0);
}

TEST_F(ButtonTest, EnableButtonGreysInputAndTintAndEnableSwapsToTheDisableSymbol) {
  script().EnableButton(false);
  EXPECT_FALSE(script().GetEnable());
  EXPECT_FALSE(btn().IsInputEnabled());
  EXPECT_FALSE(Find("btn_label").IsInputEnabled());
  EXPECT_EQ(btn().GetTint(), (platform::Tint{0.4, 0.4, 0.4, 1}));
  // No input: the touch never reaches the button.
  Begin(At("btn"));
  End(At("btn"));
  EXPECT_THAT(heard.Take(), IsEmpty());

  script().EnableButton(true, 0.7);
  EXPECT_TRUE(btn().IsInputEnabled());
  EXPECT_EQ(btn().GetTint(), (platform::Tint{0.7, 0.7, 0.7, 1}));
  script().EnableButton(true);
  EXPECT_EQ(btn().GetTint(), (platform::Tint{1, 1, 1, 1}));

  script().Enable(false);
  EXPECT_EQ(btn().Symbol(), "btn_d");
  EXPECT_FALSE(btn().IsInputEnabled());
  EXPECT_EQ(btn().GetTint(), (platform::Tint{1, 1, 1, 1}));
  script().Enable(true);
  EXPECT_EQ(btn().Symbol(), "btn_n");
  EXPECT_TRUE(btn().IsInputEnabled());

  // Without a disable symbol the button keeps its symbol and tint and only stops input.
  auto& plain = ScriptOf<Button>("plain_btn");
  Find("plain_btn").SetSymbol("shown");
  plain.Enable(false);
  EXPECT_EQ(Find("plain_btn").Symbol(), "shown");
  EXPECT_FALSE(Find("plain_btn").IsInputEnabled());
}

TEST_F(ButtonTest, SetSymbolReplacesBothSymbolsAndShowsTheNormalOne) {
  script().SetSymbol("ad_n", "ad_p");
  EXPECT_EQ(btn().Symbol(), "ad_n");
  Begin(At("btn"));
  EXPECT_EQ(btn().Symbol(), "ad_p");
  End(At("btn"));
  EXPECT_EQ(btn().Symbol(), "ad_n");
}

TEST_F(ButtonTest, SteerButtonStaysPressedWhereverTheFingerGoesAndSendsNothing) {
  auto& steer = ScriptOf<SteerButton>("steer");
  EXPECT_FALSE(steer.IsPress());
  Begin(At("steer"));
  EXPECT_TRUE(steer.IsPress());
  EXPECT_EQ(Find("steer").Symbol(), "st_p");
  Move(At("steer", 500, 300));
  EXPECT_TRUE(steer.IsPress());
  EXPECT_EQ(End(At("steer", 500, 300)), 1);
  EXPECT_FALSE(steer.IsPress());
  EXPECT_EQ(Find("steer").Symbol(), "st_n");
  EXPECT_EQ(steer.EventTouchEnd(1, 0, 0), 0);

  Begin(At("steer"));
  Find("thief").CaptureTouch(1);
  EXPECT_FALSE(steer.IsPress());
  EXPECT_FALSE(steer.m_bTouchBegin);
  EXPECT_THAT(heard.Take(), IsEmpty());
  // Not a button for the simulated click.
  EXPECT_FALSE(steer.ClickId().has_value());
}

// A name no page of the game binds (the options dialog hears its "cb_sound" by name, wherever a
// control of that name is).
constexpr const char* kCheckBox = R"(
  <control name="cb_box" script="checkbox" w="60" h="60">
    <property key="normal" value="off"/><property key="checked" value="on"/>
    <property key="sound" value="tick.ogg"/>
  </control>)";

class CheckBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    LoadPage(kCheckBox);
    Hear("cb_box");
  }
  CheckBox& box() { return ScriptOf<CheckBox>("cb_box"); }
};

TEST_F(CheckBoxTest, ATouchTogglesAtOnceAndOnlyCheckingPlaysTheSound) {
  EXPECT_EQ(Find("cb_box").Symbol(), "off");
  Begin(At("cb_box"));
  EXPECT_TRUE(box().GetCheck());
  EXPECT_EQ(Find("cb_box").Symbol(), "on");
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CHECK 0 0"));
  EXPECT_THAT(Sounds(), ElementsAre("tick.ogg"));
  EXPECT_FALSE(Find("cb_box").HasCapture(1));
  End(At("cb_box", 300, 0));  // released anywhere: nothing more

  Begin(At("cb_box"));
  End(At("cb_box"));
  EXPECT_FALSE(box().GetCheck());
  EXPECT_EQ(Find("cb_box").Symbol(), "off");
  EXPECT_THAT(heard.Take(), ElementsAre("BN_UNCHECK 0 0"));
  EXPECT_THAT(Sounds(), ElementsAre("tick.ogg"));
  EXPECT_TRUE(box().m_bInit);
}

TEST_F(CheckBoxTest, TheFirstSetCheckAlwaysNotifiesAndLaterOnesOnlyOnAChange) {
  box().SetCheck(false);
  EXPECT_THAT(heard.Take(), ElementsAre("BN_UNCHECK 0 0"));
  box().SetCheck(false);
  EXPECT_THAT(heard.Take(), IsEmpty());
  box().SetCheck(true);
  box().SetCheck(true);
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CHECK 0 0"));
  EXPECT_EQ(Find("cb_box").Symbol(), "on");
  EXPECT_THAT(Sounds(), IsEmpty());
}

TEST_F(CheckBoxTest, CheckSetsStateAndSymbolSilentlyAndLeavesTheFirstChangeToCome) {
  box().Check(true);
  EXPECT_TRUE(box().GetCheck());
  EXPECT_EQ(Find("cb_box").Symbol(), "on");
  EXPECT_FALSE(box().m_bInit);
  EXPECT_THAT(heard.Take(), IsEmpty());
  // The first SetCheck still notifies, although the box is already checked.
  box().SetCheck(true);
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CHECK 0 0"));
}

}  // namespace
}  // namespace tarvik::testing
