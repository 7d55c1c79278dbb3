#pragma once
// VIP effects by VIP level 1 to 5 (level 0 has no row). `value` and `display` are indexed by the
// VIP benefit constants 1 to 5; only `vip1` carries `option`, the effects' names.

#include <array>
#include <span>
#include <string_view>

namespace tarvik {

struct ExlVipRow {
  std::array<double, 5> value{};
  std::array<std::string_view, 5> display{};
  std::span<const std::string_view> option;
  std::string_view key;
};

extern const std::array<ExlVipRow, 5> exl_vip_data;

// The row of VIP level 1 to 5 ("vip<level>"); nullptr for any other level.
const ExlVipRow* GetVipRow(int level);

}  // namespace tarvik
