/*
 * Lists the packs on sale by tab and turns a press on a row into a purchase request. UpdateList
 * empties the list, refills it from the price data and lays it out; it runs at opening, on a tab
 * change, on a size change and when called from outside. Row controls are not built anew each
 * time: CarAt and FourAt keep them in vectors that only grow, so each fill must also undo what an
 * earlier fill left behind. The product id put on a buy button is what the buy handlers look up
 * before they call BuyIap.
 */
#include "screens/store/giftpack_page.h"

#include <string>

#include "common/number_text.h"
#include "core/audio.h"
#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "game/game.h"
#include "screens/store/store_links.h"
#include "ui/controls/list_box.h"

namespace tarvik {

namespace {

using namespace store_ui;

// One handler serves the buy buttons of both item layouts, as it takes the product from p0 and not
// from the button's name.
const ControlEvent kEvents[] = {
    Bind<&GiftPackPage::Event_CarBag>("btn_carbag"),
    Bind<&GiftPackPage::Event_ItemBag>("btn_itembag"),
    Bind<&GiftPackPage::Event_BuyCar>("btn_buycarbag_gift"),
    Bind<&GiftPackPage::Event_BuyItems>("btn_buyfive_gift"),
    Bind<&GiftPackPage::Event_BuyItems>("btn_buy_four"),
    Bind<&GiftPackPage::Event_BuyFuli>("gift_fuli"),
    Bind<&GiftPackPage::Event_Close>("btn_close_giftpack"),
};

// The names found inside the row templates (the rows' parts), and the clip the page plays.
const platform::LayoutName kUses[] = {
    {"", "ani_record"},
    {"car_title", ""}, {"car_name_gift", ""}, {"car_pic_gift", ""}, {"car_itemspack", ""},
    {"carbag_itemcount_gift", ""}, {"st_extra_reward", ""}, {"car_append_gold", ""}, {"gold_count_gift", ""},
    {"car_append_crystal", ""}, {"crystal_count_gift", ""}, {"carbag_oldprice_gift", ""},
    {"carbag_price_gift", ""}, {"carbag_price_gift_", ""}, {"st_buy_pack_car", ""}, {"adfree_carbag", ""},
    {"btn_buycarbag_gift", ""}, {"st_vipexp_car", ""}, {"five_name_1", ""}, {"five_name_2", ""},
    {"five_name_3", ""}, {"five_name_4", ""}, {"five_name_5", ""}, {"five_icon_1", ""}, {"five_icon_2", ""},
    {"five_icon_3", ""}, {"five_icon_4", ""}, {"five_icon_5", ""}, {"five_count_1", ""}, {"five_count_2", ""},
    {"five_count_3", ""}, {"five_count_4", ""}, {"five_count_5", ""}, {"oldprice_five", ""},
    {"price_five", ""}, {"price_five_", ""}, {"st_buy_pack_items", ""}, {"btn_buyfive_gift", ""},
    {"st_vipexp_five", ""}, {"adfree_five", ""}, {"four_title", ""}, {"four_name_1", ""}, {"four_name_2", ""},
    {"four_name_3", ""}, {"four_name_4", ""}, {"four_icon_1", ""}, {"four_icon_2", ""}, {"four_icon_3", ""},
    {"four_icon_4", ""}, {"four_count_1", ""}, {"four_count_2", ""}, {"four_count_3", ""},
    {"four_count_4", ""}, {"four_exp", ""}, {"four_oldprice", ""}, {"four_price", ""}, {"four_price_", ""},
    {"st_buy_pack_upgrade", ""}, {"btn_buy_four", ""}, {"st_vipexp_four", ""}, {"adfree_four", ""}
};

constexpr PageSpec kSpec{
    .page = GiftPackPage::kPage, .events = kEvents, .uses = kUses, .back = BackTo<&GiftPackPage::Event_Close>()};

constexpr platform::Tint kGrey{0.4, 0.4, 0.4, 1};
constexpr platform::Tint kFull{1, 1, 1, 1};

std::string Plus(double value) { return "+" + NumberText(value); }

}  // namespace

GiftPackPage::GiftPackPage(Game& game) : Page(game, kSpec) {}

// Tells the welfare row's script which list it sits in, and finds the parts of the five-item row
// once. That row needs no vector, since a list holds at most one of it.
void GiftPackPage::OnInit(platform::UiControl& /*page*/) {
  if (m_fuli && m_list) {
    if (auto* row = dynamic_cast<ListButton*>(m_fuli->Script())) row->SetListBox(*m_list);
  }
  m_fiveRow = MakeItemRow(m_five_template, true);
}

// Returns row i, making the missing ones up to it. The first row is the template itself and later
// ones are clones, so CarAt(2) on an empty vector stores the template and two clones. The
// reference holds only until a later call grows the vector.
GiftPackPage::CarRow& GiftPackPage::CarAt(std::size_t i) {
  while (m_carRows.size() <= i) {
    CarRow r;
    // Without a template the entry is stored with null pointers, so the loop still ends and index
    // i stays valid; users of the row must allow for null.
    r.row = m_car_template ? (m_carRows.empty() ? m_car_template.get() : m_car_template->Clone()) : nullptr;
    if (r.row) {
      auto find = [&](std::string_view name) { return FindIn(*r.row, name); };
      r.title = find("car_title");
      r.name = find("car_name_gift");
      r.pic = find("car_pic_gift");
      r.itemspack = find("car_itemspack");
      r.itemcount = find("carbag_itemcount_gift");
      r.extra = find("st_extra_reward");
      r.gold = find("car_append_gold");
      r.gold_count = find("gold_count_gift");
      r.crystal = find("car_append_crystal");
      r.crystal_count = find("crystal_count_gift");
      r.oldprice = find("carbag_oldprice_gift");
      r.price = find("carbag_price_gift");
      r.price_large = find("carbag_price_gift_");
      r.label = find("st_buy_pack_car");
      r.adfree = find("adfree_carbag");
      r.buy = find("btn_buycarbag_gift");
      r.vipexp = find("st_vipexp_car");
    }
    m_carRows.push_back(r);
  }
  return m_carRows[i];
}

// Finds a row's parts by names put together from prefix, kind and number: for the five-item layout
// j = 3 gives "five_name_3", kept at index 2. The two layouts have different parts, so a four-item
// row leaves index 4 null and a five-item row leaves title and exp null.
GiftPackPage::ItemRow GiftPackPage::MakeItemRow(platform::UiControl* row, bool five) {
  ItemRow r;
  r.row = row;
  if (!row) return r;
  auto find = [&](std::string_view name) { return FindIn(*row, name); };
  const std::string prefix = five ? "five_" : "four_";
  const int slots = five ? 5 : 4;
  for (int j = 1; j <= slots; ++j) {
    const std::size_t s = static_cast<std::size_t>(j - 1);
    r.names[s] = find(prefix + "name_" + NumberText(j));
    r.icons[s] = find(prefix + "icon_" + NumberText(j));
    r.counts[s] = find(prefix + "count_" + NumberText(j));
  }
  if (five) {
    r.oldprice = find("oldprice_five");
    r.price = find("price_five");
    r.price_large = find("price_five_");
    r.label = find("st_buy_pack_items");
    r.buy = find("btn_buyfive_gift");
    r.vipexp = find("st_vipexp_five");
    r.adfree = find("adfree_five");
  } else {
    r.title = find("four_title");
    r.exp = find("four_exp");
    r.oldprice = find("four_oldprice");
    r.price = find("four_price");
    r.price_large = find("four_price_");
    r.label = find("st_buy_pack_upgrade");
    r.buy = find("btn_buy_four");
    r.vipexp = find("st_vipexp_four");
    r.adfree = find("adfree_four");
  }
  return r;
}

// Works as CarAt does, for the four-item layout: the template serves as the first row, and the
// reference is good until the vector grows.
GiftPackPage::ItemRow& GiftPackPage::FourAt(std::size_t i) {
  while (m_fourRows.size() <= i) {
    platform::UiControl* row =
        m_four_template ? (m_fourRows.empty() ? m_four_template.get() : m_four_template->Clone()) : nullptr;
    m_fourRows.push_back(MakeItemRow(row, false));
  }
  return m_fourRows[i];
}

void GiftPackPage::AddRow(platform::UiControl* row) {
  if (!row || !m_list) return;
  // Rows are used again from one list to the next, so the scroll position is set back before the
  // row is added.
  row->SetScrollPos({0, 0});
  m_list->AddChild(*row);
}

// Fills one item row. Cells are shown or hidden explicitly because the row may last have held
// another pack: three items in the five-item layout show cells 0 to 2 and hide 3 and 4. Items
// beyond the layout's slots are not listed.
void GiftPackPage::FillItemRow(ItemRow& r, const ExlItemPackRow& pack, bool five) {
  const int slots = five ? 5 : 4;
  double exp = 0;
  for (int j = 0; j < slots; ++j) {
    const std::size_t s = static_cast<std::size_t>(j);
    const bool used = s < pack.items.size();
    Show(r.names[s], used);
    Show(r.icons[s], used);
    Show(r.counts[s], used);
    if (!used) continue;
    const ExlPackItem& item = pack.items[s];
    TextKey(r.names[s], item.item);
    Number(r.counts[s], item.count);
    // An item unknown to the item data keeps its name and count but adds nothing to the total. Two
    // known items with exp 10 and 20, in counts 3 and 1, make 10 * 3 + 20 * 1 = 50.
    if (const ExlItemRow* row = m_game.item_data.GetItemRow(item.item)) {
      Image(r.icons[s], row->icon);
      exp += row->exp * item.count;
    }
  }
  // Only the four-item layout has a title and an experience total; for the other the sum is
  // dropped.
  if (!five) {
    TextKey(r.title, pack.title);
    Number(r.exp, exp);
  }
  ShowOldPrice(m_game, r.oldprice, pack.price_org);
  ShowPrice(m_game, r.price, r.price_large, pack.price);
  ShowBuyLabel(m_game, r.label);
  // Ties the button to this pack. It must be renewed at each fill, or a reused row would still ask
  // for the product it held before.
  SetButtonId(r.buy, pack.id);
  Literal(r.vipexp, Plus(pack.vip_exp));
  ShowAdFree(m_game, r.adfree);
}

// Works in two passes, first filling and adding a row for each car pack, then setting tint and
// input by ownership. The welfare row, if due, goes in last.
void GiftPackPage::AddCarRows() {
  const auto packs = m_game.price_data.GetCarPack();
  for (std::size_t i = 0; i < packs.size(); ++i) {
    const ExlCarPackRow& pack = packs[i];
    CarRow& r = CarAt(i);
    if (r.row) r.row->PlayAnimation("ani_guang", true, false);
    TextKey(r.title, pack.title);
    if (const ExlCarRow* car = m_game.car_data.GetCarRow(pack.car_name)) TextKey(r.name, car->nametxt);
    Image(r.pic, pack.graph);
    Show(r.itemspack, !pack.items.empty());
    Number(r.itemcount, static_cast<double>(pack.items.size()));
    // The extra block appears if either bonus is present, and each bonus then has its own switch:
    // 500 gold and 0 crystals show the block and the gold part but hide the crystal part.
    Show(r.extra, pack.gold > 0 || pack.crystal > 0);
    Show(r.gold, pack.gold > 0);
    Number(r.gold_count, pack.gold);
    Show(r.crystal, pack.crystal > 0);
    Number(r.crystal_count, pack.crystal);
    ShowOldPrice(m_game, r.oldprice, pack.price_org);
    ShowPrice(m_game, r.price, r.price_large, pack.price);
    ShowBuyLabel(m_game, r.label);
    ShowAdFree(m_game, r.adfree);
    SetButtonId(r.buy, pack.id);
    Literal(r.vipexp, Plus(pack.vip_exp));
    AddRow(r.row);
    m_rows.push_back(pack.id);
  }
  // A pack whose car the player owns stays listed, greyed and untouchable; a reused row that
  // was greyed before comes back when its car is not owned.
  for (std::size_t i = 0; i < packs.size(); ++i) {
    // Direct indexing is within range here, since the first pass called CarAt for every pack
    // index.
    platform::UiControl* row = m_carRows[i].row;
    if (!row) continue;
    const bool owned = m_game.record_car.IsUnlockCar(packs[i].car_name);
    row->SetTint(owned ? kGrey : kFull, true);
    row->EnableInput(!owned, true);
  }
  // Needs both the channel flag and a welfare pack not yet bought. The row is a single control
  // from the layout with a fixed product id, so it comes neither from the price data nor from a
  // clone.
  if (m_game.channel.m_bTqLogo && !m_game.record_account.m_bfuli) {
    ShowBuyLabel(m_game, m_fuli_label);
    AddRow(m_fuli);
    m_rows.push_back(kWelfareProduct);
  }
}

// The first pack in the price data takes the five-item layout and the others the four-item one, so
// the order of that data decides how a pack looks. Four-item rows are counted from 0, so packs[1]
// uses FourAt(0). With no packs the list stays empty.
void GiftPackPage::AddItemRows() {
  const auto packs = m_game.price_data.GetItemPack();
  if (packs.empty()) return;
  FillItemRow(m_fiveRow, packs[0], true);
  AddRow(m_fiveRow.row);
  m_rows.push_back(packs[0].id);
  for (std::size_t i = 1; i < packs.size(); ++i) {
    ItemRow& r = FourAt(i - 1);
    FillItemRow(r, packs[i], false);
    AddRow(r.row);
    m_rows.push_back(packs[i].id);
  }
}

// The ids and the list are emptied first, so rows of the other tab do not linger, and the layout
// is worked out last, when the rows are in. Any m_type but kItemTab gives the car packs. That
// covers the 0 held before the first opening, when a welfare delivery may already call this.
void GiftPackPage::UpdateList() {
  m_rows.clear();
  if (m_list) m_list->ClearChildren();
  if (m_type == kItemTab) {
    AddItemRows();
  } else {
    AddCarRows();
  }
  CalcLayout(m_list);
}

int GiftPackPage::EventActive(platform::UiControl& /*object*/) {
  if (m_object) m_object->PlayAnimation("ani_record", false, true);
  // Turns the starting 0 into the car tab. Later openings keep the tab used last, and both the
  // pressed button and the list follow from it.
  if (m_type < kCarTab) m_type = kCarTab;
  PressTab(m_type == kItemTab ? m_btn_itembag : m_btn_carbag);
  UpdateList();
  return 1;
}

void GiftPackPage::EventSizeChanged() { UpdateList(); }

int GiftPackPage::Event_CarBag(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_tag", false);
  // Set before UpdateList, which reads m_type to choose the rows.
  m_type = kCarTab;
  UpdateList();
  return 1;
}

int GiftPackPage::Event_ItemBag(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_tag", false);
  m_type = kItemTab;
  UpdateList();
  return 1;
}

// Only an id found among the car packs reaches BuyIap; any other is logged and dropped. Nothing is
// handed out and no row is changed here.
int GiftPackPage::Event_BuyCar(std::string_view, int p0, int) {
  m_game.audio.PlaySound("ui_deal", false);
  if (!m_game.price_data.FindCarPack(p0)) {
    m_game.Log("giftpack: no car pack " + NumberText(p0) + "; nothing bought");
    return 1;
  }
  m_game.currency.BuyIap(p0);
  return 1;
}

int GiftPackPage::Event_BuyItems(std::string_view, int p0, int) {
  m_game.audio.PlaySound("ui_deal", false);
  if (!m_game.price_data.FindItemPack(p0)) {
    m_game.Log("giftpack: no item pack " + NumberText(p0) + "; nothing bought");
    return 1;
  }
  m_game.currency.BuyIap(p0);
  return 1;
}

// Needs no lookup, as the product is a constant and p0 is not used.
int GiftPackPage::Event_BuyFuli(std::string_view, int, int) {
  m_game.currency.BuyIap(kWelfareProduct);
  return 1;
}

int GiftPackPage::Event_Close(std::string_view, int, int) {
  m_game.audio.PlaySound("ui_close", false);
  ClosePage();
  return 1;
}

}  // namespace tarvik
