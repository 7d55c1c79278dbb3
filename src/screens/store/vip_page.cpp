/*
 * Fills the VIP table and the player's progress from the shared game data, and turns the recharge
 * button into a shop visit or a direct purchase. Opening and size changes both rebuild the table
 * and then the state, so neither depends on what was shown before. Every use of the level goes
 * through Level(), which keeps the image names and threshold lookups in range.
 */
#include "screens/store/vip_page.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/vip_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "screens/store/faces/shop.h"
#include "screens/store/store_links.h"

namespace tarvik {

namespace {

using namespace store_ui;

const ControlEvent kEvents[] = {
    Bind<&VipPage::Event_Close>("btn_close_vip"),
    Bind<&VipPage::Event_Recharge>("btn_recharge_vip"),
};

const platform::LayoutName kUses[] = {{"", "ani_viplist"}};

constexpr PageSpec kSpec{
    .page = VipPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&VipPage::Event_Close>()};

// Level 3 gives "vipn3".
std::string VipImage(int level) { return "vipn" + NumberText(level); }

}  // namespace

VipPage::VipPage(Game& game) : Page(game, kSpec) {}

// With m_vipmax at 5, a stored level of 7 reads as 5 and -1 as 0. std::clamp needs m_vipmax to be
// at least 0.
int VipPage::Level() const { return std::clamp(m_game.currency.m_vip, 0, m_game.currency.m_vipmax); }

void VipPage::BuildTable() {
  const auto options = m_game.vip_data.GetVipOptions();
  m_rows.Fill(options.size(), [&](const auto& row, std::size_t i) {
    // Benefits count from 1 while options count from 0. In the row, control 0 is the name and
    // controls 1 to 5 are the levels, so the level is the index.
    const int benefit = static_cast<int>(i) + 1;
    TextKey(row[0], options[i]);
    for (int level = 1; level <= 5; ++level) {
      platform::UiControl* cell = row[static_cast<std::size_t>(level)];
      // This benefit is a plain number; the others are text ids, with "--" where a level grants
      // nothing.
      if (benefit == VIP_VITALITY_REWARD) {
        Number(cell, m_game.vip_data.GetVipValue(level, benefit));
        continue;
      }
      const std::optional<std::string_view> desc = m_game.vip_data.GetVipDesc(level, benefit);
      if (desc && !desc->empty()) {
        TextKey(cell, *desc);
      } else {
        Literal(cell, "--");
      }
    }
  });
}

void VipPage::ShowState() {
  const int level = Level();
  Image(m_origin, VipImage(level));
  const bool top = m_game.vip_data.IsVipMax(level);
  Show(m_next_icon, !top);
  Show(m_next_arrow, !top);
  EnableButton(m_recharge, !top);
  Show(m_price, !top);
  // Leaving here also keeps the top level away from the threshold lookup below, which has an entry
  // only for levels that can still rise.
  if (top) {
    Literal(m_recharge_text, "MAX");
    return;
  }
  TextKey(m_recharge_text, "chongzhi");
  Image(m_next, VipImage(level + 1));
  const auto& thresholds = exl_simple_value_data.simple_value.vip_level;
  // The entry at index level is the goal for level + 1: at level 2, with thresholds[2] at 500 and
  // m_vipexp at 320, 180 is shown.
  Number(m_crystal, thresholds[static_cast<std::size_t>(level)] - m_game.currency.m_vipexp);
}

int VipPage::EventActive(platform::UiControl& /*object*/) {
  if (m_object) m_object->PlayAnimation("ani_viplist", false, true);
  BuildTable();
  ShowState();
  return 1;
}

void VipPage::EventSizeChanged() {
  BuildTable();
  ShowState();
}

int VipPage::Event_Close(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int VipPage::Event_Recharge(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  // The publisher edition lets the player choose in the shop; other editions pick a product and
  // request it directly.
  if (m_game.channel.m_bTqLogo) {
    OpenStore(m_game, Shop::kCrystalTab);
    return 1;
  }
  const int level = Level();
  if (!m_game.vip_data.IsVipMax(level)) {
    const double need =
        exl_simple_value_data.simple_value.vip_level[static_cast<std::size_t>(level)] - m_game.currency.m_vipexp;
    // Relies on the products being ordered by rising count. With counts 60, 300 and 980, a need of
    // 180 picks 300 and a need of 2000 falls back to 980. The empty check protects back().
    const auto products = m_game.price_data.GetCrystalIapData();
    if (!products.empty()) {
      // The first product that reaches the next level, else the largest.
      const auto it = std::find_if(products.begin(), products.end(),
                                   [need](const ExlIapCrystalRow& p) { return p.count >= need; });
      m_game.currency.BuyIap(it != products.end() ? it->id : products.back().id);
    }
  }
  ShowState();
  return 1;
}

}  // namespace tarvik
