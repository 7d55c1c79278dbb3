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
#include "screens/garage/shop.h"
#include "screens/store/store_links.h"

namespace tarvik {

namespace {

using namespace store_ui;

const ControlEvent kEvents[] = {
    Bind<&VipPage::Event_Close>("btn_close_vip"),
    Bind<&VipPage::Event_Recharge>("btn_recharge_vip"),
};

const platform::LayoutName kLayoutNames[] = {
    {"", "ani_viplist"},        {"list_vip", ""},           {"li_vip", ""},
    {"li_name_vip", ""},        {"li_value1_vip", ""},      {"li_value2_vip", ""},
    {"li_value3_vip", ""},      {"li_value4_vip", ""},      {"li_value5_vip", ""},
    {"st_origin_vip", ""},      {"st_next_vip", ""},        {"st_crystal_vip", ""},
    {"gra_next_vip_icon", ""},  {"gra_next_vip_arrow", ""}, {"btn_recharge_vip", ""},
    {"dt_vip_recharge", ""},    {"lable_vip_price", ""},    {"btn_close_vip", ""},
};

constexpr std::string_view kCells[] = {"li_value1_vip", "li_value2_vip", "li_value3_vip", "li_value4_vip",
                                       "li_value5_vip"};

std::string VipImage(int level) { return "vipn" + NumberText(level); }

}  // namespace

std::span<const ControlEvent> VipPage::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> VipPage::LayoutNames() const { return kLayoutNames; }

void VipPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  m_list = ui.FindControl(object, "list_vip");
  m_template = ui.FindControl(object, "li_vip");
  m_origin = ui.FindControl(object, "st_origin_vip");
  m_next = ui.FindControl(object, "st_next_vip");
  m_crystal = ui.FindControl(object, "st_crystal_vip");
  m_next_icon = ui.FindControl(object, "gra_next_vip_icon");
  m_next_arrow = ui.FindControl(object, "gra_next_vip_arrow");
  m_recharge = ui.FindControl(object, "btn_recharge_vip");
  m_recharge_text = ui.FindControl(object, "dt_vip_recharge");
  m_price = ui.FindControl(object, "lable_vip_price");
}

int VipPage::Level() const { return std::clamp(m_game.currency.m_vip, 0, m_game.currency.m_vipmax); }

VipPage::Row& VipPage::RowAt(std::size_t i) {
  while (m_rows.size() <= i) {
    Row r;
    r.row = m_template ? (m_rows.empty() ? m_template : m_template->Clone()) : nullptr;
    if (r.row) {
      r.name = m_game.ui.FindControl(*r.row, "li_name_vip");
      for (int level = 1; level <= kLevels; ++level) {
        r.cells[static_cast<std::size_t>(level - 1)] = m_game.ui.FindControl(*r.row, kCells[level - 1]);
      }
    }
    m_rows.push_back(r);
  }
  return m_rows[i];
}

void VipPage::BuildTable() {
  if (!m_list) return;
  m_list->ClearChildren();
  const auto options = m_game.vip_data.GetVipOptions();
  for (std::size_t i = 0; i < options.size(); ++i) {
    Row& r = RowAt(i);
    const int benefit = static_cast<int>(i) + 1;
    TextKey(r.name, options[i]);
    for (int level = 1; level <= kLevels; ++level) {
      platform::UiControl* cell = r.cells[static_cast<std::size_t>(level - 1)];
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
    if (r.row) m_list->AddChild(*r.row);
  }
  CalcLayout(m_list);
}

void VipPage::ShowState() {
  const int level = Level();
  Image(m_origin, VipImage(level));
  const bool top = m_game.vip_data.IsVipMax(level);
  Show(m_next_icon, !top);
  Show(m_next_arrow, !top);
  EnableButton(m_recharge, !top);
  Show(m_price, !top);
  if (top) {
    Literal(m_recharge_text, "MAX");
    return;
  }
  TextKey(m_recharge_text, "chongzhi");
  Image(m_next, VipImage(level + 1));
  const auto& thresholds = exl_simple_value_data.simple_value.vip_level;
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

int VipPage::EventKeyUp(int key) {
  if (key == 27) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

int VipPage::Event_Close(std::string_view, int, int) {
  m_game.ui.Close(kPage);
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

int VipPage::Event_Recharge(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_confirm", false);
  if (m_game.channel.m_bTqLogo) {
    OpenStore(m_game, Shop::kCrystalTab);
    return 1;
  }
  const int level = Level();
  if (!m_game.vip_data.IsVipMax(level)) {
    const double need =
        exl_simple_value_data.simple_value.vip_level[static_cast<std::size_t>(level)] - m_game.currency.m_vipexp;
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
