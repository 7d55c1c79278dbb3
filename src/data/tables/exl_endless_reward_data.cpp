/*
 * Stores the distance milestones and trims each row's fixed item array to the places in use.
 */
#include "data/tables/exl_endless_reward_data.h"

namespace tarvik {

// Counts up to the first empty place, so a gap would hide the items behind it; the 3000 row gives
// 2.
std::span<const std::string_view> ExlEndlessRewardRow::Items() const {
  std::size_t n = 0;
  while (n < items.size() && !items[n].empty()) ++n;
  // Views the row's own array, so it must not outlive the row.
  return std::span<const std::string_view>(items.data(), n);
}

// items, km (key)
const ExlEndlessRewardData exl_endless_reward_data{.value = {{
    {.items = {"evo_kit_b", "money_1"}, .km = 3000},
    {.items = {"evo_kit_b", "item_nos_use", "money_1"}, .km = 8000},
    {.items = {"evo_kit_b", "item_repair_use", "oil_1"}, .km = 15000},
    {.items = {"evo_kit_a", "item_missile", "item_repair_use", "oil_2"}, .km = 30000},
    {.items = {"evo_kit_a", "frg_m6", "evo_kit_s", "item_magnet_use", "oil_3"}, .km = 50000},
    {.items = {"frg_m6", "evo_kit_s", "item_magnet_use", "item_missile", "oil_3"}, .km = 80000},
    {.items = {"frg_koeni", "frg_m6", "evo_kit_s", "item_magnet_use", "item_missile"}, .km = 160000},
}}};

}  // namespace tarvik
