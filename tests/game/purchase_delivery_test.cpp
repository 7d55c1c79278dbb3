// Real-money deliveries: acknowledged to the phone's store only once a save holds them, credited
// once however often the store delivers them, and saved again until a save lands.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

// Product 6 is the cash product of price set 2.
constexpr int kCashProduct = 6;

class DeliveryTest : public ::testing::Test {
 protected:
  DeliveryTest() : world("googleplay") {
    world.BootSaving();
    kCashProductAmount = game().price_data.FindGoldProduct(kCashProduct)->count;
  }

  Game& game() { return world.game(); }
  headless::ScriptedPhoneBridge& phone() { return world.platform().phone; }
  double Cash() { return game().currency.m_cash; }
  // The cash the save holds.
  double StoredCash() {
    const Table* t = world.store().Stored("record_account");
    return t && t->GetNumber("cash") ? *t->GetNumber("cash") : -1;
  }

  testing::GameWorld world;
  double kCashProductAmount = 0;
};

TEST_F(DeliveryTest, ADeliveryIsAcknowledgedOnceItIsSavedDurably) {
  const double cash = Cash();
  phone().QueuePurchase(kCashProduct);
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
  EXPECT_EQ(StoredCash(), cash + kCashProductAmount);
  EXPECT_EQ(world.store().DurableSaves(), 1);
  EXPECT_TRUE(phone().Ledger().pending.empty());
  EXPECT_EQ(phone().Ledger().acknowledged, std::vector<std::string>{"tx-1"});
}

TEST_F(DeliveryTest, AFailedSaveLeavesTheDeliveryPendingAndIsRetried) {
  const double cash = Cash();
  world.store().SetFailWrites(true);
  phone().QueuePurchase(kCashProduct);
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
  ASSERT_EQ(phone().Ledger().pending.size(), 1u);
  EXPECT_TRUE(phone().Ledger().acknowledged.empty());
  EXPECT_TRUE(world.platform().log.Contains("Save: what was bought or given is not saved; the save is tried again"));

  // Still failing a few seconds on: still pending, tried again with longer waits.
  world.Frames(120);
  EXPECT_EQ(phone().Ledger().pending.size(), 1u);
  world.store().SetFailWrites(false);
  world.Frames(30 * 8);
  EXPECT_TRUE(phone().Ledger().pending.empty());
  EXPECT_EQ(StoredCash(), cash + kCashProductAmount);
  EXPECT_TRUE(world.platform().log.Contains("Save: what was bought or given is saved now"));
  // Nothing is tried once it landed.
  const int saves = world.store().SaveCount();
  world.Frames(30 * 120);
  EXPECT_EQ(world.store().SaveCount(), saves);
}

TEST_F(DeliveryTest, ADeliveryThatCouldNotBeSavedIsCreditedAgainAfterARestart) {
  const double cash = Cash();
  world.store().SetFailWrites(true);
  phone().QueuePurchase(kCashProduct);
  world.Frame();
  // The player quits before any save lands: the store still has the delivery.
  world.Restart();
  world.BootSaving();
  EXPECT_EQ(Cash(), cash);
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
  EXPECT_TRUE(phone().Ledger().pending.empty());
  world.Restart();
  world.BootSaving();
  world.Frames(3);
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
}

// When the save cannot be read at start-up nothing is saved that run, so the store must keep the
// delivery for a run that can save it.
TEST_F(DeliveryTest, ARunThatCannotReadItsSaveAcknowledgesNothing) {
  game().Save();
  world.Restart();
  world.store().SetFailReads(true);
  world.BootSaving();
  phone().QueuePurchase(kCashProduct);
  world.Frame();
  world.Frames(30 * 5);
  EXPECT_EQ(phone().Ledger().pending.size(), 1u);

  world.Restart();
  world.BootSaving();
  const double cash = Cash();
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
  EXPECT_TRUE(phone().Ledger().pending.empty());
}

TEST_F(DeliveryTest, ADeliveryMadeAgainIsCreditedOnce) {
  const double cash = Cash();
  // Saved, but the app is killed before the store hears of it.
  phone().SetLoseAcknowledgements(true);
  phone().QueuePurchase(kCashProduct);
  world.Frame();
  ASSERT_EQ(phone().Ledger().pending.size(), 1u);
  // The store delivers it again in the same run, and again after a restart.
  phone().RedeliverPending();
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
  world.Restart();
  world.BootSaving();
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
  EXPECT_TRUE(phone().Ledger().pending.empty());
  EXPECT_EQ(game().currency.m_times, 1);
}

TEST_F(DeliveryTest, AnUnsavedDeliveryMadeAgainIsNotCreditedTwice) {
  const double cash = Cash();
  world.store().SetFailWrites(true);
  phone().QueuePurchase(kCashProduct);
  world.Frame();
  phone().RedeliverPending();
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashProductAmount);
  EXPECT_EQ(phone().Ledger().pending.size(), 1u);
  world.store().SetFailWrites(false);
  world.Frames(60);
  EXPECT_TRUE(phone().Ledger().pending.empty());
  EXPECT_EQ(StoredCash(), cash + kCashProductAmount);
}

TEST_F(DeliveryTest, ACreditedGiftSurvivesARestartWithoutAnotherSave) {
  const double cash = Cash();
  game().OnGiftCode("gold", 1000);
  world.Restart();
  world.BootSaving();
  EXPECT_EQ(Cash(), cash + 1000);
}

}  // namespace
}  // namespace tarvik
