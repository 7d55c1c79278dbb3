#pragma once
// The lucky draws of the treasure pages: which pool sets take part (a run from `value1`), the
// no-repeat bags and jackpot counters kept in the login record, weighted picks, and the ten-draw
// with its guaranteed fragments first and its weighted choice of pool once the player has 30
// fragments or the car. It pays nothing, credits nothing and saves nothing: the result page does
// that around a draw.
//
// Every random number comes from the platform's source through RandomInt, in the order the
// draws take them, so a seed gives the same results every time. A draw allocates nothing: its
// ticket lists live in buffers sized once for the largest pool of the table.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "data/tables/exl_treasure_data.h"

namespace tarvik {

class Game;

using TreasureTable = std::array<ExlTreasureSet, 10>;

class TreasureDraw {
 public:
  static constexpr int kTenCount = 10;
  static constexpr std::string_view kGoldFragment = "frg_m6";
  static constexpr std::string_view kCrystalFragment = "frg_koeni";
  // Fragments in the bag, or the car owned, from which a ten-draw chooses its pool by weight.
  static constexpr int kFragmentsForWeightedPools = 30;
  static constexpr std::string_view kGoldFragmentCar = "bmw_m6";
  static constexpr std::string_view kCrystalFragmentCar = "koenigsegg";

  using TenResult = std::array<std::string_view, kTenCount>;

  explicit TreasureDraw(Game& game, const TreasureTable& table = exl_treasure_data);

  // The four draws. Each adds one to daily task 3 when it counts treasure draws. A result is an
  // item key of the table; empty only where the table gave nothing to draw (logged).
  std::string_view GoldOne();
  std::string_view CrystalOne();
  void GoldTen(TenResult& out);
  void CrystalTen(TenResult& out);

  // The shared steps.
  // One ticket per hundredth of weight for every key but `excluded`, shuffled by swapping each
  // position with a uniformly drawn one, then one ticket taken uniformly. `set` and `pool_name`
  // name the pool in the log when it has no ticket.
  std::string_view WeightedPick(std::span<const ExlTreasureItem> pool, std::string_view excluded = {},
                                std::string_view set = {}, std::string_view pool_name = {});
  // A set 1 to n drawn uniformly, never one the bag marks, unless all of 1 to n are marked: then
  // those marks (or, with `clear_whole_bag`, all of the bag's) are cleared first. Marks it and
  // gives it back. A run longer than the bag draws from the sets the bag holds.
  int BagDraw(std::span<bool> bag, int n, bool clear_whole_bag, std::string_view bag_name);
  // The ten results: the pool's fragment count of `fragment` first, the rest weighted picks
  // without it, shuffled into the ten slots.
  void ComposeTen(std::span<const ExlTreasureItem> pool, std::string_view fragment, TenResult& out,
                  std::string_view set = {}, std::string_view pool_name = {});

  // The eligible runs: the leading sets, counting from `value1`, up to the first that fails.
  static int GoldOneRun(const TreasureTable& table, int vip);
  static int GoldTenVip0Run(const TreasureTable& table);
  static int GoldTenRun(const TreasureTable& table, int vip);
  static int CrystalOneRun(const TreasureTable& table);
  static int CrystalTenRun(const TreasureTable& table);
  // The number of fragments a ten-draw pool hands out first: its value for the key, whole, 0 to 10.
  static int FragmentCount(std::span<const ExlTreasureItem> pool, std::string_view fragment);

  // The start-up check of a table: every eligible run fits the login record's bag for it (at
  // every VIP level), the first set takes part in every draw, every pool a draw can reach has
  // something to draw and names only counted items, fragment counts are whole numbers 0 to 10, and
  // the jackpots name counted items. Each fault is logged with the set and the bag or pool; true
  // when there is none.
  static bool CheckTable(Game& game, const TreasureTable& table = exl_treasure_data);

  const TreasureTable& Table() const { return m_table; }

 private:
  // The set chosen by weight over all sets' `odds`; nothing when no set has a ticket.
  const ExlTreasureSet* WeightedSet(bool gold);
  // The 1-based set `n` of the table.
  const ExlTreasureSet& Set(int n) const { return m_table[static_cast<std::size_t>(n - 1)]; }
  int Draw1To(int n);
  void CountTreasureTask();

  Game& m_game;
  const TreasureTable& m_table;
  std::vector<std::uint16_t> m_tickets;  // reserved for the largest pool: never grows in a draw
  std::array<std::string_view, kTenCount> m_results{};
  std::array<bool, kTenCount> m_flag{};  // slots taken while the ten results are shuffled in
};

}  // namespace tarvik
