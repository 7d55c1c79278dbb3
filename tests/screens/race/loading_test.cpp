/*
 * Steps the loading page frame by frame through the race fixture and checks the percentage it
 * shows, the frame on which the race begins and that input in between changes nothing. The tests
 * that load a race pick a level, call StartLoading and then run frames; the progress step and the
 * tip choice are called directly on the page class.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "race_screens_fixture.h"
#include "core/records/record_level.h"
#include "screens/race/loading_page.h"

namespace tarvik::testing {
namespace {

using LoadingScreen = RaceScreens;

TEST_F(LoadingScreen, AClimbOf5PerFrameStartsTheRaceOnThe21stFrameAfterOneReset) {
  info().SetLevel(1, 1);
  ASSERT_TRUE(info().StartLoading());
  platform::UiControl& progress = On("loading", "st_progress");
  EXPECT_EQ(progress.Text(), "0%");
  for (int frame = 1; frame <= 20; ++frame) {
    Frame();
    EXPECT_EQ(progress.Text(), std::to_string(5 * frame) + "%") << frame;
    EXPECT_NE(info().GetPhase(), LevelInfo::Phase::Racing) << frame;
  }
  Frame();
  EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Racing);
  EXPECT_FALSE(IsOpen("loading"));
  EXPECT_EQ(game().record_level.GetRecordByName("1_1").playcount, 1);
}

TEST_F(LoadingScreen, ALongOrAnEmptyFirstFrameStillResetsAndStarts) {
  // Load gives the odd length to the first frame only. Both 30 s and 0 s still take 21 frames, so
  // the climb counts frames and not seconds.
  for (double first : {30.0, 0.0}) {
    info().SetLevel(1, 1);
    ASSERT_TRUE(info().StartLoading());
    EXPECT_EQ(Load(first), 21) << first;
    EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Racing) << first;
    info().Stop();
  }
}

TEST(LoadingProgress, ClimbsTowardsTheProgressAndTakesNearlyOneAsComplete) {
  struct Case {
    int shown;
    double p;
    int next;
  };
  // A shown 40 lies below 42 and steps to 45, which then holds. 0.9999 passes as complete and lets
  // 100 go on to 105, while 0.99 holds it at 100. A NaN progress allows the first step to 5 and no
  // more.
  for (const Case& c : {Case{40, 0.42, 45}, Case{45, 0.42, 45}, Case{100, 1.0, 105}, Case{100, 0.9999, 105},
                        Case{100, 0.99, 100}, Case{95, 0.99, 100}, Case{0, std::nan(""), 5}, Case{5, std::nan(""), 5}}) {
    EXPECT_EQ(LoadingPage::NextProgress(c.shown, c.p), c.next) << c.shown << " " << c.p;
  }
}

TEST_F(LoadingScreen, TipsAreFixedForChapterOneAndDrawnElsewhere) {
  auto& page = *game().ui.Script<LoadingPage>("loading");
  EXPECT_EQ(page.ChooseTip(1, 4), "tips_car_strength");
  EXPECT_EQ(page.ChooseTip(1, 10), "tips_police_gone");
  std::set<std::string_view> first, endless;
  // With 13 tips, 400 even draws leave practically no chance that one never turns up, so the set
  // sizes can be compared exactly.
  for (int i = 0; i < 400; ++i) {
    first.insert(page.ChooseTip(1, 1));
    endless.insert(page.ChooseTip(0, 1));
  }
  EXPECT_EQ(first.size(), 13u);
  EXPECT_FALSE(first.contains("tips_police_better_car"));
  EXPECT_EQ(endless.size(), 13u);
  EXPECT_FALSE(endless.contains("tips_main_task"));
  EXPECT_FALSE(endless.contains("tips_perfect_race"));
}

TEST_F(LoadingScreen, KeysAndTapsDuringLoadingChangeNothing) {
  info().SetLevel(1, 1);
  ASSERT_TRUE(info().StartLoading());
  Frame();
  EXPECT_EQ(Back(), 1);
  EXPECT_TRUE(IsOpen("loading"));
  EXPECT_EQ(info().GetPhase(), LevelInfo::Phase::Loading);
}

}  // namespace
}  // namespace tarvik::testing
