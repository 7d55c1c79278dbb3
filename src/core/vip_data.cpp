/*
 * Turns a VIP level and a benefit number into a value or text, and discounts prices with the
 * result. Level 0 and below take their values from `vip0`; higher levels go through `RowFor` to a
 * table row.
 */
#include "core/vip_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "core/currency.h"
#include "game/game.h"

namespace tarvik {

namespace {
bool ValidIndex(int index) { return index >= 1 && index <= 5; }
}  // namespace

// Reaching `m_vipmax` selects the last row whatever the level's own number, and the clamp keeps
// other levels inside the table.
const ExlVipRow& VipData::RowFor(int level) const {
  const int top = static_cast<int>(data.size());
  const int row = std::clamp(level >= m_game.currency.m_vipmax ? top : level, 1, top);
  return data[static_cast<std::size_t>(row - 1)];
}

double VipData::GetVipValue(int level, int index) const {
  if (!ValidIndex(index)) {
    m_game.Log("vip_data:GetVipValue: no benefit " + NumberText(index));
    return 1;
  }
  if (level <= 0) {
    if (level < 0) m_game.Log("vip_data:GetVipValue: VIP level " + NumberText(level) + " read as 0");
    return vip0[static_cast<std::size_t>(index - 1)];
  }
  return RowFor(level).value[static_cast<std::size_t>(index - 1)];
}

std::optional<std::string_view> VipData::GetVipDesc(int level, int index) const {
  if (level < 1 || !ValidIndex(index)) {
    m_game.Log("vip_data:GetVipDesc: no text for level " + NumberText(level) + " benefit " + NumberText(index));
    return std::nullopt;
  }
  return RowFor(level).display[static_cast<std::size_t>(index - 1)];
}

std::span<const std::string_view> VipData::GetVipOptions() const { return data[0].option; }

bool VipData::IsVipMax(int level) const { return level >= m_game.currency.m_vipmax; }

double VipData::ShopPrice(double price) const {
  // The fraction is dropped after the discount: 999 at a factor of 0.9 is 899.1, so the price is
  // 899. At level 0 the factor is 1.
  return std::floor(price * GetVipValue(m_game.currency.m_vip, VIP_SHOP_DISCOUNT_RATE));
}

double VipData::PaintPrice(double price) const {
  return std::floor(price * GetVipValue(m_game.currency.m_vip, VIP_PAINT_DISCOUNT_RATE));
}

}  // namespace tarvik
