/*
 * Checks the balances of a player's account: paying, adding, rejecting bad amounts, one-time
 * rewards, loading of counters, and the VIP level that follows from purchases. Tests work on the
 * Currency of a fresh EconomyWorld, often setting its balance fields directly, then read the
 * fields, the log or the stored account. Tests of loading edit the stored table and restart the
 * world, since stored values reach the fields through a restart. VIP experience grows with
 * credited purchases, and the level is derived from it by fixed thresholds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "economy_fixture.h"

namespace tarvik {
namespace {

// NaN compares false with everything, so a plain test for negative amounts would let it through
// and spoil the balance for good.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class BalanceTest : public ::testing::Test {
 protected:
  Currency& c() { return w.currency(); }
  headless::HeadlessLog& log() { return w.platform().log; }
  testing::EconomyWorld w;
};

// A payment equal to the balance succeeds and leaves 0; one unit more is refused and takes
// nothing. The refusal is logged as amount asked, then amount held: 2001/2000.
TEST_F(BalanceTest, PaymentCoveredExactlyOrNotAtAll) {
  ASSERT_EQ(c().m_cash, 2000);
  EXPECT_FALSE(c().PayCash(2001));
  EXPECT_EQ(c().m_cash, 2000);
  EXPECT_TRUE(log().Contains("currency:PayCash:2001/2000"));
  EXPECT_TRUE(c().PayCash(2000));
  EXPECT_EQ(c().m_cash, 0);

  c().m_crystal = 10;
  EXPECT_FALSE(c().PayCrystal(10.5));
  EXPECT_EQ(c().m_crystal, 10);
  EXPECT_TRUE(log().Contains("currency:PayCrystal:10.5/10"));
  // Paying nothing is a valid payment, unlike a negative amount, so zero must return true.
  EXPECT_TRUE(c().PayCrystal(0));
  EXPECT_TRUE(c().PayCrystal(10));
  EXPECT_EQ(c().m_crystal, 0);
}

TEST_F(BalanceTest, BalancesReadRoundedDown) {
  // The fields hold fractions, and rounding happens in the getters: 99.9 reads as 99 and 0.5 as 0.
  c().m_cash = 99.9;
  c().m_crystal = 0.5;
  EXPECT_EQ(c().GetCash(), 99);
  EXPECT_EQ(c().GetCrystal(), 0);
}

TEST_F(BalanceTest, AddsLogTheAmount) {
  c().AddCash(300);
  c().AddCrystal(12);
  c().AddVitality(7);
  EXPECT_EQ(c().m_cash, 2300);
  EXPECT_EQ(c().m_crystal, 12);
  EXPECT_EQ(c().m_vitality, 127);  // beyond the cap of 120
  EXPECT_TRUE(log().Contains("AddCash..300"));
  EXPECT_TRUE(log().Contains("AddCrystal..12"));
}

TEST_F(BalanceTest, BadAmountsChangeNoBalance) {
  c().m_cash = 500;
  c().m_crystal = 500;
  c().m_vitality = 50;
  // The amounts run one after another on the same balances, so a single NaN or infinity getting in
  // would also fail the checks that follow it.
  for (double amount : {-1.0, -0.01, kNaN, kInf, -kInf}) {
    SCOPED_TRACE(amount);
    c().AddCash(amount);
    c().AddCrystal(amount);
    c().AddVitality(amount);
    EXPECT_FALSE(c().PayCash(amount));
    EXPECT_FALSE(c().PayCrystal(amount));
    EXPECT_EQ(c().m_cash, 500);
    EXPECT_EQ(c().m_crystal, 500);
    EXPECT_EQ(c().m_vitality, 50);
  }
  EXPECT_TRUE(log().Contains("currency:AddCash: rejected amount -1"));
  EXPECT_TRUE(log().Contains("currency:PayCrystal: rejected amount -0.01"));
}

TEST_F(BalanceTest, AnAddThatWouldOverflowIsRejected) {
  // The amount is finite and passes a check on its own; it is the sum of two such values that
  // becomes infinite. The check therefore has to cover the new balance too.
  const double big = std::numeric_limits<double>::max();
  c().m_cash = big;
  c().AddCash(big);
  EXPECT_EQ(c().m_cash, big);
  EXPECT_TRUE(std::isfinite(c().m_cash));
}

// Each reward is 1000 cash and is paid on the first call: 2000 becomes 3000 after two Likes and
// 4000 after two Follows. The flags in the account record are what stop the second payment.
TEST_F(BalanceTest, LikeAndFollowPayOnceEach) {
  EXPECT_FALSE(c().IsLike());
  c().Like();
  c().Like();
  EXPECT_TRUE(c().IsLike());
  EXPECT_EQ(c().m_cash, 3000);
  EXPECT_FALSE(c().IsFollow());
  c().Follow();
  c().Follow();
  EXPECT_TRUE(c().IsFollow());
  EXPECT_EQ(c().m_cash, 4000);
  EXPECT_TRUE(w.game().record_account.m_facebook);
  EXPECT_TRUE(w.game().record_account.m_twitter);
}

TEST_F(BalanceTest, LikeIsStoredWithTheNextOrdinarySave) {
  // A new player starts at tutorial step 1, where ordinary saves are held back, so the step is
  // moved on first.
  w.game().record_account.m_tutorial_step = 3;
  c().Like();
  EXPECT_EQ(w.StoredAccount("cash"), 3000);
}

TEST(DailyCounters, LoadOnlyAsWholeNumbers) {
  testing::EconomyWorld w;
  // Without a stored account, `at` on the next line would throw.
  w.currency().OnPurchased(1);  // stores the account at once
  Table& account = w.world.stored().at("record_account");
  // Both values are numbers but neither is a usable counter: 2.5 is not whole and -1 is negative.
  // After loading, the fields keep 0.
  account.Set("m_gold_free", 2.5);
  account.Set("buyvittimes", -1);
  w.Restart();
  EXPECT_EQ(w.currency().m_gold_free, 0);
  EXPECT_EQ(w.currency().m_buyvittimes, 0);
  EXPECT_TRUE(w.platform().log.Contains("record_account: ignored key m_gold_free: not a whole number in range 2.5"));

  // The same key with a whole number does load, which shows that the value was refused before, not
  // the key.
  w.world.stored().at("record_account").Set("m_gold_free", 3);
  w.Restart();
  EXPECT_EQ(w.currency().m_gold_free, 3);
}

struct VipCase {
  double exp;
  int level;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of VipCase. Without it,
// a failing case would be printed as raw bytes.
void PrintTo(const VipCase& v, std::ostream* os) { *os << "experience " << v.exp; }

class VipLevelTest : public ::testing::TestWithParam<VipCase> {};

TEST_P(VipLevelTest, LevelIsTheNumberOfThresholdsReached) {
  testing::EconomyWorld w;
  EXPECT_EQ(w.currency().GetVipLevelByExp(GetParam().exp), GetParam().level);
}

// The values sit on both sides of the thresholds 20, 100, 500, 1500 and 4500. Reaching a threshold
// is enough: 499 gives level 2 and 500 gives level 3. Beyond the last one the level stays at 5.
INSTANTIATE_TEST_SUITE_P(Thresholds, VipLevelTest,
                         ::testing::Values(VipCase{0, 0}, VipCase{19, 0}, VipCase{20, 1}, VipCase{99.5, 1},
                                           VipCase{100, 2}, VipCase{499, 2}, VipCase{500, 3}, VipCase{1500, 4},
                                           VipCase{4499, 4}, VipCase{4500, 5}, VipCase{1e9, 5}));

TEST(VipByPurchase, ExperienceAndLevelFollowTheThresholds) {
  testing::EconomyWorld w;  // price set 2
  Currency& c = w.currency();
  // id, experience after, level after
  const struct {
    // Each row builds on the one before, so the order cannot be changed. Product 1 adds 40 and
    // passes 20 for level 1; product 2 adds 120, giving 160 and level 2. Near the end, 4480 is
    // still level 4, and another 40 makes 4520 and level 5.
    int id;
    double exp;
    int level;
  } steps[] = {{1, 40, 1}, {2, 160, 2}, {4, 660, 3}, {5, 1460, 3}, {2, 1580, 4}, {13, 2380, 4}, {9, 3180, 4},
               {5, 3980, 4}, {4, 4480, 4}, {1, 4520, 5}, {6, 4720, 5}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.id);
    c.OnPurchased(s.id);
    EXPECT_EQ(c.m_vipexp, s.exp);
    EXPECT_EQ(c.m_vip, s.level);
  }
  EXPECT_TRUE(w.platform().log.Contains("VIP=5"));
  EXPECT_TRUE(w.platform().log.Contains("VIP_EXP=4720"));
}

TEST(BuyIap, AsksTheStoreOnlyForProductsItCanCredit) {
  testing::EconomyWorld w;  // price set 2: products 1 to 13, 50 and 0
  for (int id : {3, 13, 50, 0}) w.currency().BuyIap(id);
  EXPECT_EQ(w.platform().phone.Purchases(), (std::vector<int>{3, 13, 50, 0}));
  EXPECT_EQ(w.platform().phone.CountNotices("click_iap"), 4u);
  for (int id : {14, -1, 99}) w.currency().BuyIap(id);
  // Both counts stay at 4, so a refused id neither reaches the store nor sends the click notice.
  EXPECT_EQ(w.platform().phone.Purchases().size(), 4u);
  EXPECT_EQ(w.platform().phone.CountNotices("click_iap"), 4u);
  EXPECT_TRUE(w.platform().log.Contains("currency:BuyIap: no product 14 in this price set; not bought"));
  EXPECT_EQ(w.currency().m_crystal, 0);  // nothing credited before the store reports
}

}  // namespace
}  // namespace tarvik
