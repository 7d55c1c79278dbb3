/*
 * Checks the per-level results, the chapter rewards and the remembered position, in memory and
 * through saved tables. Entries come into being on first lookup and keep their address afterwards.
 * Loading merges into what is in memory: entries the table does not name stay, and a bad value for
 * a level is logged and passed over. Tests that need a clean record restart and boot before they
 * load.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/records/record_account.h"
#include "core/records/record_level.h"
#include "data/level_data.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class RecordLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  Game& game() { return world.game(); }
  RecordLevel& record() { return game().record_level; }
  Table SaveTable() {
    Table t;
    record().Save(t);
    return t;
  }
  bool Logged(std::string_view text) { return world.platform().log.Contains(text); }
  testing::GameWorld world;
};

TEST_F(RecordLevelTest, FreshRecordHasDefaults) {
  EXPECT_EQ(record().m_savetype, 1);
  EXPECT_EQ(record().m_savetypeindex, 1);
  EXPECT_TRUE(record().m_levels.empty());
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(record().IsChapterRewardTaken(n));
  // Keys are written even while everything is at its default, so a chapter not yet rewarded is
  // saved as false rather than left out.
  const Table t = SaveTable();
  EXPECT_EQ(t.GetNumber("count"), 0);
  EXPECT_EQ(t.GetNumber("savetype"), 1);
  EXPECT_EQ(t.GetBool("chapter5"), false);
}

TEST_F(RecordLevelTest, LookupCreatesOnceAndKeepsTheSameEntry) {
  // Held as a reference for the whole test, which works only as long as m_levels never moves its
  // elements when it grows.
  LevelEntry& a = record().GetRecordByName("2_5");
  EXPECT_EQ(a.name, "2_5");
  EXPECT_FALSE(a.task1 || a.task2 || a.task3);
  EXPECT_EQ(a.playcount, 0);
  EXPECT_EQ(a.score, 0);
  a.task2 = true;
  // Many later entries must not move the first one.
  for (int i = 1; i <= 200; ++i) record().GetRecordByName("x_" + std::to_string(i));
  EXPECT_EQ(&record().GetRecordByName("2_5"), &a);
  // The 200 added in the loop and 2_5 itself, which the repeated lookup did not add again.
  EXPECT_EQ(record().m_levels.size(), 201u);

  // Chapter and level number lead to the same entry as the name 2_5. One star, because only task2
  // is set.
  LevelEntry* by_index = record().GetRecordByIndex(2, 5);
  EXPECT_EQ(by_index, &a);
  EXPECT_EQ(record().GetLevelStars(2, 5), 1);
  // A number outside the chapter gives null here, while GetLevelStars answers 0, so only callers
  // of GetRecordByIndex have to check.
  EXPECT_FALSE(record().GetRecordByIndex(2, 16));
  EXPECT_EQ(record().GetLevelStars(9, 1), 0);

  record().PlayLevel("2_5");
  record().PlayLevel("2_5");
  EXPECT_EQ(a.playcount, 2);
}

TEST_F(RecordLevelTest, AllStarsCountsCareerLevelsAndCreatesTheirEntries) {
  EXPECT_EQ(record().GetAllLevelStars(), 0);
  // Depends on the call above: counting the stars looks up every career level and so creates the
  // 100 entries, from 1_1 to 5_25.
  EXPECT_EQ(record().m_levels.size(), 100u);
  EXPECT_EQ(record().m_levels.front().name, "1_1");
  EXPECT_EQ(record().m_levels.back().name, "5_25");
  for (const LevelEntry& e : record().m_levels) EXPECT_NE(e.name, "0_1");

  record().GetRecordByName("1_3").task1 = true;
  record().GetRecordByName("4_7").task3 = true;
  // Three finished tasks on 0_1 must not count, so the sum is 1 from 1_3 and 1 from 4_7.
  LevelEntry& endless = record().GetRecordByName("0_1");
  endless.task1 = endless.task2 = endless.task3 = true;
  EXPECT_EQ(record().GetAllLevelStars(), 2);
}

TEST_F(RecordLevelTest, UnlockAllMarksOnlyExistingEntries) {
  record().GetRecordByName("1_1").task2 = true;
  record().GetRecordByName("3_4");
  record().UnlockAll();
  // Still the two entries looked up above: UnlockAll fills in their tasks but adds no levels that
  // were never looked up.
  EXPECT_EQ(record().m_levels.size(), 2u);
  EXPECT_EQ(record().GetLevelStars(1, 1), 3);
  EXPECT_EQ(record().GetLevelStars(3, 4), 3);
  EXPECT_EQ(record().m_levels.size(), 2u);
}

TEST_F(RecordLevelTest, SaveLoadSaveRoundTrip) {
  // Type and index are restored as a pair and must name an existing level, here 3_17; a pair
  // without one is refused on load.
  record().m_savetype = 3;
  record().m_savetypeindex = 17;
  LevelEntry& a = record().GetRecordByName("3_17");
  a.task1 = a.task3 = true;
  a.playcount = 4;
  a.score = 12345.5;
  LevelEntry& endless = record().GetRecordByName("0_1");
  endless.score = 98765;
  endless.playcount = 9;
  record().GetRecordByName("1_1").task2 = true;
  record().SetChapterRewardTaken(1);
  record().SetChapterRewardTaken(4);
  const Table first = SaveTable();
  // GetString gives a pointer that is null when the key is missing. The fallback to an empty text
  // makes that a failed check instead of a crash.
  EXPECT_EQ(first.GetString("lv1name") ? *first.GetString("lv1name") : "", "3_17");
  EXPECT_EQ(first.GetNumber("lv1pc"), 4);

  world.Restart();
  world.Boot();
  record().Load(first);
  EXPECT_EQ(SaveTable(), first);
  EXPECT_EQ(record().m_savetype, 3);
  EXPECT_EQ(record().m_savetypeindex, 17);
  EXPECT_EQ(record().GetRecordByName("0_1").score, 98765);
  EXPECT_TRUE(record().IsChapterRewardTaken(4));
  EXPECT_FALSE(record().IsChapterRewardTaken(2));
}

TEST_F(RecordLevelTest, SurvivesARestartThroughTheStore) {
  game().record_account.m_tutorial_step = 3;  // saving starts once the buy-car step is done
  record().GetRecordByName("2_2").task1 = true;
  record().m_savetype = 2;
  record().m_savetypeindex = 2;
  game().Save();
  world.Restart();
  world.Boot();
  EXPECT_TRUE(record().GetRecordByName("2_2").task1);
  EXPECT_EQ(record().m_savetype, 2);
  EXPECT_EQ(record().GetAllLevelStars(), 1);
}

TEST_F(RecordLevelTest, OlderTablesLoadWithDefaults) {
  record().GetRecordByName("1_2").task1 = true;
  record().SetChapterRewardTaken(2);
  record().SetChapterRewardTaken(3);
  // Starts from a full save and removes keys, so the table differs from a current one only in what
  // an older one would lack.
  Table t = SaveTable();
  t.Erase("chapter3");
  t.Erase("lv1score");
  t.Erase("savetype");
  t.Erase("savetypeindex");

  world.Restart();
  world.Boot();
  record().Load(t);
  EXPECT_TRUE(record().IsChapterRewardTaken(2));
  EXPECT_FALSE(record().IsChapterRewardTaken(3)) << "a missing chapter key restores the reward as not taken";
  EXPECT_TRUE(record().GetRecordByName("1_2").task1);
  EXPECT_EQ(record().GetRecordByName("1_2").score, 0);
  EXPECT_EQ(record().m_savetype, 1);
  EXPECT_EQ(record().m_savetypeindex, 1);
  EXPECT_TRUE(Logged("record_level: missing key savetype"));

  // A table with nothing at all.
  world.Restart();
  world.Boot();
  record().Load(Table{});
  EXPECT_TRUE(record().m_levels.empty());
  EXPECT_EQ(record().m_savetype, 1);
}

TEST_F(RecordLevelTest, EntriesInMemoryKeepTheirValuesWhenTheTableLacksThem) {
  record().GetRecordByName("1_5").task3 = true;
  Table t;
  t.Set("count", 1);
  t.Set("lv1name", "1_6");
  t.Set("lv1t1", true);
  t.Set("lv1t2", false);
  t.Set("lv1t3", false);
  t.Set("lv1pc", 1);
  t.Set("lv1score", 50);
  // 1_6 is added beside 1_5, which the table does not mention and which therefore keeps its task.
  record().Load(t);
  EXPECT_TRUE(record().GetRecordByName("1_5").task3);
  EXPECT_TRUE(record().GetRecordByName("1_6").task1);
}

TEST_F(RecordLevelTest, WrongKindsAndBadValuesAreIgnoredWithALogLine) {
  // Puts values other than the defaults in memory first. With 3 plays and a score of 700, a
  // refused key that keeps its value can be told from one that was reset to 0.
  record().GetRecordByName("1_1");
  Table good = SaveTable();
  good.Set("count", 1);
  good.Set("lv1t1", true);
  good.Set("lv1pc", 3);
  good.Set("lv1score", 700);
  record().Load(good);

  struct Case {
    const char* key;
    Value value;
    const char* why;
  };
  const Case cases[] = {
      {"lv1t1", Value("yes"), "not a boolean"},
      {"lv1t2", Value(1), "not a boolean"},
      {"lv1pc", Value(2.5), "not a whole number"},
      {"lv1pc", Value(-1), "not a whole number"},
      {"lv1pc", Value(true), "not a number"},
      {"lv1score", Value(-10), "out of range"},
      {"lv1score", Value("big"), "not a number"},
      {"savetype", Value("chapter"), "not a number"},
      {"savetype", Value(9), "not a whole number"},
      {"savetypeindex", Value(0), "not a whole number"},
      {"savetypeindex", Value(12), "no level 1_12"},  // chapter 1 has 10 levels
      {"chapter1", Value(1), "not a boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Needed because some cases expect the same line: lv1pc gives the same text for 2.5 and for
    // -1, so the first would hide a missing line of the second.
    world.platform().log.Clear();
    // A fresh copy for each case, so that exactly one key is wrong at a time.
    Table t = good;
    t.Set(c.key, c.value);
    record().Load(t);
    EXPECT_TRUE(Logged(std::string("record_level: ignored key ") + c.key + ": " + c.why));
    const LevelEntry& e = record().GetRecordByName("1_1");
    EXPECT_TRUE(e.task1);
    EXPECT_FALSE(e.task2);
    EXPECT_EQ(e.playcount, 3);
    EXPECT_EQ(e.score, 700);
    EXPECT_EQ(record().m_savetype, 1);
    EXPECT_EQ(record().m_savetypeindex, 1);
    EXPECT_FALSE(record().IsChapterRewardTaken(1));
  }
}

TEST_F(RecordLevelTest, BadEntryNamesAndCountsAreSkipped) {
  Table t;
  t.Set("count", 4);
  t.Set("lv1name", 17);  // not a text
  t.Set("lv1t1", true);
  t.Set("lv2name", "");  // empty
  t.Set("lv2t1", true);
  // lv3name missing
  t.Set("lv3t1", true);
  t.Set("lv4name", "2_1");
  t.Set("lv4t1", true);
  record().Load(t);
  // Three of the four entries have no usable name, and their tasks are dropped with them. The
  // ASSERT guards front() below, which needs a list that is not empty.
  ASSERT_EQ(record().m_levels.size(), 1u);
  EXPECT_EQ(record().m_levels.front().name, "2_1");
  EXPECT_TRUE(record().m_levels.front().task1);
  EXPECT_TRUE(Logged("record_level: ignored key lv1name: not a text"));
  EXPECT_TRUE(Logged("record_level: ignored key lv2name: empty level name"));

  // A corrupt count loses none of the entries stored with it, and reads none that is not there.
  for (const Value& count : {Value(1e12), Value(-3), Value("many"), Value(2.5), Value(0)}) {
    Table c;
    c.Set("count", count);
    c.Set("lv1name", "5_5");
    c.Set("lv1t2", true);
    record().Load(c);
  }
  // The record is not restarted between the rounds, so the first one appends 5_5 and the other
  // four find it again beside 2_1.
  ASSERT_EQ(record().m_levels.size(), 2u);
  EXPECT_EQ(record().m_levels.back().name, "5_5");
  EXPECT_TRUE(record().m_levels.back().task2);
}

TEST_F(RecordLevelTest, CorruptTablesNeverCrash) {
  // One value of each kind, with numbers that are negative, huge or fractional. Every key gets the
  // same value, so some are right for a key by chance, such as true for chapter1.
  const Value kinds[] = {Value(), Value(true), Value(-1), Value(1e300), Value(0.5), Value("x"), Value(Table{})};
  const char* keys[] = {"savetype", "savetypeindex", "count", "lv1name", "lv1t1", "lv1t2",
                        "lv1t3",    "lv1pc",         "lv1score", "chapter1", "chapter5"};
  for (const Value& v : kinds) {
    Table t;
    for (const char* key : keys) t.Set(key, v);
    record().Load(t);
    t.Set("count", 1);  // a sound count over corrupt entries
    record().Load(t);
  }
  EXPECT_EQ(record().m_savetype, 1);
  EXPECT_EQ(record().m_savetypeindex, 1);
  // The round with true marks chapters 1 and 5 as taken, so this holds only if a later value of
  // the wrong kind reads as not taken.
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(record().IsChapterRewardTaken(n));
  // A table that still saves and loads back.
  const Table again = SaveTable();
  // Loads over the same record without a restart, so the entries must be matched by name and not
  // appended a second time.
  record().Load(again);
  EXPECT_EQ(SaveTable(), again);
}

TEST_F(RecordLevelTest, ChapterRewardsOutsideOneToFiveAreRefused) {
  // 0 and 6 are the nearest numbers outside the range. They must be refused when set, read as not
  // taken, and leave no key in the save.
  record().SetChapterRewardTaken(0);
  record().SetChapterRewardTaken(6);
  EXPECT_FALSE(record().IsChapterRewardTaken(0));
  EXPECT_FALSE(record().IsChapterRewardTaken(6));
  EXPECT_TRUE(Logged("record_level: no chapter 6"));
  const Table t = SaveTable();
  EXPECT_FALSE(t.Has("chapter0"));
  EXPECT_FALSE(t.Has("chapter6"));
}

}  // namespace
}  // namespace tarvik
