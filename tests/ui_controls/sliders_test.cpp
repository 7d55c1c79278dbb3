// The slider and the vertical scroll bar under injected touches: the value is the finger's place
// on the track, the thumb's size follows the range, and a control without travel keeps its value.

#include <gmock/gmock.h>

#include "controls_support.h"
#include "ui/controls/list_box.h"
#include "ui/controls/sliders.h"

namespace tarvik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kSliders = R"(
  <control name="slider_r" script="slider" y="200" w="200" h="40">
    <property key="animation" value="ani_slide"/>
    <animation name="ani_slide" duration="2"/>
  </control>
  <control name="slider_v" script="slider" x="-400" w="40" h="200">
    <property key="animation" value="ani_slide"/><property key="horizon" value="false"/>
    <animation name="ani_slide" duration="1"/>
  </control>
  <control name="slider_flat" script="slider" y="-200" w="0" h="40"/>
)";

class SliderTest : public ControlsTest {
 protected:
  void SetUp() override {
    LoadPage(kSliders);
    for (const char* name : {"slider_r", "slider_v", "slider_flat"}) Hear(name);
  }
  Slider& slider(std::string_view name = "slider_r") { return ScriptOf<Slider>(name); }
  std::string Change(int value, std::string_view name = "slider_r") {
    return "SLD_CHANGE " + std::to_string(Find(name).Id()) + " " + std::to_string(value);
  }
};

TEST_F(SliderTest, ItShowsEightTenthsOnItsPausedAnimationUntilSetOrTouched) {
  platform::UiControl& c = Find("slider_r");
  EXPECT_EQ(c.CurrentAnimation(), "ani_slide");
  EXPECT_DOUBLE_EQ(c.AnimationTime(), 0.8);
  Frames(10);
  EXPECT_DOUBLE_EQ(c.AnimationTime(), 0.8);
  EXPECT_EQ(slider().GetID(), c.Id());
  EXPECT_EQ(slider().m_range, 1000);
  // Without an animation there is nothing to show, and nothing is missing.
  EXPECT_EQ(Find("slider_flat").CurrentAnimation(), "");
}

TEST_F(SliderTest, TheValueIsTheFingersPlaceOnTheTrackClampedToItsEnds) {
  slider().SetRange(255);
  // Three quarters of the width: floor(0.75 x 255) = 191.
  Begin(At("slider_r", 50, 0));
  EXPECT_THAT(heard.Take(), ElementsAre(Change(191)));
  EXPECT_DOUBLE_EQ(slider().GetRatio(), 0.75);
  EXPECT_DOUBLE_EQ(Find("slider_r").AnimationTime(), 0.75);
  // Left of the left edge and right of the right edge, still held.
  Move(At("slider_r", -300, 80));
  EXPECT_THAT(heard.Take(), ElementsAre(Change(0)));
  EXPECT_DOUBLE_EQ(Find("slider_r").AnimationTime(), 0);
  Move(At("slider_r", 300, 0));
  EXPECT_EQ(End(At("slider_r", 300, 0)), 1);
  // The last value is sent twice: by the last move and by the end.
  EXPECT_THAT(heard.Take(), ElementsAre(Change(255), Change(255)));
  EXPECT_FALSE(Find("slider_r").HasCapture(1));
  EXPECT_EQ(slider().EventTouchEnd(1, 0, 0), 0);
}

TEST_F(SliderTest, AVerticalSliderCountsUpFromItsBottomEdge) {
  Begin(At("slider_v", 0, -50));
  End(At("slider_v", 0, -50));
  EXPECT_THAT(heard.Take(), ElementsAre(Change(250, "slider_v"), Change(250, "slider_v")));
}

TEST_F(SliderTest, SetRatioClampsAndShowsWithoutAMessageAndSetIDReplacesTheSender) {
  slider().SetRatio(1.7);
  EXPECT_EQ(slider().GetRatio(), 1);
  EXPECT_DOUBLE_EQ(Find("slider_r").AnimationTime(), 1);
  slider().SetRatio(-0.5);
  EXPECT_EQ(slider().GetRatio(), 0);
  EXPECT_THAT(heard.Take(), IsEmpty());
  slider().SetID(3);
  Begin(At("slider_r", -100, 0));
  End(At("slider_r", -100, 0));
  EXPECT_THAT(heard.Take(), ElementsAre("SLD_CHANGE 3 0", "SLD_CHANGE 3 0"));
}

TEST_F(SliderTest, ASecondFingerOnASliderBeingDraggedIsIgnored) {
  Begin(At("slider_r", 0, 0), 1);
  heard.Take();
  EXPECT_EQ(Begin(At("slider_r", 90, 0), 2), 1);
  Move(At("slider_r", 90, 0), 2);
  EXPECT_EQ(End(At("slider_r", 90, 0), 2), 0);
  EXPECT_THAT(heard.Take(), IsEmpty());
  EXPECT_DOUBLE_EQ(slider().GetRatio(), 0.5);
  EXPECT_TRUE(slider().m_bTouchBegin);
}

TEST_F(SliderTest, ASliderWithNoTravelKeepsItsValue) {
  Begin(At("slider_flat"));
  End(At("slider_flat"));
  EXPECT_THAT(heard.Take(), ElementsAre(Change(800, "slider_flat"), Change(800, "slider_flat")));
  EXPECT_DOUBLE_EQ(slider("slider_flat").GetRatio(), 0.8);
}

TEST_F(SliderTest, EnableSliderGreysAndStopsInput) {
  slider().EnableSlider(false);
  EXPECT_FALSE(Find("slider_r").IsInputEnabled());
  EXPECT_EQ(Find("slider_r").GetTint(), (platform::Tint{0.4, 0.4, 0.4, 1}));
  Begin(At("slider_r"));
  EXPECT_THAT(heard.Take(), IsEmpty());
  End(At("slider_r"));
  slider().EnableSlider(true);
  EXPECT_EQ(Find("slider_r").GetTint(), (platform::Tint{1, 1, 1, 1}));
}

constexpr const char* kBars = R"(
  <control name="bar" script="scrollbarv" w="20" h="300">
    <property key="Slider" value="thumb"/>
    <control name="thumb" x="2" w="20" h="40"/>
  </control>
  <control name="full_bar" script="scrollbarv" x="200" w="20" h="300">
    <property key="Slider" value="full_thumb"/>
    <control name="full_thumb" w="20" h="300"/>
  </control>
  <control name="bare_bar" script="scrollbarv" x="-200" w="20" h="300"/>
  <control name="list" script="listboxv" x="-400" w="200" h="300"/>
)";

class ScrollBarTest : public ControlsTest {
 protected:
  void SetUp() override { LoadPage(kBars); }
  ScrollBarV& bar(std::string_view name = "bar") { return ScriptOf<ScrollBarV>(name); }
  double ThumbY() { return Find("thumb").LayoutPos().y; }
};

TEST_F(ScrollBarTest, TheThumbSizeFollowsTheRangeAndPositionZeroIsAtTheTop) {
  bar().SetMaxScroll(900);
  EXPECT_EQ(bar().m_MaxScroll, 900);
  EXPECT_DOUBLE_EQ(Find("thumb").LayoutSize().y, 300 * 300 / 1200.0);
  // Placed on the travel it had before it was resized: (300 - 40) / 2.
  EXPECT_DOUBLE_EQ(ThumbY(), 130);
  EXPECT_EQ(Find("thumb").LayoutPos().x, 2);  // it keeps its horizontal place
  bar().ScrollToPos(450);
  EXPECT_DOUBLE_EQ(ThumbY(), 0);
  bar().ScrollToPos(900);
  EXPECT_DOUBLE_EQ(ThumbY(), -112.5);
  bar().ScrollToPos(0);
  EXPECT_DOUBLE_EQ(ThumbY(), 112.5);

  // A range of 0 is stored as 1: the thumb is almost as tall as the bar.
  bar().SetMaxScroll(0);
  EXPECT_EQ(bar().m_MaxScroll, 1);
  EXPECT_DOUBLE_EQ(Find("thumb").LayoutSize().y, 300 * 300 / 301.0);
  // Without a thumb only the range is kept.
  bar("bare_bar").SetMaxScroll(50);
  bar("bare_bar").ScrollToPos(10);
  EXPECT_EQ(bar("bare_bar").m_MaxScroll, 50);
}

TEST_F(ScrollBarTest, DraggingMovesTheThumbsCentreWithTheFingerAndScrollsTheAttachedList) {
  auto& list = ScriptOf<ScrollList>("list");
  bar().Attach(Find("list"));
  bar().SetMaxScroll(900);
  bar().ScrollToPos(0);
  // The thumb does not move on touch down.
  Begin(At("bar", 0, 30));
  EXPECT_DOUBLE_EQ(ThumbY(), 112.5);
  EXPECT_TRUE(Find("bar").HasCapture(1));
  Move(At("bar", 0, 30));
  EXPECT_DOUBLE_EQ(ThumbY(), 30);
  const double position = (1 - (30 / 112.5 + 1) / 2) * 900;
  EXPECT_DOUBLE_EQ(bar().m_ScrollPos, position);
  EXPECT_DOUBLE_EQ(list.GetScrollPos(), position);
  EXPECT_DOUBLE_EQ(list.m_DesireScrollPos, position);
  // Above the top of the track: position 0; below the bottom, the whole range.
  Move(At("bar", 40, 400));
  EXPECT_DOUBLE_EQ(ThumbY(), 112.5);
  EXPECT_EQ(list.GetScrollPos(), 0);
  End(At("bar", 0, -400));
  EXPECT_DOUBLE_EQ(ThumbY(), -112.5);
  EXPECT_EQ(list.GetScrollPos(), 900);
  EXPECT_FALSE(Find("bar").HasCapture(1));
}

TEST_F(ScrollBarTest, AThumbAsTallAsTheBarHasNoTravelAndLeavesThePositionAsItIs) {
  auto& list = ScriptOf<ScrollList>("list");
  bar("full_bar").Attach(Find("list"));
  bar("full_bar").ScrollToPos(0.5);
  list.SetScrollPos(12);
  Begin(At("full_bar", 0, 100));
  Move(At("full_bar", 0, -100));
  End(At("full_bar", 0, -120));
  EXPECT_EQ(bar("full_bar").m_ScrollPos, 0.5);
  EXPECT_EQ(list.GetScrollPos(), 12);
  EXPECT_EQ(Find("full_thumb").LayoutPos().y, 0);
}

}  // namespace
}  // namespace tarvik::testing
