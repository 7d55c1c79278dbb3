// The cross-promotion pages with none, one and several promoted games from the phone: the exit
// promotion "adgame", the banner and the older exit dialog "moregame".

#include <gtest/gtest.h>

#include <algorithm>

#include "rewards_fixture.h"

namespace tarvik::testing {
namespace {

// The phone keeps its lists of installs and refreshes for the whole test, so the checks below use
// running totals, or take a count before the step they measure.
class Promotion : public RewardsTest {
 public:
  void Promote(int games) { platform().phone.SetPromotedGameCount(games); }
  const std::vector<int>& Installs() { return platform().phone.InstallPages(); }
  std::size_t Refreshes(platform::MoreGamesData what) {
    const auto& all = platform().phone.MoreGamesRefreshes();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), what));
  }
};

TEST_F(Promotion, TheExitPromotionShowsThePromotedImageWhenThePhoneHasIt) {
  struct Case {
    int games;
    const char* image;
  };
  // With no game the page falls back to mg_default. One game and three games give the same image
  // name, since the page has a single picture.
  for (const Case& c : {Case{0, "mg_default"}, Case{1, "_moregame_image_"}, Case{3, "_moregame_image_"}}) {
    SCOPED_TRACE(c.games);
    Promote(c.games);
    // The three cases share one phone, so the count is taken before each opening and the check
    // asks for exactly one more.
    const std::size_t refreshed = Refreshes(platform::MoreGamesData::kPromotion);
    OpenDialog("adgame");
    EXPECT_EQ(Refreshes(platform::MoreGamesData::kPromotion), refreshed + 1);
    EXPECT_EQ(Image("adgame", "mg_ad_image"), c.image);
    Close("adgame");
  }
  // An edition with an exit button plays its own clip; the notice goes without a log line.
  EXPECT_EQ(platform().ui.FindPage("adgame")->CurrentAnimation(), "ani_wp");
  // One notice for each of the three openings in the loop, the one without a promoted game
  // included.
  EXPECT_EQ(Notices("show_moregame"), 3u);
  EXPECT_FALSE(Logged("show_moregame"));
}

TEST_F(Promotion, TheExitPromotionsButtons) {
  OpenDialog("adgame");  // no promoted game: the install buttons still open slot 0
  ASSERT_TRUE(Tap("adgame", "mg_get_it"));
  ASSERT_TRUE(Tap("adgame", "mg_btn_image"));
  EXPECT_EQ(Installs(), (std::vector<int>{0, 0}));
  EXPECT_EQ(Notices("click_game1"), 2u);
  ASSERT_TRUE(Tap("adgame", "mg_open_url"));
  EXPECT_EQ(Requests(SE_MOREGAME), 1u);
  EXPECT_EQ(Notices("click_moregame"), 1u);
  // Neither the install buttons nor the link closes the page, so the loop below can start tapping
  // at once.
  EXPECT_TRUE(IsOpen("adgame"));
  // Each pass ends by opening the page again, which leaves it open for the back key after the
  // loop.
  for (const char* close : {"mg_cancel", "mg_btn_close"}) {
    ASSERT_TRUE(Tap("adgame", close));
    EXPECT_FALSE(IsOpen("adgame"));
    OpenDialog("adgame");
  }
  EXPECT_EQ(Back(), 1);
  EXPECT_FALSE(IsOpen("adgame"));
  // Three ways of closing have asked for no exit, so the single request counted below comes from
  // mg_exit.
  EXPECT_EQ(Requests(SE_EXIT), 0u);
  OpenDialog("adgame");
  ASSERT_TRUE(Tap("adgame", "mg_exit"));
  EXPECT_EQ(Requests(SE_EXIT), 1u);
  EXPECT_FALSE(IsOpen("adgame"));
  EXPECT_FALSE(Logged("click_game1"));
}

class IosPromotion : public RewardsTest {
 protected:
  IosPromotion() : RewardsTest("ios") {}
};

TEST_F(IosPromotion, AnEditionWithoutExitButtonPlaysItsOwnClip) {
  OpenDialog("adgame");
  EXPECT_EQ(platform().ui.FindPage("adgame")->CurrentAnimation(), "ani_ios");
}

TEST_F(Promotion, TheBannerShowsAndInstallsTheSameSlotOnEverySide) {
  Promote(4);
  OpenDialog("adbanner");
  EXPECT_EQ(Refreshes(platform::MoreGamesData::kBanner), 1u);
  const char* numbers[] = {"one", "two", "three", "four"};
  for (int slot = 1; slot <= 4; ++slot) {
    for (const char* side : {"left", "right", "top", "bottom"}) {
      // The array counts from 0 and the slots from 1: slot 3 on the left is mg_banner_left_three
      // and must show _moregame_icon_3_.
      const std::string name = std::string("mg_banner_") + side + "_" + numbers[slot - 1];
      EXPECT_EQ(On("adbanner", name).Symbol(), "_moregame_icon_" + std::to_string(slot) + "_") << name;
    }
  }
  for (const char* side : {"left", "right", "top", "bottom"}) ASSERT_TRUE(Tap("adbanner", std::string("mg_banner_") + side + "_three"));
  ASSERT_TRUE(Tap("adbanner", "mg_banner_top_one"));
  // Four taps on slot three, one per side, then one on slot one. The notice is click_game1 for all
  // five, whichever slot was tapped.
  EXPECT_EQ(Installs(), (std::vector<int>{3, 3, 3, 3, 1}));
  EXPECT_EQ(Notices("click_game1"), 5u);
  // The banner takes no key: the back key is left to the page below.
  EXPECT_EQ(Back(), 0);
  EXPECT_TRUE(IsOpen("adbanner"));
}

TEST_F(Promotion, TheOlderExitDialogShowsTheSlotsThePhoneHasWhole) {
  struct Case {
    int games;
    const char* dropped;  // a symbol whose download failed
    bool first, second;
  };
  // The dialog has two slots, so four games look like two. In the last case only the name of game
  // 2 is lost, yet its icon must stay away too. That case comes last, so the dropped symbol cannot
  // affect the others.
  const Case cases[] = {
      {0, nullptr, false, false},
      {1, nullptr, true, false},
      {2, nullptr, true, true},
      {4, nullptr, true, true},
      {2, "_moregame_name_2", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.games);
    Promote(c.games);
    if (c.dropped) platform().phone.DropMoreGameSymbol(c.dropped);
    // The controls are put back by hand before each opening. The last case expects the default in
    // icon2 right after a case that filled it, so a leftover icon would spoil the result.
    On("moregame", "icon1").SetImage("mg_icon_default");
    On("moregame", "icon2").SetImage("mg_icon_default");
    On("moregame", "name2").SetSymbol("");
    OpenDialog("moregame");
    EXPECT_EQ(Image("moregame", "icon1"), c.first ? "_moregame_icon_1" : "mg_icon_default");
    EXPECT_EQ(Image("moregame", "icon2"), c.second ? "_moregame_icon_2" : "mg_icon_default");
    EXPECT_EQ(On("moregame", "name2").Symbol(), c.second ? "_moregame_name_2" : "");
    EXPECT_EQ(Text("moregame", "name2"), "mg_game_name");
    EXPECT_FALSE(Shown("moregame", "btn_moregame"));
    Close("moregame");
  }
  EXPECT_EQ(Refreshes(platform::MoreGamesData::kDataFile), 5u);
}

TEST_F(Promotion, TheOlderExitDialogsButtons) {
  Promote(2);
  OpenDialog("moregame");
  ASSERT_TRUE(Tap("moregame", "btn_game2"));
  ASSERT_TRUE(Tap("moregame", "btn_game1"));
  // The install page has the number of the button, in the order of the taps, unlike the exit
  // promotion above, which opened slot 0.
  EXPECT_EQ(Installs(), (std::vector<int>{2, 1}));
  EXPECT_EQ(platform().sound.Played().back().file, "audio/ui/battle_ui_button.ogg");
  // The test above expects this button to be hidden, so its click is sent directly instead of by a
  // tap.
  game().ui.PressButton("moregame", "btn_moregame");
  EXPECT_EQ(Requests(SE_MOREGAME), 1u);
  ASSERT_TRUE(Tap("moregame", "btn_cancel_mg"));
  EXPECT_FALSE(IsOpen("moregame"));
  EXPECT_EQ(Requests(SE_EXIT), 0u);
  OpenDialog("moregame");
  Back();
  EXPECT_FALSE(IsOpen("moregame"));
  OpenDialog("moregame");
  ASSERT_TRUE(Tap("moregame", "btn_ok_mg"));
  EXPECT_FALSE(IsOpen("moregame"));
  OpenDialog("moregame");
  Key(kEnterKey);
  EXPECT_FALSE(IsOpen("moregame"));
  // Three closings follow the zero checked above, by the back key, btn_ok_mg and Enter, and two of
  // them ask to exit.
  EXPECT_EQ(Requests(SE_EXIT), 2u);
}

}  // namespace
}  // namespace tarvik::testing
