/*
 * Plays random payments, grants, purchases and restores against a booted game while a ledger
 * predicts every balance. Each step draws an amount and an action, applies the action to the game
 * and its expected effect to the ledger, and then compares the two. Deliveries follow the same
 * pattern but work out the credit from the price rows. After 300 steps a last delivery saves the
 * game, and a restart must bring back the same cash and crystals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "economy_fixture.h"

namespace tarvik {
namespace {

// What the ledger expects of the balances: the start plus what came in minus what went out.
struct Ledger {
  // These balances take the same additions and subtractions in the same order as the game's, which
  // is why Check can compare doubles exactly.
  double cash = 0, crystal = 0, vitality = 0, vip_exp = 0;
  // Totals kept apart from the balances give Check a second way to reach the same figures.
  double cash_in = 0, cash_out = 0, crystal_in = 0, crystal_out = 0, vitality_in = 0;
};

// NaN, both infinities and negative amounts fail; zero passes, so paying or adding 0 counts as a
// valid action.
bool Valid(double a) { return std::isfinite(a) && a >= 0; }

class EconomySequence {
 public:
  EconomySequence(const std::string& edition, std::uint64_t seed) : w(edition), rng(seed) {
    const Currency& c = w.currency();
    l.cash = c.m_cash;
    l.crystal = c.m_crystal;
    l.vitality = c.m_vitality;
  }

  // Six of the eight draws are special: -1 to -1000, NaN, an infinity, a fraction up to 99/7, zero
  // and 1e12. The other two give a whole number from 0 to 4999.
  double Amount() {
    switch (Pick(8)) {
      case 0: return -static_cast<double>(Pick(1000)) - 1;
      case 1: return std::numeric_limits<double>::quiet_NaN();
      case 2: return Pick(2) ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
      case 3: return static_cast<double>(Pick(100)) / 7;  // fractions
      case 4: return 0;
      case 5: return 1e12;
      default: return static_cast<double>(Pick(5000));
    }
  }

  void Step() {
    Currency& c = w.currency();
    const double a = Amount();
    switch (Pick(9)) {
      case 0: {
        const bool paid = c.PayCash(a);
        // A payment must succeed exactly when the balance covers it, the whole balance included:
        // with 2000 cash, 2000 is paid and 1e12 is refused.
        const bool covered = Valid(a) && a <= l.cash;
        EXPECT_EQ(paid, covered);
        if (covered) l.cash -= a, l.cash_out += a;
        break;
      }
      case 1: {
        const bool paid = c.PayCrystal(a);
        const bool covered = Valid(a) && a <= l.crystal;
        EXPECT_EQ(paid, covered);
        if (covered) l.crystal -= a, l.crystal_out += a;
        break;
      }
      case 2:
        c.AddCash(a);
        // An invalid amount leaves the ledger alone, so the Check after this step proves that the
        // game ignored it too.
        if (Valid(a)) l.cash += a, l.cash_in += a;
        break;
      case 3:
        c.AddCrystal(a);
        if (Valid(a)) l.crystal += a, l.crystal_in += a;
        break;
      case 4:
        c.AddVitality(a);
        if (Valid(a)) l.vitality += a, l.vitality_in += a;
        break;
      case 5:
      case 6:
        Deliver(Product());
        break;
      case 7:
        if (Pick(3) == 0) {
          // One time in three the game time goes back to 0 and the update chooses the window
          // again, so crystal products are bought under differing window states.
          w.game().record_account.m_gameTotalTime = 0;
          w.game().GlobalUpdate(0);
        } else {
          w.OpenWindow(1 + Pick(2));
        }
        break;
      default:
        c.OnRestored(Product());  // restores credit no balance
        break;
    }
    Check();
  }

  int Product() {
    const int r = Pick(20);
    return r == 19 ? 50 : r - 2;  // -2 to 16 and the welfare pack
  }

  // The expected credit is worked out before OnPurchased runs, because the purchase may use up the
  // window's doubling. An id found in no table credits nothing but still counts as a delivery.
  void Deliver(int id) {
    const PriceData& p = w.game().price_data;
    RecordAccount& account = w.game().record_account;
    if (id == Currency::kWelfareProduct) {
      Credit(300, 0, 0);
    } else if (const ExlIapCrystalRow* crystal = p.FindCrystalProduct(id)) {
      const int window = p.m_doublecystalIndex;
      // Windows count from 1, with 0 for none, while the flags count from 0: window 2 reads flag
      // 1. Only the crystals double, so a 50 crystal product gives 100 crystals and 50 VIP
      // experience.
      const bool doubled = window > 0 && !account.m_bDoublecryIsBuy[static_cast<std::size_t>(window - 1)];
      Credit(0, doubled ? 2 * crystal->count : crystal->count, crystal->count);
    } else if (const ExlIapGoldRow* gold = p.FindGoldProduct(id)) {
      Credit(gold->count, 0, gold->vip_exp);
    } else if (const ExlCarPackRow* car = p.FindCarPack(id)) {
      Credit(car->gold, car->crystal, car->vip_exp);
    } else if (const ExlItemPackRow* item = p.FindItemPack(id)) {
      Credit(0, 0, item->vip_exp);
    }
    ++deliveries;
    w.currency().OnPurchased(id);
  }

  void Credit(double cash, double crystal, double vip) {
    l.cash += cash, l.cash_in += cash;
    l.crystal += crystal, l.crystal_in += crystal;
    l.vip_exp += vip;
  }

  void Check() {
    const Currency& c = w.currency();
    ASSERT_GE(c.m_cash, 0);
    ASSERT_GE(c.m_crystal, 0);
    ASSERT_GE(c.m_vitality, 0);
    ASSERT_EQ(c.m_cash, l.cash);
    ASSERT_EQ(c.m_crystal, l.crystal);
    ASSERT_EQ(c.m_vitality, l.vitality);
    ASSERT_EQ(c.m_vipexp, l.vip_exp);
    ASSERT_EQ(c.m_vip, c.GetVipLevelByExp(l.vip_exp));
    // The trade log is bounded by Currency::kMaxTrades, so this equality needs a sequence with no
    // more deliveries than that.
    ASSERT_EQ(static_cast<int>(c.m_trades.size()), deliveries);
    // The totals add up in a different order from the balances and round differently, so the
    // tolerance grows with the turnover: one credit of 1e12 allows a difference of about 1000.
    const double scale = 1 + l.cash_in + l.crystal_in;
    ASSERT_NEAR(c.m_cash, start_cash + l.cash_in - l.cash_out, 1e-9 * scale);
    ASSERT_NEAR(c.m_crystal, start_crystal + l.crystal_in - l.crystal_out, 1e-9 * scale);
  }

  int Pick(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }

  testing::EconomyWorld w;
  std::mt19937_64 rng;
  Ledger l;
  // Written out instead of read from the game, so a changed opening balance fails the check
  // against the totals.
  double start_cash = 2000;
  double start_crystal = 0;
  int deliveries = 0;
};

class EconomyPropertyTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EconomyPropertyTest, RandomSequencesKeepTheLedger) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EconomySequence s(GetParam(), seed);
    // An ASSERT inside Check only leaves Check itself, so the loop has to look for a fatal failure
    // to stop at the first broken step.
    for (int i = 0; i < 300 && !::testing::Test::HasFatalFailure(); ++i) s.Step();
    // A last delivery saves; what the sequence ended with is what the next start finds.
    s.Deliver(99);
    s.Check();
    s.w.Restart();
    EXPECT_EQ(s.w.currency().m_cash, s.l.cash);
    EXPECT_EQ(s.w.currency().m_crystal, s.l.crystal);
  }
}

// One edition for each price set: "android_tq" uses set 1, "googleplay" set 2 and "ios" set 3.
INSTANTIATE_TEST_SUITE_P(Sets, EconomyPropertyTest, ::testing::Values("android_tq", "googleplay", "ios"));

}  // namespace
}  // namespace tarvik
