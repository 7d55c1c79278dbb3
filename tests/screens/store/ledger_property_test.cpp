// The store's books: seeded random taps across every store page and the ways their callers open
// them, with the phone's store answering each request at random (approve, decline, later), late
// deliveries, restores, play time passing through the double-crystal windows, quits and restarts.
// A ledger of its own (the design's tables, not the game's code) says what each tap and each
// delivery must change. Every change of cash, crystals, fuel, items and cars must match exactly
// one ledger row (product, exchange, purchase, sale, claim), a refused action must change nothing,
// nothing paid for may be lost or credited twice, and the state must survive a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "screens/store/faces/shop.h"
#include "screens/store/faces/vitality_page.h"
#include "store_fixture.h"
#include "ui/controls/buttons.h"
#include "ui/controls/list_box.h"
#include "ui/controls/radio_buttons.h"

namespace tarvik {
namespace {

using headless::StoreAnswer;
using testing::StoreCaseTest;
using testing::StoreTest;

// ------------------------------------------------------------------ the design's tables

struct PackItem {
  std::string item;
  int count;
};
struct Product {
  enum Kind { Crystal, Gold, Car, Items, Welfare } kind;
  double crystal = 0, cash = 0, vip_exp = 0;
  std::string car;
  std::vector<PackItem> items;
};

std::vector<PackItem> Four(const std::string& tier, int count, const std::string& oil, int oil_count) {
  return {{"eg_eg_" + tier, count}, {"body_ssp_" + tier, count}, {"nos_kit_" + tier, count}, {oil, oil_count}};
}
const std::vector<PackItem> kRaceItems = {
    {"item_missile", 10}, {"item_crush", 10}, {"item_magnet_use", 10}, {"item_nos_use", 10}, {"item_repair_use", 10}};

struct Tables {
  std::map<int, Product> products;
  double fuel_price = 0;
};

Tables SetOf(const std::string& edition) {
  Tables t;
  auto& p = t.products;
  p[50] = {Product::Welfare, 0, 300, 0, "", {}};  // cash per delivery
  if (edition == "android_tq") {
    const double counts[] = {50, 120, 180, 250, 420};
    for (int i = 0; i < 5; ++i) p[8 + i] = {Product::Crystal, counts[i], 0, counts[i], "", {}};
    p[13] = {Product::Gold, 0, 500000, 200, "", {}};
    p[1] = {Product::Car, 60, 10000, 230, "porsche911", {}};
    p[3] = {Product::Car, 160, 0, 400, "f1", {}};
    p[2] = {Product::Car, 0, 0, 420, "lamborghini", {}};
    p[7] = {Product::Items, 0, 0, 60, "", kRaceItems};
    p[4] = {Product::Items, 0, 0, 60, "", Four("3", 30, "oil_3", 10)};
    p[5] = {Product::Items, 0, 0, 160, "", Four("3", 90, "oil_3", 30)};
    p[6] = {Product::Items, 0, 0, 400, "", Four("4", 90, "oil_4", 30)};
    t.fuel_price = 50;
  } else {
    const double counts[] = {40, 120, 250, 500, 800};
    for (int i = 0; i < 5; ++i) p[1 + i] = {Product::Crystal, counts[i], 0, counts[i], "", {}};
    p[6] = {Product::Gold, 0, 600000, 200, "", {}};
    p[7] = {Product::Car, 50, 0, 230, "porsche911", {}};
    p[8] = {Product::Car, 150, 20000, 370, "f1", {}};
    p[9] = {Product::Car, 400, 20000, 800, "lamborghini", {}};
    p[10] = {Product::Items, 0, 0, 40, "", kRaceItems};
    p[11] = {Product::Items, 0, 0, 120, "", Four("2", 20, "oil_3", 20)};
    p[12] = {Product::Items, 0, 0, 250, "", Four("3", 20, "oil_3", 20)};
    p[13] = {Product::Items, 0, 0, 800, "", Four("4", 100, "oil_4", 100)};
    t.fuel_price = 20;
  }
  return t;
}

constexpr double kVipThresholds[] = {20, 100, 500, 1500, 4500};
constexpr double kFreeFuel[] = {60, 100, 120, 160, 200, 260};
constexpr double kExchangeCash[] = {5000, 20000, 50000};
constexpr double kExchangeCost[3][6] = {{5, 4, 4, 4, 4, 3}, {20, 19, 18, 17, 16, 15}, {50, 47, 45, 42, 40, 37}};
struct StoreItem {
  const char* key;
  bool cash;
  double cost[6];
};
constexpr StoreItem kStoreItems[] = {
    {"item_missile", false, {3, 2, 2, 2, 2, 2}},          {"item_crush", false, {5, 4, 4, 4, 4, 3}},
    {"item_magnet_use", false, {2, 1, 1, 1, 1, 1}},       {"item_nos_use", true, {1000, 950, 900, 850, 800, 750}},
    {"item_repair_use", false, {3, 2, 2, 2, 2, 2}},
};
const std::map<std::string, double> kSellPrice = {
    {"eg_eg_1", 10},      {"eg_eg_2", 40},       {"eg_eg_3", 150},      {"eg_eg_4", 450},      {"body_ssp_1", 10},
    {"body_ssp_2", 40},   {"body_ssp_3", 150},   {"body_ssp_4", 450},   {"nos_kit_1", 10},     {"nos_kit_2", 20},
    {"nos_kit_3", 80},    {"nos_kit_4", 230},    {"oil_1", 10},         {"oil_2", 30},         {"oil_3", 120},
    {"oil_4", 360},       {"money_1", 50},       {"money_2", 200},      {"money_3", 1000},     {"evo_kit_b", 100},
    {"evo_kit_a", 500},   {"evo_kit_s", 2000},   {"frg_m6", 5000},      {"frg_koeni", 10000},  {"item_missile", 1000},
    {"item_crush", 2500}, {"item_magnet_use", 300}, {"item_nos_use", 200}, {"item_repair_use", 200},
};
struct Window {
  double begin, end;
};
constexpr Window kWindows[] = {{600, 4200}, {5400, 9000}};

// ------------------------------------------------------------------ what the player has

struct Holdings {
  double cash = 0, crystal = 0, fuel = 0;
  std::map<std::string, int> items;
  std::set<std::string> cars;

  bool operator==(const Holdings&) const = default;
  std::string Describe() const {
    std::ostringstream s;
    s << "cash " << cash << " crystal " << crystal << " fuel " << fuel << " cars";
    for (const std::string& c : cars) s << " " << c;
    s << " items";
    for (const auto& [k, n] : items) {
      if (n) s << " " << k << "=" << n;
    }
    return s.str();
  }
};

Holdings Snapshot(Game& game) {
  Holdings h;
  h.cash = game.currency.m_cash;
  h.crystal = game.currency.m_crystal;
  h.fuel = game.currency.m_vitality;
  for (const ExlItemRow& row : game.item_data.data) {
    h.items[std::string(row.name)] = game.item_data.GetItemCount(row.name);
  }
  for (int i = 1; i <= game.car_data.GetCarCount(); ++i) {
    const std::string car(*game.car_data.GetCarName(i));
    if (game.record_car.IsUnlockCar(car)) h.cars.insert(car);
  }
  return h;
}

// A ledger row: what one tap or one delivery changes.
struct Row {
  std::string what;
  double cash = 0, crystal = 0, fuel = 0;
  std::map<std::string, int> items;
  std::string car;  // unlocked
};

Holdings Apply(Holdings h, const Row& r) {
  h.cash += r.cash;
  h.crystal += r.crystal;
  h.fuel += r.fuel;
  for (const auto& [k, n] : r.items) h.items[k] += n;
  if (!r.car.empty()) h.cars.insert(r.car);
  return h;
}

// ------------------------------------------------------------------ the run

constexpr std::string_view kStorePages[] = {"iap_shop", "vipbox", "tili_box", "carbag", "itembagfour",
                                            "itembagfive", "iapone", "iap_doublecry", "giftpack", "item"};

bool IsStorePage(std::string_view page) {
  return std::find(std::begin(kStorePages), std::end(kStorePages), page) != std::end(kStorePages);
}

class Books {
 public:
  Books(StoreTest& test, const std::string& edition, std::uint64_t seed)
      : m_tables(SetOf(edition)), m_rng(seed), m_thrifty(seed % 2 == 1), m_t(test) {
    Start();
  }

  // One random step: a tap on the top store page, an opening by a caller, the back key, play
  // time, a late delivery, a restore or a restart; then a frame.
  void Step() {
    const int r = Pick(100);
    if (r < 62) {
      Tap();
    } else if (r < 80) {
      OpenByCaller();
    } else if (r < 83) {
      Key();
    } else if (r < 85) {
      Drag();
    } else if (r < 90) {
      game().record_account.m_gameTotalTime += Pick(1500);
    } else if (r < 94) {
      m_t.phone().DeliverLate();
    } else if (r < 96) {
      Restore();
    } else if (r < 98) {
      Restart(Pick(2) ? 24 * 3600 : 600);
    } else {
      for (int i = Pick(30); i > 0 && !::testing::Test::HasFailure(); --i) Frame();
    }
    if (!::testing::Test::HasFailure()) Frame();
  }

  // The end of the run: everything held is delivered, then the books must balance and nothing
  // paid for may be missing; a restart must find the same.
  void Finish() {
    m_t.phone().DeliverLate();
    Frame();
    Frame();
    EXPECT_EQ(m_outstanding, 0) << "paid for and never credited";
    Restart(0);
    Frame();
    EXPECT_EQ(m_outstanding, 0);
  }

  int taps = 0;
  int rows = 0;       // ledger rows booked (taps and deliveries)
  int changed = 0;    // taps that moved a balance
  int unchanged = 0;  // taps that must change nothing (refused, or no money involved)
  int deliveries = 0;
  int refused = 0;  // taps on an exchange, item, fuel or claim that the balance or the day refused
  std::map<std::string, int> kinds;

 private:
  int Pick(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
  Game& game() { return m_t.game(); }

  void Start() {
    // Above any cap, so fuel never regenerates: every fuel change is then a ledger row.
    game().currency.m_vitality = 1000;
    game().currency.m_crystal = 30;
    game().Save();
    m_have = Snapshot(game());
    m_vipexp = game().currency.m_vipexp;
  }

  int Vip() const {
    int level = 0;
    for (double t : kVipThresholds) level += m_vipexp >= t ? 1 : 0;
    return level;
  }

  // Compares the game with the ledger after a step named by `after`.
  void Check(const std::string& after) {
    const Holdings now = Snapshot(game());
    if (!(now == m_have)) {
      ADD_FAILURE() << m_trace << "\nafter " << after << "\n  game:   " << now.Describe()
                    << "\n  ledger: " << m_have.Describe();
      m_have = now;  // report each fault once
    }
  }

  void Book(const Row& r) {
    m_have = Apply(m_have, r);
    ++rows;
    for (const char* kind : {" exchange", " purchase", " sale", " claim"}) {
      if (r.what.find(kind) != std::string::npos) ++kinds[kind + 1];
    }
    m_trace += " [" + r.what + "]";
    if (m_trace.size() > 2000) m_trace.erase(0, m_trace.size() - 2000);
  }

  // --- deliveries, checked one callback at a time

  class Probe final : public platform::GameCallbacks {
   public:
    explicit Probe(Books& books) : m_books(books) {}
    void UiInit() override { m_books.game().UiInit(); }
    void UiOnLoaded() override { m_books.game().UiOnLoaded(); }
    void GlobalUpdate(double elapsed) override { m_books.game().GlobalUpdate(elapsed); }
    void OnConsole(std::string_view c, std::string_view p) override { m_books.game().OnConsole(c, p); }
    void OnGiftCode(std::string_view n, double v) override { m_books.game().OnGiftCode(n, v); }
    void OnPurchased(int product, std::string_view transaction) override {
      m_books.Delivered(product, std::string(transaction));
    }
    void OnRestored(int product) override { m_books.Restored(product); }
    void OnCloudAnswer(SystemEvent request, bool succeeded) override {
      m_books.game().OnCloudAnswer(request, succeeded);
    }
    bool RaceTimeRuns() const override { return m_books.game().RaceTimeRuns(); }
    std::shared_ptr<platform::NodeScript> CreateScript(std::string_view m) override {
      return m_books.game().CreateScript(m);
    }
    const platform::NodeEvents* ScriptEvents(std::string_view m) const override {
      return m_books.game().ScriptEvents(m);
    }

   private:
    Books& m_books;
  };

  void Delivered(int product, const std::string& transaction) {
    Row r;
    r.what = "delivery " + std::to_string(product) + " " + transaction;
    const bool fresh = m_credited.insert(transaction).second;
    auto it = m_tables.products.find(product);
    if (fresh && it != m_tables.products.end()) {
      const Product& p = it->second;
      r.cash = p.cash;
      r.crystal = p.crystal;
      if (p.kind == Product::Crystal) {
        for (std::size_t i = 0; i < 2; ++i) {
          // The window the last global update found open doubles any crystal product, once.
          if (!m_windowBought[i] && kWindows[i].begin < m_lastPlayed && m_lastPlayed < kWindows[i].end) {
            r.crystal *= 2;
            m_windowBought[i] = true;
            break;
          }
        }
      }
      if (p.kind == Product::Car) r.car = p.car;
      for (const PackItem& item : p.items) r.items[item.item] += item.count;
      m_vipexp += p.vip_exp;
    }
    if (fresh) --m_outstanding;
    ++deliveries;
    Book(r);
    game().OnPurchased(product, transaction);
    Check(r.what);
  }

  void Restored(int product) {
    Row r;
    r.what = "restore " + std::to_string(product);
    auto it = m_tables.products.find(product);
    if (it != m_tables.products.end() && it->second.kind == Product::Car && !m_have.cars.count(it->second.car)) {
      r.car = it->second.car;
    }
    Book(r);
    game().OnRestored(product);
    Check(r.what);
  }

  void Frame() {
    Probe probe(*this);
    m_t.phone().DeliverQueued(probe);
    m_lastPlayed = game().record_account.m_gameTotalTime + headless::kFrameTime;
    m_t.Frame();
    Check("a frame");
  }

  // --- taps

  static bool Tappable(platform::UiControl& c) {
    platform::UiScript* s = c.Script();
    return dynamic_cast<SymbolButton*>(s) || dynamic_cast<RadioBase*>(s);
  }
  // A list shows only what lies inside it: a row scrolled out of it is out of a finger's reach.
  static bool InView(platform::UiControl& c) {
    const platform::Vec2 p = c.ScreenPos();
    for (platform::UiControl* a = c.Parent(); a; a = a->Parent()) {
      if (dynamic_cast<ScrollList*>(a->Script()) && !a->HitTest(p.x, p.y)) return false;
    }
    return true;
  }
  static void Collect(platform::UiControl& c, std::vector<platform::UiControl*>& out) {
    if (!c.IsVisible() || !c.IsInputEnabled()) return;
    if (Tappable(c) && InView(c)) out.push_back(&c);
    for (int i = 0; i < c.ChildCount(); ++i) Collect(*c.Child(i), out);
  }
  static void Lists(platform::UiControl& c, std::vector<platform::UiControl*>& out) {
    if (!c.IsVisible()) return;
    if (dynamic_cast<ScrollList*>(c.Script())) out.push_back(&c);
    for (int i = 0; i < c.ChildCount(); ++i) Lists(*c.Child(i), out);
  }

  // A finger drags a list of the top page up or down, to rows out of view.
  void Drag() {
    platform::UiControl* top = m_t.platform().ui.TopPage();
    if (!top || !IsStorePage(top->Name())) return;
    std::vector<platform::UiControl*> lists;
    Lists(*top, lists);
    if (lists.empty()) return;
    platform::UiControl& list = *lists[static_cast<std::size_t>(Pick(static_cast<int>(lists.size())))];
    const platform::Vec2 p = list.ScreenPos();
    const double dy = (Pick(2) ? 1 : -1) * (50 + Pick(250));
    headless::HeadlessUiManager& ui = m_t.platform().ui;
    // Begin beside the rows' buttons, so that the list takes the touch.
    const double x = p.x - list.ScreenSize().x * 0.45;
    ui.TouchBegin(9, x, p.y);
    for (int i = 1; i <= 5; ++i) {
      ui.TouchMove(9, x, p.y + dy * i / 5);
      Frame();
    }
    ui.TouchEnd(9, x, p.y + dy);
    for (int i = 0; i < 30; ++i) Frame();
    Check("a drag");
  }
  static platform::UiControl* Ancestor(platform::UiControl* c, std::string_view name) {
    for (; c; c = c->Parent()) {
      if (c->Name() == name) return c;
    }
    return nullptr;
  }
  static std::string TextIn(platform::UiControl* scope, std::string_view name) {
    platform::UiControl* c = scope ? scope->Find(name) : nullptr;
    return c ? c->Text() : std::string();
  }

  // What a tap must change, from the ledger's own state; a refused one changes nothing.
  Row Expect(const std::string& page, platform::UiControl& c) {
    const std::string& name = c.Name();
    const int id = dynamic_cast<SymbolButton*>(c.Script()) ? dynamic_cast<SymbolButton*>(c.Script())->m_ID : 0;
    const int vip = Vip();
    Row r;
    r.what = page + "." + name;
    const bool money = (name == "btn_gold_buy" && id >= 2) || name == "btn_item_buy" || name == "btn_buy_vitality_1" ||
                       name == "btn_getvit";
    if (money) r.what += " (money)";
    if (name == "btn_gold_buy" && id >= 2 && id <= 4) {
      const double cost = kExchangeCost[id - 2][vip];
      if (m_have.crystal >= cost) {
        r.what += " exchange";
        r.crystal = -cost;
        r.cash = kExchangeCash[id - 2];
      }
    } else if (name == "btn_item_buy") {
      const std::string key = TextIn(Ancestor(&c, "li_item_shop"), "shop_itemname");
      for (const StoreItem& item : kStoreItems) {
        if (key != item.key) continue;
        const double cost = item.cost[vip];
        if ((item.cash ? m_have.cash : m_have.crystal) >= cost) {
          r.what += " purchase " + key;
          (item.cash ? r.cash : r.crystal) = -cost;
          r.items[key] = 1;
        }
      }
    } else if (name == "btn_buy_vitality_1") {
      if (m_have.crystal >= m_tables.fuel_price) {
        r.what += " purchase fuel";
        r.crystal = -m_tables.fuel_price;
        r.fuel = 60;
      }
    } else if (name == "btn_getvit") {
      if (!m_claimed) {
        r.what += " claim";
        r.fuel = kFreeFuel[vip];
        m_claimed = true;
      }
    } else if (name == "btn_sell" &&
               TextIn(m_t.platform().ui.GetPage("item"), "win_sellstate") == "w_storage_sell_confirm") {
      platform::UiControl* list = m_t.platform().ui.GetPage("item")->Find("list_bag");
      for (int i = 0; list && i < list->ChildCount(); ++i) {
        platform::UiControl* row = list->Child(i);
        const std::string key = TextIn(row, "li_name_item");
        const std::string shown = TextIn(row, "st_count_item");  // "chosen/total"
        const int chosen = std::stoi(shown.substr(0, shown.find('/')));
        const int sold = std::min(chosen, m_have.items[key]);
        if (sold <= 0) continue;
        r.items[key] -= sold;
        r.cash += sold * kSellPrice.at(key);
      }
      if (r.cash > 0) r.what += " sale";
    }
    return r;
  }

  // Buttons that buy, sell or choose come up three times as often as tabs and close buttons.
  platform::UiControl& PickWeighted(const std::vector<platform::UiControl*>& targets) {
    auto weight = [](const platform::UiControl* c) {
      const std::string& n = c->Name();
      const bool busy = n.find("buy") != std::string::npos || n.find("sell") != std::string::npos ||
                        n.find("count") != std::string::npos || n == "btn_getvit" || n == "gift_fuli";
      return busy ? 3 : 1;
    };
    int total = 0;
    for (const platform::UiControl* c : targets) total += weight(c);
    int at = Pick(total);
    for (platform::UiControl* c : targets) {
      at -= weight(c);
      if (at < 0) return *c;
    }
    return *targets.back();
  }

  void Tap() {
    platform::UiControl* top = m_t.platform().ui.TopPage();
    const std::string page = top ? top->Name() : "";
    if (page.empty() || page == "mainpage" || page == "tqbox") {
      // No store page open: the player goes to one through its caller.
      OpenByCaller();
      return;
    }
    if (!IsStorePage(page)) {
      // A page of another group (the garage after a car pack): the player leaves it.
      game().ui.Close(page);
      return;
    }
    std::vector<platform::UiControl*> targets;
    Collect(*top, targets);
    if (targets.empty()) return;
    platform::UiControl& c = PickWeighted(targets);
    // Whatever this tap may ask of the store is answered at random; a thrifty player (every other
    // seed) declines every purchase, so that the balances run short.
    const int a = Pick(10);
    const StoreAnswer answer = m_thrifty || a < 6 ? StoreAnswer::Decline
                               : a < 8            ? StoreAnswer::Approve
                                                  : StoreAnswer::Later;
    m_t.phone().SetNextStoreAnswer(answer);
    const std::size_t requests = m_t.phone().Purchases().size();
    const Row r = Expect(page, c);
    m_trace += " tap:" + r.what;
    ++taps;
    m_t.platform().ui.Tap(c);
    if (r.cash == 0 && r.crystal == 0 && r.fuel == 0 && r.items.empty()) {
      ++unchanged;
      if (r.what.find("(money)") != std::string::npos) ++refused;
    } else {
      ++changed;
    }
    Book(r);
    Check(r.what);
    if (m_t.phone().Purchases().size() > requests) {
      const int product = m_t.phone().Purchases().back();
      ASSERT_NE(product, 0) << "a store page asked for a restore: " << r.what;
      ASSERT_TRUE(m_tables.products.count(product)) << "a product outside the price set: " << product;
      if (answer != StoreAnswer::Decline) ++m_outstanding;
    }
  }

  void OpenByCaller() {
    platform::UiControl* top = m_t.platform().ui.TopPage();
    if (top && IsStorePage(top->Name())) return;  // the callers sit below the dialogs
    Ui& ui = game().ui;
    const bool tq = game().channel.m_bTqLogo;
    switch (Pick(11)) {
      case 0:
        ui.Script<Shop>("iap_shop")->ChangeType(1 + Pick(3));
        ui.OpenDialog("iap_shop");
        break;
      case 1: ui.OpenDialog("iap_shop"); break;
      case 2: ui.OpenDialog("vipbox"); break;
      case 3:
        ui.Script<VitalityPage>("tili_box")->SetType(Pick(2) ? "buy" : "free");
        ui.OpenDialog("tili_box");
        break;
      case 4:
        game().price_data.Set_CarBag_Index(1 + Pick(3));
        ui.OpenDialog("carbag");
        break;
      case 5:
        game().price_data.Set_ItemBag_Index(2 + Pick(3));
        ui.OpenDialog("itembagfour");
        break;
      case 6: game().openfive(); break;
      case 7:
        if (tq && !game().record_account.m_bfuli) ui.OpenDialog("iapone");
        break;
      case 8:
        if (!tq && game().price_data.m_doublecystalIndex != 0) ui.OpenDialog("iap_doublecry");
        break;
      case 9: ui.OpenDialog("giftpack"); break;
      default: ui.OpenDialog("item"); break;
    }
    Check("an opening");
  }

  void Key() {
    platform::UiControl* top = m_t.platform().ui.TopPage();
    if (!top || !IsStorePage(top->Name())) return;
    m_t.Back();
    Check("the back key");
  }

  void Restore() {
    // The start screen's restore button, answered at random.
    m_t.phone().SetRestoreAnswer(static_cast<StoreAnswer>(Pick(3)));
    game().currency.BuyIap(Currency::kRestoreProduct);
    Check("a restore request");
  }

  void Restart(double away) {
    // The player quits after a frame, without a save of its own: every change must already be
    // saved by the path that made it.
    Frame();
    m_t.QuitAndStart(away);
    if (away >= 24 * 3600) m_claimed = false;
    // A new run finds no window open until its first global update.
    m_lastPlayed = -1;
    m_trace += " restart";
    Check("a restart");
  }

  Tables m_tables;
  std::mt19937_64 m_rng;
  bool m_thrifty;
  StoreTest& m_t;
  Holdings m_have;
  double m_vipexp = 0;
  double m_lastPlayed = 0;
  std::array<bool, 2> m_windowBought{};
  bool m_claimed = false;
  int m_outstanding = 0;  // deliveries paid for (approved or held) and not yet credited
  std::set<std::string> m_credited;
  std::string m_trace;
};

struct LedgerCase {
  std::string edition;
  std::uint64_t seed;
};
using LedgerProperty = StoreCaseTest<LedgerCase>;

TEST_P(LedgerProperty, EveryChangeMatchesOneRowAndSurvivesARestart) {
  Books books(*this, GetParam().edition, GetParam().seed);
  for (int i = 0; i < 600 && !HasFailure(); ++i) books.Step();
  if (!HasFailure()) books.Finish();
  RecordProperty("taps", books.taps);
  RecordProperty("taps_that_moved_a_balance", books.changed);
  RecordProperty("taps_that_moved_nothing", books.unchanged);
  RecordProperty("deliveries", books.deliveries);
  for (const auto& [kind, n] : books.kinds) RecordProperty(kind, n);
  // The run reached the paths it is about: a thrifty player's refusals, a generous one's
  // deliveries.
  EXPECT_GT(books.taps, 150);
  EXPECT_GT(books.kinds["purchase"], 0);
  if (GetParam().seed % 2 == 1) {
    EXPECT_GT(books.refused, 0);
  } else {
    EXPECT_GT(books.deliveries, 0);
  }
}

std::vector<LedgerCase> Runs() {
  std::vector<LedgerCase> runs;
  for (const char* edition : {"googleplay", "android_tq"}) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) runs.push_back({edition, seed});
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Runs, LedgerProperty, ::testing::ValuesIn(Runs()), [](const auto& param_info) {
  return param_info.param.edition + "_seed" + std::to_string(param_info.param.seed);
});
}  // namespace
}  // namespace tarvik
