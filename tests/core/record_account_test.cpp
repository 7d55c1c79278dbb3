/*
 * Saves the account record to a table, alters or damages that table and loads it back, checking
 * what the account and the currency then hold. The record also carries the currency's balances and
 * purchase log, so many tests set fields on one object and save through the other. Most tables
 * come from SaveTable, which gives a complete record in which a test changes only the keys it is
 * about. The last tests cover the rating reward and the chapter flags.
 */
#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

class RecordAccountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot();
    // The wrong-kinds test relies on this 3 as the value that must survive a bad stored step.
    game().record_account.m_tutorial_step = 3;
  }
  Game& game() { return world.game(); }
  RecordAccount& account() { return game().record_account; }
  // Writes straight into a table and bypasses the store, so a test has to pass the result to Load
  // itself.
  Table SaveTable() {
    Table t;
    account().Save(t);
    return t;
  }
  testing::GameWorld world;
};

TEST_F(RecordAccountTest, SaveLoadSaveRoundTrip) {
  Currency& c = game().currency;
  c.m_cash = 1234;
  c.m_crystal = 56;
  c.m_vitality = 77;
  c.m_vip = 2;
  c.m_vipexp = 150;
  c.m_trades = {3, 8, 50};
  c.m_times = 3;
  c.m_vipbuyvitflag.noon = true;
  c.m_treasure_crystal_cd = 21600;
  account().m_unlock_level_step = 3;
  account().m_bUnlockMode_4 = true;
  account().m_bTrial_f1 = true;
  if (!account().m_bDoublecryIsBuy.empty()) account().m_bDoublecryIsBuy.back() = true;
  const Table first = SaveTable();

  // A new game clears the fields set above; without it a Load that read nothing would still pass.
  // The reference c belongs to the game before the restart, so the lines below fetch the currency
  // again.
  world.Restart();
  world.Boot();
  account().Load(first);
  EXPECT_EQ(SaveTable(), first);
  EXPECT_EQ(game().currency.m_trades, (std::vector<int>{3, 8, 50}));
  EXPECT_TRUE(game().currency.m_vipbuyvitflag.noon);
  EXPECT_TRUE(account().m_bUnlockMode_4);
}

TEST_F(RecordAccountTest, PurchaseLogRestoresInOrderAndIsBounded) {
  Table t = SaveTable();
  // The log is stored as a count plus one key per entry, numbered from 1, and loads in key order
  // and not by value.
  t.Set("count", 3);
  t.Set("trade_1", 5);
  t.Set("trade_2", 1);
  t.Set("trade_3", 9);
  account().Load(t);
  EXPECT_EQ(game().currency.m_trades, (std::vector<int>{5, 1, 9}));

  // A corrupt count neither allocates wildly nor reads past the stored entries.
  t.Set("count", 1e12);
  account().Load(t);
  EXPECT_EQ(game().currency.m_trades, (std::vector<int>{5, 1, 9}));
  t.Set("count", 4);  // one entry missing
  account().Load(t);
  EXPECT_EQ(game().currency.m_trades, (std::vector<int>{5, 1, 9}));
  EXPECT_TRUE(world.platform().log.Contains("record_account: count says 4 entries, 3 are stored"));
}

// Every product id the store can report reads back, and a log past its bound keeps its newest.
TEST_F(RecordAccountTest, PurchaseLogKeepsEveryIdAndItsNewestEntries) {
  Currency& c = game().currency;
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so its
  // negation would not be an int literal.
  c.m_trades = {-7, 0, 2147483647, -2147483647 - 1, 50};
  account().Load(SaveTable());
  EXPECT_EQ(c.m_trades, (std::vector<int>{-7, 0, 2147483647, -2147483647 - 1, 50}));

  c.m_trades.clear();
  // Five entries more than the bound push out 1 to 5, which leaves 6 as the oldest.
  for (int i = 1; i <= Currency::kMaxTrades + 5; ++i) c.AddTrade(i);
  ASSERT_EQ(c.m_trades.size(), static_cast<std::size_t>(Currency::kMaxTrades));
  EXPECT_EQ(c.m_trades.front(), 6);
  EXPECT_EQ(c.m_trades.back(), Currency::kMaxTrades + 5);

  // A longer stored log (an older save) loads its newest entries too.
  Table t = SaveTable();
  // The saved log runs from 6 to kMaxTrades + 5. With 77 and 78 added it is two too long, so 6 and
  // 7 drop out and 8 comes first.
  t.Set("count", Currency::kMaxTrades + 2);
  t.Set("trade_" + std::to_string(Currency::kMaxTrades + 1), 77);
  t.Set("trade_" + std::to_string(Currency::kMaxTrades + 2), 78);
  account().Load(t);
  ASSERT_EQ(c.m_trades.size(), static_cast<std::size_t>(Currency::kMaxTrades));
  EXPECT_EQ(c.m_trades.front(), 8);
  EXPECT_EQ(c.m_trades.back(), 78);
}

TEST_F(RecordAccountTest, MissingWindowFlagLoadsAsNotBought) {
  Table t = SaveTable();
  // The checks below index flags 0 and 1, so the test stops here if the edition has fewer than two
  // windows.
  ASSERT_GE(account().m_bDoublecryIsBuy.size(), 2u);
  t.Set("bDoublecryIsBuy1", true);
  // Keys count windows from 1 and the vector from 0, so this key belongs to flag 1.
  t.Erase("bDoublecryIsBuy2");
  account().Load(t);
  EXPECT_TRUE(account().m_bDoublecryIsBuy[0]);
  EXPECT_FALSE(account().m_bDoublecryIsBuy[1]);
}

TEST_F(RecordAccountTest, OlderTableWithoutNewerKeysKeepsInitialValues) {
  Table t = SaveTable();
  for (const char* key : {"m_bfuli", "isPaint", "m_gameTotalTime", "start_count", "m_treasure_gold_cd",
                          "m_treasure_crystal_cd", "m_gold_free", "m_bTagEndlessGuide", "m_bTrial_911"}) {
    t.Erase(key);
  }
  // Set after the table was built, so the field stays true only if Load leaves it alone.
  account().m_bfuli = true;
  account().Load(t);
  EXPECT_TRUE(account().m_bfuli);  // missing key: the field keeps what it had
}

TEST_F(RecordAccountTest, WrongKindsAndImpossibleValuesAreIgnored) {
  game().currency.m_cash = 900;
  game().currency.m_crystal = 40;
  Table t = SaveTable();
  // Each value breaks a different rule: text for a number, a negative balance, a level out of
  // range, a fraction for a whole step and a number for a bool. Load must drop each one singly and
  // keep the field's present value.
  t.Set("cash", "lots");
  t.Set("crystal", -10);
  t.Set("vip", 42);
  t.Set("tutorial_step", 2.5);
  t.Set("rate", 1);
  t.Set("vipbuyvitflag", "noon");
  t.Set("saveLastTime", 7);
  account().Load(t);
  EXPECT_EQ(game().currency.m_cash, 900);
  EXPECT_EQ(game().currency.m_crystal, 40);
  EXPECT_EQ(game().currency.m_vip, 0);
  EXPECT_EQ(account().m_tutorial_step, 3);
  EXPECT_FALSE(account().m_rate);
  EXPECT_TRUE(world.platform().log.Contains("record_account: ignored key cash"));
}

TEST_F(RecordAccountTest, MissingKeysThatEverySaveWritesAreLogged) {
  Table t = SaveTable();
  t.Erase("cash");
  account().Load(t);
  EXPECT_TRUE(world.platform().log.Contains("record_account: missing key cash"));
}

TEST_F(RecordAccountTest, EmptyAndGarbageTablesNeverCrash) {
  account().Load(Table{});
  Table junk;
  for (const char* key : {"count", "trade_1", "vipbuyvitflag", "saveLastTime", "bDoublecryIsBuy1"}) {
    Table nested;
    nested.Set("x", "y");
    junk.Set(key, std::move(nested));
  }
  account().Load(junk);
  // Reaching this line is the whole check; what the fields hold after such tables is left open.
  SUCCEED();
}

TEST_F(RecordAccountTest, LoadSendsTheVipLevel) {
  Table t = SaveTable();
  t.Set("vip", 3);
  account().Load(t);
  // The level must be the last notice sent, so a Load that sent another one after it would fail
  // here.
  EXPECT_EQ(world.platform().phone.Notices().back().name, "vip_lv");
  EXPECT_EQ(world.platform().phone.Notices().back().param, "3");
  EXPECT_TRUE(world.platform().log.Contains("record_account:Load"));
}

TEST_F(RecordAccountTest, RateRewardsOnceAndSavesOnce) {
  const double crystal = game().currency.m_crystal;
  const int saves = world.store().SaveCount();
  account().Rate();
  account().Rate();
  EXPECT_TRUE(account().IsRate());
  EXPECT_EQ(game().currency.m_crystal, crystal + 5);
  // The second Rate call finds the flag set, so two calls give 5 crystals and one save, not 10 and
  // two.
  EXPECT_EQ(world.store().SaveCount(), saves + 1);
}

TEST_F(RecordAccountTest, ChapterFlagsBeyondTheFiveTouchNoChapter) {
  // UnlockMode returns a reference, so even a chapter outside 1 to 5 must yield something that can
  // be assigned without reaching a real flag.
  for (int chapter : {0, 6, -1}) account().UnlockMode(chapter) = true;
  for (int chapter = 1; chapter <= 5; ++chapter) EXPECT_FALSE(account().UnlockMode(chapter)) << chapter;
  // Chapter 6 was just set to true, yet it must read false: a write to an invalid chapter may not
  // show up in a later read.
  EXPECT_FALSE(account().UnlockMode(6));
  EXPECT_TRUE(world.platform().log.Contains("record_account: no chapter 6"));
  account().UnlockMode(3) = true;
  EXPECT_TRUE(account().m_bUnlockMode_3);
  const Table t = SaveTable();
  EXPECT_EQ(t.GetBool("bunlockMode_3"), true);
  EXPECT_EQ(t.GetBool("bunlockMode_5"), false);
  EXPECT_FALSE(t.Has("bunlockMode_6"));
}

}  // namespace
}  // namespace tarvik
