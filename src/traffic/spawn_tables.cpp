/*
 * Holds the constant design data the traffic spawner works from: spacing by block level, and
 * weighted car lists gathered into named groups. The level tables have sixteen rows each and are
 * read directly at block level - 1, so the row order is the key. The car lists stay private to the
 * file and leave it only through kGroups, which AICarGrpList hands out whole and FindCarGroup
 * searches by name. Nothing here changes at run time, so no order of calls matters.
 */
#include "traffic/spawn_tables.h"

#include <algorithm>

namespace tarvik {

// Level 1 spans 2.5 to 4, while level 16 has no spread left at 0.1. The narrowing is not strict:
// level 6 reaches up to 1.5 where level 5 stops at 1.2. A row left out would still compile,
// because std::array fills the tail with zeros and level 16 would become {0, 0}.
const std::array<SpacingRange, kBlockLevelCount> TrafficData{{
    {2.5, 4},  // 1
    {2, 3},  // 2
    {1.5, 2.5},  // 3
    {1, 1.5},  // 4
    {0.8, 1.2},  // 5
    {0.5, 1.5},  // 6
    {0.5, 1.2},  // 7
    {0.4, 1},  // 8
    {0.2, 0.8},  // 9
    {0.2, 0.6},  // 10
    {0.1, 0.6},  // 11
    {0.1, 0.4},  // 12
    {0.1, 0.2},  // 13
    {0.1, 0.15},  // 14
    {0.1, 0.1},  // 15
    {0.1, 0.1},  // 16
}};

// Min equals max in each row, so the level alone fixes the value: level 7 gives exactly 0.8.
const std::array<SpacingRange, kBlockLevelCount> TrafficData_2{{
    {5, 5},  // 1
    {4, 4},  // 2
    {3, 3},  // 3
    {2, 2},  // 4
    {1, 1},  // 5
    {0.9, 0.9},  // 6
    {0.8, 0.8},  // 7
    {0.7, 0.7},  // 8
    {0.6, 0.6},  // 9
    {0.5, 0.5},  // 10
    {0.4, 0.4},  // 11
    {0.3, 0.3},  // 12
    {0.25, 0.25},  // 13
    {0.2, 0.2},  // 14
    {0.15, 0.15},  // 15
    {0.1, 0.1},  // 16
}};

// Gaps shrink while the speed rises: level 1's 60 to 80 m at 50 km/h last about 4.3 to 5.8 s,
// level 16's 15 to 25 m at 240 km/h about 0.23 to 0.38 s. Levels 15 and 16 are equal, so the last
// step changes nothing.
const std::array<IntervalRow, kBlockLevelCount> IntervalDistLib{{
    {60, 80, 50},  // 1
    {60, 75, 55},  // 2
    {55, 70, 60},  // 3
    {50, 70, 80},  // 4
    {50, 65, 100},  // 5
    {50, 60, 110},  // 6
    {45, 60, 120},  // 7
    {35, 45, 140},  // 8
    {30, 40, 160},  // 9
    {30, 35, 180},  // 10
    {25, 35, 190},  // 11
    {25, 30, 200},  // 12
    {20, 30, 210},  // 13
    {20, 25, 220},  // 14
    {15, 25, 240},  // 15
    {15, 25, 240},  // 16
}};

// Gaps are shorter than in IntervalDistLib at the same level (level 1: 40 to 45 m against 60 to 80
// m), and at levels 15 and 16 the range closes to exactly 10 m.
const std::array<IntervalRow, kBlockLevelCount> IntervalDistLit_endless{{
    {40, 45, 50},  // 1
    {36, 41, 55},  // 2
    {33, 38, 60},  // 3
    {30, 35, 70},  // 4
    {28, 33, 80},  // 5
    {27, 32, 90},  // 6
    {26, 31, 100},  // 7
    {25, 30, 120},  // 8
    {24, 29, 140},  // 9
    {20, 25, 160},  // 10
    {17, 22, 180},  // 11
    {16, 21, 200},  // 12
    {15, 20, 220},  // 13
    {15, 20, 240},  // 14
    {10, 10, 240},  // 15
    {10, 10, 240},  // 16
}};

namespace {

// The weights add up to 0.426, not to 1, so a weight is a share only against its group's sum:
// ai_coin_carrier's 0.006 is about 1.4 %.
constexpr CarWeight k_grp_little1[] = {
    {"ai_pika", 0.1},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.1},
    {"ai_jiaoche", 0.1},
    {"ai_coin_carrier", 0.006},
    {"ai_oil_carrier", 0.02},
};
// The sum is 1.296, of which ai_shangwu and ai_fandou hold about 23 % apiece.
constexpr CarWeight k_grp_all[] = {
    {"ai_pika", 0.1},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.3},
    {"ai_jiaoche", 0.2},
    {"ai_dakache", 0.07},
    {"ai_gongjiaoche_01", 0.08},
    {"ai_jiaobanche", 0.1},
    {"ai_fandou", 0.3},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
// The first eight weights add up to 1 and the two carriers come on top, 1.036 in all. Changing one
// weight shifts the share of every other car in the group.
constexpr CarWeight k_grp_big[] = {
    {"ai_pika", 0.1},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.16},
    {"ai_jiaoche", 0.2},
    {"ai_dakache", 0.1},
    {"ai_gongjiaoche_01", 0.11},
    {"ai_jiaobanche", 0.11},
    {"ai_fandou", 0.12},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.02},
};
constexpr CarWeight k_grp_big1[] = {
    {"ai_pika", 0.15},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.3},
    {"ai_jiaoche", 0.25},
    {"ai_dakache", 0.05},
    {"ai_gongjiaoche_01", 0.05},
    {"ai_jiaobanche", 0.05},
    {"ai_fandou", 0.05},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
constexpr CarWeight k_grp_big2[] = {
    {"ai_pika", 0.16},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.26},
    {"ai_jiaoche", 0.2},
    {"ai_dakache", 0.05},
    {"ai_gongjiaoche_01", 0.09},
    {"ai_jiaobanche", 0.09},
    {"ai_fandou", 0.05},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
constexpr CarWeight k_grp_big3[] = {
    {"ai_pika", 0.16},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.16},
    {"ai_jiaoche", 0.22},
    {"ai_dakache", 0.06},
    {"ai_gongjiaoche_01", 0.1},
    {"ai_jiaobanche", 0.1},
    {"ai_fandou", 0.1},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
constexpr CarWeight k_grp_big4[] = {
    {"ai_pika", 0.1},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.18},
    {"ai_jiaoche", 0.18},
    {"ai_dakache", 0.1},
    {"ai_gongjiaoche_01", 0.11},
    {"ai_jiaobanche", 0.11},
    {"ai_fandou", 0.12},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
// ai_jingche2 joins the mix here, and its weight climbs through the five lists: 0.05, 0.1, 0.2,
// 0.3, 0.35.
constexpr CarWeight k_grp_jingche1[] = {
    {"ai_pika", 0.15},
    {"ai_xiaokache", 0.15},
    {"ai_shangwu", 0.35},
    {"ai_jiaoche", 0.2},
    {"ai_dakache", 0.01},
    {"ai_gongjiaoche_01", 0.03},
    {"ai_jiaobanche", 0.03},
    {"ai_fandou", 0.03},
    {"ai_jingche2", 0.05},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
constexpr CarWeight k_grp_jingche2[] = {
    {"ai_pika", 0.15},
    {"ai_xiaokache", 0.15},
    {"ai_shangwu", 0.25},
    {"ai_jiaoche", 0.25},
    {"ai_dakache", 0.01},
    {"ai_gongjiaoche_01", 0.03},
    {"ai_jiaobanche", 0.03},
    {"ai_fandou", 0.03},
    {"ai_jingche2", 0.1},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
constexpr CarWeight k_grp_jingche3[] = {
    {"ai_pika", 0.2},
    {"ai_xiaokache", 0.15},
    {"ai_shangwu", 0.2},
    {"ai_jiaoche", 0.2},
    {"ai_dakache", 0.01},
    {"ai_gongjiaoche_01", 0.03},
    {"ai_jiaobanche", 0.03},
    {"ai_fandou", 0.03},
    {"ai_jingche2", 0.2},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
// ai_dakache, ai_jiaobanche and ai_fandou are left out here rather than listed with weight 0;
// k_grp_jingche5 drops ai_gongjiaoche_01 as well.
constexpr CarWeight k_grp_jingche4[] = {
    {"ai_pika", 0.1},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.25},
    {"ai_jiaoche", 0.25},
    {"ai_gongjiaoche_01", 0.05},
    {"ai_jingche2", 0.3},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};
constexpr CarWeight k_grp_jingche5[] = {
    {"ai_pika", 0.1},
    {"ai_xiaokache", 0.1},
    {"ai_shangwu", 0.25},
    {"ai_jiaoche", 0.25},
    {"ai_jingche2", 0.35},
    {"ai_coin_carrier", 0.016},
    {"ai_oil_carrier", 0.03},
};

// The spans point at the arrays above, which have static storage, so a group stays valid for the
// whole run. A new list can be reached only once it has a row here.
constexpr CarGroup kGroups[] = {
    {"grp_little1", k_grp_little1},
    {"grp_all", k_grp_all},
    {"grp_big", k_grp_big},
    {"grp_big1", k_grp_big1},
    {"grp_big2", k_grp_big2},
    {"grp_big3", k_grp_big3},
    {"grp_big4", k_grp_big4},
    {"grp_jingche1", k_grp_jingche1},
    {"grp_jingche2", k_grp_jingche2},
    {"grp_jingche3", k_grp_jingche3},
    {"grp_jingche4", k_grp_jingche4},
    {"grp_jingche5", k_grp_jingche5},
};

}  // namespace

std::span<const CarGroup> AICarGrpList() { return kGroups; }

const CarGroup* FindCarGroup(std::string_view name) {
  // The match is exact and case-sensitive; if two rows shared a name, the first would win.
  const auto* it = std::find_if(std::begin(kGroups), std::end(kGroups), [&](const CarGroup& g) { return g.name == name; });
  // Points into kGroups, so the caller may keep it and must not free it.
  return it == std::end(kGroups) ? nullptr : it;
}

}  // namespace tarvik
