#pragma once
// Named design values of the economy and the screens.

#include <array>
#include <string_view>

namespace tarvik {

struct ExlEvolutionPrice {
  std::string_view type;  // "gold" (cash) or "crystal"
  double price = 0;
};

// One entry per car stat: speed, acceleration, nitro, control, strength, gold and point bonus.
template <class T>
struct ExlCarStatColumns {
  T speed{};
  T accl{};
  T nos{};
  T ctrl{};
  T str{};
  T gold{};
  T point{};
};

struct ExlEnergyDiamond {
  double goods_energy = 0;
  double price_diamond = 0;
};

struct ExlGetEnergy {
  std::array<std::string_view, 3> time_notice{};
  std::array<std::string_view, 3> time_get{};
  std::array<double, 6> vip_get{};
};

// Cash price of a body colour by evolve rank 1 to 4.
struct ExlPaintPrice {
  std::string_view type;
  double price1 = 0;
  double price2 = 0;
  double price3 = 0;
  double price4 = 0;
};

struct ExlCoatingPrice {
  std::string_view type;
  double price = 0;
};

struct ExlTreasurePrice {
  double price_gold_one = 0;
  double price_gold_ten = 0;
  double price_diamond_one = 0;
  double price_diamond_ten = 0;
};

struct ExlHelpPage {
  std::string_view icon;
  std::string_view text;
};

struct ExlSimpleValue {
  std::array<double, 5> vip_level{};
  std::array<std::string_view, 5> career_title{};
  std::array<std::string_view, 4> sort_engine{};
  std::array<std::string_view, 4> sort_body{};
  std::array<std::string_view, 4> sort_nos{};
  std::array<std::string_view, 4> sort_common{};
  std::array<ExlEvolutionPrice, 3> evolution_gold{};
  std::array<double, 3> evolution_kit{};
  std::array<double, 4> car_hp{};
  ExlCarStatColumns<std::string_view> car_data_symbol{};
  ExlCarStatColumns<int> car_data_type{};  // value kinds DATA_TYPE_*
  ExlEnergyDiamond energy_diamond{};
  ExlGetEnergy getenergy{};
  std::array<double, 5> UNLOCK_PRICE{};
  ExlPaintPrice paint{};
  ExlCoatingPrice coating{};
  ExlTreasurePrice treasure_price{};
  std::array<ExlHelpPage, 6> help_data{};
  std::array<double, 11> item_cd{};
};

struct ExlSimpleValueData {
  ExlSimpleValue simple_value;
};

extern const ExlSimpleValueData exl_simple_value_data;

}  // namespace tarvik
