#include "screens/store/shop_page.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/vip_data.h"
#include "data/item_data.h"
#include "data/tables/exl_shop_data.h"
#include "game/game.h"
#include "screens/store/store_links.h"
#include "ui/ui.h"

namespace tarvik {

namespace {

using namespace store_ui;

const ControlEvent kEvents[] = {
    Bind<&ShopPage::Event_Close>("btn_close_shop"),     Bind<&ShopPage::Event_Crystal>("btn_crystal_shop"),
    Bind<&ShopPage::Event_Gold>("btn_gold_shop"),       Bind<&ShopPage::Event_Item>("btn_item_shop"),
    Bind<&ShopPage::Event_CrystalBuy>("btn_crystal_buy"), Bind<&ShopPage::Event_GoldBuy>("btn_gold_buy"),
    Bind<&ShopPage::Event_ItemBuy>("btn_item_buy"),
};

const platform::LayoutName kLayoutNames[] = {
    {"", "ani_iap"},
    {"list_shop", ""},
    {"btn_close_shop", ""},
    {"btn_crystal_shop", ""},
    {"btn_gold_shop", ""},
    {"btn_item_shop", ""},
    {"li_crystal_shop", ""},
    {"win_more", ""},
    {"append_count", ""},
    {"textnum1_7", ""},
    {"st_vipexp_cry", ""},
    {"li_count_crystal", ""},
    {"li_price_crystal", ""},
    {"btn_crystal_buy", ""},
    {"win_doublecrystal", ""},
    {"st_time_doublecry", ""},
    {"adfree_crystal", ""},
    {"win_hat", ""},
    {"li_gold_shop", ""},
    {"textnum1_6", ""},
    {"vip_exp_win", ""},
    {"st_vipexp_gold", ""},
    {"win_crystal_flag", ""},
    {"li_count_gold", ""},
    {"li_price_gold", ""},
    {"win_sale", ""},
    {"w_energy_06_3", ""},
    {"btn_gold_buy", ""},
    {"li_item_shop", "ani_item_get"},
    {"shop_itemname", ""},
    {"shop_itemicon", ""},
    {"shop_itemhavecount", ""},
    {"shop_item_info", ""},
    {"li_price_item", ""},
    {"li_price_type", ""},
    {"li_count_item", ""},
    {"btn_item_buy", ""},
};

constexpr std::string_view kTabButtons[] = {"btn_crystal_shop", "btn_gold_shop", "btn_item_shop"};

std::string Plus(double value) { return "+" + NumberText(value); }

}  // namespace

std::span<const ControlEvent> ShopPage::ControlEvents() const { return kEvents; }
std::span<const platform::LayoutName> ShopPage::LayoutNames() const { return kLayoutNames; }

ShopPage::ShopPage(Game& game) : m_game(game) { m_type = 0; }

platform::UiControl* ShopPage::Find(platform::UiControl& scope, std::string_view name) {
  return m_game.ui.FindControl(scope, name);
}

void ShopPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  m_list = Find(object, "list_shop");
  m_li_crytal = Find(object, "li_crystal_shop");
  m_li_gold = Find(object, "li_gold_shop");
  m_li_item = Find(object, "li_item_shop");
  for (int tab = TYPE_CRYSTAL; tab <= TYPE_ITEM; ++tab) {
    m_btn_type[static_cast<std::size_t>(tab)] = Find(object, kTabButtons[tab - 1]);
  }
}

platform::UiControl* ShopPage::RowControl(platform::UiControl* tmpl, std::size_t i) {
  if (!tmpl) return nullptr;
  return i == 0 ? tmpl : tmpl->Clone();
}

ShopPage::CrystalRow& ShopPage::CrystalAt(std::size_t i) {
  while (m_items_crystal.size() <= i) {
    CrystalRow r;
    r.row = RowControl(m_li_crytal, m_items_crystal.size());
    if (r.row) {
      platform::UiControl& c = *r.row;
      r.win_more = Find(c, "win_more");
      r.append_count = Find(c, "append_count");
      r.textnum = Find(c, "textnum1_7");
      r.vipexp = Find(c, "st_vipexp_cry");
      r.count = Find(c, "li_count_crystal");
      r.price = Find(c, "li_price_crystal");
      r.buy = Find(c, "btn_crystal_buy");
      r.mark = Find(c, "win_doublecrystal");
      r.mark_time = Find(c, "st_time_doublecry");
      r.adfree = Find(c, "adfree_crystal");
      r.hat = Find(c, "win_hat");
    }
    m_items_crystal.push_back(r);
  }
  return m_items_crystal[i];
}

ShopPage::GoldRow& ShopPage::GoldAt(std::size_t i) {
  while (m_items_gold.size() <= i) {
    GoldRow r;
    r.row = RowControl(m_li_gold, m_items_gold.size());
    if (r.row) {
      platform::UiControl& c = *r.row;
      r.textnum = Find(c, "textnum1_6");
      r.vip_exp_win = Find(c, "vip_exp_win");
      r.vipexp = Find(c, "st_vipexp_gold");
      r.crystal_flag = Find(c, "win_crystal_flag");
      r.count = Find(c, "li_count_gold");
      r.price = Find(c, "li_price_gold");
      r.sale = Find(c, "win_sale");
      r.energy = Find(c, "w_energy_06_3");
      r.buy = Find(c, "btn_gold_buy");
    }
    m_items_gold.push_back(r);
  }
  return m_items_gold[i];
}

ShopPage::ItemRow& ShopPage::ItemAt(std::size_t i) {
  while (m_items_item.size() <= i) {
    ItemRow r;
    r.row = RowControl(m_li_item, m_items_item.size());
    if (r.row) {
      platform::UiControl& c = *r.row;
      r.name = Find(c, "shop_itemname");
      r.icon = Find(c, "shop_itemicon");
      r.have = Find(c, "shop_itemhavecount");
      r.info = Find(c, "shop_item_info");
      r.price = Find(c, "li_price_item");
      r.price_type = Find(c, "li_price_type");
      r.count = Find(c, "li_count_item");
      r.buy = Find(c, "btn_item_buy");
    }
    m_items_item.push_back(r);
  }
  return m_items_item[i];
}

void ShopPage::FillCrystal(std::size_t i) {
  const ExlIapCrystalRow& product = m_game.price_data.GetCrystalIapData()[i];
  CrystalRow& r = CrystalAt(i);
  Show(r.win_more, product.more > 0);
  Number(r.append_count, product.more);
  if (m_game.channel.m_bTqLogo) TextKey(r.textnum, "shuijin");
  Literal(r.vipexp, Plus(product.count));
  Number(r.count, product.count);
  TextKey(r.price, product.price);
  SetButtonId(r.buy, product.id);
  Show(r.adfree, m_game.currency.m_vip == 0 && m_game.channel.m_bAdFree);
  // Rows 1 and 2 wear no badge; rows 3 to 5 show it as laid out.
  Show(r.hat, i >= 2);
}

void ShopPage::FillGold(std::size_t i) {
  const ExlIapGoldData& gold = m_game.price_data.GetGoldIapData();
  GoldRow& r = GoldAt(i);
  const bool tq = m_game.channel.m_bTqLogo;
  Show(r.textnum, false);
  if (i == 0) {
    Show(r.vip_exp_win, true);
    Literal(r.vipexp, Plus(gold.product.vip_exp));
    Show(r.crystal_flag, false);
    Number(r.count, gold.product.count);
    TextKey(r.price, gold.product.price);
    if (tq) Show(r.textnum, true);
  } else {
    const ExlGoldExchangeRow& exchange = gold.exchange[i - 1];
    Show(r.vip_exp_win, false);
    Show(r.sale, false);
    Number(r.count, exchange.cash);
    Number(r.price, m_game.vip_data.ShopPrice(exchange.crystal));
    if (tq) Image(r.energy, "w_shop_09");
  }
  SetButtonId(r.buy, static_cast<int>(i) + 1);
}

void ShopPage::FillItem(std::size_t i) {
  const std::string_view key = exl_shop_data.value.shop_item[i];
  ItemRow& r = ItemAt(i);
  TextKey(r.name, key);
  Number(r.have, m_game.item_data.GetItemCount(key));
  if (const ExlItemRow* item = m_game.item_data.GetItemRow(key)) {
    Image(r.icon, item->icon);
    TextKey(r.info, item->info);
    Number(r.price, m_game.vip_data.ShopPrice(item->price_buy));
    Image(r.price_type, item->price_type == "gold" ? "gold_dot" : "sj_dot");
  } else {
    m_game.Log("shop: no catalogue row for item " + std::string(key));
  }
  Literal(r.count, "1");
  SetButtonId(r.buy, static_cast<int>(i) + 1);
}

void ShopPage::UpdateList() {
  if (!m_list) return;
  m_list->ClearChildren();
  std::size_t rows = 0;
  if (m_type == TYPE_CRYSTAL) {
    rows = m_game.price_data.GetCrystalIapData().size();
    for (std::size_t i = 0; i < rows; ++i) FillCrystal(i);
    for (std::size_t i = 0; i < rows; ++i) {
      if (m_items_crystal[i].row) m_list->AddChild(*m_items_crystal[i].row);
    }
  } else if (m_type == TYPE_GOLD) {
    rows = 1 + m_game.price_data.GetGoldIapData().exchange.size();
    for (std::size_t i = 0; i < rows; ++i) FillGold(i);
    for (std::size_t i = 0; i < rows; ++i) {
      if (m_items_gold[i].row) m_list->AddChild(*m_items_gold[i].row);
    }
  } else if (m_type == TYPE_ITEM) {
    rows = exl_shop_data.value.shop_item.size();
    for (std::size_t i = 0; i < rows; ++i) FillItem(i);
    for (std::size_t i = 0; i < rows; ++i) {
      if (m_items_item[i].row) m_list->AddChild(*m_items_item[i].row);
    }
  }
  CalcLayout(m_list);
}

void ShopPage::ChangeType(int index) {
  if (index < TYPE_CRYSTAL || index > TYPE_ITEM) {
    m_game.Log("shop:ChangeType: no tab " + NumberText(index) + "; the tab stays");
    return;
  }
  if (index != m_type) m_type = index;
}

void ShopPage::ChangeType1(int index) {
  if (index == m_type) return;
  ChangeType(index);
  UpdateList();
}

int ShopPage::EventActive(platform::UiControl& /*object*/) {
  // Mend: a second opening while the store is open (a short exchange or item inside the store)
  // would start a second store over the first; it switches the tab instead.
  if (m_bOpen) {
    PressTab(m_btn_type[static_cast<std::size_t>(m_type)]);
    UpdateList();
    return 1;
  }
  m_bOpen = true;
  m_game.EventNotice("entershop");
  if (m_object) m_object->PlayAnimation("ani_iap", false, true);
  if (m_type < TYPE_CRYSTAL) m_type = TYPE_CRYSTAL;
  PressTab(m_btn_type[static_cast<std::size_t>(m_type)]);
  UpdateList();
  return 1;
}

void ShopPage::EventDeactive(platform::UiControl& /*object*/) {
  m_bOpen = false;
  m_game.EventNotice("leaveshop");
}

void ShopPage::EventSizeChanged() { UpdateList(); }

void ShopPage::Update(double /*elapsed*/) {
  if (m_game.platform.ui.IsEditor()) return;
  int mark = 0;
  const int window = m_game.price_data.m_doublecystalIndex;
  const auto windows = m_game.price_data.GetDoubleCrystalData();
  if (window > 0 && window <= static_cast<int>(windows.size()) && m_type == TYPE_CRYSTAL) {
    mark = windows[static_cast<std::size_t>(window - 1)].iap_index;
  }
  for (std::size_t i = 0; i < m_items_crystal.size(); ++i) {
    const bool shown = static_cast<int>(i) + 1 == mark;
    CrystalRow& r = m_items_crystal[i];
    if (r.mark && r.mark->IsVisible() != shown) r.mark->SetVisible(shown);
    if (shown) Literal(r.mark_time, m_game.DoubleCrystalRemainTime);
  }
  m_shownMark = mark > 0 && mark <= static_cast<int>(m_items_crystal.size()) ? mark : 0;
}

int ShopPage::EventKeyUp(int key) {
  if (key == 27) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

void ShopPage::ShowShort(int tab) {
  ChangeType(tab);
  m_game.ui.OpenDialog(kPage);
}

int ShopPage::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  m_game.ui.Close(kPage);
  return 1;
}

int ShopPage::Event_Crystal(std::string_view, int, int) {
  ChangeType1(TYPE_CRYSTAL);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int ShopPage::Event_Gold(std::string_view, int, int) {
  ChangeType1(TYPE_GOLD);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int ShopPage::Event_Item(std::string_view, int, int) {
  ChangeType1(TYPE_ITEM);
  m_game.audio.PlaySound("ui_tag", false);
  return 1;
}

int ShopPage::Event_CrystalBuy(std::string_view, int p0, int) {
  m_game.audio.PlaySound("ui_deal", false);
  // Only a product the crystal tab lists is asked for: never a restore or another product.
  if (!m_game.price_data.FindCrystalProduct(p0)) {
    m_game.Log("shop: no crystal product " + NumberText(p0) + "; nothing bought");
    return 1;
  }
  m_game.currency.BuyIap(p0);
  return 1;
}

int ShopPage::Event_GoldBuy(std::string_view, int p0, int) {
  m_game.audio.PlaySound("ui_deal", false);
  const ExlIapGoldData& gold = m_game.price_data.GetGoldIapData();
  if (p0 == 1) {
    m_game.currency.BuyIap(gold.product.id);
    return 1;
  }
  if (p0 < 2 || p0 > 1 + static_cast<int>(gold.exchange.size())) {
    m_game.Log("shop: no gold row " + NumberText(p0) + "; nothing bought");
    return 1;
  }
  const ExlGoldExchangeRow& exchange = gold.exchange[static_cast<std::size_t>(p0 - 2)];
  const double price = m_game.vip_data.ShopPrice(exchange.crystal);
  if (!m_game.currency.PayCrystal(price)) {
    ShowShort(TYPE_CRYSTAL);
    return 1;
  }
  m_game.currency.AddCash(exchange.cash);
  m_game.currency.PlayBarAnimation("ani_add_coin");
  m_game.EventNotice("exchange", exchange.cash);
  m_game.SaveAfterFrame();
  return 1;
}

int ShopPage::Event_ItemBuy(std::string_view, int p0, int) {
  m_game.audio.PlaySound("ui_deal", false);
  const auto items = exl_shop_data.value.shop_item;
  if (p0 < 1 || p0 > static_cast<int>(items.size())) {
    m_game.Log("shop: no item row " + NumberText(p0) + "; nothing bought");
    return 1;
  }
  const std::string_view key = items[static_cast<std::size_t>(p0 - 1)];
  const ExlItemRow* item = m_game.item_data.GetItemRow(key);
  if (!item) {
    m_game.Log("shop: no catalogue row for item " + std::string(key) + "; nothing bought");
    return 1;
  }
  const double price = m_game.vip_data.ShopPrice(item->price_buy);
  const bool cash = item->price_type == "gold";
  const bool paid = cash ? m_game.currency.PayCash(price) : m_game.currency.PayCrystal(price);
  if (!paid) {
    ShowShort(cash ? TYPE_GOLD : TYPE_CRYSTAL);
    return 1;
  }
  m_game.item_data.BuyItem(key);
  const std::size_t i = static_cast<std::size_t>(p0 - 1);
  if (i < m_items_item.size()) {
    Number(m_items_item[i].have, m_game.item_data.GetItemCount(key));
    if (m_items_item[i].row) m_items_item[i].row->PlayAnimation("ani_item_get", false, true);
  }
  m_game.SaveAfterFrame();
  return 1;
}

}  // namespace tarvik
