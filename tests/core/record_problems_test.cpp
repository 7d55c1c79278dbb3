// What a load cannot take as it is (a value of the wrong kind or out of range, a key every save
// writes that is missing, a list entry without its name or twice, a record missing beside the
// others) is told to the player with its record and key, and the whole save is copied before the
// next write; keys this version does not know are written back as they were.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "core/records/record_task.h"
#include "support/full_career.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class RecordProblemsTest : public ::testing::Test {
 protected:
  RecordProblemsTest() {
    world.BootSaving();
    testing::PlayFullCareer(world.game());
    world.game().Save();
    m_clean = world.stored();
  }

  // Starts again on the stored records with the player's notices gathered, and saves.
  void RestartAndSave() {
    world.Restart();
    world.store().SetNotice([this](const std::string& line) { notices.push_back(line); });
    world.BootSaving();
    world.game().Save();
  }
  std::string Told() const {
    std::string all;
    for (const std::string& line : notices) all += line + "\n";
    return all;
  }
  Table& Stored(const std::string& record) { return world.stored().at(record); }

  testing::GameWorld world;
  headless::StoredRecords m_clean;
  std::vector<std::string> notices;
};

TEST_F(RecordProblemsTest, ACleanSaveTellsNothingAndKeepsNoCopy) {
  RestartAndSave();
  EXPECT_TRUE(notices.empty()) << Told();
  EXPECT_TRUE(world.store().Copies().empty());
  EXPECT_TRUE(world.store().Damaged().empty());
}

TEST_F(RecordProblemsTest, EachValueThatCannotBeTakenIsToldAndTheSaveIsCopiedFirst) {
  struct Case {
    const char* what;
    std::function<void(headless::StoredRecords&)> damage;
    const char* told;
  };
  const Case cases[] = {
      {"cash as a text", [](auto& s) { s.at("record_account").Set("cash", "6089"); },
       "record_account: ignored key cash: not a number: \"6089\"; keeps"},
      {"negative cash", [](auto& s) { s.at("record_account").Set("cash", -5); },
       "record_account: ignored key cash: out of range -5"},
      {"team level as a text", [](auto& s) { s.at("record_car").Set("m_sl_carTeamLevel", "3"); },
       "record_car: ignored key m_sl_carTeamLevel: not a number: \"3\""},
      {"a key every save writes", [](auto& s) { s.at("record_login").Erase("login_step"); },
       "record_login: missing key login_step, keeping its initial value 0"},
      {"a level entry without its name", [](auto& s) { s.at("record_level").Erase("lv7name"); },
       "record_level: entry 7 has no key lv7name; its values are not read"},
      {"two entries of one level", [](auto& s) { s.at("record_level").Set("lv8name", "1_7"); },
       "record_level: entry 8 names the level 1_7 of an earlier entry"},
      {"a count that disagrees", [](auto& s) { s.at("record_item").Set("count", 3); },
       "record_item: count says 3 entries"},
      {"a flag of another name", [](auto& s) {
         Table flags = *s.at("record_account").GetTable("vipbuyvitflag");
         flags.Set("evening", true);
         s.at("record_account").Set("vipbuyvitflag", std::move(flags));
       },
       "record_account.vipbuyvitflag: ignored key evening: not a flag of this table"},
      {"experience past the next level", [](auto& s) { s.at("record_car").Set("c1exp_body", 1e9); },
       "record_car: exp_body of scirocco 1000000000 reset to 0"},
      {"a record missing beside the others", [](auto& s) { s.erase("record_task"); },
       "record store: stored record_task is damaged (missing from a save that holds the other records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.stored() = m_clean;
    c.damage(world.stored());
    const headless::StoredRecords damaged = world.stored();
    notices.clear();
    RestartAndSave();
    EXPECT_NE(Told().find(c.told), std::string::npos) << Told();
    EXPECT_NE(Told().find("is kept before it is next written"), std::string::npos) << Told();
    // The copy holds the save exactly as it was before this run wrote over it.
    ASSERT_EQ(world.store().Copies().size(), 1u);
    EXPECT_EQ(world.store().Copies()[0], damaged);
    EXPECT_FALSE(world.store().BackupPath().empty());
  }
}

TEST_F(RecordProblemsTest, ManyProblemsOfOneRecordAreToldFirstOneByOneThenCounted) {
  for (int i = 1; i <= 30; ++i) Stored("record_level").Set("lv" + std::to_string(i) + "pc", "many");
  RestartAndSave();
  int lines = 0;
  for (const std::string& line : notices) lines += line.starts_with("record store: record_level: ignored key") ? 1 : 0;
  EXPECT_EQ(lines, 10);
  EXPECT_NE(Told().find("record store: record_level: 20 more values cannot be used as they are"), std::string::npos)
      << Told();
}

TEST_F(RecordProblemsTest, KeysOfANewerVersionAreWrittenBackAsTheyWere) {
  Table extra;
  extra.Set("tier", 3);
  extra.Set("name", "gold");
  for (auto& [name, table] : world.stored()) {
    table.Set("zz_newer_number", 12.5);
    table.Set("zz_newer_table", extra);
  }
  Stored("record_level").Set("lv3stars", 2);   // a new field of a list entry
  Stored("record_account").Set("bDoublecryIsBuy9", true);  // a window of another price set
  RestartAndSave();
  EXPECT_TRUE(notices.empty()) << Told();
  for (const auto& [name, table] : world.stored()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(table.GetNumber("zz_newer_number"), 12.5);
    ASSERT_TRUE(table.GetTable("zz_newer_table"));
    EXPECT_EQ(*table.GetTable("zz_newer_table"), extra);
  }
  EXPECT_EQ(Stored("record_level").GetNumber("lv3stars"), 2);
  EXPECT_EQ(Stored("record_account").GetBool("bDoublecryIsBuy9"), true);
  // And they stay through the next start too.
  RestartAndSave();
  EXPECT_EQ(Stored("record_rank").GetNumber("zz_newer_number"), 12.5);
}

// A list entry or slot that the game no longer has is its own key, not a newer version's.
TEST_F(RecordProblemsTest, KeysOfEntriesAndSlotsThatAreGoneGoWithTheNextSave) {
  Table& task = Stored("record_task");
  task.Set("max_task", 4);
  RestartAndSave();
  EXPECT_EQ(world.game().record_task.max_task, 4);
  for (const char* key : {"step_task_5", "flag_task_5", "current_task_5"}) EXPECT_FALSE(Stored("record_task").Has(key)) << key;

  // The older achievement layout is converted; its keys give way to the current ones.
  Table older;
  older.Set("achv_step", 1);
  older.Set("count1", 40);
  older.Set("step1", 1);
  older.Set("flag_11", true);
  world.stored().at("record_achv") = older;
  notices.clear();
  RestartAndSave();
  EXPECT_NE(Told().find("record_achv: no key version: converting the older layout"), std::string::npos) << Told();
  const Table& achv = Stored("record_achv");
  EXPECT_FALSE(achv.Has("count1") || achv.Has("step1") || achv.Has("flag_11"));
  EXPECT_EQ(achv.GetNumber("curcount1"), 40);
  EXPECT_EQ(achv.GetNumber("curstep1"), 2);
}

}  // namespace
}  // namespace tarvik
