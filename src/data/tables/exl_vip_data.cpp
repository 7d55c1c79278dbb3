/*
 * Holds the fixed table of VIP benefits and looks a row up by level. The rows stand in level order
 * from vip1 to vip5, and GetVipRow relies on that order instead of comparing keys, so a new level
 * belongs at the end of the array.
 */
#include "data/tables/exl_vip_data.h"

namespace tarvik {

namespace {
// The vip1 row keeps only a span over this array, not a copy, so the array must live as long as
// the table; at namespace scope it does.
constexpr std::array<std::string_view, 5> kOption{"w_vip_getvitality", "w_vip_reward_item", "w_vip_reward_gold",
                                                  "w_vip_shop_discount", "w_vip_painting"};
}  // namespace

// value (vitality, drop item times, money rate, shop discount, paint discount), display, option, key
const std::array<ExlVipRow, 5> exl_vip_data{{
    {.value = {100, 1, 1.2, 0.95, 0.9},
     .display = {"w_vip_getenergy_vip1", "w_vip_reward_stage_material_vip1", "w_vip_reward_stage_gold_vip1",
                 "w_vip_discount_shop_vip1", "w_vip_paint_vip1"},
     .option = kOption,
     .key = "vip1"},
    {.value = {120, 2, 1.4, 0.9, 0.8},
     .display = {"w_vip_getenergy_vip2", "w_vip_reward_stage_material_vip2", "w_vip_reward_stage_gold_vip2",
                 "w_vip_discount_shop_vip2", "w_vip_paint_vip2"},
     .option = {},
     .key = "vip2"},
    {.value = {160, 2, 1.6, 0.85, 0.6},
     .display = {"w_vip_getenergy_vip3", "w_vip_reward_stage_material_vip3", "w_vip_reward_stage_gold_vip3",
                 "w_vip_discount_shop_vip3", "w_vip_paint_vip3"},
     .option = {},
     .key = "vip3"},
    {.value = {200, 3, 1.8, 0.8, 0.4},
     .display = {"w_vip_getenergy_vip4", "w_vip_reward_stage_material_vip4", "w_vip_reward_stage_gold_vip4",
                 "w_vip_discount_shop_vip4", "w_vip_paint_vip4"},
     .option = {},
     .key = "vip4"},
    {.value = {260, 4, 2, 0.75, 0},
     .display = {"w_vip_getenergy_vip5", "w_vip_reward_stage_material_vip5", "w_vip_reward_stage_gold_vip5",
                 "w_vip_discount_shop_vip5", "w_vip_paint_vip5"},
     .option = {},
     .key = "vip5"},
}};

// Level n is at position n - 1: level 3 gives position 2, the row keyed "vip3".
const ExlVipRow* GetVipRow(int level) {
  // Level 0, a player without VIP, also ends here, so callers must check the result for nullptr
  // before using it.
  if (level < 1 || level > static_cast<int>(exl_vip_data.size())) return nullptr;
  return &exl_vip_data[static_cast<std::size_t>(level - 1)];
}

}  // namespace tarvik
