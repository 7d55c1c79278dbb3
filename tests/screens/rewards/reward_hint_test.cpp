// The hint dialog "rewardhint": the line each kind shows and what its OK does, the close, and the
// subject kept from one opening to the next.

#include <gtest/gtest.h>

#include <functional>

#include "core/records/record_account.h"
#include "rewards_fixture.h"
#include "screens/garage/faces/garage.h"
#include "screens/rewards/reward_hint_page.h"
#include "screens/rewards/reward_page.h"
#include "screens/workshop/faces/upgrade.h"
#include "support/recording_faces.h"

namespace tarvik::testing {
namespace {

// The garage as the hint reaches it: its paint button presses reach the recording.
class PaintableGarage final : public RecordingGarage {
 public:
  // Reports the table below, so a press of btn_paint_garage runs Event_Paint and the recording
  // counts it in m_paints; the Color row of the case table relies on that count.
  std::span<const ControlEvent> ControlEvents() const override { return kEvents; }

 private:
  static constexpr ControlEvent kEvents[] = {Bind<&RecordingGarage::Event_Paint>("btn_paint_garage")};
};

// The members are public because the case table's lambdas reach them through a HintDialog
// reference, and C++ refuses protected access through a base reference from the derived test
// class.
class HintDialog : public RewardsTest {
 public:
  HintDialog() {
    // Member initializers run before this body, so both recordings exist here although they are
    // declared further down. They are registered before a test opens the dialog, so what its OK
    // asks of these pages lands in them.
    game().ui.RegisterScript("car_shop", garage);
    game().ui.RegisterScript("item_upgrade", upgrade);
  }
  RewardHintPage& hint() { return Script<RewardHintPage>("rewardhint"); }

  std::shared_ptr<PaintableGarage> garage = std::make_shared<PaintableGarage>();
  std::shared_ptr<RecordingUpgrade> upgrade = std::make_shared<RecordingUpgrade>();
};

TEST_F(HintDialog, EachKindShowsItsLineAndItsOkDoesItsAction) {
  struct Case {
    int kind;
    const char* text;
    // Receives the running fixture as an argument, so the lambdas need no capture; it runs after
    // the OK has been tapped and the dialog found closed.
    std::function<void(HintDialog&)> check;
  };
  const Case cases[] = {
      {RewardHint::RewardHintKind, "w_reward_15",
       [](HintDialog& t) {
         EXPECT_TRUE(t.IsOpen("reward"));
         EXPECT_EQ(t.Script<RewardPage>("reward").m_state, RewardPage::STATE_ACHV);  // the tab the caller set
       }},
      {RewardHint::UpgradeEngine, "guide_upgradable",
       [](HintDialog& t) {
         EXPECT_EQ(t.upgrade->m_type, Upgrade::kEngine);
         EXPECT_TRUE(t.IsOpen("item_upgrade"));
       }},
      {RewardHint::UpgradeBody, "guide_upgradable", [](HintDialog& t) { EXPECT_EQ(t.upgrade->m_type, Upgrade::kBody); }},
      {RewardHint::UpgradeNos, "guide_upgradable", [](HintDialog& t) { EXPECT_EQ(t.upgrade->m_type, Upgrade::kNos); }},
      {RewardHint::LoseBuyCar, "guide_lose_buy_car",
       [](HintDialog& t) { EXPECT_EQ(t.garage->m_shown, (std::vector<int>{4})); }},
      {RewardHint::WinBuyNewCar, "guide_buy_new_car",
       [](HintDialog& t) { EXPECT_EQ(t.garage->m_shown, (std::vector<int>{4})); }},
      {RewardHint::Color, "guide_color",
       [](HintDialog& t) {
         EXPECT_EQ(t.garage->m_paints, 1);
         EXPECT_TRUE(t.game().record_account.m_isPaint);
       }},
      {RewardHint::NO_Video, "notice_no_video", [](HintDialog& t) { EXPECT_TRUE(t.PlayedSince(0, "ui_close")); }},
  };
  // One game serves all the rows, so whatever a row's check reads is put back first; otherwise an
  // earlier row's result could pass for this one's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    garage->m_shown.clear();
    garage->m_paints = 0;
    // This also gives the check after the loop its meaning: the Color row sets the flag, then the
    // NO_Video row clears it here and must leave it false.
    game().record_account.m_isPaint = false;
    upgrade->m_type = 0;
    Script<RewardPage>("reward").m_state = RewardPage::STATE_ACHV;
    // Only these two kinds are given a car. The 4 passed here is the value their checks expect in
    // m_shown, as {4}.
    if (c.kind == RewardHint::LoseBuyCar || c.kind == RewardHint::WinBuyNewCar) {
      hint().SetType(c.kind, 4);
    } else {
      hint().SetType(c.kind);
    }
    OpenDialog("rewardhint");
    EXPECT_EQ(platform().ui.FindPage("rewardhint")->CurrentAnimation(), "ani_clan");
    EXPECT_EQ(Text("rewardhint", "sy_text"), c.text);
    // Counted after the opening, so a sound played by the opening cannot satisfy the check for
    // ui_confirm.
    const std::size_t sounds = SoundsPlayed();
    ASSERT_TRUE(Tap("rewardhint", "btn_sure_rewardhint"));
    EXPECT_FALSE(IsOpen("rewardhint"));
    EXPECT_TRUE(PlayedSince(sounds, "ui_confirm"));
    c.check(*this);
    // The OK of some kinds leaves one of these pages open. Closing it keeps the next row from
    // starting under it or finding it already open.
    for (const char* page : {"reward", "item_upgrade"}) {
      if (IsOpen(page)) Close(page);
    }
  }
  // Only the colour hint marks the paint.
  EXPECT_FALSE(game().record_account.m_isPaint);
}

TEST_F(HintDialog, TheItemHintShowsTheGlyphAndTheCountAndItsOkOnlyCloses) {
  // Comparing the whole stack at the end shows both that the dialog is gone and that its OK opened
  // no other page.
  const std::vector<std::string> before = platform().ui.Stack();
  hint().SetType(RewardHint::LoginGetItem, "frg_m6", "x3");
  OpenDialog("rewardhint");
  // The second argument comes out wrapped as a glyph and the third is appended as given, so frg_m6
  // and x3 give {glyph:frg_m6} x3.
  EXPECT_EQ(Text("rewardhint", "sy_text"), "{key:huode} {glyph:frg_m6} x3");
  const std::size_t sounds = SoundsPlayed();
  ASSERT_TRUE(Tap("rewardhint", "btn_sure_rewardhint"));
  EXPECT_TRUE(PlayedSince(sounds, "ui_close"));
  EXPECT_EQ(platform().ui.Stack(), before);
}

TEST_F(HintDialog, TheCloseAndTheBackKeyOnlyClose) {
  // A kind whose OK would show car 2 is chosen on purpose: the empty m_shown at the end then
  // proves that neither way out ran that action.
  hint().SetType(RewardHint::WinBuyNewCar, 2);
  OpenDialog("rewardhint");
  ASSERT_TRUE(Tap("rewardhint", "btn_close_rewardhint"));
  EXPECT_FALSE(IsOpen("rewardhint"));
  OpenDialog("rewardhint");
  Back();
  EXPECT_FALSE(IsOpen("rewardhint"));
  EXPECT_TRUE(garage->m_shown.empty());
}

TEST_F(HintDialog, TheSubjectStaysUntilACallerGivesAnother) {
  // Only this call names a car. The two calls after it change the kind alone, so the LoseBuyCar
  // action must still find 6.
  hint().SetType(RewardHint::WinBuyNewCar, 6);
  hint().SetType(RewardHint::NO_Video);
  hint().SetType(RewardHint::LoseBuyCar);
  OpenDialog("rewardhint");
  ASSERT_TRUE(Tap("rewardhint", "btn_sure_rewardhint"));
  EXPECT_EQ(garage->m_shown, (std::vector<int>{6}));

  // A kind the dialog does not know keeps the last line and its OK only closes.
  hint().SetType(12);
  OpenDialog("rewardhint");
  EXPECT_EQ(Text("rewardhint", "sy_text"), "guide_lose_buy_car");
  ASSERT_TRUE(Tap("rewardhint", "btn_sure_rewardhint"));
  EXPECT_FALSE(IsOpen("rewardhint"));
  // The 6 recorded by the first opening is still the only entry, so this OK did not repeat the
  // earlier kind's action.
  EXPECT_EQ(garage->m_shown.size(), 1u);
}

}  // namespace
}  // namespace tarvik::testing
