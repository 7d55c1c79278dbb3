/*
 * Drives whole games on the headless platform through boot, save, restart and UI start, and reads
 * the results from the game, its stored records and the log. The stored records outlive a restart,
 * so a test saves, restarts and boots again to see what start-up makes of them. A save stores
 * something only after start-up and once the tutorial step has reached 3, so tests that need a
 * stored game set that step first. The offline tests also move the clock between the two boots.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/channel.h"
#include "core/currency.h"
#include "core/records/record_account.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Compared as a whole with the registered names, so the order counts as well as the set.
const std::vector<std::string> kRecordOrder{"record_config", "record_account", "record_level",
                                            "record_car",    "record_item",    "record_task",
                                            "record_achv",   "record_login",   "record_rank"};

TEST(GameStart, RegistersTheNineRecordsInOrderAndCountsTheStart) {
  testing::GameWorld world;
  world.Boot();
  EXPECT_EQ(world.platform().records->RegisteredNames(), kRecordOrder);
  EXPECT_EQ(world.platform().phone.CountRequests(SE_GAME_START), 1u);
  EXPECT_EQ(world.game().record_account.m_start_count, 1);
  // Stops the test here if there is no notice, because back() on an empty list is undefined.
  ASSERT_FALSE(world.platform().phone.Notices().empty());
  EXPECT_EQ(world.platform().phone.Notices().back().name, "start_game");
  EXPECT_EQ(world.platform().phone.Notices().back().param, "1");
  const auto& lines = world.platform().log.Lines();
  // Matches whole lines and gives their index; a text that was not logged gives lines.size(),
  // which is past every real index.
  auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
  EXPECT_LT(at("Global:GameStart"), at("load file start."));
  EXPECT_LT(at("load file start."), at("load file end."));
  // A fresh player's start is not saved.
  EXPECT_TRUE(world.stored().empty());
}

TEST(GameStart, RunsOncePerGame) {
  testing::GameWorld world;
  world.Boot();
  // Boot has already run the start once, so this second call must neither raise the count nor send
  // another request.
  world.game().GameStart();
  EXPECT_EQ(world.game().record_account.m_start_count, 1);
  EXPECT_EQ(world.platform().phone.CountRequests(SE_GAME_START), 1u);
}

TEST(GameStart, StartsCountAcrossRestartsOnceSavingIsOn) {
  testing::GameWorld world;
  world.Boot();
  world.game().record_account.m_tutorial_step = 3;
  // Stores a start count of 1; the boot after the restart loads it and raises it to 2.
  world.game().Save();
  world.Restart();
  world.Boot();
  EXPECT_EQ(world.game().record_account.m_start_count, 2);
  EXPECT_EQ(world.game().record_account.m_tutorial_step, 3);
}

TEST(Save, WritesNothingBeforeTheBuyCarStepIsDone) {
  testing::GameWorld world;
  world.Boot();
  world.game().record_account.m_tutorial_step = 2;  // buy-car is current, not done
  world.game().Save();
  EXPECT_TRUE(world.stored().empty());
  // The missing log line shows that the save is turned away before it begins, not that it ran and
  // wrote nothing.
  EXPECT_FALSE(world.platform().log.Contains("save file start."));
}

TEST(Save, WritesEveryRecordAndStampsTheSaveTime) {
  testing::GameWorld world;
  world.Boot();
  world.game().record_account.m_tutorial_step = 3;
  world.game().Save();
  for (const auto& name : kRecordOrder) EXPECT_TRUE(world.stored().count(name)) << name;
  const Table* account = world.store().Stored("record_account");
  ASSERT_NE(account, nullptr);
  const Table* stamp = account->GetTable("saveLastTime");
  ASSERT_NE(stamp, nullptr);
  // Exact equality holds because no frame runs and no time is added between the save and this
  // check.
  EXPECT_EQ(SystemTime::FromTable(*stamp), world.platform().clock.Now());
  const auto& lines = world.platform().log.Lines();
  auto start = std::find(lines.begin(), lines.end(), "save file start.");
  ASSERT_NE(start, lines.end());
  // The search begins at the start line, so an end line logged earlier would not count.
  EXPECT_NE(std::find(start, lines.end(), "save file end."), lines.end());
}

TEST(Save, BeforeStartUpStoresNothing) {
  testing::GameWorld world;
  world.StartUi();
  // Step 3 meets the tutorial condition, which leaves the missing start-up as the reason nothing
  // is stored.
  world.game().record_account.m_tutorial_step = 3;
  world.game().Save();
  EXPECT_TRUE(world.stored().empty());
}

// Seeds currency state, saves it and comes back after a chosen absence, so each test checks only
// what the catch-up changed.
class OfflineCatchUp : public ::testing::Test {
 protected:
  // Boots, saves with the given state and restarts `away` seconds later.
  void SaveAndReturn(double away, double fuel, double cap = 120) {
    world.Boot();
    Game& g = world.game();
    // Without this step the save would store nothing and the second boot would see a fresh player.
    g.record_account.m_tutorial_step = 3;
    g.currency.m_vitality = fuel;
    g.currency.m_maxvitality = cap;
    g.currency.m_curmaxvitality = cap;
    // The daily fields and cooldowns get non-zero values so that a reset can be told from a value
    // that was kept.
    g.currency.m_vipbuyvitflag = {true, true, true};
    g.currency.m_buyvittimes = 2;
    g.currency.m_gold_free = 3;
    g.currency.m_treasure_gold_cd = 300;
    g.currency.m_treasure_crystal_cd = 21600;
    g.Save();
    // The absence is in seconds, and a negative one sets the clock back. The reference g belongs
    // to the game before the restart and is not used after it.
    world.Restart(away);
    world.Boot();
  }
  // Asks the world each time, so it reaches the game that is current after a restart.
  Currency& currency() { return world.game().currency; }
  testing::GameWorld world;
};

TEST_F(OfflineCatchUp, FuelGrowsOnePointPerFiveMinutesUpToTheCap) {
  // 1200 seconds at 300 per point give 4 points; 118 + 4 would be 122, so the cap of 120 decides.
  SaveAndReturn(20 * 60, 118);
  EXPECT_EQ(currency().m_vitality, 120);
  EXPECT_TRUE(world.platform().log.Contains("BetweenTime   20"));
}

TEST_F(OfflineCatchUp, FuelAboveTheCapIsLeftAlone) {
  // 125 is already over the cap of 120: the catch-up adds nothing and does not cut it down either.
  SaveAndReturn(20 * 60, 125);
  EXPECT_EQ(currency().m_vitality, 125);
}

TEST_F(OfflineCatchUp, PartialIntervalsGiveNothing) {
  // One second short of the 300 that a point takes.
  SaveAndReturn(299, 50);
  EXPECT_EQ(currency().m_vitality, 50);
}

TEST_F(OfflineCatchUp, SameDayKeepsDailyStateAndTimersStandStill) {
  SaveAndReturn(60, 50);
  EXPECT_TRUE(currency().m_vipbuyvitflag.noon);
  EXPECT_EQ(currency().m_gold_free, 3);
  // Still 300, not 240: the minute away is not taken off the cooldown.
  EXPECT_EQ(currency().m_treasure_gold_cd, 300);
  EXPECT_EQ(currency().m_treasure_crystal_cd, 21600);
}

TEST_F(OfflineCatchUp, NewerDayClearsDailyStateButNotTheCrystalCooldown) {
  // A full 24 hours lands on the next calendar day whatever hour the clock starts at.
  SaveAndReturn(86400, 50);
  EXPECT_FALSE(currency().m_vipbuyvitflag.noon);
  EXPECT_FALSE(currency().m_vipbuyvitflag.afternoon);
  EXPECT_FALSE(currency().m_vipbuyvitflag.night);
  EXPECT_EQ(currency().m_buyvittimes, 0);
  EXPECT_EQ(currency().m_gold_free, 0);
  EXPECT_EQ(currency().m_treasure_gold_cd, 0);
  // Unchanged even though the absence is four times as long as this cooldown.
  EXPECT_EQ(currency().m_treasure_crystal_cd, 21600);
}

TEST_F(OfflineCatchUp, ClockMovedBackGivesNoFuelAndNoNewDay) {
  // The date differs from the saved one but is older, so the daily reset must compare for newer,
  // not for different.
  SaveAndReturn(-86400, 50);
  EXPECT_EQ(currency().m_vitality, 50);
  EXPECT_TRUE(currency().m_vipbuyvitflag.noon);
}

TEST(GameStart, AppStoreReleaseTurnsOnRatingAndExchange) {
  for (double state : {0.0, 1.0}) {
    testing::GameWorld world("ios");
    // Set before Boot, because the start-up is what turns the value into the two channel flags.
    world.platform().phone.SetPromotionValue("release", "state", state);
    world.Boot();
    EXPECT_EQ(world.game().channel.m_bRate, state > 0);
    EXPECT_EQ(world.game().channel.m_bExchange, state > 0);
  }
}

TEST(EnterGame, RunsOncePerGame) {
  testing::GameWorld world;
  world.Boot();
  world.game().EnterGame();
  EXPECT_TRUE(world.game().IsEntered());
  world.game().EnterGame();
  EXPECT_TRUE(world.platform().log.Contains("Global:EnterGame called twice"));
}

TEST(UiStart, OpensTheFirstPageByEdition) {
  struct Case {
    const char* edition;
    const char* page;
  };
  for (const Case& c : {Case{"android_tq", "tqbox"}, Case{"googleplay", "mainpage"}, Case{"ios", "vqlogo"}}) {
    testing::GameWorld world(c.edition);
    world.StartUi();
    EXPECT_EQ(world.platform().ui.Window(), c.page) << c.edition;
    const auto& layouts = world.platform().ui.LoadedLayouts();
    const bool moregame = std::find(layouts.begin(), layouts.end(), "ui/moregame/moregame.zui") != layouts.end();
    // The conversion to std::string makes this compare text; two char pointers would compare
    // addresses.
    EXPECT_EQ(moregame, std::string(c.edition) != "googleplay") << c.edition;
  }
}

}  // namespace
}  // namespace tarvik

namespace tarvik {
namespace {

TEST(ValueKinds, FixedNumbersAndAScoreKindOfItsOwn) {
  EXPECT_EQ(DATA_TYPE_TIME, 0);
  EXPECT_EQ(DATA_TYPE_DIST, 1);
  EXPECT_EQ(DATA_TYPE_COUNT, 2);
  EXPECT_EQ(DATA_TYPE_BOOL, 3);
  EXPECT_EQ(DATA_TYPE_RATE, 4);
  EXPECT_EQ(DATA_TYPE_KMH, 6);
  EXPECT_EQ(DATA_TYPE_TIME_SCD, 7);
  EXPECT_EQ(DATA_TYPE_NUMBER, 8);
  for (int other : {DATA_TYPE_TIME, DATA_TYPE_DIST, DATA_TYPE_COUNT, DATA_TYPE_BOOL, DATA_TYPE_RATE, DATA_TYPE_KMH,
                    DATA_TYPE_TIME_SCD, DATA_TYPE_NUMBER}) {
    // The score kind has no fixed number here; it only must not collide with the eight above.
    EXPECT_NE(DATA_TYPE_SCORE, other);
  }
}

// A store that cannot be read at start-up must not get a fresh game written over it.
TEST(Save, NothingIsWrittenOverRecordsThatCouldNotBeRead) {
  testing::GameWorld world;
  world.BootSaving();
  world.game().currency.m_cash = 4321;
  world.game().Save();
  // A separate copy, so later writes to the store cannot change what it is compared with.
  const headless::StoredRecords before = world.stored();
  world.Restart();
  // Must come before the boot, since the records are read during start-up.
  world.store().SetFailReads(true);
  world.BootSaving();
  EXPECT_TRUE(world.store().LoadFailed());
  // Differs from the stored 4321, so a write that slipped through would show in the comparison.
  world.game().currency.m_cash = 1;
  world.game().Save();
  world.game().SaveNow();
  EXPECT_EQ(world.stored(), before);
  EXPECT_TRUE(world.platform().log.Contains("record store: load failed"));
  EXPECT_TRUE(world.platform().log.Contains("record store: save skipped"));
  // Once the storage reads again, the next start-up has the old save back.
  world.store().SetFailReads(false);
  // Making the storage readable is not enough by itself; the records are read again only by a new
  // start-up.
  world.Restart();
  world.BootSaving();
  EXPECT_EQ(world.game().currency.m_cash, 4321);
}

TEST(Save, AFailedWriteIsLoggedAndChangesNothing) {
  testing::GameWorld world;
  world.BootSaving();
  world.game().Save();
  const headless::StoredRecords before = world.stored();
  world.store().SetFailWrites(true);
  // Gives the refused save something new to write, so equal records prove that no part of it was
  // stored.
  world.game().currency.m_cash = 1;
  world.game().Save();
  EXPECT_EQ(world.stored(), before);
  EXPECT_TRUE(world.platform().log.Contains(
      "record store: save failed: the storage refused the write; the stored records are unchanged"));
}

}  // namespace
}  // namespace tarvik
