// The last ranked race's reward "rankover": a roll-over makes it claimable, the claim pays once,
// and a rank without placement or malformed tier texts pay nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ranked_fixture.h"

namespace tarvik::testing {
namespace {

// Checks the claim of the last ranked race's reward, from the roll-over that offers it to the
// currency it pays. `Reply` queues a header on the server and runs one frame to deliver it; a
// changed race name then moves the current rank, score and tiers to the last race. One test goes
// this whole way and opens the dialog from the ranking page, another writes the last race straight
// into the record to try many tiers. Both depend on `m_lastRewardFlag`, which a claim sets and the
// next race clears.
class RankoverTest : public RankedPages {
 protected:
  void Reply(const std::string& race, const std::string& rank) {
    platform::RankHeader h;
    h.race_name = race;
    h.my_rank = rank;
    h.my_score = "4000";
    h.reward_type = "crystal_crystal_cash";
    h.reward_count = "100_50_5000";
    h.reward_pos = "1_10_50";
    // The header is queued with no rows, as the reward depends on the header alone.
    server().QueueReply(h, {}, true);
    Frame();
  }
  // A failed assertion leaves only this helper, not the test that called it, so the checks after
  // the call still run.
  void OpenFromRankPage() {
    OpenRank();
    ASSERT_TRUE(Tap("rank_page", "btn_openrankover"));
    ASSERT_TRUE(IsOpen("rankover"));
  }
};

TEST_F(RankoverTest, ARollOverMakesTheLastRacesRewardClaimableOnce) {
  // The page's own requests stay unanswered, so the record changes only through the replies queued
  // here.
  server().SetMode(headless::RankServerMode::None);
  // On a fresh game this first reply only makes race_50 the current race; the next one gives it
  // the rank that counts.
  Reply("race_50", "0");
  Reply("race_50", "5");  // rank 5 in the race that ends: tier 2, 50 crystals
  // The change of name moves rank 5 and score 4000 to the last race and makes the reward
  // claimable.
  Reply("race_51", "0");
  OpenFromRankPage();
  EXPECT_FALSE(On("rank_page", "bt_continue").IsVisible() && On("rank_page", "bt_continue").Page()->IsVisible())
      << "the ranking page hides under the dialog";
  EXPECT_EQ(Text("rankover", "st_mylastrank"), "5");
  EXPECT_EQ(Text("rankover", "st_mylastscore"), "4000");
  EXPECT_EQ(Text("rankover", "st_mylastracereward"), "50");
  EXPECT_EQ(Image("rankover", "icon_lastrewardtype"), "sj_dot");
  EXPECT_EQ(On("rankover", "list_rankover").ChildCount(), 3);
  EXPECT_FALSE(Shown("rankover", "win_GetNetworkDataFailed"));
  const double crystals = game().currency.m_crystal;
  EXPECT_TRUE(Tap("rankover", "btn_reward_rankover"));
  EXPECT_EQ(game().currency.m_crystal, crystals + 50);
  EXPECT_TRUE(game().record_rank.m_lastRewardFlag);
  EXPECT_FALSE(Enabled("rankover", "btn_reward_rankover"));
  // Neither a tap nor a simulated press pays twice.
  EXPECT_FALSE(Tap("rankover", "btn_reward_rankover"));
  // The button is disabled and the tap refused, but a simulated press still reaches the page,
  // which has to check the flag itself and log it.
  game().ui.PressButton("rankover", "btn_reward_rankover");
  EXPECT_EQ(game().currency.m_crystal, crystals + 50);
  EXPECT_TRUE(Logged("rankover: the last race's reward was taken already"));
  EXPECT_TRUE(Tap("rankover", "btn_close_rankover"));
  EXPECT_TRUE(On("rank_page", "bt_continue").Page()->IsVisible());
  // The claim survives a restart, and a later reply of the same race does not re-arm it.
  SaveAndRestart();
  EXPECT_TRUE(game().record_rank.m_lastRewardFlag);
  // After the restart race_51 is still the saved current race, so this reply only updates its
  // rank.
  Reply("race_51", "3");
  EXPECT_TRUE(game().record_rank.m_lastRewardFlag);
  // The next race does.
  Reply("race_52", "0");
  EXPECT_FALSE(game().record_rank.m_lastRewardFlag);
}

// The last race as the record holds it, then the payment expected; `crystal` tells which balance
// receives it and makes no difference when the reward is 0.
struct LastRace {
  int rank;
  const char* type;
  const char* count;
  const char* pos;
  double reward;
  bool crystal;
};

TEST_F(RankoverTest, TheRewardOfTheLastRankByTierAndNoneWithoutPlacementOrWithBadTexts) {
  // With limits 1 and 10, rank 1 gets 100 crystals and rank 10 gets 5000 cash. Rank 11 is past the
  // last limit and rank 0 has no placement. Rank 2 would fall in the second tier, but one count is
  // missing or not a number, which voids both tiers.
  for (const LastRace c : {LastRace{1, "crystal_cash", "100_5000", "1_10", 100, true},
                           LastRace{10, "crystal_cash", "100_5000", "1_10", 5000, false},
                           LastRace{11, "crystal_cash", "100_5000", "1_10", 0, false},
                           LastRace{0, "crystal_cash", "100_5000", "1_10", 0, false},
                           LastRace{2, "crystal_cash", "100", "1_10", 0, false},
                           LastRace{2, "crystal_cash", "100_abc", "1_10", 0, false}}) {
    RecordRank& r = game().record_rank;
    r.m_lastrank = c.rank;
    r.m_lastRewardType = c.type;
    r.m_lastRewardCount = c.count;
    r.m_lastRewardPos = c.pos;
    // The claim of the case before set this flag; left set, it would keep the next case from
    // paying.
    r.m_lastRewardFlag = false;
    OpenDialog("rankover");
    EXPECT_EQ(Text("rankover", "st_mylastracereward"), NumberText(c.reward)) << c.rank << " " << c.count;
    // Both balances are read before the claim and checked after it, so a payment into the wrong
    // one fails as well.
    const double cash = game().currency.m_cash;
    const double crystals = game().currency.m_crystal;
    EXPECT_TRUE(Tap("rankover", "btn_reward_rankover"));
    EXPECT_EQ(game().currency.m_cash, cash + (c.crystal ? 0 : c.reward));
    EXPECT_EQ(game().currency.m_crystal, crystals + (c.crystal ? c.reward : 0));
    EXPECT_TRUE(r.m_lastRewardFlag) << "a claim of nothing still takes the reward";
    Close("rankover");
  }
}

TEST_F(RankoverTest, WithoutAnyReplyTheCurrentTiersShowTheFailedPanel) {
  OpenDialog("rankover");
  // The panel depends on the current race's tiers, which only a reply brings; a fresh game has
  // none, so the list stays empty too.
  EXPECT_TRUE(Shown("rankover", "win_GetNetworkDataFailed"));
  EXPECT_EQ(On("rankover", "list_rankover").ChildCount(), 0);
}

}  // namespace
}  // namespace tarvik::testing
