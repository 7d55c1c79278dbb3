/*
 * Checks the player's item list: the starting items, lookups, count changes, and loading from
 * sound and broken tables. Lookup by name appends an entry when there is none, whereas GetCount
 * only reads. Loading merges a table into the entries already in memory, so an item the table
 * lacks or stores badly keeps the count it had. Many tests therefore compare with the five of each
 * item that Boot leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/record_account.h"
#include "core/records/record_item.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// The order matters: Init appends the items like this, and they are saved as it1 to it5 in the
// same order.
const std::vector<std::string> kStartItems{"item_missile", "item_crush", "item_magnet_use", "item_nos_use",
                                           "item_repair_use"};

class RecordItemTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Boot(); }
  Game& game() { return world.game(); }
  RecordItem& items() { return game().record_item; }
  const headless::HeadlessLog& log() { return world.platform().log; }
  // Compares the whole list at once: an extra entry would change both the count key and the number
  // of keys.
  Table SaveTable() {
    Table t;
    items().Save(t);
    return t;
  }
  testing::GameWorld world;
};

TEST_F(RecordItemTest, NewPlayerHasFiveOfEachRaceItemInOrder) {
  for (const std::string& name : kStartItems) EXPECT_EQ(items().GetCount(name), 5) << name;

  // Init alone appends the five in this order.
  world.Restart();
  // Runs without Boot, so the list holds what Init adds and nothing else.
  items().Init();
  const Table t = SaveTable();
  EXPECT_EQ(t.GetNumber("count"), 5);
  for (std::size_t i = 0; i < kStartItems.size(); ++i) {
    SCOPED_TRACE(kStartItems[i]);
    // Stored entries are numbered from 1, so index 0 is read back from it1name and it1count.
    const std::string prefix = "it" + std::to_string(i + 1);
    ASSERT_NE(t.GetString(prefix + "name"), nullptr);
    EXPECT_EQ(*t.GetString(prefix + "name"), kStartItems[i]);
    EXPECT_EQ(t.GetNumber(prefix + "count"), 5);
  }
}

TEST_F(RecordItemTest, SaveLoadSaveRoundTripThroughTheStore) {
  game().record_account.m_tutorial_step = 3;
  // Takes 3 from the starting 5, so 2 must come back after the restart.
  items().AddItemCount("item_missile", -3);
  items().AddItemCount("frg_m6", 4);
  items().AddItemCount("item_nos", 0);
  game().Save();
  const Table first = world.stored().at("record_item");

  world.Restart();
  world.Boot();
  EXPECT_EQ(items().GetCount("item_missile"), 2);
  EXPECT_EQ(items().GetCount("frg_m6"), 4);
  EXPECT_EQ(SaveTable(), first);
}

TEST_F(RecordItemTest, OlderTableKeepsStartingItemsItLacks) {
  // A stored list with a single item. The other four are not in it and must keep the 5 they start
  // with.
  Table older;
  older.Set("count", 1);
  older.Set("it1name", "item_missile");
  older.Set("it1count", 2);
  world.stored()["record_item"] = older;
  world.Restart();
  world.Boot();
  EXPECT_EQ(items().GetCount("item_missile"), 2);
  // Starts at 1 to pass over item_missile, whose stored 2 replaced the starting 5.
  for (std::size_t i = 1; i < kStartItems.size(); ++i) EXPECT_EQ(items().GetCount(kStartItems[i]), 5);
}

TEST_F(RecordItemTest, GetCountNeverCreatesAnEntry) {
  const Table before = SaveTable();
  EXPECT_EQ(items().GetCount("item_never_asked"), 0);
  EXPECT_EQ(SaveTable(), before);
}

TEST_F(RecordItemTest, LookupAppendsOnceAndKeepsTheSameEntry) {
  const std::size_t start = items().m_items.size();
  // This reference is held across a hundred appends, so m_items must be a container that leaves
  // its elements in place when it grows at the end.
  ItemRecord& first = items().GetRecordByName("frg_koeni");
  for (int i = 0; i < 100; ++i) items().GetRecordByName("other_" + std::to_string(i));
  ItemRecord& again = items().GetRecordByName("frg_koeni");
  EXPECT_EQ(&first, &again);  // appending did not move it
  EXPECT_EQ(first.count, 0);
  // One entry for frg_koeni and one for each of the hundred others; the second lookup added none.
  EXPECT_EQ(items().m_items.size(), start + 101);
  EXPECT_EQ(*SaveTable().GetString("it" + std::to_string(start + 1) + "name"), "frg_koeni");
}

TEST_F(RecordItemTest, CountNeverGoesBelowZero) {
  struct Case {
    const char* name;
    int start;
    int add;
    int expected;
    bool logged;
  };
  // Only a result below zero is logged: 2 - 5 would be -3 and is stored as 0 with a log line,
  // while 4 - 4 reaches 0 without one.
  const Case cases[] = {
      {"a", 0, -1, 0, true},  {"b", 2, -5, 0, true}, {"c", 5, -3, 2, false},
      {"d", 0, 3, 3, false}, {"e", 4, -4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    items().GetRecordByName(c.name).count = c.start;
    // The log keeps the lines of earlier cases, so each case looks for an increase rather than for
    // the text.
    const std::size_t before = log().Count("record_item:AddItemCount");
    items().AddItemCount(c.name, c.add);
    EXPECT_EQ(items().GetCount(c.name), c.expected);
    EXPECT_EQ(log().Count("record_item:AddItemCount") > before, c.logged);
  }
}

TEST_F(RecordItemTest, AddItemCountCreatesAMissingEntry) {
  const std::size_t start = items().m_items.size();
  items().AddItemCount("frg_m6", 2);
  EXPECT_EQ(items().GetCount("frg_m6"), 2);
  // Taking from an item that is not there still appends it, with a count of 0, which makes two new
  // entries in all.
  items().AddItemCount("frg_nothing", -1);
  EXPECT_EQ(items().GetCount("frg_nothing"), 0);
  EXPECT_EQ(items().m_items.size(), start + 2);
}

TEST_F(RecordItemTest, BrokenStoredEntriesAreSkipped) {
  const std::size_t start = items().m_items.size();
  Table t;
  t.Set("count", 5);
  t.Set("it1name", "item_crush");
  t.Set("it1count", -4);  // negative: kept as it was
  t.Set("it2count", 9);   // no name: skipped
  t.Set("it3name", 12);   // name of the wrong kind: skipped
  t.Set("it3count", 9);
  t.Set("it4name", "item_magnet_use");
  t.Set("it4count", 1.5);  // not a whole count
  t.Set("it5name", "item_nos_use");
  t.Set("it5count", 8);
  items().Load(t);
  EXPECT_EQ(items().GetCount("item_crush"), 5);
  EXPECT_EQ(items().GetCount("item_magnet_use"), 5);
  EXPECT_EQ(items().GetCount("item_nos_use"), 8);
  // The three entries with a usable name were already in the list and the two without one were
  // skipped, so nothing was appended.
  EXPECT_EQ(items().m_items.size(), start);
  EXPECT_TRUE(log().Contains("record_item: ignored key it1count"));
  EXPECT_TRUE(log().Contains("record_item: ignored key it3name"));

  // A corrupt list length reads no further than the stored entries.
  t.Set("count", 1e12);
  items().Load(t);
  t.Set("count", "five");
  items().Load(t);
  EXPECT_EQ(items().m_items.size(), start);
}

TEST_F(RecordItemTest, BrokenListLengthKeepsTheStoredEntries) {
  // Without this the next save would drop every item the player had stored.
  for (const Value& count : {Value(1e12), Value("three"), Value(-2.0), Value(2.5)}) {
    // Each broken length gets a new game; otherwise the counts loaded in the round before would
    // already satisfy the checks.
    world.Restart();
    world.Boot();
    Table t;
    t.Set("count", count);
    t.Set("it1name", "frg_m6");
    t.Set("it1count", 7);
    t.Set("it2name", "item_missile");
    t.Set("it2count", 1);
    t.Set("it3name", "frg_koeni");
    t.Set("it3count", 12);
    items().Load(t);
    EXPECT_EQ(items().GetCount("frg_m6"), 7);
    EXPECT_EQ(items().GetCount("item_missile"), 1);
    EXPECT_EQ(items().GetCount("frg_koeni"), 12);
    EXPECT_TRUE(log().Contains("record_item: ignored key count"));
  }
}

TEST_F(RecordItemTest, EntryWithAnEmptyNameIsSkipped) {
  const std::size_t start = items().m_items.size();
  Table t;
  t.Set("count", 1);
  t.Set("it1name", "");
  t.Set("it1count", 3);
  items().Load(t);
  EXPECT_EQ(items().m_items.size(), start);
  // GetCount gives 0 for an unknown name as well, so the unchanged size above is what shows that
  // no entry was made.
  EXPECT_EQ(items().GetCount(""), 0);
  EXPECT_TRUE(log().Contains("record_item: ignored key it1name"));
}

TEST_F(RecordItemTest, MissingWrittenKeysAreLogged) {
  Table t;
  items().Load(t);
  EXPECT_TRUE(log().Contains("record_item: missing key count"));

  t.Set("count", 1);
  t.Set("it1name", "item_crush");  // a named entry always has its count
  items().Load(t);
  EXPECT_TRUE(log().Contains("record_item: missing key it1count"));
  EXPECT_EQ(items().GetCount("item_crush"), 5);
}

}  // namespace
}  // namespace tarvik
