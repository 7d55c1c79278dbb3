#include "screens/store/pack_offers.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "game/game.h"
#include "race/levelinfo.h"
#include "screens/store/store_links.h"

namespace tarvik {

namespace {

using namespace store_ui;

// Numbered controls "<prefix>1" to "<prefix>n" of a page.
template <std::size_t N>
void FindNumbered(Game& game, platform::UiControl& page, std::string_view prefix, int n,
                  std::array<platform::UiControl*, N>& out) {
  for (int j = 1; j <= n && j <= static_cast<int>(N); ++j) {
    out[static_cast<std::size_t>(j - 1)] = game.ui.FindControl(page, std::string(prefix) + NumberText(j));
  }
}

// Closes the hint dialog when it is open (the offers open over the reward flow).
void CloseRewardHint(Game& game) {
  if (game.ui.IsOpen("rewardhint")) game.ui.Close("rewardhint");
}

}  // namespace

// ------------------------------------------------------------------------------------ carbag

namespace {
const ControlEvent kCarBagEvents[] = {
    Bind<&CarBagPage::Event_Buy>("btn_buy_giftbag"),
    Bind<&CarBagPage::Event_Close>("btn_close_carbag"),
};
const platform::LayoutName kCarBagNames[] = {
    {"", "ani_adbox"},         {"win_title_carbag", ""},   {"win_carname_carbag", ""}, {"win_carpic_carbag", ""},
    {"win_items_1", ""},       {"win_items_2", ""},        {"win_items_3", ""},        {"st_count_1", ""},
    {"st_count_2", ""},        {"st_count_3", ""},         {"adfree_car", ""},         {"st_oldprice_carbag", ""},
    {"ani_hand_carbag", "ani_hand"}, {"st_price_carbag", ""}, {"st_price_carbag_", ""}, {"st_buy_carbag", ""},
    {"btn_buy_giftbag", ""},   {"btn_close_carbag", ""},
};
}  // namespace

std::span<const ControlEvent> CarBagPage::ControlEvents() const { return kCarBagEvents; }
std::span<const platform::LayoutName> CarBagPage::LayoutNames() const { return kCarBagNames; }

void CarBagPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  m_title = ui.FindControl(object, "win_title_carbag");
  m_carname = ui.FindControl(object, "win_carname_carbag");
  m_carpic = ui.FindControl(object, "win_carpic_carbag");
  FindNumbered(m_game, object, "win_items_", 3, m_windows);
  FindNumbered(m_game, object, "st_count_", 3, m_counts);
  m_adfree = ui.FindControl(object, "adfree_car");
  m_oldprice = ui.FindControl(object, "st_oldprice_carbag");
  m_hand = ui.FindControl(object, "ani_hand_carbag");
  m_price = ui.FindControl(object, "st_price_carbag");
  m_price_large = ui.FindControl(object, "st_price_carbag_");
  m_label = ui.FindControl(object, "st_buy_carbag");
}

int CarBagPage::EventActive(platform::UiControl& /*object*/) {
  CloseRewardHint(m_game);
  if (m_object) m_object->PlayAnimation("ani_adbox", false, true);
  const ExlCarPackRow* pack = m_game.price_data.Get_CarBag_Data();
  m_product = pack ? pack->id : 0;
  if (!pack) {
    m_game.Log("carbag: no car pack chosen; nothing offered");
    return 1;
  }
  TextKey(m_title, pack->title);
  if (const ExlCarRow* car = m_game.car_data.GetCarRow(pack->car_name)) TextKey(m_carname, car->nametxt);
  Image(m_carpic, pack->graph);
  Show(m_windows[0], !pack->items.empty());
  Number(m_counts[0], static_cast<double>(pack->items.size()));
  Show(m_windows[1], pack->gold > 0);
  Number(m_counts[1], pack->gold);
  Show(m_windows[2], pack->crystal > 0);
  Number(m_counts[2], pack->crystal);
  ShowAdFree(m_game, m_adfree);
  ShowOldPrice(m_game, m_oldprice, pack->price_org);
  if (m_hand) {
    m_hand->SetVisible(true);
    m_hand->PlayAnimation("ani_hand", true, true);
  }
  ShowPrice(m_game, m_price, m_price_large, pack->price);
  ShowBuyLabel(m_game, m_label);
  return 1;
}

int CarBagPage::EventKeyUp(int key) {
  // The back key does exactly what the close button does.
  if (key == 27) m_game.ui.PressButton(kPage, "btn_close_carbag");
  return 1;
}

int CarBagPage::Event_Buy(std::string_view, int, int) {
  if (m_product != 0) {
    m_game.currency.BuyIap(m_product);
  } else {
    m_game.Log("carbag: no car pack shown; nothing bought");
  }
  m_game.ui.Close(kPage);
  return 1;
}

int CarBagPage::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  m_game.ui.Close(kPage);
  return 1;
}

// ------------------------------------------------------------------------------- item offers

void ItemBagOffer::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  m_title = ui.FindControl(object, m_names.title);
  FindNumbered(m_game, object, m_names.icon, m_names.slots, m_icons);
  FindNumbered(m_game, object, m_names.name, m_names.slots, m_itemNames);
  FindNumbered(m_game, object, m_names.count, m_names.slots, m_counts);
  m_adfree = ui.FindControl(object, m_names.adfree);
  m_oldprice = ui.FindControl(object, m_names.oldprice);
  m_buy = ui.FindControl(object, m_names.buy);
  m_price = ui.FindControl(object, m_names.price);
  m_price_large = ui.FindControl(object, m_names.price_large);
  m_label = ui.FindControl(object, m_names.label);
}

double ItemBagOffer::Fill() {
  CloseRewardHint(m_game);
  if (m_object) m_object->PlayAnimation("ani_adbox", false, true);
  const ExlItemPackRow* pack = m_game.price_data.Get_ItemBag_Data();
  m_product = pack ? pack->id : 0;
  if (!pack) {
    m_game.Log(std::string(m_names.page) + ": no item pack chosen; nothing offered");
    return 0;
  }
  TextKey(m_title, pack->title);
  double exp = 0;
  for (int j = 0; j < m_names.slots; ++j) {
    const std::size_t s = static_cast<std::size_t>(j);
    const bool used = s < pack->items.size();
    Show(m_icons[s], used);
    Show(m_itemNames[s], used);
    Show(m_counts[s], used);
    if (!used) continue;
    const ExlPackItem& item = pack->items[s];
    TextKey(m_itemNames[s], item.item);
    Number(m_counts[s], item.count);
    if (const ExlItemRow* row = m_game.item_data.GetItemRow(item.item)) {
      Image(m_icons[s], row->icon);
      exp += row->exp * item.count;
    }
  }
  ShowAdFree(m_game, m_adfree);
  ShowOldPrice(m_game, m_oldprice, pack->price_org);
  SetButtonId(m_buy, pack->id);
  ShowPrice(m_game, m_price, m_price_large, pack->price);
  ShowBuyLabel(m_game, m_label);
  return exp;
}

int ItemBagOffer::EventKeyUp(int key) {
  if (key == 27) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

int ItemBagOffer::Event_Buy(std::string_view, int p0, int) {
  // Only the pack shown is asked for, whatever id reached the handler.
  if (m_product != 0 && p0 == m_product) {
    m_game.currency.BuyIap(p0);
  } else {
    m_game.Log(std::string(m_names.page) + ": pack " + NumberText(p0) + " is not the one shown; nothing bought");
  }
  m_game.ui.Close(m_names.page);
  Closed();
  return 1;
}

int ItemBagOffer::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  m_game.ui.Close(m_names.page);
  Closed();
  return 1;
}

namespace {
const ItemBagOffer::Names kFourNames{.page = ItemBagFourPage::kPage,
                                     .title = "win_title_itembagfour",
                                     .icon = "sb_item_icon_",
                                     .name = "sb_item_name_",
                                     .count = "st_count_itembagfour_",
                                     .adfree = "adfree_itemfour",
                                     .oldprice = "st_oldprice_itembagour",
                                     .buy = "btn_buy_itembagfour",
                                     .price = "st_price_itembagour",
                                     .price_large = "st_price_itembagour_",
                                     .label = "st_buy_item4",
                                     .close = "btn_close_itembagfour",
                                     .slots = 4};
const ItemBagOffer::Names kFiveNames{.page = ItemBagFivePage::kPage,
                                     .title = "sb_title_itembagfive",
                                     .icon = "sb_itempagfive_icon_",
                                     .name = "sb_itempagfive_name_",
                                     .count = "st_count_itembagfive_",
                                     .adfree = "adfree_itemfive",
                                     .oldprice = "st_oldprice_itembagfive",
                                     .buy = "btn_buy_itembagfive",
                                     .price = "st_price_itembagfive",
                                     .price_large = "st_price_itembagfive_",
                                     .label = "st_buy_item5",
                                     .close = "btn_close_five",
                                     .slots = 5};

const ControlEvent kFourEvents[] = {
    Bind<&ItemBagOffer::Event_Buy>("btn_buy_itembagfour"),
    Bind<&ItemBagOffer::Event_Close>("btn_close_itembagfour"),
};
const platform::LayoutName kFourLayout[] = {
    {"", "ani_adbox"},
    {"win_title_itembagfour", ""},
    {"sb_item_icon_1", ""},
    {"sb_item_icon_4", ""},
    {"sb_item_name_1", ""},
    {"sb_item_name_4", ""},
    {"st_count_itembagfour_1", ""},
    {"st_count_itembagfour_4", ""},
    {"st_itemtotalexp", ""},
    {"adfree_itemfour", ""},
    {"st_oldprice_itembagour", ""},
    {"btn_buy_itembagfour", ""},
    {"st_price_itembagour", ""},
    {"st_price_itembagour_", ""},
    {"st_buy_item4", ""},
    {"btn_close_itembagfour", ""},
};
const ControlEvent kFiveEvents[] = {
    Bind<&ItemBagOffer::Event_Buy>("btn_buy_itembagfive"),
    Bind<&ItemBagOffer::Event_Close>("btn_close_five"),
};
const platform::LayoutName kFiveLayout[] = {
    {"", "ani_adbox"},
    {"sb_title_itembagfive", ""},
    {"sb_itempagfive_icon_1", ""},
    {"sb_itempagfive_icon_5", ""},
    {"sb_itempagfive_name_1", ""},
    {"sb_itempagfive_name_5", ""},
    {"st_count_itembagfive_1", ""},
    {"st_count_itembagfive_5", ""},
    {"adfree_itemfive", ""},
    {"st_oldprice_itembagfive", ""},
    {"btn_buy_itembagfive", ""},
    {"st_price_itembagfive", ""},
    {"st_price_itembagfive_", ""},
    {"st_buy_item5", ""},
    {"btn_close_five", ""},
};
}  // namespace

ItemBagFourPage::ItemBagFourPage(Game& game) : ItemBagOffer(game, kFourNames) {}
std::span<const ControlEvent> ItemBagFourPage::ControlEvents() const { return kFourEvents; }
std::span<const platform::LayoutName> ItemBagFourPage::LayoutNames() const { return kFourLayout; }

void ItemBagFourPage::EventInit(platform::UiControl& object) {
  ItemBagOffer::EventInit(object);
  m_totalexp = m_game.ui.FindControl(object, "st_itemtotalexp");
}

int ItemBagFourPage::EventActive(platform::UiControl& /*object*/) {
  Number(m_totalexp, Fill());
  return 1;
}

ItemBagFivePage::ItemBagFivePage(Game& game) : ItemBagOffer(game, kFiveNames) {}
std::span<const ControlEvent> ItemBagFivePage::ControlEvents() const { return kFiveEvents; }
std::span<const platform::LayoutName> ItemBagFivePage::LayoutNames() const { return kFiveLayout; }

int ItemBagFivePage::EventActive(platform::UiControl& /*object*/) {
  m_game.price_data.Set_ItemBag_Index(1);
  Fill();
  return 1;
}

void ItemBagFivePage::Closed() {
  // Mend: the race held for this offer stayed held for good. Every way out resumes it.
  if (m_game.levelinfo.m_bPause) m_game.levelinfo.Resume();
}

// ------------------------------------------------------------------------------------ iapone

namespace {
const ControlEvent kIapOneEvents[] = {
    Bind<&IapOnePage::Event_Buy>("btn_buyfili"),
    Bind<&IapOnePage::Event_Close>("btn_close_fuli"),
};
const platform::LayoutName kIapOneLayout[] = {{"btn_buyfili", ""}, {"btn_close_fuli", ""}};
}  // namespace

std::span<const ControlEvent> IapOnePage::ControlEvents() const { return kIapOneEvents; }
std::span<const platform::LayoutName> IapOnePage::LayoutNames() const { return kIapOneLayout; }

int IapOnePage::EventKeyUp(int key) {
  if (key == 27) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

int IapOnePage::Event_Buy(std::string_view, int, int) {
  m_game.currency.BuyIap(kWelfareProduct);
  return 1;
}

int IapOnePage::Event_Close(std::string_view, int, int) {
  m_game.ui.Close(kPage);
  return 1;
}

// ----------------------------------------------------------------------------- iap_doublecry

namespace {
const ControlEvent kDoubleEvents[] = {
    Bind<&IapDoubleCryPage::Event_Buy>("btn_buy_doublecry"),
    Bind<&IapDoubleCryPage::Event_Close>("btn_close_doublecry"),
};
const platform::LayoutName kDoubleLayout[] = {
    {"", "ani_adbox"}, {"st_remainTime_iap", ""}, {"sy_price_double", ""}, {"buy_num1", ""},
    {"buy_num2", ""},  {"buy_num3", ""},          {"send_num1", ""},       {"send_num2", ""},
    {"send_num3", ""}, {"btn_buy_doublecry", ""}, {"btn_close_doublecry", ""},
};
}  // namespace

std::span<const ControlEvent> IapDoubleCryPage::ControlEvents() const { return kDoubleEvents; }
std::span<const platform::LayoutName> IapDoubleCryPage::LayoutNames() const { return kDoubleLayout; }

void IapDoubleCryPage::EventInit(platform::UiControl& object) {
  m_object = &object;
  Ui& ui = m_game.ui;
  m_time = ui.FindControl(object, "st_remainTime_iap");
  m_price = ui.FindControl(object, "sy_price_double");
  m_buy = ui.FindControl(object, "btn_buy_doublecry");
  FindNumbered(m_game, object, "buy_num", 3, m_buyNum);
  FindNumbered(m_game, object, "send_num", 3, m_sendNum);
}

void IapDoubleCryPage::ShowWindow(int window) {
  m_window = window;
  m_product = 0;
  const auto windows = m_game.price_data.GetDoubleCrystalData();
  if (window > 0 && window <= static_cast<int>(windows.size())) {
    const int id = windows[static_cast<std::size_t>(window - 1)].iap_index;
    // The offer names its crystal product by id; a price set without that crystal product (the
    // publisher's, where the offer never opens) offers nothing rather than another product.
    if (const ExlIapCrystalRow* product = m_game.price_data.FindCrystalProduct(id)) {
      m_product = id;
      TextKey(m_price, product->price);
      const int count = static_cast<int>(product->count);
      const int digits[3] = {count / 100, (count % 100) / 10, count % 10};
      for (std::size_t i = 0; i < 3; ++i) {
        const std::string digit = NumberText(digits[i]);
        Image(m_buyNum[i], "buy_num" + digit);
        Image(m_sendNum[i], "send_num" + digit);
      }
    } else {
      m_game.Log("iap_doublecry: no crystal product " + NumberText(id) + " in this price set; nothing offered");
    }
  }
  // Mend: a window that ended while the offer was open left it offering window 0's product, and a
  // buy press asked for product 0, a restore. The offer stops: no product, no buy.
  EnableButton(m_buy, m_product != 0);
  if (m_product == 0) Literal(m_time, m_game.ui.DurationToString(0));
}

int IapDoubleCryPage::EventActive(platform::UiControl& /*object*/) {
  if (m_object) m_object->PlayAnimation("ani_adbox", false, true);
  const int window = m_game.price_data.m_doublecystalIndex;
  const auto windows = m_game.price_data.GetDoubleCrystalData();
  if (window > 0 && window <= static_cast<int>(windows.size())) {
    m_game.EventNotice("pop_double_crystal", windows[static_cast<std::size_t>(window - 1)].iap_index);
  }
  ShowWindow(window);
  Update(0);
  return 1;
}

void IapDoubleCryPage::Update(double /*elapsed*/) {
  if (m_game.platform.ui.IsEditor()) return;
  const int window = m_game.price_data.m_doublecystalIndex;
  if (window != m_window) ShowWindow(window);
  if (m_product != 0) Literal(m_time, m_game.DoubleCrystalRemainTime);
}

int IapDoubleCryPage::EventKeyUp(int key) {
  if (key == 27) Event_Close("BN_CLICK", 0, 0);
  return 1;
}

int IapDoubleCryPage::Event_Buy(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_deal", false);
  if (m_product == 0 || m_game.price_data.m_doublecystalIndex != m_window) {
    m_game.Log("iap_doublecry: the offer has ended; nothing bought");
    return 1;
  }
  m_game.currency.BuyIap(m_product);
  m_game.ui.Close(kPage);
  return 1;
}

int IapDoubleCryPage::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  m_game.ui.Close(kPage);
  return 1;
}

}  // namespace tarvik
