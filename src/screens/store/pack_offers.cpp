/*
 * Fills the real-money offer dialogs from price_data and hands a purchase request to
 * currency.BuyIap; no handler here credits anything. The car, item and double-crystal offers store
 * the id of what they show in m_product, with 0 for nothing, and their buy handlers test it before
 * asking. The two item pack pages share ItemBagOffer, where Fill does the display and the Closed
 * hook runs at the end of both the buy and the close handler. The double-crystal page also
 * compares the open window in Update and switches or stops its offer with it.
 */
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

// The offers open over the reward flow: its hint dialog goes.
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
const platform::LayoutName kCarBagUses[] = {{"", "ani_adbox"}};
// Names no back handler, unlike the other specs below; CarBagPage overrides OnBack for the back
// key instead.
constexpr PageSpec kCarBagSpec{.page = CarBagPage::kPage, .events = kCarBagEvents, .uses = kCarBagUses};
}  // namespace

CarBagPage::CarBagPage(Game& game) : Page(game, kCarBagSpec) {}

int CarBagPage::EventActive(platform::UiControl& /*object*/) {
  CloseRewardHint(m_game);
  if (m_object) m_object->PlayAnimation("ani_adbox", false, true);
  const ExlCarPackRow* pack = m_game.price_data.Get_CarBag_Data();
  // Set before the early return, so an opening without a pack clears the id left by an earlier one
  // and Event_Buy has nothing to ask for.
  m_product = pack ? pack->id : 0;
  if (!pack) {
    m_game.Log("carbag: no car pack chosen; nothing offered");
    return 1;
  }
  TextKey(m_title, pack->title);
  if (const ExlCarRow* car = m_game.car_data.GetCarRow(pack->car_name)) TextKey(m_carname, car->nametxt);
  Image(m_carpic, pack->graph);
  Show(m_windows[0], !pack->items.empty());
  // The number is the length of items, so a pack with two entries shows 2 whatever those entries
  // hold. Gold and crystal below show their amounts, and each of the three windows is hidden when
  // its number is 0.
  Number(m_counts[0], static_cast<double>(pack->items.size()));
  Show(m_windows[1], pack->gold > 0);
  Number(m_counts[1], pack->gold);
  Show(m_windows[2], pack->crystal > 0);
  Number(m_counts[2], pack->crystal);
  ShowAdFree(m_game, m_adfree);
  ShowOldPrice(m_game, m_oldprice, pack->price_org);
  m_hand.Show(true);
  m_hand.Play("ani_hand", true);
  ShowPrice(m_game, m_price, m_price_large, pack->price);
  ShowBuyLabel(m_game, m_label);
  return 1;
}

int CarBagPage::OnBack() {
  m_game.ui.PressButton(kPage, "btn_close_carbag");
  return 1;
}

// The dialog closes whether or not a request went out. The test keeps product 0 away from BuyIap,
// where it would ask for a restore.
int CarBagPage::Event_Buy(std::string_view, int, int) {
  if (m_product != 0) {
    m_game.currency.BuyIap(m_product);
  } else {
    m_game.Log("carbag: no car pack shown; nothing bought");
  }
  ClosePage();
  return 1;
}

int CarBagPage::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  ClosePage();
  return 1;
}

// ------------------------------------------------------------------------------- item offers

template <std::size_t N>
ItemBagOffer<N>::ItemBagOffer(Game& game, const PageSpec& spec, const Names& names)
    : Page(game, spec),
      m_title(*this, names.title),
      m_icons(*this, names.icon),
      m_itemNames(*this, names.name),
      m_counts(*this, names.count),
      m_adfree(*this, names.adfree),
      m_oldprice(*this, names.oldprice),
      m_buy(*this, names.buy),
      m_price(*this, names.price),
      m_price_large(*this, names.price_large),
      m_label(*this, names.label) {}

// Shows up to N entries of the pack chosen in price_data and adds up exp times count for them: 3
// items of 50 and 1 of 200 return 350. Slots past the end of the pack are hidden. With no pack
// chosen it returns 0 before touching the slots and the price, and m_product is 0, which makes
// Event_Buy refuse.
template <std::size_t N>
double ItemBagOffer<N>::Fill() {
  if (m_bCloseHint) CloseRewardHint(this->m_game);
  if (this->m_object) this->m_object->PlayAnimation("ani_adbox", false, true);
  const ExlItemPackRow* pack = this->m_game.price_data.Get_ItemBag_Data();
  m_product = pack ? pack->id : 0;
  if (!pack) {
    this->m_game.Log(std::string(this->PageName()) + ": no item pack chosen; nothing offered");
    return 0;
  }
  TextKey(m_title, pack->title);
  double exp = 0;
  for (std::size_t s = 0; s < N; ++s) {
    const bool used = s < pack->items.size();
    Show(m_icons[s], used);
    Show(m_itemNames[s], used);
    Show(m_counts[s], used);
    if (!used) continue;
    const ExlPackItem& item = pack->items[s];
    TextKey(m_itemNames[s], item.item);
    Number(m_counts[s], item.count);
    // An item missing from item_data still shows its name and count, but its icon is left
    // untouched and it adds no experience.
    if (const ExlItemRow* row = this->m_game.item_data.GetItemRow(item.item)) {
      Image(m_icons[s], row->icon);
      exp += row->exp * item.count;
    }
  }
  ShowAdFree(this->m_game, m_adfree);
  ShowOldPrice(this->m_game, m_oldprice, pack->price_org);
  // The id travels with the button and comes back as p0 of Event_Buy, which compares it with
  // m_product.
  SetButtonId(m_buy, pack->id);
  ShowPrice(this->m_game, m_price, m_price_large, pack->price);
  ShowBuyLabel(this->m_game, m_label);
  return exp;
}

// The test for 0 matters when no pack is shown: a p0 of 0 would equal m_product and pass the
// comparison alone. ClosePage and Closed follow on both outcomes, so a refused request still
// reaches the hook of the derived page.
template <std::size_t N>
int ItemBagOffer<N>::Event_Buy(std::string_view, int p0, int) {
  // Only the pack shown is asked for, whatever id reached the handler.
  if (m_product != 0 && p0 == m_product) {
    this->m_game.currency.BuyIap(p0);
  } else {
    this->m_game.Log(std::string(this->PageName()) + ": pack " + NumberText(p0) +
                     " is not the one shown; nothing bought");
  }
  this->ClosePage();
  Closed();
  return 1;
}

template <std::size_t N>
int ItemBagOffer<N>::Event_Close(std::string_view, int, int) {
  this->m_game.audio.PlaySound("ui_close", false);
  this->ClosePage();
  Closed();
  return 1;
}

// The member bodies stand in this source file, so the slot counts that other files may use are
// instantiated here. A further size needs a line of its own.
template class ItemBagOffer<4>;
template class ItemBagOffer<5>;

namespace {
// icon, name and count each serve a set of four slot controls; the other names stand for one
// control each.
constexpr ItemBagOffer<4>::Names kFourNames{.title = "win_title_itembagfour",
                                            .icon = "sb_item_icon_",
                                            .name = "sb_item_name_",
                                            .count = "st_count_itembagfour_",
                                            .adfree = "adfree_itemfour",
                                            .oldprice = "st_oldprice_itembagour",
                                            .buy = "btn_buy_itembagfour",
                                            .price = "st_price_itembagour",
                                            .price_large = "st_price_itembagour_",
                                            .label = "st_buy_item4"};
constexpr ItemBagOffer<5>::Names kFiveNames{.title = "sb_title_itembagfive",
                                            .icon = "sb_itempagfive_icon_",
                                            .name = "sb_itempagfive_name_",
                                            .count = "st_count_itembagfive_",
                                            .adfree = "adfree_itemfive",
                                            .oldprice = "st_oldprice_itembagfive",
                                            .buy = "btn_buy_itembagfive",
                                            .price = "st_price_itembagfive",
                                            .price_large = "st_price_itembagfive_",
                                            .label = "st_buy_item5"};

const ControlEvent kFourEvents[] = {
    Bind<&ItemBagOffer<4>::Event_Buy>("btn_buy_itembagfour"),
    Bind<&ItemBagOffer<4>::Event_Close>("btn_close_itembagfour"),
};
const ControlEvent kFiveEvents[] = {
    Bind<&ItemBagOffer<5>::Event_Buy>("btn_buy_itembagfive"),
    Bind<&ItemBagOffer<5>::Event_Close>("btn_close_five"),
};
const platform::LayoutName kOfferUses[] = {{"", "ani_adbox"}};
constexpr PageSpec kFourSpec{.page = ItemBagFourPage::kPage,
                             .events = kFourEvents,
                             .uses = kOfferUses,
                             .back = BackTo<&ItemBagOffer<4>::Event_Close>()};
// Back runs Event_Close, so leaving with the back key also ends in Closed, which the five-item
// offer needs to resume the race.
constexpr PageSpec kFiveSpec{.page = ItemBagFivePage::kPage,
                             .events = kFiveEvents,
                             .uses = kOfferUses,
                             .back = BackTo<&ItemBagOffer<5>::Event_Close>()};
}  // namespace

// m_bCloseHint is read in Fill, at opening, so setting it in the constructor body is early enough.
// The five-item page keeps the default false and leaves the reward hint alone.
ItemBagFourPage::ItemBagFourPage(Game& game) : ItemBagOffer(game, kFourSpec, kFourNames) { m_bCloseHint = true; }

int ItemBagFourPage::EventActive(platform::UiControl& /*object*/) {
  Number(m_totalexp, Fill());
  return 1;
}

ItemBagFivePage::ItemBagFivePage(Game& game) : ItemBagOffer(game, kFiveSpec, kFiveNames) {}

int ItemBagFivePage::EventActive(platform::UiControl& /*object*/) {
  // Has to come before Fill, which reads the chosen pack through Get_ItemBag_Data. The choice
  // lives in price_data, not in this page, so it outlasts the dialog until someone sets another
  // index.
  m_game.price_data.Set_ItemBag_Index(1);
  Fill();
  return 1;
}

// Both handlers of the base call this last, so a request, a refused request and a close all end
// here. The m_bPause test skips Resume when the race is not paused.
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
constexpr PageSpec kIapOneSpec{
    .page = IapOnePage::kPage, .events = kIapOneEvents, .back = BackTo<&IapOnePage::Event_Close>()};
}  // namespace

IapOnePage::IapOnePage(Game& game) : Page(game, kIapOneSpec) {}

// The id is a constant and not taken from the button, so there is no shown product to compare it
// with.
int IapOnePage::Event_Buy(std::string_view, int, int) {
  m_game.currency.BuyIap(kWelfareProduct);
  return 1;
}

int IapOnePage::Event_Close(std::string_view, int, int) {
  ClosePage();
  return 1;
}

// ----------------------------------------------------------------------------- iap_doublecry

namespace {
const ControlEvent kDoubleEvents[] = {
    Bind<&IapDoubleCryPage::Event_Buy>("btn_buy_doublecry"),
    Bind<&IapDoubleCryPage::Event_Close>("btn_close_doublecry"),
};
const platform::LayoutName kDoubleUses[] = {{"", "ani_adbox"}};
constexpr PageSpec kDoubleSpec{.page = IapDoubleCryPage::kPage,
                               .events = kDoubleEvents,
                               .uses = kDoubleUses,
                               .back = BackTo<&IapDoubleCryPage::Event_Close>()};
}  // namespace

IapDoubleCryPage::IapDoubleCryPage(Game& game) : Page(game, kDoubleSpec) {}

// Shows the offer of a window given by its 1-based position: 2 reads windows[1]. m_window and
// m_product are set first. The one keeps Update from repeating this call until the window changes;
// the other makes each path that finds no product end with the buy button disabled and the time at
// zero.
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
      // Splits the count into three images: 120 gives 1, 2, 0 and 80 gives 0, 8, 0. Each part is a
      // single digit only for counts from 0 to 999. The buy and the send images use the same
      // digits, so both show the same number.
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
  // Update leaves the time alone while there is no product, so the zero written here stays.
  if (m_product == 0) Literal(m_time, m_game.ui.DurationToString(0));
}

// Calls ShowWindow without comparing m_window, so a new opening refills the controls even when the
// window is the same as last time. Update(0) then writes the remaining time at once; it finds the
// window unchanged and does not fill a second time.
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

// A change of window while the dialog is open swaps the product in place. When the window ends,
// the position no longer matches m_window and ShowWindow stops the offer.
void IapDoubleCryPage::Update(double /*elapsed*/) {
  if (m_game.platform.ui.IsEditor()) return;
  const int window = m_game.price_data.m_doublecystalIndex;
  if (window != m_window) ShowWindow(window);
  if (m_product != 0) Literal(m_time, m_game.DoubleCrystalRemainTime);
}

// The window is compared again because it can change after the last Update, while m_product still
// holds the old product. A refused press leaves the dialog open; a request closes it.
int IapDoubleCryPage::Event_Buy(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_deal", false);
  if (m_product == 0 || m_game.price_data.m_doublecystalIndex != m_window) {
    m_game.Log("iap_doublecry: the offer has ended; nothing bought");
    return 1;
  }
  m_game.currency.BuyIap(m_product);
  ClosePage();
  return 1;
}

int IapDoubleCryPage::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  ClosePage();
  return 1;
}

}  // namespace tarvik
