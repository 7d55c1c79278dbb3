// The automatic player's reward step: across days it claims, by taps on what the centre shows,
// every task, achievement step and sign-in day that is due, and leaves nothing due behind.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_achv.h"
#include "core/records/record_item.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "headless/play/reward_claims.h"
#include "rewards_fixture.h"
#include "screens/rewards/reward_page.h"

namespace tarvik::testing {
namespace {

class RewardStep : public RewardsTest {
 protected:
  // A finger: the nth visible control of the name on the open pages, the top page first.
  bool TapNth(std::string_view name, int nth) {
    const std::vector<std::string> stack = platform().ui.Stack();
    int seen = 0;
    for (auto page = stack.rbegin(); page != stack.rend(); ++page) {
      std::vector<headless::HeadlessControl*> all;
      headless::HeadlessUiManager::PreOrder(*platform().ui.FindPage(*page), all);
      for (headless::HeadlessControl* c : all) {
        if (c->Name() == name && Visible(*c) && ++seen == nth) {
          taps.push_back(std::string(name));
          return platform().ui.Tap(*c, 50 + static_cast<int>(taps.size())) != 0;
        }
      }
    }
    return false;
  }
  static bool Visible(const platform::UiControl& c) {
    for (const platform::UiControl* p = &c; p; p = p->Parent()) {
      if (!p->IsVisible()) return false;
    }
    return true;
  }
  std::optional<int> Claim() {
    return headless::ClaimDueRewards(platform().ui, [this](std::string_view n, int nth) { return TapNth(n, nth); });
  }
  bool NothingDue() {
    return !game().record_task.CheckReward() && !game().record_achv.CheckAchc() && !game().record_login.CheckLoginFlag();
  }

  std::vector<std::string> taps;
};

TEST_F(RewardStep, WithTheCentreClosedAndNoLobbyMarkerItTapsNothing) {
  EXPECT_EQ(Claim(), 0);
  EXPECT_TRUE(taps.empty());
}

TEST_F(RewardStep, ItClaimsEveryDueRowOfEveryTabAndClosesTheCentre) {
  game().record_task.GetSlot(1)->step = 3;   // 100 cash
  game().record_task.GetSlot(5)->step = 1;   // 1 crystal
  game().record_achv.AddCount("A_CAR_COUNT", 3);  // steps 1 and 2: 1 + 3 crystals
  game().record_achv.AddCount("A_MILEAGE", 10);   // step 1: 1 crystal
  const double cash = game().currency.m_cash;
  const double crystal = game().currency.m_crystal;
  Script<RewardPage>("reward").m_state = RewardPage::STATE_SIGNIN;  // as the lobby opens it for the day
  OpenDialog("reward");
  EXPECT_EQ(Claim(), 1 + 2 + 3);
  EXPECT_FALSE(IsOpen("reward"));
  EXPECT_TRUE(NothingDue());
  EXPECT_EQ(game().currency.m_cash, cash + 1000 + 100);
  EXPECT_EQ(game().currency.m_crystal, crystal + 1 + 1 + 3 + 1);
  EXPECT_EQ(taps.back(), "btn_close_reward");
  EXPECT_EQ(lobby->m_refreshed, 1);
}

TEST_F(RewardStep, AcrossDaysItTakesEachSignInDayAsItOpens) {
  int claims = 0;
  for (int day = 1; day <= 11; ++day) {
    SCOPED_TRACE(day);
    // A day of play: three endless races (the day's endless task) and two career races.
    for (int i = 0; i < 3; ++i) game().record_task.ChangeStep("task_1");
    for (int i = 0; i < 2; ++i) game().record_task.ChangeStep("task_2");
    OpenDialog("reward");
    const std::optional<int> made = Claim();
    ASSERT_TRUE(made.has_value());
    claims += *made;
    EXPECT_FALSE(IsOpen("reward"));
    EXPECT_FALSE(IsOpen("rewardhint"));
    EXPECT_TRUE(NothingDue());
    LaterDay(day == 5 ? 2 : 1);  // a day missed after day 5
  }
  EXPECT_EQ(game().record_login.login_step, 9);
  EXPECT_EQ(game().record_item.GetCount("frg_m6"), 1 + 2 + 3 + 4);
  // Nine sign-in days and the endless task of each day; the career task (5 races) is never
  // reached within a day.
  EXPECT_EQ(claims, 9 + 11);
}

}  // namespace
}  // namespace tarvik::testing
