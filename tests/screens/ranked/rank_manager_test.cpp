// The ranked race list: what the server sends is checked before anything keeps it, and the
// ranked race record rolls over once per race.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/record_level.h"
#include "core/records/record_rank.h"
#include "game/game.h"
#include "headless/frame_loop.h"
#include "screens/ranked/rank_manager.h"
#include "support/game_fixture.h"

namespace tarvik::testing {
namespace {

// Drives replies of the rank server, from raw text to the saved record, and checks what is kept,
// refused or cut. The tests of tiers, numbers and names call the parsing functions directly on
// strings. The `RankReplies` tests boot a game and send headers built here, usually sound ones
// with one part changed, through `ClearPlayerList`, `AddRankList` and `RequestOver` in that order.
// Replies within one test build on each other, because the rank manager, the ranked record and the
// best under "0_1" belong to the same game.
platform::RankHeader Header(std::string race, std::string score = "0", std::string rank = "0") {
  platform::RankHeader h;
  h.race_name = std::move(race);
  h.start_date = "2026-12-28";
  h.end_date = "2027-01-03";
  h.my_rank = std::move(rank);
  h.my_score = std::move(score);
  h.my_name = "me";
  h.reward_type = "crystal_crystal_cash";
  h.reward_count = "100_50_5000";
  h.reward_pos = "1_10_50";
  return h;
}

// ---------------------------------------------------------------- the tiers

struct TierCase {
  int rank;
  int tier;  // 1-based; 0: none
};

TEST(RankTiers, TheFirstTierWhoseLimitHoldsTheRankAtAndAroundEachLimit) {
  // The texts are split at the underscores and joined by position, which gives 100 crystals up to
  // rank 1, 50 crystals up to rank 10 and 5000 cash up to rank 50.
  const std::optional<std::vector<RankTier>> tiers = ParseRankTiers("crystal_crystal_cash", "100_50_5000", "1_10_50");
  ASSERT_TRUE(tiers);
  ASSERT_EQ(tiers->size(), 3u);
  EXPECT_TRUE((*tiers)[0].crystal);
  EXPECT_FALSE((*tiers)[2].crystal);
  // A limit includes its own rank: 10 is still in tier 2, 11 falls to tier 3, and 51 is past the
  // last limit. Ranks 0 and -1 lie below the first limit but mean no placement, so they get no
  // tier.
  for (const TierCase c : {TierCase{-1, 0}, TierCase{0, 0}, TierCase{1, 1}, TierCase{2, 2}, TierCase{9, 2},
                           TierCase{10, 2}, TierCase{11, 3}, TierCase{49, 3}, TierCase{50, 3}, TierCase{51, 0}}) {
    const RankTier* tier = TierForRank(*tiers, c.rank);
    // `TierForRank` returns a pointer into the vector, so its distance from `data()` is the index.
    // Rank 11 gives index 2, hence tier 3; null gives 0.
    const int found = tier ? static_cast<int>(tier - tiers->data()) + 1 : 0;
    EXPECT_EQ(found, c.tier) << "rank " << c.rank;
  }
}

TEST(RankTiers, AnyKindButCrystalPaysCash) {
  // An unknown kind is not refused, it counts as cash. The comparison is case-sensitive, so
  // "Crystal" is cash too.
  const auto tiers = ParseRankTiers("gold_crystal_Crystal", "1_2_3", "1_2_3");
  ASSERT_TRUE(tiers);
  EXPECT_FALSE((*tiers)[0].crystal);
  EXPECT_TRUE((*tiers)[1].crystal);
  EXPECT_FALSE((*tiers)[2].crystal);
}

// One set of texts in the argument order of `ParseRankTiers`; a single bad part refuses the whole
// set, not just its tier.
struct BadTiers {
  const char* type;
  const char* count;
  const char* pos;
};

TEST(RankTiers, TextsThatDoNotMatchOrHoldNoWholeNumbersInRangeGiveNoTiers) {
  // The first two sets differ in their number of parts, the others hold one bad number. 2000000000
  // would still fit a 32-bit int, so the accepted range is narrower than the type; 99999999999
  // would not fit.
  for (const BadTiers c : {BadTiers{"crystal_cash", "100", "1_10"}, BadTiers{"crystal_cash", "100_5", "1"},
                           BadTiers{"crystal", "x", "1"}, BadTiers{"crystal", "-5", "1"}, BadTiers{"crystal", "5", "-1"},
                           BadTiers{"crystal", "5", "0"}, BadTiers{"crystal", "2000000000", "1"},
                           BadTiers{"crystal", "5", "99999999999"}, BadTiers{"crystal", "1.5", "1"},
                           BadTiers{"crystal", "", "1"}, BadTiers{"crystal", "5", " 1"}}) {
    EXPECT_FALSE(ParseRankTiers(c.type, c.count, c.pos)) << c.type << " / " << c.count << " / " << c.pos;
  }
  // A result holding an empty list is not the same as no result: here the texts were read and
  // named no tiers, above they were refused.
  const auto none = ParseRankTiers("", "", "");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// ---------------------------------------------------------------- numbers and names

TEST(RankNumbers, OnlyPlainWholeNumbersUpToTheBound) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The bound is inclusive: with 100, "100" passes and "101" does not. The whole text has to be
  // digits, so a sign, a trailing space, an exponent or a hex prefix refuses it, although common
  // number parsers accept some of these.
  for (const Case c : {Case{"0", 0.0}, Case{"42", 42.0}, Case{"12345", std::nullopt}, Case{"100", 100.0}, Case{"101", std::nullopt},
                       Case{"", std::nullopt}, Case{"-1", std::nullopt}, Case{"+1", std::nullopt},
                       Case{"1e3", std::nullopt}, Case{"nan", std::nullopt}, Case{"12 ", std::nullopt},
                       Case{"0x10", std::nullopt}, Case{"9999999999999999", std::nullopt}}) {
    // Optionals are compared, so a refused text has to give no value; a 0 in its place would fail.
    EXPECT_EQ(ParseRankNumber(c.text, 100), c.value) << "\"" << c.text << "\"";
  }
}

TEST(RankNames, ValidUtf8WithoutControlCharactersCutToTheLabel) {
  struct Case {
    std::string raw;
    std::string shown;
  };
  // Bad bytes are dropped and the text around them stays. The cut counts characters, not bytes:
  // the last name keeps one three-byte character and 15 letters, which is 16 characters in 18
  // bytes.
  const std::vector<Case> cases = {
      {"driver_1", "driver_1"},
      {"a\nb\tc\x7f", "abc"},
      {"\xff\xfe" "ok", "ok"},
      {"\xc3(", "("},                             // a lead byte without its follower
      {"\xc0\xaf" "x", "x"},                       // an overlong slash
      {"\xed\xa0\x80" "y", "y"},                   // a surrogate
      {"\xc2\x85z", "z"},                          // a control character of the second block
      {"\xe6\x9d\x8e\xe5\x9b\x9b", "\xe6\x9d\x8e\xe5\x9b\x9b"},  // two CJK characters stay
      {std::string(20, 'x'), std::string(16, 'x')},
      {"\xe6\x9d\x8e" + std::string(20, 'q'), "\xe6\x9d\x8e" + std::string(15, 'q')},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanRankName(c.raw), c.shown) << c.raw;
}

// ---------------------------------------------------------------- replies and the record

class RankReplies : public ::testing::Test {
 protected:
  // `world` is declared last but is already built when the constructor body runs, so booting here
  // is in order. Each test gets its own freshly booted game.
  RankReplies() { world.Boot(); }
  Game& game() { return world.game(); }
  RankManager& ranks() { return game().rank_manager; }
  RecordRank& record() { return game().record_rank; }
  // Sends one complete reply. The header comes first because it empties the row list, and
  // `RequestOver` comes last because it marks the reply as ended.
  void Reply(const platform::RankHeader& h, int rows = 0) {
    ranks().ClearPlayerList(h);
    for (int i = 0; i < rows; ++i) ranks().AddRankList({"p" + std::to_string(i), "10", "r8", "2", "150"});
    ranks().RequestOver();
  }
  std::size_t Uploads() { return world.platform().rankServer.Uploads().size(); }
  GameWorld world;
};

TEST_F(RankReplies, TheFirstReplyOfAFreshInstallIsANewRace) {
  // The record holds no race yet, so this name counts as a change of race and what moves to the
  // last race is blank: score 0, rank 0, no reward type.
  Reply(Header("race_1", "1200", "7"));
  EXPECT_TRUE(ranks().m_over);
  EXPECT_EQ(record().m_curracename, "race_1");
  EXPECT_EQ(record().m_lastracescore, 0);
  EXPECT_EQ(record().m_lastrank, 0);
  EXPECT_EQ(record().m_lastRewardType, "");
  EXPECT_FALSE(record().m_lastRewardFlag);
  // The new race starts with the reply's own values.
  EXPECT_EQ(record().m_curracescore, 1200);
  EXPECT_EQ(record().m_currank, 7);
  EXPECT_EQ(record().m_curRewardPos, "1_10_50");
  // The server's score also raises the local best of the endless level.
  EXPECT_EQ(game().record_level.GetRecordByName("0_1").score, 1200);
}

TEST_F(RankReplies, ARollOverMovesTheCurrentRaceToTheLastAndStartsAgain) {
  Reply(Header("race_1", "1200", "7"));
  // Set to taken first, so that the false after the roll-over shows it was cleared.
  record().m_lastRewardFlag = true;
  record().m_curracescore = 5000;  // a better score uploaded since
  // The name is unchanged, so this only updates the current race: the rank goes from 7 to 3, and 3
  // is what the next reply moves to the last race.
  Reply(Header("race_1", "5000", "3"));
  // The new name triggers the roll-over. The last race gets the values held before this reply,
  // 5000 and 3, and not the zeros it brings.
  Reply(Header("race_2", "0", "0"));
  EXPECT_EQ(record().m_lastracescore, 5000);
  EXPECT_EQ(record().m_lastrank, 3);
  EXPECT_EQ(record().m_lastRewardCount, "100_50_5000");
  EXPECT_FALSE(record().m_lastRewardFlag) << "the last race's reward is claimable again";
  EXPECT_EQ(record().m_curracename, "race_2");
  EXPECT_EQ(record().m_curracescore, 0) << "so the next result is uploaded to the new race";
  EXPECT_EQ(record().m_currank, 0);
  // A later reply of the same race rolls nothing over.
  record().m_lastRewardFlag = true;
  Reply(Header("race_2", "300", "40"));
  EXPECT_TRUE(record().m_lastRewardFlag);
  EXPECT_EQ(record().m_lastracescore, 5000);
  EXPECT_EQ(record().m_currank, 40);
}

TEST_F(RankReplies, AReplyWithoutARaceNameRollsNothingOverAndReArmsNoReward) {
  Reply(Header("race_1", "1200", "7"));
  record().m_lastRewardFlag = true;
  // Taken as a new race, this header would clear the reward flag and set the score of 1200 back to
  // 0.
  Reply(Header("", "0", "0"));
  EXPECT_EQ(record().m_curracename, "race_1");
  EXPECT_TRUE(record().m_lastRewardFlag);
  EXPECT_EQ(record().m_curracescore, 1200);
  // The list for display does take this header, while the record stays with race_1.
  EXPECT_EQ(ranks().OnGetPlayerList().race_name, "");
}

TEST_F(RankReplies, AServerScoreNeverLowersTheBestAndAnUnconfirmedBestGoesUpAgain) {
  Reply(Header("race_1", "1200", "7"));
  // Two bests are kept apart: 9000 for the level at any time and 4000 for this ranked race. The
  // upload below has to send 4000.
  game().record_level.GetRecordByName("0_1").score = 9000;
  record().m_curracescore = 4000;  // uploaded, but the server never took it
  Reply(Header("race_1", "1200", "7"));
  EXPECT_EQ(record().m_curracescore, 4000);
  EXPECT_EQ(game().record_level.GetRecordByName("0_1").score, 9000);
  // The server reports 1200 while the record holds 4000 for the same race, so the reply itself
  // causes one upload.
  ASSERT_EQ(Uploads(), 1u);
  EXPECT_EQ(world.platform().rankServer.Uploads().back().score, 4000);
  // A reply that knows the score uploads nothing.
  Reply(Header("race_1", "4000", "5"));
  EXPECT_EQ(Uploads(), 1u);
}

TEST_F(RankReplies, MalformedHeaderNumbersAreRefusedWithALogLineAndChangeNothing) {
  // A sound reply first, so that there are values which the bad ones could overwrite.
  Reply(Header("race_1", "1200", "7"));
  for (const auto& [score, rank] : {std::pair{"lots", "-3"}, std::pair{"-5", "1e3"}, std::pair{"1e99", "x"}}) {
    platform::RankHeader h = Header("race_1", score, rank);
    // Only the middle count is bad, yet all three tiers are refused.
    h.reward_count = "100_x_5";
    Reply(h);
    EXPECT_EQ(record().m_curracescore, 1200) << score;
    EXPECT_EQ(record().m_currank, 7) << rank;
    EXPECT_EQ(record().m_curRewardCount, "100_50_5000") << "malformed tiers keep the last good ones";
    // The tiers of the latest reply and those in the record are separate: the first are empty now,
    // the second keep the last good texts.
    EXPECT_TRUE(ranks().OnGetRankList().empty());
    // A refused rank is absent, not 0, so the page can tell it from having no placement.
    EXPECT_FALSE(ranks().OnGetPlayerList().my_rank);
  }
  EXPECT_TRUE(world.platform().log.Contains("rank_manager: my_rank refused"));
  EXPECT_TRUE(world.platform().log.Contains("rank_manager: my_score refused"));
  EXPECT_TRUE(world.platform().log.Contains("rank_manager: reward tiers refused"));
}

TEST_F(RankReplies, AtMostFiftyRowsAreKeptAndMalformedValuesAreAbsent) {
  ranks().ClearPlayerList(Header("race_1"));
  // 70 rows arrive and 50 stay. The row added after them is past the limit and is dropped as well,
  // whatever it holds.
  for (int i = 0; i < 70; ++i) ranks().AddRankList({"p", "10", "r8", "2", "150"});
  ranks().AddRankList({"q", "-1", "nosuchcar", "9", "power"});
  EXPECT_EQ(ranks().OnGetPlayerList().rows.size(), 50u);
  // A new header empties the list; without it the full list would take neither of the next two
  // rows.
  ranks().ClearPlayerList(Header("race_1"));
  ranks().AddRankList({"\x01q\xff", "-1", "nosuchcar", "9", "power"});
  ranks().AddRankList({"r", "7", "r8", "0", "1e6"});
  const RankList& list = ranks().OnGetPlayerList();
  ASSERT_EQ(list.rows.size(), 2u);
  // A bad value does not cost the row: the name loses its two bad bytes and the other fields are
  // absent.
  EXPECT_EQ(list.rows[0].username, "q");
  EXPECT_FALSE(list.rows[0].score);
  EXPECT_FALSE(list.rows[0].car_rank);
  EXPECT_FALSE(list.rows[0].car_power);
  EXPECT_EQ(list.rows[1].score, 7);
  EXPECT_FALSE(list.rows[1].car_rank) << "ranks run 1 to 4";
  // This test never calls `RequestOver`, so however many rows came, the list does not count as
  // complete.
  EXPECT_FALSE(ranks().m_over) << "the reply never ended";
}

}  // namespace
}  // namespace tarvik::testing
