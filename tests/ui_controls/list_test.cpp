// The scrolling lists frame by frame: layout, drag with the rubber band, release, fling with its
// per-frame decay and braking, the eased stop, taps, and the list button's hand-over of its touch.
// The screen is the layout size, so screen units and layout units agree.

#include <gmock/gmock.h>

#include <cmath>

#include "controls_support.h"
#include "ui/controls/list_box.h"
#include "ui/controls/sliders.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kDt = headless::kFrameTime;
// What the list moves by in one frame: at most 0.033 s, just below the game's frame time.
constexpr double Step(double dt) { return dt < 0.033 ? dt : 0.033; }
constexpr double kStep = Step(kDt);
constexpr double kRowLength = 60;  // along the list's axis
constexpr double kMargin = 6;      // the default

class ListTest : public ControlsTest {
 protected:
  // A list 400 x 300 (vertical) or 400 x 100 (horizontal) with `rows` rows, made as pages make
  // them: the first row is the layout's template, the others are its clones.
  void MakeList(bool horizontal, int rows, std::string_view row_script = "") {
    const std::string row_attrs = row_script.empty() ? " kind=\"image\"" : " script=\"" + std::string(row_script) + "\"";
    const std::string row_size = horizontal ? "w=\"60\" h=\"80\"" : "w=\"380\" h=\"60\"";
    LoadPage(std::string("<control name=\"list\" script=\"") + (horizontal ? "listboxh" : "listboxv") +
             "\" w=\"400\" h=\"" + (horizontal ? "100" : "300") + "\"><control name=\"row\"" + row_attrs + " " +
             row_size + "/></control><control name=\"bar\" script=\"scrollbarv\" x=\"500\" w=\"20\" h=\"300\">" +
             "<property key=\"Slider\" value=\"thumb\"/><control name=\"thumb\" w=\"20\" h=\"40\"/></control>");
    platform::UiControl& list = Find("list");
    platform::UiControl& row = Find("row");
    for (int i = 1; i < rows; ++i) list.AddChild(*row.Clone());
    if (row_script == "listbutton") {
      for (int i = 0; i < rows; ++i) {
        auto& button = static_cast<ListButton&>(*list.Child(i)->Script());
        button.SetListBox(list);
        button.SetID(i);
      }
    }
    this->list().CalcLayout();
    Hear("list");
    Hear("row");
  }
  ScrollList& list() { return ScriptOf<ScrollList>("list"); }
  double pos() { return list().GetScrollPos(); }
  platform::UiControl& row(int i) { return *Find("list").Child(i); }
  platform::Vec2 Centre() { return At("list"); }
  platform::Vec2 Shifted(platform::Vec2 p, double along, bool horizontal) {
    return horizontal ? platform::Vec2{p.x + along, p.y} : platform::Vec2{p.x, p.y + along};
  }
  // A flick: down, one move of `step` along the axis and up at once (0.02 s counted).
  void Flick(double step, bool horizontal) {
    const platform::Vec2 from = Centre();
    Begin(from);
    Move(Shifted(from, step, horizontal));
    End(Shifted(from, step, horizontal));
  }
  // Frames until the fling turns into the eased stop; the frame count, 0 when it never does.
  int FramesToStop(double dt, int limit = 400) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frame(dt);
      if (list().m_slide_state == ScrollList::TAB_STATE_STOPING) return frame;
    }
    return 0;
  }
};

TEST_F(ListTest, TheVerticalLayoutLeavesTwoMarginsBetweenRowsSkipsHiddenOnesAndSetsTheLimit) {
  MakeList(false, 5);
  row(2).SetVisible(false);
  list().CalcLayout();
  // Rows from the top edge (150) down: one margin, the row, two margins between rows.
  EXPECT_EQ(row(0).LayoutPos(), (platform::Vec2{0, 150 - 6 - 30}));
  EXPECT_EQ(row(1).LayoutPos(), (platform::Vec2{0, 150 - 6 - 72 - 30}));
  EXPECT_EQ(row(3).LayoutPos(), (platform::Vec2{0, 150 - 6 - 2 * 72 - 30}));
  // Four rows of 72 fit in 300: no scrolling.
  EXPECT_EQ(list().m_ScrollLimit, 0);

  for (int i = 0; i < 6; ++i) Find("list").AddChild(*row(0).Clone());
  list().CalcLayout();
  EXPECT_DOUBLE_EQ(list().m_ScrollLimit, 10 * 72 - 300.0);
  EXPECT_EQ(Find("list").ScrollLimit(), (platform::Vec2{0, 420}));
}

TEST_F(ListTest, TheHorizontalLayoutRunsFromTheLeftEdgeAtTheYOffsetAndScalesMarginsToTheScreen) {
  MakeList(true, 10);
  list().Properties.Set("YOffset", 12.0);
  list().CalcLayout();
  EXPECT_EQ(row(0).LayoutPos(), (platform::Vec2{-200 + 6 + 30, 12}));
  EXPECT_EQ(row(1).LayoutPos(), (platform::Vec2{-200 + 6 + 72 + 30, 12}));
  EXPECT_DOUBLE_EQ(list().m_ScrollLimit, 10 * 72 - 400.0);
  EXPECT_EQ(Find("list").ScrollLimit(), (platform::Vec2{320, 0}));

  // On a screen half the layout size the limit counts screen units; positions stay layout units.
  ui().SetScreen(640, 360);
  list().CalcLayout();
  EXPECT_DOUBLE_EQ(list().m_ScrollLimit, (10 * 72 - 400.0) / 2);
  EXPECT_EQ(row(1).LayoutPos(), (platform::Vec2{-200 + 6 + 72 + 30, 12}));
}

TEST_F(ListTest, AListThatFitsStretchesBothWaysWithTheRubberBandAndAlwaysReturnsToItsStart) {
  MakeList(false, 3);
  ASSERT_EQ(list().m_ScrollLimit, 0);
  for (double drag : {100.0, -100.0}) {
    Begin(Centre());
    Move(Shifted(Centre(), drag / 2, false));
    Move(Shifted(Centre(), drag, false));
    // A 100-unit drag beyond an end shows 100^0.8 = 39.8 units.
    EXPECT_NEAR(list().m_DesireScrollPos, std::copysign(std::pow(100, 0.8), drag), 1e-9);
    // Following the finger: a third of the gap per frame at the frame time bound.
    const double before = pos();
    Frame();
    EXPECT_NEAR(pos(), before + (list().m_DesireScrollPos - before) * 0.33, 1e-9);
    Frames(60);
    EXPECT_NEAR(pos(), std::copysign(39.81, drag), 0.01);
    End(Shifted(Centre(), drag, false));
    Frames(90);
    EXPECT_NEAR(pos(), 0, 0.01) << drag;
  }
}

TEST_F(ListTest, AVerticalFlingAt2000EntersItsEasedStopInThe116thFrameWhateverTheFrameRate) {
  MakeList(false, 50);
  for (double dt : {kDt, 1 / 60.0}) {
    list().ScrollToPos(0, 0);
    // 40 units in 0.02 s at Speed 2 is 4000 units/s, bounded to 2000 by the release.
    Flick(40, false);
    ASSERT_EQ(list().m_slide_state, ScrollList::TAB_STATE_AUTO_SLIDE);
    EXPECT_EQ(list().m_fVelocity, 2000);
    EXPECT_EQ(FramesToStop(dt), 116) << dt;
    EXPECT_NEAR(list().m_fVelocity, 0, 1e-12);  // stopped inside the range: where it is
    double expected = 0;
    for (int k = 1; k <= 116; ++k) expected += 2000 * std::pow(0.955, k) * Step(dt);
    EXPECT_NEAR(pos(), expected, 1e-6);
    // The eased stop takes 0.4 s and goes nowhere: the list stays.
    Frames(30, dt);
    EXPECT_NEAR(pos(), expected, 1e-6);
    EXPECT_EQ(list().m_slide_state, ScrollList::TAB_STATE_STOPING);
  }
}

TEST_F(ListTest, AHorizontalFlingAt3000EntersItsEasedStopInThe65thFrame) {
  MakeList(true, 50);
  for (double dt : {kDt, 1 / 20.0}) {
    list().ScrollToPos(0, 0);
    Flick(-40, true);
    EXPECT_EQ(list().m_fVelocity, -3000);
    EXPECT_EQ(FramesToStop(dt), 65) << dt;  // 3000 x 0.925^65 = 18.9 < 20
  }
}

TEST_F(ListTest, AHorizontalFlingBeyondTheStartBrakesTo122Then18AndEasesBackOverOvershootBy500) {
  MakeList(true, 50);
  // Held 1000^0.8 = 251.2 units beyond the start, as a 1000-unit drag shows it.
  const double stretched = std::pow(1000, 0.8);
  list().SetScrollPos(stretched);
  // A flick from there: 3000 units/s out of range, then braked each frame.
  Begin(Centre());
  Move(Shifted(Centre(), 40, true));
  End(Shifted(Centre(), 40, true));
  ASSERT_EQ(list().m_fVelocity, 3000);
  Frame();
  EXPECT_NEAR(list().m_fVelocity, std::pow(3000, 0.6), 1e-9);  // 122
  EXPECT_EQ(list().m_slide_state, ScrollList::TAB_STATE_AUTO_SLIDE);
  Frame();
  EXPECT_NEAR(list().m_fVelocity, std::pow(std::pow(3000, 0.6), 0.6), 1e-9);  // 17.9 < 20
  ASSERT_EQ(list().m_slide_state, ScrollList::TAB_STATE_STOPING);
  const double from = stretched + std::pow(3000, 0.6) * kStep + std::pow(std::pow(3000, 0.6), 0.6) * kStep;
  EXPECT_NEAR(pos(), from, 1e-9);
  EXPECT_EQ(list().m_DesireScrollPos, 0);
  const double T = from / 500;
  EXPECT_NEAR(list().m_fMaxTime, T, 1e-12);
  // The eased stop: its first frame leaves the list where it is, then sin^2 of the time share.
  Frame();
  EXPECT_NEAR(pos(), from, 1e-9);
  for (int k = 1; k * kStep < T; ++k) {
    Frame();
    const double e = std::sin(k * kStep / T * 3.14159 * 0.5);
    EXPECT_NEAR(pos(), from * (1 - e * e), 1e-9) << k;
  }
  Frame();
  EXPECT_NEAR(pos(), from - from * std::pow(std::sin(3.14159 * 0.5), 2), 1e-12);
  EXPECT_NEAR(pos(), 0, 1e-6);
}

TEST_F(ListTest, AShortOvershootEasesBackIn04sAndAnOvershootBeyondTheEndToo) {
  MakeList(false, 50);
  // Beyond the start by a little: 0.4 s.
  Flick(-40, false);
  EXPECT_EQ(FramesToStop(kDt), 4);  // 1910, then 1910^0.6 = 93, 15.2 and 5.1 < 10
  EXPECT_EQ(list().m_DesireScrollPos, 0);
  EXPECT_EQ(list().m_fMaxTime, 0.4);
  // The stop stands on its target once 13 steps of 0.033 s have gathered, in its 14th frame.
  Frames(13);
  EXPECT_LT(pos(), -1e-3);
  Frame();
  EXPECT_NEAR(pos(), 0, 1e-9);

  // Beyond the end: a negative distance, so 0.4 s as well.
  list().ScrollToPos(list().m_ScrollLimit, 0);
  Flick(40, false);
  FramesToStop(kDt);
  EXPECT_EQ(list().m_DesireScrollPos, list().m_ScrollLimit);
  EXPECT_EQ(list().m_fMaxTime, 0.4);
  Frames(14);
  EXPECT_NEAR(pos(), list().m_ScrollLimit, 1e-9);
}

TEST_F(ListTest, AFingerThatSlowedToFiveUnitsDoesNotFlingAndOneOfSixFlingsAtOffsetByDurationTimesTwo) {
  MakeList(false, 50);
  Begin(Centre());
  Frames(3);  // 0.1 s down
  Move(Shifted(Centre(), 40, false));
  Move(Shifted(Centre(), 45, false));
  End(Shifted(Centre(), 45, false));
  EXPECT_EQ(list().m_slide_state, 0);
  EXPECT_EQ(list().m_fVelocity, 0);
  EXPECT_EQ(list().m_DesireScrollPos, 45);  // eases to where the finger left it
  Frames(60);
  EXPECT_NEAR(pos(), 45, 1e-6);

  list().ScrollToPos(0, 0);
  Begin(Centre());
  Frames(3);
  Move(Shifted(Centre(), 40, false));
  Move(Shifted(Centre(), 46, false));
  End(Shifted(Centre(), 46, false));
  EXPECT_EQ(list().m_slide_state, ScrollList::TAB_STATE_AUTO_SLIDE);
  EXPECT_NEAR(list().m_fVelocity, 46 / 0.1 * 2, 1e-6);
}

TEST_F(ListTest, ATouchOfUnder002sCountsAs002sAndTheSpeedPropertyScalesTheFling) {
  MakeList(false, 50);
  Flick(10, false);
  EXPECT_EQ(list().m_fVelocity, 10 / 0.02 * 2);
  list().ScrollToPos(0, 0);
  list().Properties.Set("Speed", 3.0);
  Flick(10, false);
  EXPECT_EQ(list().m_fVelocity, 10 / 0.02 * 3);
}

TEST_F(ListTest, ALongFrameMovesAFlingByAt0033sOfSpeedAndFollowsByAThirdAtMost) {
  MakeList(false, 50);
  Flick(40, false);
  Frame(1.0);
  EXPECT_NEAR(pos(), 2000 * 0.955 * 0.033, 1e-9);

  list().ScrollToPos(0, 0);
  Begin(Centre());
  Move(Shifted(Centre(), 90, false));
  Frame(0.5);
  EXPECT_NEAR(pos(), 90 * 0.33, 1e-9);
  End(Shifted(Centre(), 90, false));
}

TEST_F(ListTest, ScrollToPosClampsAndEasesOverItsDurationOrJumps) {
  MakeList(false, 50);
  list().ScrollToPos(100000, 0);
  EXPECT_EQ(pos(), list().m_ScrollLimit);
  EXPECT_EQ(list().m_slide_state, ScrollList::TAB_STATE_STOP);
  list().ScrollToPos(-50, 0.5);
  EXPECT_EQ(list().m_DesireScrollPos, 0);
  EXPECT_EQ(list().m_slide_state, ScrollList::TAB_STATE_STOPING);
  Frames(8);  // 7 x 0.033 s of 0.5
  const double e = std::sin(7 * kStep / 0.5 * 3.14159 * 0.5);
  EXPECT_NEAR(pos(), list().m_ScrollLimit * (1 - e * e), 1e-9);
  Frames(9);  // 16 steps: past 0.5 s
  EXPECT_NEAR(pos(), 0, 1e-6);  // sin(3.14159 / 2)^2 falls short of 1 by 4e-12
  // SetScrollPos is unclamped and at once.
  list().SetScrollPos(-30);
  EXPECT_EQ(pos(), -30);
  EXPECT_EQ(list().m_DesireScrollPos, -30);
}

TEST_F(ListTest, ARelayoutAtTheEndBringsTheListBackToItsStartSmoothly) {
  MakeList(false, 50);
  list().ScrollToPos(list().m_ScrollLimit, 0);
  const double end = pos();
  list().CalcLayout();
  Frame();
  EXPECT_NEAR(pos(), end * (1 - 0.33), 1e-9);
  Frames(90);
  EXPECT_NEAR(pos(), 0, 1e-6);
  // Opening the page lays the list out again.
  list().ScrollToPos(list().m_ScrollLimit, 0);
  ui().Close("ctl");
  ui().OpenWindow("ctl");
  EXPECT_EQ(list().m_DesireScrollPos, 0);
}

TEST_F(ListTest, TheHorizontalListTapsAfterADragOfUnderTenUnitsAndStaysReadyForTheNextTouch) {
  MakeList(true, 10);
  row(1).SetVisible(false);  // hidden: counted in the index, never under the finger
  const platform::Vec2 on_third = At("list", 0, 0);
  const int index = [&] {
    for (int i = 0; i < 10; ++i) {
      if (row(i).HitTest(on_third.x + 9, on_third.y)) return i;
    }
    return -1;
  }();
  ASSERT_GE(index, 0);
  Begin(on_third);
  Move({on_third.x + 9, on_third.y});
  End({on_third.x + 9, on_third.y});
  EXPECT_THAT(heard.Take(), ElementsAre("LBN_SELECT " + std::to_string(row(index).Id()) + " " + std::to_string(index)));
  EXPECT_EQ(list().m_slide_state, ScrollList::TAB_STATE_FOLLOW_FINGER);  // no fling
  EXPECT_FALSE(list().m_fFirstMove);
  EXPECT_FALSE(Find("list").HasCapture(1));

  // Ten units is a drag.
  Begin(on_third);
  Move({on_third.x + 10, on_third.y});
  End({on_third.x + 10, on_third.y});
  EXPECT_THAT(heard.Take(), IsEmpty());
}

TEST_F(ListTest, TheVerticalListTapsOnlyWhenTheFingerDidNotMoveAtAll) {
  MakeList(false, 10);
  const platform::Vec2 on_row = row(1).ScreenPos();
  Begin(on_row);
  End({on_row.x, on_row.y + 5});
  EXPECT_THAT(heard.Take(), ElementsAre("LBN_SELECT 0 1"));
  Begin(on_row);
  Move({on_row.x, on_row.y});
  End({on_row.x, on_row.y});
  EXPECT_THAT(heard.Take(), IsEmpty());
  // Between two rows nothing is tapped and the release counts as a drag's.
  const platform::Vec2 gap{on_row.x, on_row.y - 36};
  Begin(gap);
  End(gap);
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_EQ(list().m_slide_state, 0);
}

TEST_F(ListTest, ASecondFingerDoesNotDisturbARunningDrag) {
  MakeList(false, 50);
  Begin(Centre(), 1);
  Move(Shifted(Centre(), 30, false), 1);
  EXPECT_EQ(Begin(Shifted(Centre(), -100, false), 2), 1);
  Move(Shifted(Centre(), -200, false), 2);
  End(Shifted(Centre(), -200, false), 2);
  EXPECT_EQ(list().m_DesireScrollPos, 30);
  EXPECT_EQ(list().m_state, ScrollList::TAB_MOVING);
  End(Shifted(Centre(), 30, false), 1);
  EXPECT_EQ(list().m_state, ScrollList::TAB_NORMAL);
}

TEST_F(ListTest, ARowDraggedByFiveUnitsInOneStepGivesItsTouchToTheListAndNeverClicks) {
  MakeList(false, 10, "listbutton");
  auto& first = static_cast<ListButton&>(*row(0).Script());
  const platform::Vec2 on_row = row(0).ScreenPos();
  Begin(on_row);
  EXPECT_EQ(row(0).Symbol(), "");
  EXPECT_TRUE(first.m_bTouchBegin);
  Move({on_row.x, on_row.y + 5});
  EXPECT_FALSE(first.m_bTouchBegin);
  EXPECT_TRUE(Find("list").HasCapture(1));
  // The vertical list starts its drag at once from the hand-over point.
  EXPECT_TRUE(list().m_fFirstMove);
  EXPECT_EQ(list().m_Down, on_row.y + 5);
  Move({on_row.x, on_row.y + 65});
  EXPECT_EQ(list().m_DesireScrollPos, 60);
  End({on_row.x, on_row.y + 5});
  EXPECT_THAT(heard.Take(), IsEmpty());
}

TEST_F(ListTest, ARowDraggedSlowlyStaysAPressedButtonAndClicksWhenReleasedInside) {
  MakeList(false, 10, "listbutton");
  const platform::Vec2 on_row = row(2).ScreenPos();
  Begin(on_row);
  for (int step = 1; step <= 6; ++step) Move({on_row.x + 4 * step, on_row.y + (step % 2 ? 1 : -1)});
  EXPECT_TRUE(static_cast<ListButton&>(*row(2).Script()).m_bTouchBegin);
  EXPECT_EQ(list().m_state, ScrollList::TAB_NORMAL);
  End({on_row.x + 24, on_row.y});
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK 2 0"));
}

TEST_F(ListTest, TheHorizontalListStartsAHandedOverDragAtTheNextMoveAwayFromTheHandOverPoint) {
  MakeList(true, 10, "listbutton");
  const platform::Vec2 on_row = row(2).ScreenPos();
  Begin(on_row);
  Move({on_row.x - 5, on_row.y});
  EXPECT_FALSE(list().m_fFirstMove);
  EXPECT_TRUE(list().m_fFirstDown);
  Move({on_row.x - 5, on_row.y + 20});  // the same x: still no drag
  EXPECT_FALSE(list().m_fFirstMove);
  Move({on_row.x - 45, on_row.y});
  EXPECT_TRUE(list().m_fFirstMove);
  EXPECT_EQ(list().m_DesireScrollPos, -40);
  End({on_row.x - 45, on_row.y});
  EXPECT_THAT(heard.Take(), IsEmpty());
}

TEST_F(ListTest, ARowWithoutItsListOrWhoseListHasNoInputStaysAButton) {
  MakeList(false, 3, "listbutton");
  Find("list").EnableInput(false, false);
  const platform::Vec2 on_row = row(0).ScreenPos();
  Begin(on_row);
  Move({on_row.x, on_row.y + 20});
  EXPECT_EQ(list().m_state, ScrollList::TAB_NORMAL);
  Move(on_row);
  End(on_row);
  EXPECT_THAT(heard.Take(), ElementsAre("BN_CLICK 0 0"));
  auto& button = static_cast<ListButton&>(*row(1).Script());
  button.EnableButton(false);
  EXPECT_FALSE(row(1).IsInputEnabled());
  EXPECT_EQ(row(1).GetTint(), (platform::Tint{0.4, 0.4, 0.4, 1}));
  EXPECT_EQ(button.ClickId(), 1);
}

TEST_F(ListTest, AnAttachedScrollBarIsToldTheLimitAndEveryMove) {
  MakeList(false, 50);
  auto& bar = ScriptOf<ScrollBarV>("bar");
  list().SetScrollBar(Find("bar"));
  list().CalcLayout();
  EXPECT_EQ(bar.m_MaxScroll, list().m_ScrollLimit);
  list().ScrollToPos(list().m_ScrollLimit / 2, 0);
  EXPECT_EQ(bar.m_ScrollPos, list().m_ScrollLimit / 2);
  Frame();
  EXPECT_NEAR(bar.m_ScrollPos, pos(), 1e-9);
}

}  // namespace
}  // namespace tarvik::testing
