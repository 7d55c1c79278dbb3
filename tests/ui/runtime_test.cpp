// The rules of the headless UI runtime: the page stack and its lifecycle, the frame order, keys,
// touches with capture, the notification bus, clones and animations.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "headless/ui/tree_dump.h"
#include "ui/ui_support.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* kThreePages = R"(<collection name="t">
  <page name="a" script="tpage"><control name="a1" script="tcontrol"/></page>
  <page name="b" script="tpage2"><control name="b1" script="tcontrol"/></page>
  <page name="c"/>
</collection>)";

TEST(PageStack, ClosingRemovesAPageWhereverItLiesAndReopeningMovesItToTheTop) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kThreePages)) << w.ui.LastError();
  EXPECT_TRUE(w.ui.OpenWindow("a"));
  EXPECT_TRUE(w.ui.OpenDialog("b"));
  EXPECT_TRUE(w.ui.OpenWindow("c"));
  EXPECT_EQ(w.ui.Stack(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(w.ui.Window(), "c");
  EXPECT_EQ(w.ui.Dialogs(), std::vector<std::string>{"b"});

  w.ui.Close("b");
  EXPECT_EQ(w.ui.Stack(), (std::vector<std::string>{"a", "c"}));
  w.Take();
  w.ui.OpenWindow("a");
  EXPECT_EQ(w.ui.Stack(), (std::vector<std::string>{"c", "a"}));
  // Activated again, controls first, then the page.
  EXPECT_THAT(w.Take(), ElementsAre("Active a1", "Active a"));
  EXPECT_EQ(w.ui.TopPage()->Name(), "a");
}

TEST(PageStack, ClosingAPageThatIsNotOpenIsALoggedNoOpAndUnknownPagesAreViolations) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kThreePages));
  w.Take();
  w.ui.Close("b");
  EXPECT_TRUE(w.log.Contains("ui: close of a page that is not open: b"));
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.ui.Violations(), 0);

  EXPECT_FALSE(w.ui.OpenWindow("nowhere"));
  w.ui.Close("nowhere");
  EXPECT_EQ(w.ui.Violations(), 2);
  EXPECT_TRUE(w.log.Contains("strict: unknown page nowhere"));
}

TEST(Lifecycle, InitThenEventInitOverTheWholeCollectionAndActivationInsideOpenAndClose) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kThreePages));
  EXPECT_THAT(w.Take(), ElementsAre("Init a", "Init a1", "Init b", "Init b1", "EventInit a", "EventInit a1",
                                    "EventInit b", "EventInit b1"));
  // A page that opens a dialog while it activates: both run inside the one call.
  w.ScriptOf(w.Page("a")).on_active = [&] { w.ui.OpenDialog("b"); };
  w.ui.OpenWindow("a");
  EXPECT_THAT(w.Take(), ElementsAre("Active a1", "Active a", "Active b1", "Active b"));
  w.ui.Close("a");
  EXPECT_THAT(w.Take(), ElementsAre("Deactive a1", "Deactive a"));
}

TEST(Frame, AnimationsFirstThenUpdatesBottomPageFirstEachPageBeforeItsControls) {
  UiWorld w;
  ASSERT_TRUE(w.Load(R"(<collection>
    <page name="a" script="tpage"><animation name="ani" duration="0.05"/><control name="a1" script="tcontrol"/></page>
    <page name="b" script="tpage2"><control name="b1" script="tcontrol"/></page>
  </collection>)"));
  w.ui.OpenWindow("b");
  w.ui.OpenDialog("a");
  w.Page("a").PlayAnimation("ani", false, true);
  w.Page("a").SetAnimationEndCallback(&w, [&](platform::UiControl&, std::string_view name) {
    w.trace.push_back("End " + std::string(name));
  });
  w.Take();
  w.ui.RunFrame(0.1);
  EXPECT_THAT(w.Take(), ElementsAre("End ani", "Update b", "Update b1", "Update a", "Update a1"));
  w.ui.Close("b");
  w.Take();
  w.ui.RunFrame(0.1);
  EXPECT_THAT(w.Take(), ElementsAre("Update a", "Update a1"));
}

TEST(Keys, GoToTheTopPageOnly) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kThreePages));
  EXPECT_EQ(w.ui.KeyUp(27), 0);  // nothing open
  w.ui.OpenWindow("a");
  w.ui.OpenDialog("b");
  w.Take();
  EXPECT_EQ(w.ui.KeyUp(27), 1);
  EXPECT_THAT(w.Take(), ElementsAre("Key b 27"));
  w.ui.OpenWindow("c");  // no script: the key is left unused
  EXPECT_EQ(w.ui.KeyUp(13), 0);
}

constexpr const char* kTouchLayout = R"(<collection width="1280" height="720">
  <page name="below" script="tpage2"><control name="under" script="tcontrol" x="0" y="0" w="200" h="200"/></page>
  <page name="top" script="tpage" modal="false">
    <control name="pane" script="tcontrol" x="0" y="0" w="400" h="400">
      <control name="inner" script="tcontrol" x="50" y="0" w="100" h="100"/>
    </control>
    <control name="far" script="tcontrol" x="500" y="300" w="100" h="100"/>
  </page>
</collection>)";

TEST(Touches, TheDeepestControlUnderTheFingerFirstThenItsAncestorsThenThePageThenPagesBelow) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kTouchLayout)) << w.ui.LastError();
  w.ui.OpenWindow("below");
  w.ui.OpenDialog("top");
  w.Take();
  // Screen centre is (640, 360); "inner" sits 50 units right of it.
  EXPECT_EQ(w.ui.TouchBegin(1, 690, 360), 1);
  EXPECT_THAT(w.Take(), ElementsAre("Begin inner 1"));
  // The touch belongs to "inner": its moves go there wherever the finger is.
  w.ui.TouchMove(1, 100, 100);
  w.ui.TouchEnd(1, 100, 100);
  EXPECT_THAT(w.Take(), ElementsAre("Move inner 1", "End inner 1"));

  w.ScriptOf(w.Find("top", "inner")).touch_result = 0;
  w.ScriptOf(w.Find("top", "pane")).touch_result = 0;
  w.ScriptOf(w.Page("top")).touch_result = 0;
  w.ui.TouchBegin(2, 690, 360);
  // Nobody on the top page took it and the page is not modal: the page below gets it.
  EXPECT_THAT(w.Take(), ElementsAre("Begin inner 2", "Begin pane 2", "Begin top 2", "Begin under 2"));
  w.ui.TouchEnd(2, 690, 360);
  EXPECT_THAT(w.Take(), ElementsAre("End under 2"));
}

TEST(Touches, HiddenOrInputlessControlsAreSkippedAndAModalPageStopsTheTouch) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kTouchLayout));
  w.ui.OpenWindow("below");
  w.ui.OpenDialog("top");
  w.Find("top", "pane").SetVisible(false);  // hides "inner" with it
  w.Find("top", "far").EnableInput(false, false);
  w.ScriptOf(w.Page("top")).touch_result = 0;
  w.Take();
  w.ui.TouchBegin(1, 640 + 500, 360 + 300);
  // "far" has no input and "inner" hides with its pane: the page, then the page below, hear it.
  EXPECT_THAT(w.Take(), ElementsAre("Begin top 1", "Begin below 1"));
  w.ui.TouchEnd(1, 0, 0);
  w.Take();
  w.Page("below").m_modal = true;
  w.Page("top").m_modal = true;
  w.ui.TouchBegin(3, 640, 360);
  EXPECT_THAT(w.Take(), ElementsAre("Begin top 3"));  // modal: the page below never hears it
}

TEST(Touches, CaptureTakesMovesAndEndsAndTellsTheControlThatLostIt) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kTouchLayout));
  w.ui.OpenWindow("top");
  auto& inner = w.Find("top", "inner");
  auto& far = w.Find("top", "far");
  w.ScriptOf(inner).capture_on_begin = true;
  w.Take();
  w.ui.TouchBegin(4, 690, 360);
  EXPECT_TRUE(inner.HasCapture(4));
  // "far" takes the touch over, as a list takes it from its row; "inner" is told.
  far.CaptureTouch(4);
  EXPECT_FALSE(inner.HasCapture(4));
  far.InjectTouch(platform::EVENT_CLASS_INPUT, platform::EVENT_TOUCHBEGIN, 4, 690, 360);
  w.ui.TouchMove(4, 0, 0);
  w.ui.TouchEnd(4, 0, 0);
  EXPECT_THAT(w.Take(), ElementsAre("Begin inner 4", "LostCapture inner", "Begin far 4", "Move far 4", "End far 4"));
  // The touch is over: its capture is gone without a release callback.
  EXPECT_FALSE(far.HasCapture(4));
  EXPECT_EQ(w.ui.TouchMove(4, 0, 0), 0);
  // A control that releases its own capture is not told.
  w.ui.TouchBegin(5, 690, 360);
  inner.ReleaseTouch(5);
  EXPECT_THAT(w.Take(), ElementsAre("Begin inner 5"));
  // Injection of another event class does nothing.
  EXPECT_EQ(far.InjectTouch(2, platform::EVENT_TOUCHBEGIN, 5, 0, 0), 0);
}

constexpr const char* kBusLayout = R"(<collection>
  <page name="p" script="lpage">
    <control name="group" script="lcontrol">
      <control name="btn" script="tcontrol"/>
    </control>
  </page>
  <page name="q" script="tpage">
    <control name="btn" script="tcontrol"/>
    <control name="other" script="tcontrol"/>
  </page>
  <page name="r" script="tpage2"><control name="listener" script="lcontrol"/></page>
</collection>)";

TEST(Bus, TheSendersAncestorsHearFirstThenTheOtherBindingsAndTheFirstOneStopsIt) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kBusLayout)) << w.ui.LastError();
  auto& btn_p = w.Find("p", "btn");
  auto& btn_q = w.Find("q", "btn");
  auto& group = w.ScriptOf<ListeningScript>(w.Find("p", "group"));
  auto& page = w.ScriptOf<ListeningScript>(w.Page("p"));
  auto& listener = w.ScriptOf<ListeningScript>(w.Find("r", "listener"));
  w.Take();

  btn_p.Notify("BN_CLICK", 7, 0);
  EXPECT_THAT(w.Take(), ElementsAre("BN_CLICK 7 0 @group", "BN_CLICK 7 0 @p", "BN_CLICK 7 0 @listener"));
  // Sent from the other page, the binding order holds: page p, then its group, then r.
  btn_q.Notify("BN_CLICK", 8, 0);
  EXPECT_THAT(w.Take(), ElementsAre("BN_CLICK 8 0 @p", "BN_CLICK 8 0 @group", "BN_CLICK 8 0 @listener"));

  group.answer = 1;
  btn_p.Notify("BN_CLICK", 9, 0);
  EXPECT_THAT(w.Take(), ElementsAre("BN_CLICK 9 0 @group"));
  group.answer = 0;
  page.answer = 1;
  btn_p.Notify("BN_CLICK", 10, 0);
  EXPECT_THAT(w.Take(), ElementsAre("BN_CLICK 10 0 @group", "BN_CLICK 10 0 @p"));
  page.answer = 0;
  listener.answer = 1;
  btn_q.Notify("BN_CLICK", 11, 0);
  EXPECT_THAT(w.Take(), ElementsAre("BN_CLICK 11 0 @p", "BN_CLICK 11 0 @group", "BN_CLICK 11 0 @listener"));
}

TEST(Bus, SendToOneReachesOnlyThatControlsRegistration) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kBusLayout));
  auto& btn = w.Find("q", "btn");
  auto& listener = w.Find("r", "listener");
  auto& other = w.Find("q", "other");
  // "other" registers at run time for messages from "btn".
  other.Listen("btn", *other.Script(), [](platform::UiScript&, std::string_view m, int, int) {
    (void)m;
    return 0;
  });
  listener.Listen("btn", *listener.Script(), &ListeningScript::Runtime);
  w.Take();
  btn.NotifyTo(listener, "RADIO_SETCHECK", 0, 0);
  // The run-time registration and the ControlEvents row of the target, nobody else.
  EXPECT_THAT(w.Take(), ElementsAre("RADIO_SETCHECK 0 0 @listener", "RADIO_SETCHECK 0 0 @listener"));
  listener.StopListening("btn");
  btn.NotifyTo(listener, "RADIO_SETCHECK", 0, 0);
  EXPECT_THAT(w.Take(), ElementsAre("RADIO_SETCHECK 0 0 @listener"));
}

TEST(Bus, HandlersMayOpenAndClosePagesAndAddAndRemoveBindingsWhileItDelivers) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kBusLayout));
  auto& btn = w.Find("p", "btn");
  auto& group_c = w.Find("p", "group");
  auto& group = w.ScriptOf<ListeningScript>(group_c);
  auto& listener_c = w.Find("r", "listener");
  int extra = 0;
  group.on_message = [&] {
    w.ui.OpenWindow("q");
    w.ui.Close("q");
    // Remove a later binding, add a new one: neither hears this message.
    listener_c.StopListening("btn");
    w.ui.RemoveBindings(static_cast<headless::HeadlessControl&>(listener_c), {}, false);
    group_c.Listen("btn", *group_c.Script(), &ListeningScript::Runtime);
    ++extra;
    // A nested message from inside a handler is delivered at once.
    if (extra == 1) w.Find("q", "other").Notify("LBN_SELECT", 0, 1);
  };
  w.Take();
  btn.Notify("BN_CLICK", 1, 0);
  Trace t = w.Take();
  EXPECT_EQ(std::count(t.begin(), t.end(), "BN_CLICK 1 0 @listener"), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), "LBN_SELECT 0 1 @p"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "BN_CLICK 1 0 @p"), 1);
  // The registration made while delivering hears the next message.
  group.on_message = nullptr;
  btn.Notify("BN_CLICK", 2, 0);
  t = w.Take();
  EXPECT_EQ(std::count(t.begin(), t.end(), "BN_CLICK 2 0 @group"), 2);
}

TEST(Clone, FreshIdsAndScriptsWithTheTemplatesPropertiesAndTheTemplatesName) {
  UiWorld w;
  ASSERT_TRUE(w.Load(R"(<collection>
    <page name="list" script="tpage">
      <control name="rows">
        <control name="row" script="props" symbol="row_bg">
          <property key="Margin" value="12"/>
          <animation name="ani_in" duration="1"/>
          <control name="label" text="row_title"/>
        </control>
      </control>
    </page>
  </collection>)")) << w.ui.LastError();
  auto& row = w.Find("list", "row");
  auto& rows = w.Find("list", "rows");
  row.Script()->GetProperties()->Set("normal", std::string("n_1"));
  w.Take();
  platform::UiControl* copy = row.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->Id(), row.Id());
  EXPECT_NE(copy->Find("label")->Id(), row.Find("label")->Id());
  EXPECT_EQ(copy->Name(), "row");
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_NE(copy->Script(), row.Script());
  EXPECT_EQ(copy->Script()->GetProperties()->Number("Margin"), 12);
  EXPECT_EQ(copy->Script()->GetProperties()->Text("normal"), "n_1");
  EXPECT_EQ(copy->Symbol(), "row_bg");
  EXPECT_TRUE(copy->HasAnimation("ani_in"));
  EXPECT_EQ(w.ui.GetControl(copy->Id()), copy);
  EXPECT_THAT(w.Take(), ElementsAre("Init row", "EventInit row"));

  // Find gives the first match in pre-order: the template while it comes first.
  rows.AddChild(*copy);
  EXPECT_EQ(w.Page("list").Find("row"), &row);
  rows.ClearChildren();
  rows.AddChild(*copy);
  rows.AddChild(row);
  EXPECT_EQ(w.Page("list").Find("row"), copy);
  EXPECT_EQ(row.Page(), &w.Page("list"));
  rows.RemoveChild(row);
  EXPECT_EQ(row.Page(), nullptr);  // detached, still alive for the next rebuild
  EXPECT_EQ(rows.ChildCount(), 1);
  // Reparent: moves under another parent.
  row.SetParent(*copy);
  EXPECT_EQ(row.Parent(), copy);
  EXPECT_EQ(headless::DumpTree(w.Page("list")),
            "page list [tpage] #" + std::to_string(w.Page("list").Id()) + "\n  rows #" + std::to_string(rows.Id()) +
                "\n    row [props] #" + std::to_string(copy->Id()) + " symbol=row_bg\n      label #" +
                std::to_string(copy->Find("label")->Id()) + " text=row_title\n      row [props] #" +
                std::to_string(row.Id()) + " symbol=row_bg\n        label #" + std::to_string(row.Find("label")->Id()) +
                " text=row_title\n");
}

TEST(Geometry, ScaleScrollAndHitTest) {
  UiWorld w;
  ASSERT_TRUE(w.Load(R"(<collection width="1280" height="720">
    <page name="p"><control name="list" x="100" y="0" w="400" h="200" scale="2">
      <control name="row" x="10" y="20" w="50" h="30"/></control></page>
  </collection>)"));
  auto& list = w.Find("p", "list");
  auto& row = w.Find("p", "row");
  w.ui.SetScreen(2560, 1440);  // twice the layout size
  EXPECT_EQ(list.ScreenPos(), (platform::Vec2{1280 + 200, 720}));
  EXPECT_EQ(list.ScreenSize(), (platform::Vec2{1600, 800}));
  EXPECT_EQ(row.ScreenPos(), (platform::Vec2{1480 + 40, 720 + 80}));
  EXPECT_EQ(row.ScreenSize(), (platform::Vec2{200, 120}));
  list.SetScrollPos({-30, 5});
  EXPECT_EQ(row.ScreenPos(), (platform::Vec2{1490, 805}));
  EXPECT_TRUE(row.HitTest(1490 + 100, 805 - 60));
  EXPECT_FALSE(row.HitTest(1490 + 101, 805));
}

TEST(SizeChange, TellsTheOpenPagesAndTheirControls) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kThreePages));
  w.ui.OpenWindow("a");
  w.Take();
  w.ui.SetScreen(800, 480);
  EXPECT_THAT(w.Take(), ElementsAre("Size a", "Size a1"));
  w.ui.SetScreen(800, 480);  // no change, no event
  EXPECT_TRUE(w.Take().empty());
}

constexpr const char* kAnimLayout = R"(<collection>
  <page name="p">
    <control name="star" visible="false">
      <animation name="ani_star" duration="1">
        <play target="spark" animation="ani_spark" at="0.5"/>
      </animation>
      <animation name="ani_out" duration="0.2" end="hide"/>
      <control name="spark"><animation name="ani_spark" duration="0.3"/></control>
    </control>
  </page>
</collection>)";

TEST(Animations, PlayLoopRestartRelativeTimePauseAndOver) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kAnimLayout)) << w.ui.LastError();
  w.ui.OpenWindow("p");
  auto& star = w.Find("p", "star");
  EXPECT_TRUE(star.PlayAnimation("ani_star", false, true));
  w.ui.RunFrame(0.25);
  EXPECT_DOUBLE_EQ(star.AnimationTime(), 0.25);
  // Without restart a running clip keeps its place; with restart it starts again.
  star.PlayAnimation("ani_star", false, false);
  EXPECT_DOUBLE_EQ(star.AnimationTime(), 0.25);
  star.PlayAnimation("ani_star", false, true);
  EXPECT_DOUBLE_EQ(star.AnimationTime(), 0);
  star.SetAnimationTime(0.8);
  star.PauseAnimation();
  w.ui.RunFrame(0.5);
  EXPECT_DOUBLE_EQ(star.AnimationTime(), 0.8);
  star.ResumeAnimation();
  w.ui.RunFrame(0.1);
  EXPECT_FALSE(star.IsAnimationOver());
  w.ui.RunFrame(0.2);
  EXPECT_TRUE(star.IsAnimationOver());
  EXPECT_DOUBLE_EQ(star.AnimationTime(), 1);
  // A looping clip wraps and never ends.
  star.PlayAnimation("ani_star", true, true);
  w.ui.RunFrame(2.5);
  EXPECT_FALSE(star.IsAnimationOver());
  EXPECT_NEAR(star.AnimationTime(), 0.5, 1e-9);
  // An unknown clip is a violation and changes nothing.
  EXPECT_FALSE(star.PlayAnimation("ani_nope", false, true));
  EXPECT_EQ(w.ui.Violations(), 1);
  EXPECT_EQ(star.CurrentAnimation(), "ani_star");
}

TEST(Animations, ChildClipsStartAtTheirTimeAndEndEffectsApply) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kAnimLayout));
  w.ui.OpenWindow("p");
  auto& star = w.Find("p", "star");
  auto& spark = w.Find("p", "spark");
  star.PlayAnimation("ani_star", false, true);
  w.ui.RunFrame(0.4);
  EXPECT_EQ(spark.CurrentAnimation(), "");
  w.ui.RunFrame(0.2);
  EXPECT_EQ(spark.CurrentAnimation(), "ani_spark");
  star.SetVisible(true);
  star.PlayAnimation("ani_out", false, true);
  w.ui.RunFrame(0.3);
  EXPECT_FALSE(star.IsVisible());
}

TEST(Animations, EndCallbacksFireOnceAndMayRemoveThemselves) {
  UiWorld w;
  ASSERT_TRUE(w.Load(kAnimLayout));
  w.ui.OpenWindow("p");
  auto& star = w.Find("p", "star");
  std::vector<std::string> ends;
  int owner_a = 0, owner_b = 0;
  star.SetAnimationEndCallback(&owner_a, [&](platform::UiControl& c, std::string_view name) {
    c.RemoveAnimationEndCallback(&owner_a);  // as the pages do: first remove, then act
    ends.push_back("a " + std::string(name));
    w.ui.Close("p");
  });
  star.SetAnimationEndCallback(&owner_b, [&](platform::UiControl&, std::string_view name) {
    ends.push_back("b " + std::string(name));
  });
  star.PlayAnimation("ani_out", false, true);
  w.ui.RunFrame(0.1);
  EXPECT_TRUE(ends.empty());
  w.ui.RunFrame(0.1);
  EXPECT_EQ(ends, (std::vector<std::string>{"a ani_out", "b ani_out"}));
  w.ui.RunFrame(0.1);  // over: nothing more, and the page is closed
  EXPECT_EQ(ends.size(), 2u);
  w.ui.OpenWindow("p");
  star.PlayAnimation("ani_out", false, true);
  w.ui.RunFrame(0.3);
  EXPECT_EQ(ends, (std::vector<std::string>{"a ani_out", "b ani_out", "b ani_out"}));
}

}  // namespace
}  // namespace tarvik::testing
