#pragma once
// The three store price sets: car prices, crystal and cash products, car and item packs, revive
// prices, the fuel purchase and the double-crystal windows. An edition uses exactly one set.

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

struct ExlCarPriceRow {
  double cash = 0;
  double crystal = 0;  // one of the two is 0
  std::string_view car;
};

// A crystal product: `count` crystals credited, `price` the price tag, `more` the bonus shown.
struct ExlIapCrystalRow {
  int id = 0;
  double count = 0;
  std::string_view price;
  double more = 0;
};

// The cash product of the gold tab; `more` is not read.
struct ExlIapGoldRow {
  int id = 0;
  double count = 0;
  std::string_view price;
  double vip_exp = 0;
  double more = 0;
};

// An exchange row of the gold tab: pay the crystals (times the VIP shop factor), get the cash.
struct ExlGoldExchangeRow {
  double cash = 0;
  double crystal = 0;
};

// The gold tab: the cash product first, then the exchanges (which have no product id).
struct ExlIapGoldData {
  ExlIapGoldRow product;
  std::span<const ExlGoldExchangeRow> exchange;
};

struct ExlPackItem {
  std::string_view item;
  int count = 0;
};

struct ExlCarPackRow {
  int id = 0;
  std::string_view title;
  std::string_view graph;
  std::string_view price;
  double vip_exp = 0;
  std::string_view price_org;
  std::string_view car_name;
  double crystal = 0;
  double gold = 0;
  std::span<const ExlPackItem> items;
};

struct ExlItemPackRow {
  int id = 0;
  std::string_view title;
  std::string_view price;
  double vip_exp = 0;
  std::string_view price_org;
  int exp = 0;  // not read
  std::span<const ExlPackItem> items;
};

// Revives: at most `maxRevive` - 1 in a race (the count starts at 1); `price` of the 1st to 4th.
struct ExlLifeData {
  int maxRevive = 0;
  std::array<double, 4> price{};
};

struct ExlVitalityPrice {
  double price = 0;  // crystals
  double vitality = 0;
};

// A double-crystal offer window, in seconds of total play. `iap_index` names the offered crystal
// product by its position in the set's crystal list (the row the store marks).
struct DoubleCrystalWindow {
  int iap_index = 0;
  double begin_time = 0;
  double end_time = 0;
};

struct ExlPriceSet {
  std::span<const ExlCarPriceRow> car_price;
  std::span<const ExlIapCrystalRow> iap_crystal;
  ExlIapGoldData iap2_gold;
  std::span<const ExlCarPackRow> car_pack;
  std::span<const ExlItemPackRow> item_pack;
  ExlLifeData life;
  ExlVitalityPrice vitality;
  std::span<const DoubleCrystalWindow> double_crystal;
  int set = 0;
};

// Price sets 1 (CN), 2 (GLOBAL) and 3 (APPLE), at index set - 1.
extern const std::array<ExlPriceSet, 3> exl_price_data;

// The price set 1 to 3; nullptr for any other number.
const ExlPriceSet* GetPriceSet(int set);

}  // namespace tarvik
