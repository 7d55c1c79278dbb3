#pragma once
// VIP benefit values by VIP level.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "data/tables/exl_vip_data.h"

namespace tarvik {

class Game;

// Benefit indexes into a VIP row's `value` and `display`.
inline constexpr int VIP_VITALITY_REWARD = 1;
inline constexpr int VIP_DROP_ITEM_COUNT_TIME = 2;
inline constexpr int VIP_LOGIN_REWARD_TIME = 2;
inline constexpr int VIP_LEVEL_MONEY_REWARD_RATE = 3;
inline constexpr int VIP_SHOP_DISCOUNT_RATE = 4;
inline constexpr int VIP_PAINT_DISCOUNT_RATE = 5;

class VipData {
 public:
  explicit VipData(Game& game) : m_game(game) {}

  // Level 0 reads `vip0`, levels at or above the top VIP level read `vip5`. An index outside 1 to
  // 5 is logged and gives 1, which changes no price or reward it multiplies.
  double GetVipValue(int level, int index) const;
  // The text id describing a benefit at level 1 to 5 (5 and above: `vip5`); nothing for level 0
  // or below, or an index outside 1 to 5.
  std::optional<std::string_view> GetVipDesc(int level, int index) const;
  std::span<const std::string_view> GetVipOptions() const;
  bool IsVipMax(int level) const;

  // The one rule for every price a VIP level discounts: floor(price × factor) at the player's
  // current VIP level. Shop prices (cars, exchanges, level and race items) use the shop factor,
  // paint the paint factor; callers show and charge the same figure.
  double ShopPrice(double price) const;
  double PaintPrice(double price) const;

  const std::array<ExlVipRow, 5>& data = exl_vip_data;
  // VIP level 0: no benefit; its free-fuel value is not used (the currency state holds 60).
  static constexpr std::array<double, 6> vip0{30, 1, 1, 1, 1, 1};

 private:
  const ExlVipRow& RowFor(int level) const;
  Game& m_game;
};

}  // namespace tarvik
