// The phone's store answering a purchase as the player and the network would: approved, declined,
// held and delivered late or at the next start, and restored. Every delivery reaches the game as a
// phone's does: between frames, through OnPurchased with its transaction.

#include <gtest/gtest.h>

#include "core/currency.h"
#include "core/records/record_car.h"
#include "support/game_fixture.h"

namespace tarvik {
namespace {

using headless::StoreAnswer;

// Price set 2: product 6 is the cash product, 8 the f1 car pack.
constexpr int kCashProduct = 6;
constexpr int kCarPack = 8;
constexpr double kCashCount = 600000;

class StoreAnswerTest : public ::testing::Test {
 protected:
  StoreAnswerTest() : world("googleplay") { world.BootSaving(); }

  Game& game() { return world.game(); }
  headless::ScriptedPhoneBridge& phone() { return world.platform().phone; }
  double Cash() { return game().currency.m_cash; }

  testing::GameWorld world;
};

TEST_F(StoreAnswerTest, EachAnswerDeliversAsTheStoreWould) {
  struct Case {
    StoreAnswer answer;
    bool delivered_next_frame;
    std::size_t held;
  };
  for (const Case& c : {Case{StoreAnswer::Approve, true, 0}, Case{StoreAnswer::Decline, false, 0},
                        Case{StoreAnswer::Later, false, 1}}) {
    testing::GameWorld w("googleplay");
    w.BootSaving();
    const double cash = w.game().currency.m_cash;
    w.platform().phone.SetNextStoreAnswer(c.answer);
    w.game().currency.BuyIap(kCashProduct);
    // Never inside the request: a delivery comes between frames.
    EXPECT_EQ(w.game().currency.m_cash, cash);
    w.Frame();
    EXPECT_EQ(w.game().currency.m_cash, c.delivered_next_frame ? cash + kCashCount : cash);
    EXPECT_EQ(w.platform().phone.HeldCount(), c.held);
    EXPECT_EQ(w.platform().phone.Purchases(), std::vector<int>{kCashProduct});
    // The answer was for that purchase only; the next one is answered as the store is set.
    EXPECT_FALSE(w.platform().phone.NextStoreAnswer().has_value());
  }
}

TEST_F(StoreAnswerTest, AHeldDeliveryArrivesLateAndIsCreditedOnce) {
  const double cash = Cash();
  phone().SetNextStoreAnswer(StoreAnswer::Later);
  game().currency.BuyIap(kCashProduct);
  world.Frames(30);
  EXPECT_EQ(Cash(), cash);
  phone().DeliverLate();
  EXPECT_EQ(Cash(), cash);
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashCount);
  EXPECT_EQ(phone().HeldCount(), 0u);
  EXPECT_TRUE(phone().Ledger().pending.empty());
  phone().DeliverLate();
  world.Frames(3);
  EXPECT_EQ(Cash(), cash + kCashCount);
}

TEST_F(StoreAnswerTest, AHeldDeliveryArrivesAtTheNextStart) {
  const double cash = Cash();
  phone().SetNextStoreAnswer(StoreAnswer::Later);
  game().currency.BuyIap(kCashProduct);
  world.Frame();
  world.SaveAndRestart();
  EXPECT_EQ(Cash(), cash);
  world.Frame();
  EXPECT_EQ(Cash(), cash + kCashCount);
  EXPECT_TRUE(phone().Ledger().pending.empty());
  // Saved as it was credited: a further start finds it and gets nothing again.
  world.Restart();
  world.BootSaving();
  world.Frames(3);
  EXPECT_EQ(Cash(), cash + kCashCount);
  EXPECT_EQ(game().currency.m_times, 1);
}

TEST_F(StoreAnswerTest, ARestoreGivesBackWhatTheStoreHandedOver) {
  phone().SetNextStoreAnswer(StoreAnswer::Approve);
  game().currency.BuyIap(kCarPack);
  world.Frame();
  ASSERT_TRUE(game().record_car.IsUnlockCar("f1"));
  // A new phone on an empty save: the store still knows what was bought.
  world.stored().clear();
  world.Restart();
  world.BootSaving();
  // The store's own books were acknowledged, so nothing is delivered again; the car comes back
  // only through a restore.
  world.Frame();
  ASSERT_FALSE(game().record_car.IsUnlockCar("f1"));
  phone().SetRestoreAnswer(StoreAnswer::Decline);
  game().currency.BuyIap(Currency::kRestoreProduct);
  world.Frame();
  EXPECT_FALSE(game().record_car.IsUnlockCar("f1"));
  phone().SetRestoreAnswer(StoreAnswer::Later);
  game().currency.BuyIap(Currency::kRestoreProduct);
  world.Frame();
  EXPECT_FALSE(game().record_car.IsUnlockCar("f1"));
  phone().DeliverLate();
  world.Frame();
  EXPECT_TRUE(game().record_car.IsUnlockCar("f1"));
  EXPECT_EQ(game().currency.m_times, 0);
}

}  // namespace
}  // namespace tarvik
