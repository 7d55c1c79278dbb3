/*
 * Checks how the ranking record turns its fields into a table and back: defaults, a full round
 * trip, gaps and values of the wrong kind. The fixture boots nothing by itself; the round trip
 * boots the world and goes through the store, while the other tests call Load and Save on the
 * record directly. SaveTable is the common way to see what the record would write.
 */
#include <gtest/gtest.h>

#include "core/records/record_account.h"
#include "core/records/record_rank.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class RecordRankTest : public ::testing::Test {
 protected:
  Game& game() { return world.game(); }
  RecordRank& rank() { return game().record_rank; }
  // Save gets an empty table each time, so whatever comes out was held by the record itself.
  Table SaveTable() {
    Table t;
    rank().Save(t);
    return t;
  }
  testing::GameWorld world;
};

// Seven texts, four numbers and one flag make the twelve. Comparing whole tables also fails on an
// extra key, which checks key by key would miss.
TEST_F(RecordRankTest, FreshRecordSavesTheTwelveKeysWithDefaults) {
  Table expected;
  for (const char* key : {"curracename", "curRewardType", "curRewardCount", "curRewardPos", "lastRewardType",
                          "lastRewardCount", "lastRewardPos"}) {
    expected.Set(key, "");
  }
  for (const char* key : {"curracescore", "currank", "lastracescore", "lastrank"}) expected.Set(key, 0);
  expected.Set("lastRewardFlag", false);
  EXPECT_EQ(SaveTable(), expected);
}

TEST_F(RecordRankTest, SaveLoadSaveRoundTripThroughTheStore) {
  world.Boot();
  game().record_account.m_tutorial_step = 3;
  rank().m_curracename = "week_12";
  rank().m_curracescore = 45210;
  rank().m_currank = 17;
  // The lists are plain texts to this record, joined by underscores, here with three parts each
  // for the current race and two for the last. They have to come back unchanged.
  rank().m_curRewardType = "crystal_crystal_gold";
  rank().m_curRewardCount = "100_50_5000";
  rank().m_curRewardPos = "1_10_50";
  rank().m_lastracescore = 30100;
  rank().m_lastrank = 3;
  rank().m_lastRewardType = "crystal_gold";
  rank().m_lastRewardCount = "80_3000";
  rank().m_lastRewardPos = "5_50";
  rank().m_lastRewardFlag = true;
  game().Save();
  // Taken as a copy, so the restart below cannot change what the final comparison is made against.
  const Table first = world.stored().at("record_rank");

  world.Restart();
  world.Boot();
  EXPECT_EQ(rank().m_curracename, "week_12");
  EXPECT_EQ(rank().m_currank, 17);
  EXPECT_TRUE(rank().m_lastRewardFlag);
  EXPECT_EQ(SaveTable(), first);
}

TEST_F(RecordRankTest, MissingKeysKeepDefaults) {
  Table older;
  older.Set("curracename", "week_3");
  older.Set("curracescore", 900);
  rank().Load(older);
  EXPECT_EQ(rank().m_curracename, "week_3");
  EXPECT_EQ(rank().m_curracescore, 900);
  EXPECT_EQ(rank().m_currank, 0);
  EXPECT_EQ(rank().m_lastRewardPos, "");
  EXPECT_FALSE(rank().m_lastRewardFlag);
  // Every save writes all twelve keys, so a gap is worth a line.
  const headless::HeadlessLog& log = world.platform().log;
  EXPECT_TRUE(log.Contains("record_rank: missing key currank"));
  EXPECT_TRUE(log.Contains("record_rank: missing key lastRewardFlag"));
  EXPECT_FALSE(log.Contains("record_rank: missing key curracename"));
}

TEST_F(RecordRankTest, LoadTakesOnlyValuesOfTheRightKindAndKeepsUnknownKeys) {
  Table t;
  t.Set("curracename", 5);             // not a text
  t.Set("curracescore", "a lot");      // not a number
  t.Set("currank", 2.5);               // not a whole rank
  t.Set("lastrank", -1);               // no such rank
  t.Set("lastRewardFlag", 1);          // not a boolean
  t.Set("lastRewardCount", "10_20");   // fine
  // Keys are matched by their exact stored names: neither a method's name nor a field's name with
  // its m_ prefix may reach the record's members.
  t.Set("Save", "overwrite");          // no key of this record
  t.Set("m_curracename", "sneaky");
  rank().Load(t);

  EXPECT_EQ(rank().m_curracename, "");
  EXPECT_EQ(rank().m_curracescore, 0);
  EXPECT_EQ(rank().m_currank, 0);
  EXPECT_EQ(rank().m_lastrank, 0);
  EXPECT_FALSE(rank().m_lastRewardFlag);
  EXPECT_EQ(rank().m_lastRewardCount, "10_20");
  // Keys of a newer version change nothing here and are written back as they were.
  const Table saved = SaveTable();
  // The record's own twelve keys plus the two unknown ones, Save and m_curracename.
  EXPECT_EQ(saved.size(), 14u);
  EXPECT_EQ(*saved.GetString("Save"), "overwrite");
  EXPECT_EQ(*saved.GetString("m_curracename"), "sneaky");
  // A refused value is not carried along like an unknown key: the 5 is gone and the default text
  // is written in its place.
  EXPECT_EQ(*saved.GetString("curracename"), "");
  const headless::HeadlessLog& log = world.platform().log;
  for (const char* key : {"curracename", "curracescore", "currank", "lastrank", "lastRewardFlag"}) {
    EXPECT_TRUE(log.Contains(std::string("record_rank: ignored key ") + key)) << key;
  }
  EXPECT_FALSE(log.Contains("record_rank: ignored key lastRewardCount"));
  // An unknown key is kept silently; the ignored line is for the record's own keys whose value
  // cannot be used.
  EXPECT_FALSE(log.Contains("record_rank: ignored key Save"));
  // Each value it could not take is reported: the store keeps a copy before the next write.
  EXPECT_TRUE(world.store().Damaged().contains("record_rank"));
}

}  // namespace
}  // namespace tarvik
