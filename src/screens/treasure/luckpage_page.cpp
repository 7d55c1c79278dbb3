#include "screens/treasure/luckpage_page.h"

#include "common/number_text.h"
#include "core/audio.h"
#include "core/currency.h"
#include "data/item_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "game/game.h"
#include "screens/race/page_links.h"
#include "screens/store/faces/shop.h"

namespace tarvik {

namespace {

constexpr std::string_view kEffectClip = "ani_effect";

const ControlEvent kEvents[] = {
    Bind<&LuckPage::Event_Again>("btn_again"),
    Bind<&LuckPage::Event_Sure>("btn_sure"),
};

constexpr PageSpec kSpec{.page = LuckPage::kPage, .events = kEvents, .back = BackTo<&LuckPage::Event_Sure>()};

}  // namespace

LuckPage::LuckPage(Game& game) : Page(game, kSpec), m_draw(game) {}

double LuckPage::PriceOf(std::string_view type, int count) const {
  // Fixed prices: draws are never discounted.
  const ExlTreasurePrice& p = exl_simple_value_data.simple_value.treasure_price;
  if (type == kGold) return count == 1 ? p.price_gold_one : p.price_gold_ten;
  return count == 1 ? p.price_diamond_one : p.price_diamond_ten;
}

void LuckPage::SetDate(std::string_view type, int count, bool free) {
  if ((type != kGold && type != kDiamond) || (count != 1 && count != TreasureDraw::kTenCount)) {
    m_game.Log("luckpage:SetDate: no draw ", type, " x", count);
    return;
  }
  m_type = type == kGold ? kGold : kDiamond;
  m_count = count;
  // Only a single is ever free.
  m_bfree = free && count == 1;
}

int LuckPage::EventActive(platform::UiControl& /*object*/) {
  Draw();
  return 1;
}

bool LuckPage::Draw() {
  const bool gold = m_type == kGold;
  const bool ten = m_count == TreasureDraw::kTenCount;
  // 1.
  m_again.SetImage(ten ? "w_treasure_10" : "w_treasure_11");
  ShowCurrency();
  m_price = PriceOf(m_type, m_count);

  // 2. A free single uses up its flag; every other draw is paid before anything is drawn.
  if (m_bfree) {
    m_bfree = false;
  } else {
    Currency& c = m_game.currency;
    if (!(gold ? c.PayCash(m_price) : c.PayCrystal(m_price))) {
      if (Shop* shop = m_game.ui.Script<Shop>("iap_shop")) shop->ChangeType(gold ? Shop::kGoldTab : Shop::kCrystalTab);
      OpenPageByName(m_game, "iap_shop", true);
      return false;
    }
  }

  // 3, 4.
  data_oneitem = {};
  data_tenitem = {};
  if (gold && ten) {
    m_draw.GoldTen(data_tenitem);
  } else if (ten) {
    m_draw.CrystalTen(data_tenitem);
  } else {
    data_oneitem = gold ? m_draw.GoldOne() : m_draw.CrystalOne();
  }
  m_game.EventNotice(gold ? (ten ? "treasure_coin_10" : "treasure_coin_1") : (ten ? "treasure_cry_10" : "treasure_cry_1"));

  // 5, 6.
  m_currencyPrice.SetText(NumberText(m_price));
  ShowResult();

  // 7, 8. One of each result into the bag, saved at once.
  if (ten) {
    for (std::string_view item : data_tenitem) {
      if (!item.empty()) m_game.item_data.AddItem(item);
    }
  } else if (!data_oneitem.empty()) {
    m_game.item_data.AddItem(data_oneitem);
  }
  m_game.Save();
  return true;
}

void LuckPage::ShowResult() {
  m_game.audio.PlaySound("ui_getitem", false);
  m_luckani.Play("ani_yq");
  // The hit effects run once more from their start.
  for (platform::UiControl* hit : m_hits) {
    if (!hit) continue;
    hit->SetVisible(true);
    hit->PlayAnimation(kEffectClip, false, true);
  }
  const auto show = [this](platform::UiControl* icon, platform::UiControl* name, platform::UiControl* count,
                           std::string_view item) {
    if (item.empty()) return;
    if (icon) {
      if (const ExlItemRow* row = m_game.item_data.GetItemRow(item)) icon->SetImage(row->icon);
    }
    if (name) name->SetTextKey(item);
    if (count) count->SetText("1");
  };
  const bool ten = m_count == TreasureDraw::kTenCount;
  m_itemBox.Show(!ten);
  m_tenBox.Show(ten);
  if (!ten) {
    m_itemBox.Play("ani_oneitem");
    show(m_itemIcon, m_itemName, m_itemCount, data_oneitem);
    return;
  }
  m_tenBox.Play("ani_item");
  for (std::size_t i = 0; i < data_tenitem.size(); ++i) show(m_tenIcons[i], m_tenNames[i], m_tenCounts[i], data_tenitem[i]);
}

void LuckPage::ShowCurrency() {
  // Mend: the image follows the currency of the draw that was made. The size change used to guess
  // it from the price (above 200 meaning cash), which holds only while no crystal draw costs more
  // than 200 and no cash draw less.
  m_currencyType.SetImage(m_type == kGold ? "gold_dot" : "sj_dot");
}

void LuckPage::EventSizeChanged() {
  ShowResult();
  m_currencyPrice.SetText(NumberText(m_price));
  ShowCurrency();
}

int LuckPage::Event_Again(std::string_view, int, int) {
  Draw();
  m_game.audio.PlaySound("ui_confirm", false);
  return 1;
}

int LuckPage::Event_Sure(std::string_view, int, int) {
  ClosePage();
  m_game.audio.PlaySound("ui_close", false);
  return 1;
}

}  // namespace tarvik
