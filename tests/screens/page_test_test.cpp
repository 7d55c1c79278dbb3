// The page-test fixture itself: strict pages fail a test, taps take the real touch path, and what
// it reads is what a player sees.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/system_event.h"
#include "support/page_test.h"

namespace tarvik::testing {
namespace {

// A fixture run by hand, so that its end-of-test check can be watched failing.
class Probe final : public PageTest {
 public:
  // GoogleTest declares TestBody pure virtual, so it needs a body before a Probe can be made by
  // hand.
  void TestBody() override {}
  // TearDown is protected in the base class; End opens it to the tests, which need it to run
  // inside the block they watch.
  void End() { TearDown(); }
};

// The macro asks for exactly one nonfatal failure containing the given text. The first two
// mistakes surface when End checks the violations, while a mistyped control in Tap fails at once,
// so the last block needs no End.
TEST(PageTestStrictness, AMistypedPageOrControlFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        Probe t;
        t.OpenWindow("pasue");
        t.End();
      },
      "strict-mode violations");
  EXPECT_NONFATAL_FAILURE(
      {
        Probe t;
        t.game().ui.FindControl("pause", "btn_no_such_button");
        t.End();
      },
      "strict: unknown control pause.btn_no_such_button");
  EXPECT_NONFATAL_FAILURE(
      {
        Probe t;
        t.Tap("pause", "btn_continue_pasue");
      },
      "no control btn_continue_pasue on page pause");
}

TEST(PageTestStrictness, ATestThatSaysHowManyViolationsItProvokesPasses) {
  Probe t;
  t.OpenWindow("pasue");
  // The expected number must be given before End, which compares it with what was counted.
  t.ExpectViolations(1);
  t.End();
  EXPECT_EQ(t.Violations(), 1);
}

class PageTestTaps : public PageTest {};

TEST_F(PageTestTaps, ATapRunsTheHandlerOfTheControlUnderTheFinger) {
  OpenWindow("pause");
  EXPECT_TRUE(Tap("pause", "btn_option_pause"));
  EXPECT_TRUE(IsOpen("option"));
}

TEST_F(PageTestTaps, AHiddenControlTakesNoTapWhereASimulatedClickWouldStillRun) {
  OpenWindow("pause");
  On("pause", "btn_option_pause").SetVisible(false);
  EXPECT_FALSE(Tap("pause", "btn_option_pause"));
  EXPECT_FALSE(IsOpen("option"));
  EXPECT_FALSE(Shown("pause", "btn_option_pause"));
  // PressButton calls the handler without a touch, so visibility does not matter to it.
  game().ui.PressButton("pause", "btn_option_pause");
  EXPECT_TRUE(IsOpen("option"));
}

TEST_F(PageTestTaps, ShownNeedsAnOpenPageAndEveryControlAboveVisible) {
  EXPECT_FALSE(Shown("revive", "btn_revive"));
  OpenWindow("revive");
  // The box is an ancestor of the button and is set visible first, so that the next change is the
  // sole cause of the different result.
  On("revive", "ani_revive_box").SetVisible(true);
  EXPECT_TRUE(Shown("revive", "btn_revive"));
  On("revive", "ani_revive_box").SetVisible(false);
  EXPECT_FALSE(Shown("revive", "btn_revive"));
  EXPECT_TRUE(On("revive", "btn_revive").IsVisible());
}

TEST_F(PageTestTaps, TheBackKeyGoesToTheTopPageAndPhoneRequestsAreCounted) {
  OpenWindow("pause");
  // The counter may already have moved while opening the page, so the check is against this
  // starting value.
  const std::size_t hides = Requests(SE_HIDE_NATIVE);
  EXPECT_EQ(Back(), 1);  // continue
  EXPECT_FALSE(IsOpen("pause"));
  EXPECT_EQ(Requests(SE_HIDE_NATIVE), hides + 1);
}

TEST_F(PageTestTaps, ARestartKeepsTheSaveAndStaysStrict) {
  SaveAndRestart();
  OpenWindow("pause");
  EXPECT_TRUE(IsOpen("pause"));
  OpenWindow("pasue");
  ExpectViolations(1);
}

}  // namespace
}  // namespace tarvik::testing
