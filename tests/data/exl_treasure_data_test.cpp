/*
 * Checks the table of ten treasure sets against what the draws need from it, reading the table
 * directly without booting a game. CheckPool holds the rules shared by the pools that are drawn
 * from, and each test works out which sets those are, walking up from set 1. In both single draws
 * set 10 is the jackpot, a single item key in place of a weighted list, and the tests make sure
 * that it stays outside the ordinary run of sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "data/tables/exl_treasure_data.h"

namespace tarvik {
namespace {

// A hand-written copy of the catalogue's 29 keys, so a pool that names a mistyped item fails. A
// new catalogue item has to be added here before a pool may use it.
const std::set<std::string_view> kItemKeys{
    "eg_eg_1",   "eg_eg_2",    "eg_eg_3",     "eg_eg_4",      "body_ssp_1",   "body_ssp_2",      "body_ssp_3",
    "body_ssp_4", "nos_kit_1", "nos_kit_2",   "nos_kit_3",    "nos_kit_4",    "oil_1",           "oil_2",
    "oil_3",     "oil_4",      "money_1",     "money_2",      "money_3",      "evo_kit_b",       "evo_kit_a",
    "evo_kit_s", "item_missile", "item_crush", "item_magnet_use", "item_nos_use", "item_repair_use", "frg_m6",
    "frg_koeni"};

constexpr int kTopVip = 5;
// Bag sizes of the login record: the most sets each draw may take part from.
constexpr int kGoldOneBag = 9, kGoldTenVip0Bag = 8, kGoldTenBag = 10, kCrystalOneBag = 6, kCrystalTenBag = 10;

// Sets are numbered from 1, so Set(1) is element 0. There is no range check here: callers keep n
// within 1 to 10.
const ExlTreasureSet& Set(int n) { return exl_treasure_data[static_cast<std::size_t>(n - 1)]; }

// Rounds to the nearest hundredth, where the draw rounds down. In doubles 0.29 * 100 is just under
// 29: this gives 29 but floor gives 28, and CheckPool looks for that difference.
int Hundredths(double w) { return static_cast<int>(std::lround(w * 100)); }

// A pool that a draw picks from: catalogue keys, weights in whole hundredths adding up to 1, and
// something that can win. For a ten-draw pool, its fragment key once with a whole count 0 to 10.
void CheckPool(std::span<const ExlTreasureItem> pool, std::optional<std::string_view> fragment) {
  ASSERT_FALSE(pool.empty());
  int total = 0, fragments = 0;
  std::set<std::string_view> seen;
  for (const ExlTreasureItem& e : pool) {
    EXPECT_TRUE(kItemKeys.count(e.key)) << e.key;
    EXPECT_TRUE(seen.insert(e.key).second) << "twice: " << e.key;
    // The fragment's weight is a count of pieces, not a share of the odds, so it skips the total.
    // A count of 1 would otherwise add 100 to it.
    if (fragment && e.key == *fragment) {
      ++fragments;
      EXPECT_EQ(e.weight, std::floor(e.weight)) << e.key;
      EXPECT_GE(e.weight, 0);
      EXPECT_LE(e.weight, 10);
      continue;
    }
    EXPECT_GE(e.weight, 0) << e.key;
    // Catches a third decimal: 0.125 gives 12.5 against a rounded 13.
    EXPECT_NEAR(e.weight * 100, Hundredths(e.weight), 1e-9) << e.key;
    // The draw counts floor(weight x 100) tickets: a weight like 0.29 would lose one.
    EXPECT_EQ(std::floor(e.weight * 100), Hundredths(e.weight)) << e.key;
    total += Hundredths(e.weight);
  }
  if (fragment) {
    EXPECT_EQ(fragments, 1) << *fragment;
  }
  // The sum is kept in whole hundredths, so adding many doubles cannot drift away from an exact
  // 100.
  EXPECT_EQ(total, 100);
}

TEST(ExlTreasureData, SetsAreValueOneToTen) {
  for (int n = 1; n <= 10; ++n) {
    // Compares addresses: the lookup must hand out the table's own row.
    ASSERT_EQ(GetTreasureSet(n), &Set(n));
    EXPECT_EQ(Set(n).key, "value" + std::to_string(n));
  }
  EXPECT_EQ(GetTreasureSet(0), nullptr);
  EXPECT_EQ(GetTreasureSet(11), nullptr);
}

TEST(ExlTreasureData, FirstSetAsDesigned) {
  const ExlTreasureSet& v = Set(1);
  EXPECT_EQ(v.gold_one.vip_count, 0);
  EXPECT_EQ(v.gold_one.item.size(), 14u);
  EXPECT_EQ(v.gold_one.item[8].key, "money_1");
  EXPECT_EQ(v.gold_one.item[8].weight, 0.15);
  EXPECT_EQ(v.gold_ten_vip0.vip, 0);
  EXPECT_EQ(v.gold_ten_vip0.odds, 1);
  EXPECT_EQ(v.gold_ten.vip, 1);
  EXPECT_EQ(v.gold_ten.odds, 0.4);
  EXPECT_EQ(v.diamond_one.count, 0);
  EXPECT_EQ(v.diamond_ten.odds, 0.5);
  // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(v.gold_ten_vip0.item.size(), v.gold_ten.item.size());
  // gold_ten differs from gold_ten_vip0 only in oil_2 and evo_kit_b.
  for (std::size_t i = 0; i < v.gold_ten.item.size(); ++i) {
    const ExlTreasureItem& a = v.gold_ten_vip0.item[i];
    const ExlTreasureItem& b = v.gold_ten.item[i];
    EXPECT_EQ(a.key, b.key);
    if (b.key == "oil_2") {
      // The two changes cancel out: 0.06 + 0.02 and 0.03 + 0.05 are both 0.08, so both pools can
      // still add up to 1.
      EXPECT_EQ(a.weight, 0.06);
      EXPECT_EQ(b.weight, 0.03);
    } else if (b.key == "evo_kit_b") {
      EXPECT_EQ(a.weight, 0.02);
      EXPECT_EQ(b.weight, 0.05);
    } else {
      EXPECT_EQ(a.weight, b.weight) << b.key;
    }
  }
  EXPECT_EQ(v.diamond_ten.item.front().key, "frg_koeni");
  EXPECT_EQ(v.diamond_ten.item.front().weight, 1);
}

TEST(ExlTreasureData, GoldSinglesRunFromTheFirstSetAndStopBeforeTheJackpot) {
  EXPECT_EQ(Set(1).gold_one.vip_count, 0);  // every player draws from the first set
  int eligible_at_top = 0;
  double steps_at_top = 0;
  for (int n = 1; n <= 9; ++n) {
    const ExlGoldOnePool& p = Set(n).gold_one;
    SCOPED_TRACE(n);
    EXPECT_EQ(p.vip_count, std::floor(p.vip_count));
    EXPECT_GE(p.vip_count, 0);
    if (n > 1) {
      // With thresholds that never fall, the sets open to a given VIP level always form an
      // unbroken run from set 1.
      EXPECT_GE(p.vip_count, Set(n - 1).gold_one.vip_count);  // a run, never a gap
    }
    EXPECT_TRUE(p.item_key.empty());
    if (p.vip_count <= kTopVip) {
      CheckPool(p.item, std::nullopt);
      ++eligible_at_top;
      steps_at_top += p.vip_count;
    }
  }
  EXPECT_LE(eligible_at_top, kGoldOneBag);
  const ExlGoldOnePool& jackpot = Set(10).gold_one;
  EXPECT_GT(jackpot.vip_count, kTopVip);  // never part of a draw
  EXPECT_TRUE(jackpot.item.empty());
  EXPECT_TRUE(kItemKeys.count(jackpot.item_key)) << jackpot.item_key;
  // Adds up the thresholds of the sets open at the top VIP level. If they were all 0, the sum
  // would be 0 too.
  EXPECT_GT(steps_at_top, 0);  // a VIP player can reach the jackpot
}

TEST(ExlTreasureData, VipZeroGoldTenDrawsRunFromTheFirstSet) {
  // Counts the sets whose vip is present, whatever its value: set 1 holds 0 and still counts. The
  // limit of 10 is tested first, so Set(11) is never read.
  int run = 0;
  while (run < 10 && Set(run + 1).gold_ten_vip0.vip) ++run;
  EXPECT_GE(run, 1);
  EXPECT_LE(run, kGoldTenVip0Bag);
  for (int n = 1; n <= run; ++n) {
    SCOPED_TRACE(n);
    CheckPool(Set(n).gold_ten_vip0.item, "frg_m6");
  }
}

TEST(ExlTreasureData, EveryGoldTenPoolHasVipOddsAndFragments) {
  EXPECT_LE(*Set(1).gold_ten.vip, 1);
  int weighted = 0;
  for (int n = 1; n <= kGoldTenBag; ++n) {
    const ExlGoldTenPool& p = Set(n).gold_ten;
    SCOPED_TRACE(n);
    ASSERT_TRUE(p.vip.has_value());
    ASSERT_TRUE(p.odds.has_value());
    EXPECT_GE(*p.vip, 1);
    EXPECT_LE(*p.vip, kTopVip);
    if (n > 1) {
      EXPECT_GE(*p.vip, *Set(n - 1).gold_ten.vip);
    }
    EXPECT_GE(*p.odds, 0);
    EXPECT_EQ(std::floor(*p.odds * 100), Hundredths(*p.odds));
    weighted += static_cast<int>(std::floor(*p.odds * 100));
    CheckPool(p.item, "frg_m6");
  }
  // A single pool may have odds of 0, but not all ten.
  EXPECT_GT(weighted, 0);
}

TEST(ExlTreasureData, CrystalSinglesRunFromTheFirstSetAndStopBeforeTheJackpot) {
  int run = 0;
  while (run < 10 && Set(run + 1).diamond_one.count) ++run;
  EXPECT_GE(run, 1);
  // At most 8 sets in the run means that set 9 or an earlier one has no count. That gap keeps the
  // jackpot out of the run although set 10 has a count of its own.
  EXPECT_LT(run, 9);  // a set before the jackpot set ends the run
  EXPECT_LE(run, kCrystalOneBag);
  double steps = 0;
  for (int n = 1; n <= run; ++n) {
    SCOPED_TRACE(n);
    const ExlDiamondOnePool& p = Set(n).diamond_one;
    EXPECT_EQ(*p.count, std::floor(*p.count));
    EXPECT_GE(*p.count, 0);
    EXPECT_TRUE(p.item_key.empty());
    CheckPool(p.item, std::nullopt);
    steps += *p.count;
  }
  const ExlDiamondOnePool& jackpot = Set(10).diamond_one;
  ASSERT_TRUE(jackpot.count.has_value());
  EXPECT_GT(*jackpot.count, 0);
  EXPECT_TRUE(jackpot.item.empty());
  EXPECT_TRUE(kItemKeys.count(jackpot.item_key)) << jackpot.item_key;
  EXPECT_GT(steps, 0);
}

TEST(ExlTreasureData, EveryCrystalTenPoolHasOddsAndFragments) {
  int weighted = 0;
  for (int n = 1; n <= kCrystalTenBag; ++n) {
    SCOPED_TRACE(n);
    const ExlDiamondTenPool& p = Set(n).diamond_ten;
    EXPECT_GE(p.odds, 0);
    EXPECT_EQ(std::floor(p.odds * 100), Hundredths(p.odds));
    weighted += static_cast<int>(std::floor(p.odds * 100));
    CheckPool(p.item, "frg_koeni");
  }
  EXPECT_GT(weighted, 0);
}

}  // namespace
}  // namespace tarvik
