#pragma once
// The lucky-draw pool sets `value1` to `value10`, five pools each. A pool's `item` maps item keys
// to weights in hundredths; in the ten-draw pools the fragment key ("frg_m6" in the gold pools,
// "frg_koeni" in the crystal pool) holds the number of fragments a ten-draw hands out first.
// `value10`'s `gold_one` and `diamond_one` are no pools but the jackpot targets (`vip_count`,
// `count`) with the jackpot prize `item_key`.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

struct ExlTreasureItem {
  std::string_view key;
  double weight = 0;
};

// Single gold draws: a set takes part while `vip_count` is at most the VIP level; the drawn set's
// `vip_count` is the jackpot step it adds.
struct ExlGoldOnePool {
  double vip_count = 0;
  std::span<const ExlTreasureItem> item;
  std::string_view item_key;  // jackpot prize (value10 only)
};

// Ten gold draws (`gold_ten_vip0` at VIP 0, `gold_ten` above): `vip` gates the set, `odds` is the
// set's weight when the pool is chosen by weight.
struct ExlGoldTenPool {
  std::optional<double> vip;
  std::optional<double> odds;
  std::span<const ExlTreasureItem> item;
};

// Single crystal draws at VIP 1 or more: a set takes part while it has `count`, the jackpot step.
struct ExlDiamondOnePool {
  std::optional<double> count;
  std::span<const ExlTreasureItem> item;
  std::string_view item_key;  // jackpot prize (value10 only)
};

struct ExlDiamondTenPool {
  double odds = 0;
  std::span<const ExlTreasureItem> item;
};

struct ExlTreasureSet {
  ExlGoldOnePool gold_one;
  ExlGoldTenPool gold_ten_vip0;
  ExlGoldTenPool gold_ten;
  ExlDiamondOnePool diamond_one;
  ExlDiamondTenPool diamond_ten;
  std::string_view key;
};

extern const std::array<ExlTreasureSet, 10> exl_treasure_data;

// The set `value<n>` for n 1 to 10; nullptr for any other n.
const ExlTreasureSet* GetTreasureSet(int n);

}  // namespace tarvik
