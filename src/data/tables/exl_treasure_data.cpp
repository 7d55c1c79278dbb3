/*
 * Holds the prize tables of the treasure draws and hands out one of ten sets by number. The
 * weighted pools are constants private to this source, and the set table at the end ties each pool
 * to its VIP level or count, its odds and its key. Several sets can point at one pool, so a change
 * to a pool reaches every set that names it. Where a set offers no draw of some kind, its numbers
 * are nullopt and its pool is empty, so both cases must be expected by whoever reads a set.
 * Callers can go through the lookup function, which counts from 1 and checks the range, or read
 * the table directly, where the index starts at 0.
 */
#include "data/tables/exl_treasure_data.h"

namespace tarvik {

namespace {

// Pools are shared between sets where they agree; later sets lean toward higher tiers.
// Each pool: key, weight (the weights of a pool, fragment counts aside, add up to 1).

// ---- gold singles

constexpr std::array<ExlTreasureItem, 14> kGoldOne1{{
    {.key = "eg_eg_1", .weight = 0.1}, {.key = "body_ssp_1", .weight = 0.1}, {.key = "nos_kit_1", .weight = 0.1}, {.key = "oil_1", .weight = 0.1},
    {.key = "eg_eg_2", .weight = 0.05}, {.key = "body_ssp_2", .weight = 0.05}, {.key = "nos_kit_2", .weight = 0.05}, {.key = "oil_2", .weight = 0.05},
    {.key = "money_1", .weight = 0.15}, {.key = "money_2", .weight = 0.05}, {.key = "evo_kit_b", .weight = 0.05},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
}};
// Used by set 2 alone. Against the pool before it, each first-tier part loses 0.02 and each
// second-tier part gains 0.02, so the parts still take 0.6 together. The 0.03 taken from money_1
// goes in equal shares to money_2, evo_kit_b and item_repair_use, which keeps the total at 1. Any
// further change needs the same kind of balancing.
constexpr std::array<ExlTreasureItem, 14> kGoldOne2{{
    {.key = "eg_eg_1", .weight = 0.08}, {.key = "body_ssp_1", .weight = 0.08}, {.key = "nos_kit_1", .weight = 0.08}, {.key = "oil_1", .weight = 0.08},
    {.key = "eg_eg_2", .weight = 0.07}, {.key = "body_ssp_2", .weight = 0.07}, {.key = "nos_kit_2", .weight = 0.07}, {.key = "oil_2", .weight = 0.07},
    {.key = "money_1", .weight = 0.12}, {.key = "money_2", .weight = 0.06}, {.key = "evo_kit_b", .weight = 0.06},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.06},
}};
// Shared by sets 3 and 4, both with a vip_count of 1. Third-tier parts enter here, four rows at
// 0.02, and the parts still add up to 0.6: 0.2 + 0.32 + 0.08. The size in the type must follow the
// rows: one row too many fails to compile, but one too few compiles and leaves a value-initialised
// row at the end.
constexpr std::array<ExlTreasureItem, 18> kGoldOne3{{
    {.key = "eg_eg_1", .weight = 0.05}, {.key = "body_ssp_1", .weight = 0.05}, {.key = "nos_kit_1", .weight = 0.05}, {.key = "oil_1", .weight = 0.05},
    {.key = "eg_eg_2", .weight = 0.08}, {.key = "body_ssp_2", .weight = 0.08}, {.key = "nos_kit_2", .weight = 0.08}, {.key = "oil_2", .weight = 0.08},
    {.key = "eg_eg_3", .weight = 0.02}, {.key = "body_ssp_3", .weight = 0.02}, {.key = "nos_kit_3", .weight = 0.02}, {.key = "oil_3", .weight = 0.02},
    {.key = "money_1", .weight = 0.1}, {.key = "money_2", .weight = 0.08}, {.key = "evo_kit_b", .weight = 0.07},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
}};
// Shared by sets 5 and 6. This is the first gold single pool with evo_kit_a; its 0.01 comes from
// item_missile, which drops from 0.05 to 0.04. The sum is 0.6 for parts, 0.18 for money, 0.08 for
// evolution kits and 0.14 for items, which makes 1.
constexpr std::array<ExlTreasureItem, 19> kGoldOne4{{
    {.key = "eg_eg_1", .weight = 0.03}, {.key = "body_ssp_1", .weight = 0.03}, {.key = "nos_kit_1", .weight = 0.03}, {.key = "oil_1", .weight = 0.03},
    {.key = "eg_eg_2", .weight = 0.08}, {.key = "body_ssp_2", .weight = 0.08}, {.key = "nos_kit_2", .weight = 0.08}, {.key = "oil_2", .weight = 0.08},
    {.key = "eg_eg_3", .weight = 0.04}, {.key = "body_ssp_3", .weight = 0.04}, {.key = "nos_kit_3", .weight = 0.04}, {.key = "oil_3", .weight = 0.04},
    {.key = "money_1", .weight = 0.08}, {.key = "money_2", .weight = 0.1}, {.key = "evo_kit_b", .weight = 0.07}, {.key = "evo_kit_a", .weight = 0.01},
    {.key = "item_missile", .weight = 0.04}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
}};
// Shared by sets 7, 8 and 9, which differ in vip_count (3, 4 and 5) but not in prizes. The
// first-tier parts and money_1 are gone, while fourth-tier parts and money_3 come in, so the row
// count stays at 19 although the keys differ. Sum: 0.6 parts + 0.15 money + 0.13 kits + 0.12 items
// = 1.
constexpr std::array<ExlTreasureItem, 19> kGoldOne5{{
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "eg_eg_3", .weight = 0.08}, {.key = "body_ssp_3", .weight = 0.08}, {.key = "nos_kit_3", .weight = 0.08}, {.key = "oil_3", .weight = 0.08},
    {.key = "eg_eg_4", .weight = 0.01}, {.key = "body_ssp_4", .weight = 0.01}, {.key = "nos_kit_4", .weight = 0.01}, {.key = "oil_4", .weight = 0.01},
    {.key = "money_2", .weight = 0.12}, {.key = "money_3", .weight = 0.03}, {.key = "evo_kit_b", .weight = 0.1}, {.key = "evo_kit_a", .weight = 0.03},
    {.key = "item_missile", .weight = 0.04}, {.key = "item_crush", .weight = 0.04}, {.key = "item_repair_use", .weight = 0.04},
}};

// ---- gold ten-draws at VIP 0 (frg_m6 is the fragment count)

constexpr std::array<ExlTreasureItem, 20> kGoldTenVip0Frg0{{
    {.key = "frg_m6", .weight = 0},
    {.key = "eg_eg_1", .weight = 0.1}, {.key = "body_ssp_1", .weight = 0.1}, {.key = "nos_kit_1", .weight = 0.1}, {.key = "oil_1", .weight = 0.1},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "money_1", .weight = 0.1}, {.key = "money_2", .weight = 0.05}, {.key = "evo_kit_b", .weight = 0.02},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
    {.key = "eg_eg_3", .weight = 0.01}, {.key = "body_ssp_3", .weight = 0.01}, {.key = "nos_kit_3", .weight = 0.01}, {.key = "oil_3", .weight = 0.01},
    {.key = "evo_kit_a", .weight = 0},
}};
// Only the frg_m6 row differs from the pool above, so a change to the other weights has to be
// repeated in all three VIP 0 pools to keep them alike. Used by set 2, while sets 1 and 3 share
// the pool without fragments.
constexpr std::array<ExlTreasureItem, 20> kGoldTenVip0Frg1{{
    {.key = "frg_m6", .weight = 1},
    {.key = "eg_eg_1", .weight = 0.1}, {.key = "body_ssp_1", .weight = 0.1}, {.key = "nos_kit_1", .weight = 0.1}, {.key = "oil_1", .weight = 0.1},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "money_1", .weight = 0.1}, {.key = "money_2", .weight = 0.05}, {.key = "evo_kit_b", .weight = 0.02},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
    {.key = "eg_eg_3", .weight = 0.01}, {.key = "body_ssp_3", .weight = 0.01}, {.key = "nos_kit_3", .weight = 0.01}, {.key = "oil_3", .weight = 0.01},
    {.key = "evo_kit_a", .weight = 0},
}};
// Used by set 4, the last set with a VIP 0 ten-draw. The fragment row must stay out of a weight
// total: with it this pool adds up to 3 instead of 1, and two thirds of that would fall on frg_m6.
// From set 5 on, vip and odds of gold_ten_vip0 are nullopt, so test them before use.
constexpr std::array<ExlTreasureItem, 20> kGoldTenVip0Frg2{{
    {.key = "frg_m6", .weight = 2},
    {.key = "eg_eg_1", .weight = 0.1}, {.key = "body_ssp_1", .weight = 0.1}, {.key = "nos_kit_1", .weight = 0.1}, {.key = "oil_1", .weight = 0.1},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "money_1", .weight = 0.1}, {.key = "money_2", .weight = 0.05}, {.key = "evo_kit_b", .weight = 0.02},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
    {.key = "eg_eg_3", .weight = 0.01}, {.key = "body_ssp_3", .weight = 0.01}, {.key = "nos_kit_3", .weight = 0.01}, {.key = "oil_3", .weight = 0.01},
    {.key = "evo_kit_a", .weight = 0},
}};

// ---- gold ten-draws at VIP 1 or more

constexpr std::array<ExlTreasureItem, 20> kGoldTen1Frg0{{
    {.key = "frg_m6", .weight = 0},
    {.key = "eg_eg_1", .weight = 0.1}, {.key = "body_ssp_1", .weight = 0.1}, {.key = "nos_kit_1", .weight = 0.1}, {.key = "oil_1", .weight = 0.1},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.03},
    {.key = "money_1", .weight = 0.1}, {.key = "money_2", .weight = 0.05}, {.key = "evo_kit_b", .weight = 0.05},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
    {.key = "eg_eg_3", .weight = 0.01}, {.key = "body_ssp_3", .weight = 0.01}, {.key = "nos_kit_3", .weight = 0.01}, {.key = "oil_3", .weight = 0.01},
    {.key = "evo_kit_a", .weight = 0},
}};
// Used by set 2, with the same prize weights as the pool before it. Two rows set this pair apart
// from the VIP 0 pools: oil_2 has 0.03 instead of 0.06, and evo_kit_b has 0.05 instead of 0.02.
// The two shifts cancel out, so raising oil_2 to match the other second-tier parts would bring the
// total to 1.03 unless another row gives up 0.03.
constexpr std::array<ExlTreasureItem, 20> kGoldTen1Frg1{{
    {.key = "frg_m6", .weight = 1},
    {.key = "eg_eg_1", .weight = 0.1}, {.key = "body_ssp_1", .weight = 0.1}, {.key = "nos_kit_1", .weight = 0.1}, {.key = "oil_1", .weight = 0.1},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.03},
    {.key = "money_1", .weight = 0.1}, {.key = "money_2", .weight = 0.05}, {.key = "evo_kit_b", .weight = 0.05},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
    {.key = "eg_eg_3", .weight = 0.01}, {.key = "body_ssp_3", .weight = 0.01}, {.key = "nos_kit_3", .weight = 0.01}, {.key = "oil_3", .weight = 0.01},
    {.key = "evo_kit_a", .weight = 0},
}};
// Used by set 3, whose vip is still 1, so the digit in the pool's name is neither the set number
// nor the VIP level. evo_kit_a gets a weight above zero for the first time among the ten-draw
// pools. Sum: 0.32 + 0.24 + 0.08 for parts, 0.14 money, 0.07 kits and 0.15 items, which makes 1.
constexpr std::array<ExlTreasureItem, 20> kGoldTen2Frg0{{
    {.key = "frg_m6", .weight = 0},
    {.key = "eg_eg_1", .weight = 0.08}, {.key = "body_ssp_1", .weight = 0.08}, {.key = "nos_kit_1", .weight = 0.08}, {.key = "oil_1", .weight = 0.08},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "money_1", .weight = 0.08}, {.key = "money_2", .weight = 0.06}, {.key = "evo_kit_b", .weight = 0.06},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
    {.key = "eg_eg_3", .weight = 0.02}, {.key = "body_ssp_3", .weight = 0.02}, {.key = "nos_kit_3", .weight = 0.02}, {.key = "oil_3", .weight = 0.02},
    {.key = "evo_kit_a", .weight = 0.01},
}};
// The same prizes as the pool before it, with two fragments. Set 4 uses it at vip 2 and odds 0.2,
// where set 3 has vip 1 and odds 0.3 for the pool without fragments. Keep the prize rows of the
// pair in step.
constexpr std::array<ExlTreasureItem, 20> kGoldTen2Frg2{{
    {.key = "frg_m6", .weight = 2},
    {.key = "eg_eg_1", .weight = 0.08}, {.key = "body_ssp_1", .weight = 0.08}, {.key = "nos_kit_1", .weight = 0.08}, {.key = "oil_1", .weight = 0.08},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "money_1", .weight = 0.08}, {.key = "money_2", .weight = 0.06}, {.key = "evo_kit_b", .weight = 0.06},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_repair_use", .weight = 0.05},
    {.key = "eg_eg_3", .weight = 0.02}, {.key = "body_ssp_3", .weight = 0.02}, {.key = "nos_kit_3", .weight = 0.02}, {.key = "oil_3", .weight = 0.02},
    {.key = "evo_kit_a", .weight = 0.01},
}};
constexpr std::array<ExlTreasureItem, 20> kGoldTen3Frg0{{
    {.key = "frg_m6", .weight = 0},
    {.key = "eg_eg_1", .weight = 0.05}, {.key = "body_ssp_1", .weight = 0.05}, {.key = "nos_kit_1", .weight = 0.05}, {.key = "oil_1", .weight = 0.05},
    {.key = "eg_eg_2", .weight = 0.07}, {.key = "body_ssp_2", .weight = 0.07}, {.key = "nos_kit_2", .weight = 0.07}, {.key = "oil_2", .weight = 0.07},
    {.key = "money_1", .weight = 0.08}, {.key = "money_2", .weight = 0.08}, {.key = "evo_kit_b", .weight = 0.07},
    {.key = "item_missile", .weight = 0.04}, {.key = "item_crush", .weight = 0.04}, {.key = "item_repair_use", .weight = 0.03},
    {.key = "eg_eg_3", .weight = 0.04}, {.key = "body_ssp_3", .weight = 0.04}, {.key = "nos_kit_3", .weight = 0.04}, {.key = "oil_3", .weight = 0.04},
    {.key = "evo_kit_a", .weight = 0.02},
}};
// Used by set 6 with vip 3 and odds 0.15. The prize weights match the pool above, and only the
// fragment count goes from 0 to 3.
constexpr std::array<ExlTreasureItem, 20> kGoldTen3Frg3{{
    {.key = "frg_m6", .weight = 3},
    {.key = "eg_eg_1", .weight = 0.05}, {.key = "body_ssp_1", .weight = 0.05}, {.key = "nos_kit_1", .weight = 0.05}, {.key = "oil_1", .weight = 0.05},
    {.key = "eg_eg_2", .weight = 0.07}, {.key = "body_ssp_2", .weight = 0.07}, {.key = "nos_kit_2", .weight = 0.07}, {.key = "oil_2", .weight = 0.07},
    {.key = "money_1", .weight = 0.08}, {.key = "money_2", .weight = 0.08}, {.key = "evo_kit_b", .weight = 0.07},
    {.key = "item_missile", .weight = 0.04}, {.key = "item_crush", .weight = 0.04}, {.key = "item_repair_use", .weight = 0.03},
    {.key = "eg_eg_3", .weight = 0.04}, {.key = "body_ssp_3", .weight = 0.04}, {.key = "nos_kit_3", .weight = 0.04}, {.key = "oil_3", .weight = 0.04},
    {.key = "evo_kit_a", .weight = 0.02},
}};
// Shared by set 7 (vip 3, odds 0.15) and set 9 (vip 4, odds 0.1). There are still 20 rows, but not
// the same ones: first-tier parts and money_1 make way for fourth-tier parts and money_3.
// evo_kit_a also moves from the last row to the place after evo_kit_b, so look rows up by key and
// not by position; only frg_m6 keeps its place at the front.
constexpr std::array<ExlTreasureItem, 20> kGoldTen4Frg0{{
    {.key = "frg_m6", .weight = 0},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "eg_eg_3", .weight = 0.07}, {.key = "body_ssp_3", .weight = 0.07}, {.key = "nos_kit_3", .weight = 0.07}, {.key = "oil_3", .weight = 0.07},
    {.key = "eg_eg_4", .weight = 0.02}, {.key = "body_ssp_4", .weight = 0.02}, {.key = "nos_kit_4", .weight = 0.02}, {.key = "oil_4", .weight = 0.02},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.04}, {.key = "evo_kit_b", .weight = 0.1}, {.key = "evo_kit_a", .weight = 0.04},
    {.key = "item_missile", .weight = 0.04}, {.key = "item_crush", .weight = 0.04}, {.key = "item_repair_use", .weight = 0.04},
}};
// Used by set 8, which has the same vip and odds as set 9 (4 and 0.1). The two sets therefore
// differ in their gold ten-draw only by the fragment count, 4 here against 0 there.
constexpr std::array<ExlTreasureItem, 20> kGoldTen4Frg4{{
    {.key = "frg_m6", .weight = 4},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "eg_eg_3", .weight = 0.07}, {.key = "body_ssp_3", .weight = 0.07}, {.key = "nos_kit_3", .weight = 0.07}, {.key = "oil_3", .weight = 0.07},
    {.key = "eg_eg_4", .weight = 0.02}, {.key = "body_ssp_4", .weight = 0.02}, {.key = "nos_kit_4", .weight = 0.02}, {.key = "oil_4", .weight = 0.02},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.04}, {.key = "evo_kit_b", .weight = 0.1}, {.key = "evo_kit_a", .weight = 0.04},
    {.key = "item_missile", .weight = 0.04}, {.key = "item_crush", .weight = 0.04}, {.key = "item_repair_use", .weight = 0.04},
}};
// Used by set 10 alone, with vip 5 and odds 0.05, the highest level and the lowest odds in the
// gold_ten column. It carries the largest frg_m6 count of the gold pools. The prize rows repeat
// those of the two pools above, so the three need to be edited together.
constexpr std::array<ExlTreasureItem, 20> kGoldTen4Frg5{{
    {.key = "frg_m6", .weight = 5},
    {.key = "eg_eg_2", .weight = 0.06}, {.key = "body_ssp_2", .weight = 0.06}, {.key = "nos_kit_2", .weight = 0.06}, {.key = "oil_2", .weight = 0.06},
    {.key = "eg_eg_3", .weight = 0.07}, {.key = "body_ssp_3", .weight = 0.07}, {.key = "nos_kit_3", .weight = 0.07}, {.key = "oil_3", .weight = 0.07},
    {.key = "eg_eg_4", .weight = 0.02}, {.key = "body_ssp_4", .weight = 0.02}, {.key = "nos_kit_4", .weight = 0.02}, {.key = "oil_4", .weight = 0.02},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.04}, {.key = "evo_kit_b", .weight = 0.1}, {.key = "evo_kit_a", .weight = 0.04},
    {.key = "item_missile", .weight = 0.04}, {.key = "item_crush", .weight = 0.04}, {.key = "item_repair_use", .weight = 0.04},
}};

// ---- crystal singles

constexpr std::array<ExlTreasureItem, 17> kDiamondOne1{{
    {.key = "frg_koeni", .weight = 0},
    {.key = "eg_eg_3", .weight = 0.15}, {.key = "body_ssp_3", .weight = 0.15}, {.key = "nos_kit_3", .weight = 0.15}, {.key = "oil_3", .weight = 0.15},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.05},
    {.key = "item_missile", .weight = 0.06}, {.key = "item_crush", .weight = 0.06}, {.key = "item_nos_use", .weight = 0.06}, {.key = "item_magnet_use", .weight = 0.06},
    {.key = "evo_kit_b", .weight = 0.01}, {.key = "evo_kit_a", .weight = 0},
    {.key = "eg_eg_4", .weight = 0}, {.key = "body_ssp_4", .weight = 0}, {.key = "nos_kit_4", .weight = 0}, {.key = "oil_4", .weight = 0},
}};
constexpr std::array<ExlTreasureItem, 17> kDiamondOne2{{
    {.key = "frg_koeni", .weight = 0},
    {.key = "eg_eg_3", .weight = 0.13}, {.key = "body_ssp_3", .weight = 0.13}, {.key = "nos_kit_3", .weight = 0.13}, {.key = "oil_3", .weight = 0.13},
    {.key = "money_2", .weight = 0.11}, {.key = "money_3", .weight = 0.06},
    {.key = "item_missile", .weight = 0.06}, {.key = "item_crush", .weight = 0.06}, {.key = "item_nos_use", .weight = 0.06}, {.key = "item_magnet_use", .weight = 0.06},
    {.key = "evo_kit_b", .weight = 0.02}, {.key = "evo_kit_a", .weight = 0.01},
    {.key = "eg_eg_4", .weight = 0.01}, {.key = "body_ssp_4", .weight = 0.01}, {.key = "nos_kit_4", .weight = 0.01}, {.key = "oil_4", .weight = 0.01},
}};
constexpr std::array<ExlTreasureItem, 18> kDiamondOne3{{
    {.key = "frg_koeni", .weight = 0},
    {.key = "eg_eg_3", .weight = 0.12}, {.key = "body_ssp_3", .weight = 0.12}, {.key = "nos_kit_3", .weight = 0.12}, {.key = "oil_3", .weight = 0.12},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.07},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_nos_use", .weight = 0.05}, {.key = "item_magnet_use", .weight = 0.05},
    {.key = "evo_kit_b", .weight = 0.04}, {.key = "evo_kit_a", .weight = 0.02}, {.key = "evo_kit_s", .weight = 0.01},
    {.key = "eg_eg_4", .weight = 0.02}, {.key = "body_ssp_4", .weight = 0.02}, {.key = "nos_kit_4", .weight = 0.02}, {.key = "oil_4", .weight = 0.02},
}};
constexpr std::array<ExlTreasureItem, 18> kDiamondOne4{{
    {.key = "frg_koeni", .weight = 0},
    {.key = "eg_eg_3", .weight = 0.1}, {.key = "body_ssp_3", .weight = 0.1}, {.key = "nos_kit_3", .weight = 0.1}, {.key = "oil_3", .weight = 0.1},
    {.key = "money_2", .weight = 0.08}, {.key = "money_3", .weight = 0.08},
    {.key = "item_missile", .weight = 0.05}, {.key = "item_crush", .weight = 0.05}, {.key = "item_nos_use", .weight = 0.05}, {.key = "item_magnet_use", .weight = 0.05},
    {.key = "evo_kit_b", .weight = 0.04}, {.key = "evo_kit_a", .weight = 0.03}, {.key = "evo_kit_s", .weight = 0.01},
    {.key = "eg_eg_4", .weight = 0.04}, {.key = "body_ssp_4", .weight = 0.04}, {.key = "nos_kit_4", .weight = 0.04}, {.key = "oil_4", .weight = 0.04},
}};

// ---- crystal ten-draws (frg_koeni is the fragment count)

constexpr std::array<ExlTreasureItem, 13> kDiamondTen1Frg1{{
    {.key = "frg_koeni", .weight = 1},
    {.key = "eg_eg_3", .weight = 0.05}, {.key = "body_ssp_3", .weight = 0.05}, {.key = "nos_kit_3", .weight = 0.05}, {.key = "oil_3", .weight = 0.05},
    {.key = "eg_eg_4", .weight = 0.1}, {.key = "body_ssp_4", .weight = 0.1}, {.key = "nos_kit_4", .weight = 0.1}, {.key = "oil_4", .weight = 0.1},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.1}, {.key = "evo_kit_a", .weight = 0.1}, {.key = "evo_kit_s", .weight = 0.1},
}};
// Used by set 2. The three pools of this group stand in the order of the sets that use them, 1, 2
// and 3, and not by fragment count. Unlike the crystal singles they have no item rows and no
// evo_kit_b, and a fourth-tier part weighs twice as much as a third-tier one, 0.1 against 0.05.
constexpr std::array<ExlTreasureItem, 13> kDiamondTen1Frg0{{
    {.key = "frg_koeni", .weight = 0},
    {.key = "eg_eg_3", .weight = 0.05}, {.key = "body_ssp_3", .weight = 0.05}, {.key = "nos_kit_3", .weight = 0.05}, {.key = "oil_3", .weight = 0.05},
    {.key = "eg_eg_4", .weight = 0.1}, {.key = "body_ssp_4", .weight = 0.1}, {.key = "nos_kit_4", .weight = 0.1}, {.key = "oil_4", .weight = 0.1},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.1}, {.key = "evo_kit_a", .weight = 0.1}, {.key = "evo_kit_s", .weight = 0.1},
}};
// Used by set 3. It has the same odds as set 2, 0.4, so the two crystal ten-draws differ only in
// the fragment count, 2 against 0.
constexpr std::array<ExlTreasureItem, 13> kDiamondTen1Frg2{{
    {.key = "frg_koeni", .weight = 2},
    {.key = "eg_eg_3", .weight = 0.05}, {.key = "body_ssp_3", .weight = 0.05}, {.key = "nos_kit_3", .weight = 0.05}, {.key = "oil_3", .weight = 0.05},
    {.key = "eg_eg_4", .weight = 0.1}, {.key = "body_ssp_4", .weight = 0.1}, {.key = "nos_kit_4", .weight = 0.1}, {.key = "oil_4", .weight = 0.1},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.1}, {.key = "evo_kit_a", .weight = 0.1}, {.key = "evo_kit_s", .weight = 0.1},
}};
// Used by set 4. The 0.04 taken from the four third-tier parts is split between money_3, which
// gains 0.02, and the two evolution kits, which gain 0.01 each. The total remains 1: 0.56 parts +
// 0.22 money + 0.22 kits.
constexpr std::array<ExlTreasureItem, 13> kDiamondTen2Frg0{{
    {.key = "frg_koeni", .weight = 0},
    {.key = "eg_eg_3", .weight = 0.04}, {.key = "body_ssp_3", .weight = 0.04}, {.key = "nos_kit_3", .weight = 0.04}, {.key = "oil_3", .weight = 0.04},
    {.key = "eg_eg_4", .weight = 0.1}, {.key = "body_ssp_4", .weight = 0.1}, {.key = "nos_kit_4", .weight = 0.1}, {.key = "oil_4", .weight = 0.1},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.12}, {.key = "evo_kit_a", .weight = 0.11}, {.key = "evo_kit_s", .weight = 0.11},
}};
// Used by set 5 with odds 0.3, the same as set 4. Only the fragment count departs from the pool
// above, so a new weight there belongs here too.
constexpr std::array<ExlTreasureItem, 13> kDiamondTen2Frg3{{
    {.key = "frg_koeni", .weight = 3},
    {.key = "eg_eg_3", .weight = 0.04}, {.key = "body_ssp_3", .weight = 0.04}, {.key = "nos_kit_3", .weight = 0.04}, {.key = "oil_3", .weight = 0.04},
    {.key = "eg_eg_4", .weight = 0.1}, {.key = "body_ssp_4", .weight = 0.1}, {.key = "nos_kit_4", .weight = 0.1}, {.key = "oil_4", .weight = 0.1},
    {.key = "money_2", .weight = 0.1}, {.key = "money_3", .weight = 0.12}, {.key = "evo_kit_a", .weight = 0.11}, {.key = "evo_kit_s", .weight = 0.11},
}};
// Shared by set 6 at odds 0.2 and set 8 at odds 0.1. This works because the odds of a set are kept
// in the set table and not in the pool. Sum: 0.12 + 0.44 for parts, 0.2 money and 0.24 kits, which
// makes 1.
constexpr std::array<ExlTreasureItem, 13> kDiamondTen3Frg0{{
    {.key = "frg_koeni", .weight = 0},
    {.key = "eg_eg_3", .weight = 0.03}, {.key = "body_ssp_3", .weight = 0.03}, {.key = "nos_kit_3", .weight = 0.03}, {.key = "oil_3", .weight = 0.03},
    {.key = "eg_eg_4", .weight = 0.11}, {.key = "body_ssp_4", .weight = 0.11}, {.key = "nos_kit_4", .weight = 0.11}, {.key = "oil_4", .weight = 0.11},
    {.key = "money_2", .weight = 0.08}, {.key = "money_3", .weight = 0.12}, {.key = "evo_kit_a", .weight = 0.12}, {.key = "evo_kit_s", .weight = 0.12},
}};
// Used by set 7, at the same odds as set 6. It is one of four pools with identical prize weights,
// told apart by 0, 4, 5 and 10 fragments, so a change to one prize row has to be made four times.
constexpr std::array<ExlTreasureItem, 13> kDiamondTen3Frg4{{
    {.key = "frg_koeni", .weight = 4},
    {.key = "eg_eg_3", .weight = 0.03}, {.key = "body_ssp_3", .weight = 0.03}, {.key = "nos_kit_3", .weight = 0.03}, {.key = "oil_3", .weight = 0.03},
    {.key = "eg_eg_4", .weight = 0.11}, {.key = "body_ssp_4", .weight = 0.11}, {.key = "nos_kit_4", .weight = 0.11}, {.key = "oil_4", .weight = 0.11},
    {.key = "money_2", .weight = 0.08}, {.key = "money_3", .weight = 0.12}, {.key = "evo_kit_a", .weight = 0.12}, {.key = "evo_kit_s", .weight = 0.12},
}};
// Used by set 9 with odds 0.1, as in set 8, where the count is 0 instead of 5.
constexpr std::array<ExlTreasureItem, 13> kDiamondTen3Frg5{{
    {.key = "frg_koeni", .weight = 5},
    {.key = "eg_eg_3", .weight = 0.03}, {.key = "body_ssp_3", .weight = 0.03}, {.key = "nos_kit_3", .weight = 0.03}, {.key = "oil_3", .weight = 0.03},
    {.key = "eg_eg_4", .weight = 0.11}, {.key = "body_ssp_4", .weight = 0.11}, {.key = "nos_kit_4", .weight = 0.11}, {.key = "oil_4", .weight = 0.11},
    {.key = "money_2", .weight = 0.08}, {.key = "money_3", .weight = 0.12}, {.key = "evo_kit_a", .weight = 0.12}, {.key = "evo_kit_s", .weight = 0.12},
}};
constexpr std::array<ExlTreasureItem, 13> kDiamondTen3Frg10{{
    {.key = "frg_koeni", .weight = 10},
    {.key = "eg_eg_3", .weight = 0.03}, {.key = "body_ssp_3", .weight = 0.03}, {.key = "nos_kit_3", .weight = 0.03}, {.key = "oil_3", .weight = 0.03},
    {.key = "eg_eg_4", .weight = 0.11}, {.key = "body_ssp_4", .weight = 0.11}, {.key = "nos_kit_4", .weight = 0.11}, {.key = "oil_4", .weight = 0.11},
    {.key = "money_2", .weight = 0.08}, {.key = "money_3", .weight = 0.12}, {.key = "evo_kit_a", .weight = 0.12}, {.key = "evo_kit_s", .weight = 0.12},
}};

}  // namespace

// gold_one {vip_count, item, item_key}, gold_ten_vip0 {vip, odds, item}, gold_ten {vip, odds, item},
// diamond_one {count, item, item_key}, diamond_ten {odds, item}, key
const std::array<ExlTreasureSet, 10> exl_treasure_data{{
    {.gold_one = {.vip_count = 0, .item = kGoldOne1, .item_key = {}},
     .gold_ten_vip0 = {.vip = 0, .odds = 1, .item = kGoldTenVip0Frg0},
     .gold_ten = {.vip = 1, .odds = 0.4, .item = kGoldTen1Frg0},
     .diamond_one = {.count = 0, .item = kDiamondOne1, .item_key = {}},
     .diamond_ten = {.odds = 0.5, .item = kDiamondTen1Frg1},
     .key = "value1"},
    {.gold_one = {.vip_count = 0, .item = kGoldOne2, .item_key = {}},
     .gold_ten_vip0 = {.vip = 0, .odds = 1, .item = kGoldTenVip0Frg1},
     .gold_ten = {.vip = 1, .odds = 0.3, .item = kGoldTen1Frg1},
     .diamond_one = {.count = 1, .item = kDiamondOne2, .item_key = {}},
     .diamond_ten = {.odds = 0.4, .item = kDiamondTen1Frg0},
     .key = "value2"},
    {.gold_one = {.vip_count = 1, .item = kGoldOne3, .item_key = {}},
     .gold_ten_vip0 = {.vip = 0, .odds = 1, .item = kGoldTenVip0Frg0},
     .gold_ten = {.vip = 1, .odds = 0.3, .item = kGoldTen2Frg0},
     .diamond_one = {.count = 1, .item = kDiamondOne2, .item_key = {}},
     .diamond_ten = {.odds = 0.4, .item = kDiamondTen1Frg2},
     .key = "value3"},
    {.gold_one = {.vip_count = 1, .item = kGoldOne3, .item_key = {}},
     .gold_ten_vip0 = {.vip = 0, .odds = 1, .item = kGoldTenVip0Frg2},
     .gold_ten = {.vip = 2, .odds = 0.2, .item = kGoldTen2Frg2},
     .diamond_one = {.count = 2, .item = kDiamondOne3, .item_key = {}},
     .diamond_ten = {.odds = 0.3, .item = kDiamondTen2Frg0},
     .key = "value4"},
    {.gold_one = {.vip_count = 2, .item = kGoldOne4, .item_key = {}},
     .gold_ten_vip0 = {.vip = std::nullopt, .odds = std::nullopt, .item = {}},
     .gold_ten = {.vip = 2, .odds = 0.2, .item = kGoldTen3Frg0},
     .diamond_one = {.count = 2, .item = kDiamondOne3, .item_key = {}},
     .diamond_ten = {.odds = 0.3, .item = kDiamondTen2Frg3},
     .key = "value5"},
    {.gold_one = {.vip_count = 2, .item = kGoldOne4, .item_key = {}},
     .gold_ten_vip0 = {.vip = std::nullopt, .odds = std::nullopt, .item = {}},
     .gold_ten = {.vip = 3, .odds = 0.15, .item = kGoldTen3Frg3},
     .diamond_one = {.count = 3, .item = kDiamondOne4, .item_key = {}},
     .diamond_ten = {.odds = 0.2, .item = kDiamondTen3Frg0},
     .key = "value6"},
    {.gold_one = {.vip_count = 3, .item = kGoldOne5, .item_key = {}},
     .gold_ten_vip0 = {.vip = std::nullopt, .odds = std::nullopt, .item = {}},
     .gold_ten = {.vip = 3, .odds = 0.15, .item = kGoldTen4Frg0},
     .diamond_one = {.count = std::nullopt, .item = {}, .item_key = {}},
     .diamond_ten = {.odds = 0.2, .item = kDiamondTen3Frg4},
     .key = "value7"},
    {.gold_one = {.vip_count = 4, .item = kGoldOne5, .item_key = {}},
     .gold_ten_vip0 = {.vip = std::nullopt, .odds = std::nullopt, .item = {}},
     .gold_ten = {.vip = 4, .odds = 0.1, .item = kGoldTen4Frg4},
     .diamond_one = {.count = std::nullopt, .item = {}, .item_key = {}},
     .diamond_ten = {.odds = 0.1, .item = kDiamondTen3Frg0},
     .key = "value8"},
    {.gold_one = {.vip_count = 5, .item = kGoldOne5, .item_key = {}},
     .gold_ten_vip0 = {.vip = std::nullopt, .odds = std::nullopt, .item = {}},
     .gold_ten = {.vip = 4, .odds = 0.1, .item = kGoldTen4Frg0},
     .diamond_one = {.count = std::nullopt, .item = {}, .item_key = {}},
     .diamond_ten = {.odds = 0.1, .item = kDiamondTen3Frg5},
     .key = "value9"},
    // The jackpots: gold single target 30 (VIP 5 gathers 18 per cycle of its nine sets), crystal
    // single target 20 (9 per cycle of its six sets).
    {.gold_one = {.vip_count = 30, .item = {}, .item_key = "evo_kit_a"},
     .gold_ten_vip0 = {.vip = std::nullopt, .odds = std::nullopt, .item = {}},
     .gold_ten = {.vip = 5, .odds = 0.05, .item = kGoldTen4Frg5},
     .diamond_one = {.count = 20, .item = {}, .item_key = "evo_kit_s"},
     .diamond_ten = {.odds = 0.05, .item = kDiamondTen3Frg10},
     .key = "value10"},
}};

// Finds a set by its number, counted from 1 so that n matches the digits in the set's key: 1 gives
// "value1" and 10 gives "value10". The pointer refers to an element of the constant table, so it
// stays valid while the program runs and must not be freed.
const ExlTreasureSet* GetTreasureSet(int n) {
  // Rejects numbers outside 1 to 10, such as 0, -1 or 11, with nullptr, so callers have to check
  // the result before using it. The upper limit comes from the table's size and follows when sets
  // are added. The cast keeps the comparison between signed values.
  if (n < 1 || n > static_cast<int>(exl_treasure_data.size())) return nullptr;
  // The range check has to come first: with n = 0 the subtraction would give -1, which turns into
  // a huge index once cast to an unsigned type, and operator[] of std::array isn't required to
  // check bounds.
  return &exl_treasure_data[static_cast<std::size_t>(n - 1)];
}

}  // namespace tarvik
