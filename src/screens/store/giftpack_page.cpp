#include "screens/store/giftpack_page.h"

#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "game/game.h"

namespace tarvik {

namespace {
constexpr PageSpec kSpec{.page = "giftpack"};
}  // namespace

GiftPackPage::GiftPackPage(Game& game) : Page(game, kSpec) {}

void GiftPackPage::UpdateList() {
  m_rows.clear();
  if (m_type == kItemTab) {
    for (const ExlItemPackRow& pack : m_game.price_data.GetItemPack()) m_rows.push_back(pack.id);
    return;
  }
  for (const ExlCarPackRow& pack : m_game.price_data.GetCarPack()) m_rows.push_back(pack.id);
  if (m_game.channel.m_bTqLogo && !m_game.record_account.m_bfuli) m_rows.push_back(kWelfareProduct);
}

}  // namespace tarvik
