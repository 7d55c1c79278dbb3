/*
 * Fills the store's fixed lists with spans over static arrays, leaving the price lists for
 * crystals and items empty.
 */
#include "data/tables/exl_shop_data.h"

namespace tarvik {

namespace {
constexpr std::array<double, 5> kValueDiamond{20, 50, 100, 500, 1000};
constexpr std::array<double, 3> kValueGold{5000, 20000, 50000};
constexpr std::array<std::string_view, 5> kValueItem{"item_missile", "item_crush", "item_magnet_use", "item_nos_use",
                                                     "item_repair_use"};
// Pairs by position with kValueGold: 5000 cash for 5, 20000 for 20, 50000 for 50.
constexpr std::array<double, 3> kPriceGold{5, 20, 50};
}  // namespace

// shop_diamond, shop_gold, shop_item (member)
const ExlShopData exl_shop_data{
    .value = {.shop_diamond = kValueDiamond, .shop_gold = kValueGold, .shop_item = kValueItem},  // value
    .price = {.shop_diamond = {}, .shop_gold = kPriceGold, .shop_item = {}},                      // price
};

}  // namespace tarvik
