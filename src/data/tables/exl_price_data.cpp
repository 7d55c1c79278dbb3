/*
 * Builds the three store price sets from constant arrays and hands them out by set number through
 * GetPriceSet. Most fields of a set are spans into the arrays above it, so those arrays need
 * static storage and an edit to a shared one reaches each set that names it. Car prices, cash
 * exchanges, revive prices and double-crystal windows are common to all three, while crystal
 * products, cash products and packs differ. Within one set the product ids run from 1 to 13
 * without a repeat, but the same id means different products across sets: 7 is an item pack in set
 * 1 and a car pack in sets 2 and 3.
 */
#include "data/tables/exl_price_data.h"

namespace tarvik {

namespace {

// cash, crystal, car (key)
constexpr std::array<ExlCarPriceRow, 10> kCarPrice{{
    {.cash = 1000, .crystal = 0, .car = "scirocco"},
    {.cash = 0, .crystal = 50, .car = "r8"},
    {.cash = 0, .crystal = 100, .car = "porsche911"},
    {.cash = 50000, .crystal = 0, .car = "gtr"},
    {.cash = 2400000, .crystal = 0, .car = "bmw_m6"},
    {.cash = 0, .crystal = 300, .car = "f1"},
    {.cash = 0, .crystal = 700, .car = "lamborghini"},
    {.cash = 5000000, .crystal = 0, .car = "bugatti"},
    {.cash = 0, .crystal = 1400, .car = "koenigsegg"},
    {.cash = 0, .crystal = 2000, .car = "pagani"},
}};

// cash, crystal (position 2 to 4 of the gold tab)
constexpr std::array<ExlGoldExchangeRow, 3> kGoldExchange{{
    {.cash = 5000, .crystal = 5},    // 2
    {.cash = 20000, .crystal = 20},  // 3
    {.cash = 50000, .crystal = 50},  // 4
}};

// iap_index, begin_time, end_time (window)
constexpr std::array<DoubleCrystalWindow, 2> kDoubleCrystal{{
    {.iap_index = 2, .begin_time = 600, .end_time = 4200},   // 1
    {.iap_index = 3, .begin_time = 5400, .end_time = 9000},  // 2
}};

// The four prices go with maxRevive 5: the revive count starts at 1, so four revives fit in a
// race, costing 5, 10, 50 and 100, or 165 for all of them. Raising maxRevive alone would allow a
// revive that has no price, so the array size in ExlLifeData has to grow with it. Unlike the span
// fields, this struct is copied into each set.
constexpr ExlLifeData kLife{.maxRevive = 5, .price = {5, 10, 50, 100}};

// ---- pack contents: item, count

constexpr std::array<ExlPackItem, 5> kRaceItems10{{
    {.item = "item_missile", .count = 10},
    {.item = "item_crush", .count = 10},
    {.item = "item_magnet_use", .count = 10},
    {.item = "item_nos_use", .count = 10},
    {.item = "item_repair_use", .count = 10},
}};

// Contents of CN item pack id 4. The order is engine, body, nitro, then universal part, at 30 of
// each car part to 10 universal ones; the other two CN part packs keep this 3 to 1 ratio.
constexpr std::array<ExlPackItem, 4> kCnParts3Small{{
    {.item = "eg_eg_3", .count = 30},
    {.item = "body_ssp_3", .count = 30},
    {.item = "nos_kit_3", .count = 30},
    {.item = "oil_3", .count = 10},
}};
// Contents of CN item pack id 5: the same four keys as the small pack with each count tripled, 30
// to 90 and 10 to 30. The two arrays are independent, so a change to one does not carry over to
// the other.
constexpr std::array<ExlPackItem, 4> kCnParts3Large{{
    {.item = "eg_eg_3", .count = 90},
    {.item = "body_ssp_3", .count = 90},
    {.item = "nos_kit_3", .count = 90},
    {.item = "oil_3", .count = 30},
}};
// Contents of CN item pack id 6: the counts of the large pack, 90 and 30, applied to the
// fourth-tier keys. The higher tier, not a larger quantity, accounts for its higher price tag and
// its 400 vip_exp against 160.
constexpr std::array<ExlPackItem, 4> kCnParts4{{
    {.item = "eg_eg_4", .count = 90},
    {.item = "body_ssp_4", .count = 90},
    {.item = "nos_kit_4", .count = 90},
    {.item = "oil_4", .count = 30},
}};

// Shared by item pack id 11 of both the GLOBAL and the APPLE set, so an edit here changes what the
// two editions sell. Giving them different contents takes a second array and a new `.items`
// reference in one of the sets.
constexpr std::array<ExlPackItem, 4> kGlobalParts2{{
    {.item = "eg_eg_2", .count = 20},
    {.item = "body_ssp_2", .count = 20},
    {.item = "nos_kit_2", .count = 20},
    {.item = "oil_3", .count = 20},
}};
// Item pack id 12 in both the GLOBAL and the APPLE set. All four counts are equal here, unlike the
// 3 to 1 split of the CN packs.
constexpr std::array<ExlPackItem, 4> kGlobalParts3{{
    {.item = "eg_eg_3", .count = 20},
    {.item = "body_ssp_3", .count = 20},
    {.item = "nos_kit_3", .count = 20},
    {.item = "oil_3", .count = 20},
}};
// Item pack id 13 in both the GLOBAL and the APPLE set, with 100 of each key: five times the count
// of the id 12 pack, and one tier up.
constexpr std::array<ExlPackItem, 4> kGlobalParts4{{
    {.item = "eg_eg_4", .count = 100},
    {.item = "body_ssp_4", .count = 100},
    {.item = "nos_kit_4", .count = 100},
    {.item = "oil_4", .count = 100},
}};

// ---- price set 1 (CN)

// id, count, price, more (position)
constexpr std::array<ExlIapCrystalRow, 5> kCnCrystal{{
    {.id = 8, .count = 50, .price = "PRICE_CN_5", .more = 0},      // 1
    {.id = 9, .count = 120, .price = "PRICE_CN_10", .more = 20},   // 2
    {.id = 10, .count = 180, .price = "PRICE_CN_15", .more = 30},  // 3
    {.id = 11, .count = 250, .price = "PRICE_CN_20", .more = 50},  // 4
    {.id = 12, .count = 420, .price = "PRICE_CN_30", .more = 120}, // 5
}};

// id, title, graph, price, vip_exp, price_org, car_name, crystal, gold, items (position)
constexpr std::array<ExlCarPackRow, 3> kCnCarPack{{
    {.id = 1, .title = "adtext1", .graph = "giftcar1", .price = "PRICE_CN_18", .vip_exp = 230,
     .price_org = "PRICE_CN_36", .car_name = "porsche911", .crystal = 60, .gold = 10000, .items = {}},  // 1
    {.id = 3, .title = "adtext2", .graph = "giftcar2", .price = "PRICE_CN_28", .vip_exp = 400,
     .price_org = "PRICE_CN_56", .car_name = "f1", .crystal = 160, .gold = 0, .items = {}},  // 2
    {.id = 2, .title = "adtext3", .graph = "giftcar3", .price = "PRICE_CN_30", .vip_exp = 420,
     .price_org = "PRICE_CN_80", .car_name = "lamborghini", .crystal = 0, .gold = 0, .items = {}},  // 3
}};

// id, title, price, vip_exp, price_org, exp, items (position)
constexpr std::array<ExlItemPackRow, 4> kCnItemPack{{
    {.id = 7, .title = "adtext5", .price = "PRICE_CN_6", .vip_exp = 60, .price_org = "PRICE_CN_12", .exp = 0,
     .items = kRaceItems10},  // 1
    {.id = 4, .title = "adtext6", .price = "PRICE_CN_6", .vip_exp = 60, .price_org = "PRICE_CN_12", .exp = 1,
     .items = kCnParts3Small},  // 2
    {.id = 5, .title = "adtext7", .price = "PRICE_CN_15", .vip_exp = 160, .price_org = "PRICE_CN_28", .exp = 1,
     .items = kCnParts3Large},  // 3
    {.id = 6, .title = "adtext8", .price = "PRICE_CN_30", .vip_exp = 400, .price_org = "PRICE_CN_50", .exp = 1,
     .items = kCnParts4},  // 4
}};

// ---- price set 2 (GLOBAL)

// id, count, price, more (position)
constexpr std::array<ExlIapCrystalRow, 5> kGlobalCrystal{{
    {.id = 1, .count = 40, .price = "PRICE_GLOBAL_2", .more = 0},     // 1
    {.id = 2, .count = 120, .price = "PRICE_GLOBAL_5", .more = 20},   // 2
    {.id = 3, .count = 250, .price = "PRICE_GLOBAL_10", .more = 50},  // 3
    {.id = 4, .count = 500, .price = "PRICE_GLOBAL_20", .more = 100}, // 4
    {.id = 5, .count = 800, .price = "PRICE_GLOBAL_30", .more = 200}, // 5
}};

// id, title, graph, price, vip_exp, price_org, car_name, crystal, gold, items (position)
constexpr std::array<ExlCarPackRow, 3> kGlobalCarPack{{
    {.id = 7, .title = "adtext1", .graph = "giftcar1", .price = "PRICE_GLOBAL_5", .vip_exp = 230,
     .price_org = "PRICE_GLOBAL_10", .car_name = "porsche911", .crystal = 50, .gold = 0, .items = {}},  // 1
    {.id = 8, .title = "adtext2", .graph = "giftcar2", .price = "PRICE_GLOBAL_10", .vip_exp = 370,
     .price_org = "PRICE_GLOBAL_33", .car_name = "f1", .crystal = 150, .gold = 20000, .items = {}},  // 2
    {.id = 9, .title = "adtext3", .graph = "giftcar3", .price = "PRICE_GLOBAL_30", .vip_exp = 800,
     .price_org = "PRICE_GLOBAL_54", .car_name = "lamborghini", .crystal = 400, .gold = 20000, .items = {}},  // 3
}};

// id, title, price, vip_exp, price_org, exp, items (position)
constexpr std::array<ExlItemPackRow, 4> kGlobalItemPack{{
    {.id = 10, .title = "adtext5", .price = "PRICE_GLOBAL_2", .vip_exp = 40, .price_org = "PRICE_GLOBAL_5",
     .exp = 0, .items = kRaceItems10},  // 1
    {.id = 11, .title = "adtext6", .price = "PRICE_GLOBAL_5", .vip_exp = 120, .price_org = "PRICE_GLOBAL_8",
     .exp = 1, .items = kGlobalParts2},  // 2
    {.id = 12, .title = "adtext7", .price = "PRICE_GLOBAL_10", .vip_exp = 250, .price_org = "PRICE_GLOBAL_16",
     .exp = 1, .items = kGlobalParts3},  // 3
    {.id = 13, .title = "adtext8", .price = "PRICE_GLOBAL_30", .vip_exp = 800, .price_org = "PRICE_GLOBAL_48",
     .exp = 1, .items = kGlobalParts4},  // 4
}};

// ---- price set 3 (APPLE): set 2 with APPLE tags; the item packs keep GLOBAL crossed-out tags.

// id, count, price, more (position)
constexpr std::array<ExlIapCrystalRow, 5> kAppleCrystal{{
    {.id = 1, .count = 40, .price = "PRICE_APPLE_2", .more = 0},     // 1
    {.id = 2, .count = 120, .price = "PRICE_APPLE_5", .more = 20},   // 2
    {.id = 3, .count = 250, .price = "PRICE_APPLE_10", .more = 50},  // 3
    {.id = 4, .count = 500, .price = "PRICE_APPLE_20", .more = 100}, // 4
    {.id = 5, .count = 800, .price = "PRICE_APPLE_30", .more = 200}, // 5
}};

// id, title, graph, price, vip_exp, price_org, car_name, crystal, gold, items (position)
constexpr std::array<ExlCarPackRow, 3> kAppleCarPack{{
    {.id = 7, .title = "adtext1", .graph = "giftcar1", .price = "PRICE_APPLE_5", .vip_exp = 230,
     .price_org = "PRICE_APPLE_10", .car_name = "porsche911", .crystal = 50, .gold = 0, .items = {}},  // 1
    {.id = 8, .title = "adtext2", .graph = "giftcar2", .price = "PRICE_APPLE_10", .vip_exp = 370,
     .price_org = "PRICE_APPLE_33", .car_name = "f1", .crystal = 150, .gold = 20000, .items = {}},  // 2
    {.id = 9, .title = "adtext3", .graph = "giftcar3", .price = "PRICE_APPLE_30", .vip_exp = 800,
     .price_org = "PRICE_APPLE_55", .car_name = "lamborghini", .crystal = 400, .gold = 20000, .items = {}},  // 3
}};

// id, title, price, vip_exp, price_org, exp, items (position)
constexpr std::array<ExlItemPackRow, 4> kAppleItemPack{{
    {.id = 10, .title = "adtext5", .price = "PRICE_APPLE_2", .vip_exp = 40, .price_org = "PRICE_GLOBAL_5",
     .exp = 0, .items = kRaceItems10},  // 1
    {.id = 11, .title = "adtext6", .price = "PRICE_APPLE_5", .vip_exp = 120, .price_org = "PRICE_GLOBAL_8",
     .exp = 1, .items = kGlobalParts2},  // 2
    {.id = 12, .title = "adtext7", .price = "PRICE_APPLE_10", .vip_exp = 250, .price_org = "PRICE_GLOBAL_16",
     .exp = 1, .items = kGlobalParts3},  // 3
    {.id = 13, .title = "adtext8", .price = "PRICE_APPLE_30", .vip_exp = 800, .price_org = "PRICE_GLOBAL_48",
     .exp = 1, .items = kGlobalParts4},  // 4
}};

}  // namespace

// car_price, iap_crystal, iap2_gold, car_pack, item_pack, life, vitality, double_crystal, set (key)
const std::array<ExlPriceSet, 3> exl_price_data{{
    {.car_price = kCarPrice,
     .iap_crystal = kCnCrystal,
     .iap2_gold = {.product = {.id = 13, .count = 500000, .price = "PRICE_CN_20", .vip_exp = 200, .more = 0},
                   .exchange = kGoldExchange},
     .car_pack = kCnCarPack,
     .item_pack = kCnItemPack,
     .life = kLife,
     .vitality = {.price = 50, .vitality = 60},
     .double_crystal = kDoubleCrystal,
     .set = 1},
    {.car_price = kCarPrice,
     .iap_crystal = kGlobalCrystal,
     .iap2_gold = {.product = {.id = 6, .count = 600000, .price = "PRICE_GLOBAL_10", .vip_exp = 200, .more = 0},
                   .exchange = kGoldExchange},
     .car_pack = kGlobalCarPack,
     .item_pack = kGlobalItemPack,
     .life = kLife,
     .vitality = {.price = 20, .vitality = 60},
     .double_crystal = kDoubleCrystal,
     .set = 2},
    {.car_price = kCarPrice,
     .iap_crystal = kAppleCrystal,
     .iap2_gold = {.product = {.id = 6, .count = 600000, .price = "PRICE_APPLE_10", .vip_exp = 200, .more = 0},
                   .exchange = kGoldExchange},
     .car_pack = kAppleCarPack,
     .item_pack = kAppleItemPack,
     .life = kLife,
     .vitality = {.price = 20, .vitality = 60},
     .double_crystal = kDoubleCrystal,
     .set = 3},
}};

// Picks the set by its position in exl_price_data and never compares the `set` field, so the rows
// must stay in the order 1, 2, 3; swapping two of them would return the wrong prices without any
// error. The result points into the static table, so it stays valid for the whole run and the
// caller must not free it. Callers have to test for nullptr before they use it.
const ExlPriceSet* GetPriceSet(int set) {
  // Both ends are checked before any indexing, so 0, negative numbers and 4 all give nullptr. The
  // size is cast to int to keep the comparison signed; against an unsigned size a negative number
  // would convert to a huge value.
  if (set < 1 || set > static_cast<int>(exl_price_data.size())) return nullptr;
  // The subtraction runs on an int already known to be 1 to 3, so the cast sees only 0 to 2. Set
  // 2, for example, reads index 1, the GLOBAL row.
  return &exl_price_data[static_cast<std::size_t>(set - 1)];
}

}  // namespace tarvik
