#pragma once
// The store's fixed lists. Only `value.shop_item` is read (the item tab, in this order); the
// crystal and gold tabs take their rows from the price set.

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

struct ExlShopList {
  std::span<const double> shop_diamond;
  std::span<const double> shop_gold;
  std::span<const std::string_view> shop_item;
};

struct ExlShopData {
  ExlShopList value;
  ExlShopList price;
};

extern const ExlShopData exl_shop_data;

}  // namespace tarvik
