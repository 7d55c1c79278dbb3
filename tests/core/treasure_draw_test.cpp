// The draw engine of the treasure pages: exact results of scripted draws worked out by hand from
// the table, the no-repeat bags, the jackpots, the weights, the ten-draw's fragments first and its
// switch to pools chosen by weight, and the start-up check of the table. Statistical cases run on
// a fixed seed, so they always draw the same numbers; their bounds are five standard deviations
// wide, so another seed would pass as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "core/treasure_draw.h"
#include "data/item_data.h"
#include "game/game.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"

namespace tarvik {
namespace {

constexpr std::uint64_t kSeed = 41;

class TreasureDrawTest : public ::testing::Test {
 protected:
  TreasureDrawTest() {
    auto random = std::make_unique<headless::ScriptedRandom>(kSeed);
    m_random = random.get();
    platform = std::make_unique<headless::HeadlessPlatform>(nullptr, std::move(random));
    platform->ui.SetAcceptAllPages(true);
    game = std::make_unique<Game>(platform->View());
    headless::StartByHand(*game);
    draw = std::make_unique<TreasureDraw>(*game);
  }

  RecordLogin& login() { return game->record_login; }
  void Vip(int level) { game->currency.m_vip = level; }
  headless::ScriptedRandom& random() { return *m_random; }
  // A uniform draw that makes RandomInt(1, n) give `k`.
  void PushPosition(int k, int n) { random().Push((k - 0.5) / n); }
  // A weighted pick of a 100-ticket pool: a shuffle of zeros (each position swapped with the
  // first, which leaves ticket 100 first and ticket i at position i + 1), then the position taken.
  void PushPickOf100(int position) {
    for (int i = 0; i < 100; ++i) random().Push(0);
    PushPosition(position, 100);
  }

  std::unique_ptr<headless::HeadlessPlatform> platform;
  std::unique_ptr<Game> game;
  std::unique_ptr<TreasureDraw> draw;

 private:
  headless::ScriptedRandom* m_random = nullptr;
};

const ExlTreasureSet& Set(int n) { return exl_treasure_data[static_cast<std::size_t>(n - 1)]; }

// The set a bag draw took, read from the marks before and after it: the newly marked one, or,
// when the draw began a new cycle, the only one marked.
template <std::size_t N>
int DrawnSet(const std::array<bool, N>& before, const std::array<bool, N>& after) {
  int newly = 0, marked = 0, last = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (after[i] && !before[i]) newly = static_cast<int>(i) + 1;
    if (after[i]) {
      ++marked;
      last = static_cast<int>(i) + 1;
    }
  }
  if (newly) return newly;
  return marked == 1 ? last : 0;
}

int Count(const TreasureDraw::TenResult& ten, std::string_view key) {
  return static_cast<int>(std::count(ten.begin(), ten.end(), key));
}

// Within five standard deviations of a share p over n tries.
void ExpectShare(int hits, int n, double p, const std::string& what) {
  const double sigma = std::sqrt(p * (1 - p) / n);
  EXPECT_NEAR(static_cast<double>(hits) / n, p, 5 * sigma + 1e-12) << what << ": " << hits << " of " << n;
}

// ---- exact results, worked out by hand

TEST_F(TreasureDrawTest, TheWeightedPickShufflesEveryPositionWithAUniformOneThenTakesOne) {
  // Tickets a, b, c. Swaps: position 1 with 3 (c b a), 2 with 1 (b c a), 3 with 2 (b a c); the
  // second ticket is a. Swapping each position only with later ones, or not at all, gives b.
  const std::array<ExlTreasureItem, 3> pool{{{"item_missile", 0.01}, {"item_crush", 0.01}, {"oil_1", 0.01}}};
  for (double u : {0.7, 0.0, 0.4, 0.5}) random().Push(u);
  EXPECT_EQ(draw->WeightedPick(pool), "item_missile");
  EXPECT_EQ(random().Remaining(), 0u);
}

TEST_F(TreasureDrawTest, AGoldSingleAtVipZeroDrawsItsSetFromTheBagThenATicket) {
  // Sets value1 and value2 take part at VIP 0; the draw takes value2.
  PushPosition(2, 2);
  // value2's gold pool: eg_eg_1, body_ssp_1, nos_kit_1, oil_1 eight tickets each (1 to 32), then
  // eg_eg_2 from 33. Position 33 holds ticket 32 after the shuffle.
  PushPickOf100(33);
  EXPECT_EQ(draw->GoldOne(), "oil_1");
  EXPECT_EQ(random().Remaining(), 0u);
  EXPECT_EQ(login().m_goldoneflag[1], true);
  EXPECT_EQ(login().m_goldoneflag[0], false);
  EXPECT_EQ(login().m_luckstep[0], 0);
}

TEST_F(TreasureDrawTest, ACrystalSingleAtVipZeroDrawsFromTheFirstSetWithoutBagOrJackpot) {
  // value1's crystal pool ends with evo_kit_b, its hundredth ticket, first after the shuffle.
  PushPickOf100(1);
  EXPECT_EQ(draw->CrystalOne(), "evo_kit_b");
  EXPECT_EQ(random().Remaining(), 0u);
  EXPECT_EQ(std::count(login().m_crystaloneflag.begin(), login().m_crystaloneflag.end(), true), 0);
  EXPECT_EQ(login().m_luckstep[2], 0);
}

TEST_F(TreasureDrawTest, ACrystalSingleAtVipOneAddsItsSetsStepToTheJackpot) {
  Vip(1);
  // Six sets take part (value7 has no count); value6 adds 3. Its pool ends with oil_4.
  PushPosition(6, 6);
  PushPickOf100(1);
  EXPECT_EQ(draw->CrystalOne(), "oil_4");
  EXPECT_TRUE(login().m_crystaloneflag[5]);
  EXPECT_EQ(login().m_luckstep[2], 3);
  EXPECT_EQ(random().Remaining(), 0u);
}

TEST_F(TreasureDrawTest, AGoldTenDrawAtVipZeroHandsOutItsFragmentsFirstThenNinePicksInSlots) {
  // Four sets take part in VIP 0 gold ten-draws; value2's pool gives one frg_m6.
  PushPosition(2, 4);
  // Its other tickets: eg_eg_1 1-10, body_ssp_1 11-20, nos_kit_1 21-30, oil_1 31-40, eg_eg_2
  // 41-46, body_ssp_2 47-52, nos_kit_2 53-58, oil_2 59-64, money_1 65-74, money_2 75-79,
  // evo_kit_b 80-81, item_missile 82-86, item_crush 87-91, item_repair_use 92-96, tier 3 97-100.
  for (int position : {2, 12, 22, 32, 42, 48, 54, 60, 66}) PushPickOf100(position);
  // Slots: the fragment to slot 10, the next result tries 10 (taken) and goes to 9, and so on down.
  PushPosition(10, 10);
  PushPosition(10, 10);
  for (int slot = 9; slot >= 1; --slot) PushPosition(slot, 10);
  TreasureDraw::TenResult ten{};
  draw->GoldTen(ten);
  const TreasureDraw::TenResult expected{"money_1", "oil_2",  "nos_kit_2", "body_ssp_2", "eg_eg_2",
                                         "oil_1",   "nos_kit_1", "body_ssp_1", "eg_eg_1", "frg_m6"};
  EXPECT_EQ(ten, expected);
  EXPECT_EQ(random().Remaining(), 0u);
  EXPECT_TRUE(login().m_goldtenvip0[1]);
}

TEST_F(TreasureDrawTest, ACrystalTenDrawFromTheFirstSetHoldsOneFrgKoeniAndNineWeightedItems) {
  // All ten sets take part; value1's pool gives one frg_koeni. Its other tickets: eg_eg_3 1-5,
  // body_ssp_3 6-10, nos_kit_3 11-15, oil_3 16-20, then eg_eg_4, body_ssp_4, nos_kit_4, oil_4,
  // money_2, money_3, evo_kit_a and evo_kit_s ten each from 21.
  PushPosition(1, 10);
  for (int position : {2, 7, 12, 17, 22, 32, 42, 52, 82}) PushPickOf100(position);
  for (int slot = 1; slot <= 10; ++slot) PushPosition(slot, 10);
  TreasureDraw::TenResult ten{};
  draw->CrystalTen(ten);
  const TreasureDraw::TenResult expected{"frg_koeni", "eg_eg_3", "body_ssp_3", "nos_kit_3", "oil_3",
                                         "eg_eg_4",   "body_ssp_4", "nos_kit_4", "oil_4",   "evo_kit_a"};
  EXPECT_EQ(ten, expected);
  EXPECT_EQ(random().Remaining(), 0u);
  EXPECT_TRUE(login().m_crystaltenflag[0]);
}

// ---- the bags

TEST_F(TreasureDrawTest, EachEligibleGoldSingleSetIsDrawnOnceACycleAtEveryVipLevel) {
  const std::array<int, 6> runs{2, 4, 6, 7, 8, 9};  // VIP 0 to 5
  for (int vip = 0; vip <= 5; ++vip) {
    SCOPED_TRACE(vip);
    Vip(vip);
    login().m_goldoneflag = {};
    login().m_luckstep = {};
    const int n = TreasureDraw::GoldOneRun(exl_treasure_data, vip);
    ASSERT_EQ(n, runs[static_cast<std::size_t>(vip)]);
    for (int cycle = 0; cycle < 30; ++cycle) {
      std::vector<int> seen;
      for (int i = 0; i < n; ++i) {
        const auto before = login().m_goldoneflag;
        draw->GoldOne();
        seen.push_back(DrawnSet(before, login().m_goldoneflag));
      }
      std::sort(seen.begin(), seen.end());
      std::vector<int> all(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)] = i + 1;
      ASSERT_EQ(seen, all) << "cycle " << cycle;
    }
  }
}

TEST_F(TreasureDrawTest, ANewCycleClearsTheRunsMarksInSingleBagsAndAllTenInTenDrawBags) {
  // A mark outside the run (left by a higher VIP level before a load) stays in a single's bag...
  login().m_goldoneflag = {true, true, false, false, false, false, false, false, true};
  draw->GoldOne();  // VIP 0: value1 and value2 both used, a new cycle
  EXPECT_TRUE(login().m_goldoneflag[8]);
  EXPECT_EQ(std::count(login().m_goldoneflag.begin(), login().m_goldoneflag.begin() + 2, true), 1);
  // ...and is cleared in a ten-draw's.
  Vip(1);  // gold ten-draws from value1 to value3
  login().m_goldtenflag = {true, true, true, false, false, false, true, false, false, false};
  TreasureDraw::TenResult ten{};
  draw->GoldTen(ten);
  EXPECT_EQ(std::count(login().m_goldtenflag.begin(), login().m_goldtenflag.end(), true), 1);
  EXPECT_FALSE(login().m_goldtenflag[6]);
}

// ---- the jackpots

TEST_F(TreasureDrawTest, TheGoldJackpotComesWhenTheStepsReachItsTargetAndStartsAgainFromZero) {
  Vip(5);
  const ExlGoldOnePool& jackpot = Set(10).gold_one;
  double luck = 0;
  int jackpots = 0;
  for (int i = 0; i < 3000; ++i) {
    const auto before = login().m_goldoneflag;
    const std::string_view item = draw->GoldOne();
    const int r = DrawnSet(before, login().m_goldoneflag);
    ASSERT_GE(r, 1);
    luck += Set(r).gold_one.vip_count;
    if (luck >= jackpot.vip_count) {
      luck = 0;
      ++jackpots;
      ASSERT_EQ(item, jackpot.item_key) << i;
    } else {
      const auto& pool = Set(r).gold_one.item;
      ASSERT_TRUE(std::any_of(pool.begin(), pool.end(), [&](const ExlTreasureItem& e) { return e.key == item && e.weight > 0; }))
          << item << " is not in value" << r;
    }
    ASSERT_EQ(login().m_luckstep[0], luck);
  }
  // Each cycle of the nine sets adds 18 steps toward 30: about one jackpot per 15 draws.
  EXPECT_GT(jackpots, 3000 / 20);
  EXPECT_LT(jackpots, 3000 / 12);
}

TEST_F(TreasureDrawTest, TheCrystalJackpotComesAtItsTargetAboveVipZeroAndNeverAtVipZero) {
  const ExlDiamondOnePool& jackpot = Set(10).diamond_one;
  for (int i = 0; i < 500; ++i) {
    const std::string_view item = draw->CrystalOne();
    EXPECT_NE(item, jackpot.item_key) << "value1's crystal pool holds no " << jackpot.item_key;
  }
  EXPECT_EQ(login().m_luckstep[2], 0);

  Vip(1);
  double luck = 0;
  int jackpots = 0;
  for (int i = 0; i < 2000; ++i) {
    const auto before = login().m_crystaloneflag;
    const std::string_view item = draw->CrystalOne();
    const int r = DrawnSet(before, login().m_crystaloneflag);
    ASSERT_GE(r, 1);
    luck += *Set(r).diamond_one.count;
    if (luck >= *jackpot.count) {
      luck = 0;
      ++jackpots;
      ASSERT_EQ(item, jackpot.item_key);
    }
    ASSERT_EQ(login().m_luckstep[2], luck);
  }
  // Six sets add 9 a cycle toward 20.
  EXPECT_GT(jackpots, 2000 / 16);
  EXPECT_LT(jackpots, 2000 / 10);
  // Counters 2 and 4 are never used.
  EXPECT_EQ(login().m_luckstep[1], 0);
  EXPECT_EQ(login().m_luckstep[3], 0);
}

TEST_F(TreasureDrawTest, TheGoldJackpotNeverAdvancesAtVipZero) {
  for (int i = 0; i < 500; ++i) draw->GoldOne();
  EXPECT_EQ(login().m_luckstep[0], 0);
}

// ---- the weights

TEST_F(TreasureDrawTest, EachKeyIsDrawnInProportionToItsHundredthsAndAZeroWeightNever) {
  for (const auto* pool : {&Set(1).gold_one.item, &Set(1).diamond_one.item}) {
    constexpr int kPicks = 10000;
    std::map<std::string_view, int> hits;
    for (int i = 0; i < kPicks; ++i) ++hits[draw->WeightedPick(*pool)];
    for (const ExlTreasureItem& e : *pool) {
      const double p = std::floor(e.weight * 100) / 100;
      if (p == 0) {
        EXPECT_EQ(hits[e.key], 0) << e.key;
      } else {
        ExpectShare(hits[e.key], kPicks, p, std::string(e.key));
      }
    }
  }
}

// ---- the ten-draw's fragments

TEST_F(TreasureDrawTest, EveryCrystalTenDrawHoldsItsSetsFragmentsInSlotsDrawnUniformly) {
  constexpr int kDraws = 2000;
  std::array<int, 10> per_slot{};
  int fragments = 0;
  for (int i = 0; i < kDraws; ++i) {
    const auto before = login().m_crystaltenflag;
    TreasureDraw::TenResult ten{};
    draw->CrystalTen(ten);
    const int r = DrawnSet(before, login().m_crystaltenflag);
    ASSERT_GE(r, 1);
    ASSERT_EQ(Count(ten, "frg_koeni"), TreasureDraw::FragmentCount(Set(r).diamond_ten.item, "frg_koeni")) << "value" << r;
    for (std::size_t s = 0; s < ten.size(); ++s) {
      ASSERT_FALSE(ten[s].empty());
      if (ten[s] == "frg_koeni") ++per_slot[s];
    }
    fragments += Count(ten, "frg_koeni");
  }
  // A cycle of the ten sets gives 1 + 2 + 3 + 4 + 5 + 10 fragments.
  EXPECT_EQ(fragments, kDraws / 10 * 25);
  for (std::size_t s = 0; s < per_slot.size(); ++s) ExpectShare(per_slot[s], fragments, 0.1, "slot " + std::to_string(s + 1));
}

// The share of each fragment count when the pool is chosen by the sets' odds.
std::map<int, double> OddsShares(bool gold) {
  std::map<int, double> tickets;
  double total = 0;
  for (const ExlTreasureSet& set : exl_treasure_data) {
    const double t = std::floor((gold ? *set.gold_ten.odds : set.diamond_ten.odds) * 100);
    tickets[TreasureDraw::FragmentCount(gold ? set.gold_ten.item : set.diamond_ten.item, gold ? "frg_m6" : "frg_koeni")] += t;
    total += t;
  }
  for (auto& [k, t] : tickets) t /= total;
  return tickets;
}

struct SwitchCase {
  const char* name;
  bool gold;
  int vip;
  int fragments;  // in the player's bag
  bool owns_car;  // bmw_m6 for gold, koenigsegg for crystals
  bool weighted;  // the pool is chosen by odds and the draw's bag is left alone
};

class TenDrawSwitchTest : public TreasureDrawTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TenDrawSwitchTest, ThePoolIsChosenByOddsFromThirtyFragmentsOrTheOwnedCar) {
  const SwitchCase& c = GetParam();
  Vip(c.vip);
  game->item_data.AddItemCount(c.gold ? "frg_m6" : "frg_koeni", c.fragments);
  if (c.owns_car) game->record_car.UnlockCar(c.gold ? "bmw_m6" : "koenigsegg");
  const std::string_view fragment = c.gold ? "frg_m6" : "frg_koeni";
  // The bag the draw would use: VIP 0 gold ten-draws have their own.
  const auto bag = [&]() -> std::vector<bool> {
    if (c.gold && c.vip == 0) return std::vector<bool>(login().m_goldtenvip0.begin(), login().m_goldtenvip0.end());
    if (c.gold) return std::vector<bool>(login().m_goldtenflag.begin(), login().m_goldtenflag.end());
    return std::vector<bool>(login().m_crystaltenflag.begin(), login().m_crystaltenflag.end());
  };
  // Enough to see the shares when the pool goes by odds; the bag's cases only need a few cycles.
  const int kDraws = c.weighted ? 3000 : 300;
  int bag_changes = 0;
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) {
    const std::vector<bool> before = bag();
    TreasureDraw::TenResult ten{};
    if (c.gold) {
      draw->GoldTen(ten);
    } else {
      draw->CrystalTen(ten);
    }
    ++counts[Count(ten, fragment)];
    if (bag() != before) ++bag_changes;
  }
  // The bag's draw marks a set every time (its runs hold two sets or more).
  EXPECT_EQ(bag_changes, c.weighted ? 0 : kDraws);
  if (!c.weighted) return;
  // Pools by odds reach every set, whatever the VIP level.
  for (const auto& [k, share] : OddsShares(c.gold)) ExpectShare(counts[k], kDraws, share, std::to_string(k) + " fragments");
}

INSTANTIATE_TEST_SUITE_P(Cases, TenDrawSwitchTest,
                         ::testing::Values(SwitchCase{"Gold29FragmentsUseTheBag", true, 1, 29, false, false},
                                           SwitchCase{"Gold30FragmentsChooseByOdds", true, 1, 30, false, true},
                                           SwitchCase{"GoldCarOwnedChoosesByOdds", true, 2, 0, true, true},
                                           SwitchCase{"GoldAtVipZeroAlwaysUsesItsBag", true, 0, 30, true, false},
                                           SwitchCase{"Crystal29FragmentsUseTheBag", false, 0, 29, false, false},
                                           SwitchCase{"Crystal30FragmentsChooseByOdds", false, 0, 30, false, true},
                                           SwitchCase{"CrystalCarOwnedChoosesByOdds", false, 3, 0, true, true}),
                         [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.name); });

// ---- the start-up check

TEST_F(TreasureDrawTest, TheShippedTablePassesTheStartUpCheck) {
  EXPECT_FALSE(platform->log.Contains("error!!!treasure")) << "start-up found a fault";
  EXPECT_TRUE(TreasureDraw::CheckTable(*game));
}

// Pools for the faulty tables below.
constexpr std::array<ExlTreasureItem, 2> kElevenFragments{{{"frg_koeni", 11}, {"money_2", 1}}};
constexpr std::array<ExlTreasureItem, 2> kUnknownItem{{{"no_such_item", 0.5}, {"money_1", 0.5}}};

struct TableFault {
  const char* name;
  void (*make)(TreasureTable&);
  std::vector<std::string> logged;  // every part must be in one line of the log
};

class TreasureTableCheckTest : public TreasureDrawTest, public ::testing::WithParamInterface<TableFault> {};

TEST_P(TreasureTableCheckTest, AFaultyTableFailsTheCheckWithTheSetAndTheBagOrPoolNamed) {
  TreasureTable table = exl_treasure_data;
  GetParam().make(table);
  platform->log.Clear();
  EXPECT_FALSE(TreasureDraw::CheckTable(*game, table));
  bool found = false;
  for (const std::string& line : platform->log.Lines()) {
    bool all = line.starts_with("error!!!treasure: ");
    for (const std::string& part : GetParam().logged) all = all && line.find(part) != std::string::npos;
    found = found || all;
  }
  EXPECT_TRUE(found) << "no line names all of the fault";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TreasureTableCheckTest,
    ::testing::Values(
        TableFault{"CrystalSinglesOverrunTheirBag",
                   [](TreasureTable& table) {
                     table[6].diamond_one = table[5].diamond_one;  // value7 takes part: seven sets, six places
                   },
                   {"crystal singles", "value7", "m_crystaloneflag", "holds 6"}},
        TableFault{"GoldSinglesAtTheTopVipOverrunTheirBag",
                   [](TreasureTable& table) { table[9].gold_one.vip_count = 5; },
                   {"gold singles at VIP 5", "value10", "m_goldoneflag", "holds 9"}},
        TableFault{"VipZeroGoldTenDrawsOverrunTheirBag",
                   [](TreasureTable& table) {
                     for (std::size_t n = 4; n < 9; ++n) table[n].gold_ten_vip0 = table[0].gold_ten_vip0;
                   },
                   {"VIP 0 gold ten-draws", "value9", "m_goldtenvip0", "holds 8"}},
        TableFault{"AFragmentCountAboveTen",
                   [](TreasureTable& table) { table[2].diamond_ten.item = kElevenFragments; },
                   {"value3.diamond_ten", "fragments"}},
        TableFault{"AnItemThatIsNotInTheCatalogue", [](TreasureTable& table) { table[0].gold_one.item = kUnknownItem; },
                   {"value1.gold_one", "no_such_item"}},
        TableFault{"AReachablePoolWithNothingToDraw", [](TreasureTable& table) { table[1].gold_one.item = {}; },
                   {"value2.gold_one", "nothing to draw"}},
        TableFault{"TheFirstSetOutOfTheGoldSingles", [](TreasureTable& table) { table[0].gold_one.vip_count = 1; },
                   {"gold singles at VIP 0", "value1"}},
        TableFault{"AJackpotThatIsNoItem", [](TreasureTable& table) { table[9].diamond_one.item_key = "no_prize"; },
                   {"crystal", "jackpot", "no_prize"}}),
    [](const ::testing::TestParamInfo<TableFault>& param) { return std::string(param.param.name); });

TEST_F(TreasureDrawTest, ADrawOnARunThatOverrunsItsBagStaysInsideTheBag) {
  TreasureTable table = exl_treasure_data;
  table[6].diamond_one = table[5].diamond_one;
  TreasureDraw overrun(*game, table);
  Vip(1);
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(overrun.CrystalOne().empty());
  EXPECT_TRUE(platform->log.Contains("overruns the bag m_crystaloneflag"));
  // The bags beside it are untouched.
  EXPECT_EQ(std::count(login().m_goldtenflag.begin(), login().m_goldtenflag.end(), true), 0);
  EXPECT_EQ(std::count(login().m_crystaltenflag.begin(), login().m_crystaltenflag.end(), true), 0);
}

TEST_F(TreasureDrawTest, EveryDrawCountsForTheDailyTreasureTaskWhileItCountsDraws) {
  TaskSlot& slot = *game->record_task.GetSlot(3);
  slot.currentType = "TASK_TREASURE";
  slot.step = 0;
  TreasureDraw::TenResult ten{};
  draw->GoldOne();
  draw->CrystalOne();
  draw->GoldTen(ten);
  draw->CrystalTen(ten);
  EXPECT_EQ(slot.step, 4);
  slot.currentType = "TASK_UPGRADE";
  draw->GoldOne();
  EXPECT_EQ(slot.step, 4);
}

}  // namespace
}  // namespace tarvik
