/*
 * Runs the store dialog with its crystal, gold and item tabs. m_type holds the current tab, and
 * UpdateList builds the rows of that tab alone from the price and shop tables. Each row puts an id
 * on its buy button, and the buy handler of the tab turns the id back into a product or a table
 * entry. Real-money products go to currency.BuyIap, while exchanges and items are paid at once
 * from the player's crystals or cash. When such a payment fails, ShowShort moves the store to the
 * tab that sells the lacking currency.
 */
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
    Bind<&ShopPage::Event_Close>("btn_close_shop"),       Bind<&ShopPage::Event_Crystal>("btn_crystal_shop"),
    Bind<&ShopPage::Event_Gold>("btn_gold_shop"),         Bind<&ShopPage::Event_Item>("btn_item_shop"),
    Bind<&ShopPage::Event_CrystalBuy>("btn_crystal_buy"), Bind<&ShopPage::Event_GoldBuy>("btn_gold_buy"),
    Bind<&ShopPage::Event_ItemBuy>("btn_item_buy"),
};

const platform::LayoutName kUses[] = {{"", "ani_iap"}, {"li_item_shop", "ani_item_get"}};

constexpr PageSpec kSpec{
    .page = ShopPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&ShopPage::Event_Close>()};

// The parts of each row, in the order the rows name them.
enum CrystalPart { kMore, kAppendCount, kTextnum7, kVipexpCry, kCountCrystal, kPriceCrystal, kCrystalBuy, kMark,
                   kMarkTime, kAdfree, kHat };
enum GoldPart { kTextnum6, kVipExpWin, kVipexpGold, kCrystalFlag, kCountGold, kPriceGold, kSale, kEnergy, kGoldBuy };
enum ItemPart { kItemName, kItemIcon, kItemHave, kItemInfo, kPriceItem, kPriceType, kCountItem, kItemBuy };

std::string Plus(double value) { return "+" + NumberText(value); }

}  // namespace

ShopPage::ShopPage(Game& game) : Page(game, kSpec) {}

// The buy button carries the product id, not the row position as in the other two tabs, so
// Event_CrystalBuy looks the product up by id. The mark and its time control are kept for Update,
// which shows and hides them with the double-crystal window.
void ShopPage::FillCrystal(const auto& r, std::size_t i) {
  const ExlIapCrystalRow& product = m_game.price_data.GetCrystalIapData()[i];
  Show(r[kMore], product.more > 0);
  Number(r[kAppendCount], product.more);
  if (m_game.channel.m_bTqLogo) TextKey(r[kTextnum7], "shuijin");
  Literal(r[kVipexpCry], Plus(product.count));
  Number(r[kCountCrystal], product.count);
  TextKey(r[kPriceCrystal], product.price);
  SetButtonId(r[kCrystalBuy], product.id);
  m_win_doublecrystal[i] = r[kMark];
  m_st_time_doublecry[i] = r[kMarkTime];
  ShowAdFree(m_game, r[kAdfree]);
  // Rows 1 and 2 wear no badge; rows 3 to 5 show it as laid out.
  Show(r[kHat], i >= 2);
}

// Row 0 is the real-money product; a row i above 0 is exchange[i - 1], priced in crystals. The
// button carries i + 1, so the fourth row (i = 3) shows exchange[2] with id 4, and Event_GoldBuy
// gets back to it with p0 - 2. The two formulas have to change together.
void ShopPage::FillGold(const auto& r, std::size_t i) {
  const ExlIapGoldData& gold = m_game.price_data.GetGoldIapData();
  const bool tq = m_game.channel.m_bTqLogo;
  Show(r[kTextnum6], false);
  if (i == 0) {
    Show(r[kVipExpWin], true);
    Literal(r[kVipexpGold], Plus(gold.product.vip_exp));
    Show(r[kCrystalFlag], false);
    Number(r[kCountGold], gold.product.count);
    TextKey(r[kPriceGold], gold.product.price);
    if (tq) Show(r[kTextnum6], true);
  } else {
    const ExlGoldExchangeRow& exchange = gold.exchange[i - 1];
    Show(r[kVipExpWin], false);
    Show(r[kSale], false);
    Number(r[kCountGold], exchange.cash);
    // Event_GoldBuy applies the same ShopPrice to the same field, which keeps the price shown and
    // the price charged on one rule.
    Number(r[kPriceGold], m_game.vip_data.ShopPrice(exchange.crystal));
    if (tq) Image(r[kEnergy], "w_shop_09");
  }
  SetButtonId(r[kGoldBuy], static_cast<int>(i) + 1);
}

// An item without a data row gets its name, owned count and quantity, but its icon, info and price
// stay untouched; Event_ItemBuy returns for it before taking a payment. The row and its
// owned-count control are kept so that a purchase can refresh them without rebuilding the list.
void ShopPage::FillItem(const auto& r, std::size_t i) {
  const std::string_view key = exl_shop_data.value.shop_item[i];
  TextKey(r[kItemName], key);
  Number(r[kItemHave], m_game.item_data.GetItemCount(key));
  if (const ExlItemRow* item = m_game.item_data.GetItemRow(key)) {
    Image(r[kItemIcon], item->icon);
    TextKey(r[kItemInfo], item->info);
    Number(r[kPriceItem], m_game.vip_data.ShopPrice(item->price_buy));
    Image(r[kPriceType], item->price_type == "gold" ? "gold_dot" : "sj_dot");
  }
  Literal(r[kCountItem], "1");
  SetButtonId(r[kItemBuy], static_cast<int>(i) + 1);
  m_itemRows[i] = r.control;
  m_itemHave[i] = r[kItemHave];
}

// The pointer lists get their full size before Fill because the row callbacks assign to them by
// index. Moving to another tab does not clear them: they keep the controls of their last build.
void ShopPage::UpdateList() {
  if (m_type == TYPE_CRYSTAL) {
    const std::size_t n = m_game.price_data.GetCrystalIapData().size();
    m_win_doublecrystal.assign(n, nullptr);
    m_st_time_doublecry.assign(n, nullptr);
    m_items_crystal.Fill(n, [this](const auto& row, std::size_t i) { FillCrystal(row, i); });
  } else if (m_type == TYPE_GOLD) {
    m_items_gold.Fill(1 + m_game.price_data.GetGoldIapData().exchange.size(),
                      [this](const auto& row, std::size_t i) { FillGold(row, i); });
  } else if (m_type == TYPE_ITEM) {
    const std::size_t n = exl_shop_data.value.shop_item.size();
    m_itemRows.assign(n, nullptr);
    m_itemHave.assign(n, nullptr);
    m_items_item.Fill(n, [this](const auto& row, std::size_t i) { FillItem(row, i); });
  }
}

// Only records the tab, so ShowShort can choose one before the store opens. The range check
// matters because EventActive uses m_type - 1 as an index into m_btn_type.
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
  // Mend: a second opening while the store is open (a short exchange or item inside the store,
  // or a caller over it) would start a second store over the first; it switches the tab instead.
  if (m_bOpen) {
    // m_type already holds the wanted tab, so a press that ends in ChangeType1 returns without a
    // rebuild; the rows have to be built by the call that follows.
    PressTab(m_btn_type[static_cast<std::size_t>(m_type - 1)]);
    UpdateList();
    return 1;
  }
  m_bOpen = true;
  m_game.EventNotice("entershop");
  if (m_object) m_object->PlayAnimation("ani_iap", false, true);
  // A tab recorded earlier, by ShowShort or by the last visit, is kept; only a value below the
  // first tab falls back to crystals.
  if (m_type < TYPE_CRYSTAL) m_type = TYPE_CRYSTAL;
  PressTab(m_btn_type[static_cast<std::size_t>(m_type - 1)]);
  UpdateList();
  return 1;
}

// Clearing m_bOpen makes the next opening a full one, with its notice and animation. Left set, it
// would only switch the tab.
void ShopPage::EventDeactive(platform::UiControl& /*object*/) {
  m_bOpen = false;
  m_game.EventNotice("leaveshop");
}

void ShopPage::EventSizeChanged() { UpdateList(); }

// mark stays 0 when no window is open or another tab is current; rows compare i + 1 with it, so 0
// matches none and hides all marks, while 3 shows the one at index 2. SetVisible is called only
// when the visibility changes.
void ShopPage::Update(double /*elapsed*/) {
  if (m_game.platform.ui.IsEditor()) return;
  int mark = 0;
  const int window = m_game.price_data.m_doublecystalIndex;
  const auto windows = m_game.price_data.GetDoubleCrystalData();
  if (window > 0 && window <= static_cast<int>(windows.size()) && m_type == TYPE_CRYSTAL) {
    mark = windows[static_cast<std::size_t>(window - 1)].iap_index;
  }
  for (std::size_t i = 0; i < m_win_doublecrystal.size(); ++i) {
    const bool shown = static_cast<int>(i) + 1 == mark;
    platform::UiControl* win = m_win_doublecrystal[i];
    if (win && win->IsVisible() != shown) win->SetVisible(shown);
    if (shown) Literal(m_st_time_doublecry[i], m_game.DoubleCrystalRemainTime);
  }
}

// The tab is recorded before the dialog opens because EventActive presses and builds the tab it
// finds in m_type, whether the store was closed or is already open.
void ShopPage::ShowShort(int tab) {
  ChangeType(tab);
  m_game.ui.OpenDialog(kPage);
}

int ShopPage::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  ClosePage();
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
  // The cash is added only after PayCrystal reports success; on failure nothing is credited and
  // the store turns to the crystal tab. The save is requested after both changes, so it covers the
  // payment and the cash together.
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
  if (!item) return 1;
  const double price = m_game.vip_data.ShopPrice(item->price_buy);
  // Any price_type other than "gold" is charged in crystals, the same test that picks the price
  // icon in FillItem. It also decides which tab opens when the payment fails.
  const bool cash = item->price_type == "gold";
  const bool paid = cash ? m_game.currency.PayCash(price) : m_game.currency.PayCrystal(price);
  if (!paid) {
    ShowShort(cash ? TYPE_GOLD : TYPE_CRYSTAL);
    return 1;
  }
  m_game.item_data.BuyItem(key);
  const std::size_t i = static_cast<std::size_t>(p0 - 1);
  // m_itemRows is sized when the item tab is built, separately from the table checked above, so
  // the position is tested against it too. The row is updated in place, and its animation plays on
  // the control already shown.
  if (i < m_itemRows.size()) {
    Number(m_itemHave[i], m_game.item_data.GetItemCount(key));
    if (m_itemRows[i]) m_itemRows[i]->PlayAnimation("ani_item_get", false, true);
  }
  m_game.SaveAfterFrame();
  return 1;
}

}  // namespace tarvik
