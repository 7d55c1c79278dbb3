// The books of everything a player spends and gets in the menus: seeded random taps across every
// store page and the ways their callers open them, the workshop (upgrade, item picker, evolution,
// paint pane and paint confirmation), the treasure draws (single and ten, cash and crystal, free)
// and the reward claims (tasks, achievements, sign-in days, video), with the phone's store
// answering each request at random (approve, decline, later), late deliveries, restores, play
// time passing through the double-crystal windows, quits and restarts.
// A ledger of its own (the design's tables, not the game's code) says what each tap and each
// delivery must change. Every change of cash, crystals, fuel, items and cars must match exactly
// one ledger row (product, exchange, purchase, sale, claim, upgrade, evolution, paint, draw,
// video), a refused action must change nothing,
// nothing paid for may be lost or credited twice, and the state must survive a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/channel.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_achv.h"
#include "core/records/record_car.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "data/car_data.h"
#include "data/daily_task_data.h"
#include "data/item_data.h"
#include "data/tables/exl_achv_data.h"
#include "data/tables/exl_item_data.h"
#include "data/tables/exl_task_data.h"
#include "screens/garage/faces/garage.h"
#include "screens/store/faces/shop.h"
#include "screens/store/faces/vitality_page.h"
#include "screens/workshop/evolve_page.h"
#include "screens/workshop/paint_confirm.h"
#include "screens/workshop/paint_pane.h"
#include "screens/workshop/upgrade_page.h"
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

// The workshop's prices.
struct EvolvePrice {
  bool cash;
  double price;
};
constexpr EvolvePrice kEvolvePrice[] = {{true, 250}, {false, 3}, {false, 30}};  // rank 1 to 3
constexpr double kColourPrice[] = {1000, 2000, 5000, 10000};                      // rank 1 to 4, cash
constexpr double kPaintingPrice = 50;                                             // crystals
constexpr double kPaintFactor[] = {1, 0.9, 0.8, 0.6, 0.4, 0};                     // VIP 0 to 5
// An upgrade charges a tenth of the experience fed, at least 10.
double UpgradePrice(double exp) { return std::max(10.0, std::floor(exp / 10)); }

// The treasure draws: fixed prices; a free cash single every 10 minutes of play, 5 a day; a free
// crystal single every 6 hours of play.
constexpr double kDrawGoldOne = 1000, kDrawGoldTen = 10000, kDrawCrystalOne = 20, kDrawCrystalTen = 200;
constexpr double kGoldFreeEvery = 600, kCrystalFreeEvery = 6 * 3600;
constexpr int kGoldFreePerDay = 5;
constexpr std::string_view kFreeSymbol = "w_treasure_06";

// A watched video pays 500 cash.
constexpr double kVideoCash = 500;
// A like and a follow pay 1000 cash each, once.
constexpr double kSocialCash = 1000;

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
// The other pages the books follow: the garage (its workshop buttons and the paint pane), the
// workshop's dialogs, the treasure pages and the reward pages.
constexpr std::string_view kOtherPages[] = {"car_shop", "item_upgrade", "item_select", "evolve", "treasure",
                                            "luckpage", "reward",   "rewardhint",  "ad_sns"};
bool IsLedgerPage(std::string_view page) {
  return IsStorePage(page) ||
         std::find(std::begin(kOtherPages), std::end(kOtherPages), page) != std::end(kOtherPages);
}
// The garage's buttons a player uses here: the ways into the workshop, browsing and leaving.
constexpr std::string_view kGarageButtons[] = {"btn_upgrade_engine", "btn_upgrade_chassis", "btn_upgrade_nos",
                                               "btn_car_evolve",     "btn_paint_garage",    "btn_switch_left",
                                               "btn_switch_right",   "btn_return_bar"};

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
    } else if (r < 93) {
      m_t.phone().DeliverLate();
    } else if (r < 94) {
      Restore();
    } else if (r < 96) {
      Elsewhere();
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
    // A player past the tutorials who owns and drives a car, with part items and evolution kits to
    // spend; in half the runs the car stands at its first evolution.
    game().currency.m_cash = 20000;
    game().record_car.UnlockCar(kCar);
    game().car_data.SetCarIndex(*game().car_data.GetCarIndex(kCar));
    if (m_rng() % 2 == 0) {
      CarRecord& car = *game().record_car.GetRecordByName(kCar);
      const ExlCarRow& row = *game().car_data.GetCarRow(kCar);
      car.lv_engine = car.lv_body = car.lv_nos = row.evolve_lv[0];
    }
    for (const char* item : {"eg_eg_1", "body_ssp_1", "nos_kit_1", "eg_eg_2", "body_ssp_2", "oil_1"}) {
      game().item_data.AddItemCount(item, 3 + static_cast<int>(m_rng() % 6));
    }
    game().item_data.AddItemCount("evo_kit_b", 15 + static_cast<int>(m_rng() % 20));
    game().record_account.m_bTagEvolveGuide = true;
    PastTheTutorials();
    game().Save();
    m_have = Snapshot(game());
    m_vipexp = game().currency.m_vipexp;
    // What the reward centre owes is counted from the records as the game left them.
    const Currency& c = game().currency;
    m_goldCd = c.m_treasure_gold_cd;
    m_goldFree = c.m_gold_free;
    m_crystalCd = c.m_treasure_crystal_cd;
    m_loginStep = game().record_login.login_step;
    m_loginOpen = game().record_login.CheckLoginFlag();
    m_liked = game().record_account.m_facebook;
    m_followed = game().record_account.m_twitter;
    for (int i = 1; i <= game().record_achv.GetAchvCount(); ++i) {
      m_achvStep[i] = game().record_achv.GetRecordByIndex(i)->curstep;
    }
  }

  // Every tutorial step done, the phone's videos watched to their end.
  void PastTheTutorials() {
    game().record_account.m_tutorial_step = 8;
    m_t.phone().SetWatchVideos(true);
    m_t.phone().SetAvailable(SE_VIDEO_AVAILABLE, true);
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
    for (const char* kind : {" exchange", " purchase", " sale", " claim", " upgrade", " evolution", " paint", " draw",
                             " free draw", " paint confirmed", " claim task", " claim achievement", " claim day",
                             " video"}) {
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
    void OnConsole(std::string_view c, std::string_view p) override { m_books.Console(c, p); }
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

  // A video's end: paid only for a video the player asked for, once.
  void Console(std::string_view command, std::string_view parameter) {
    Row r;
    r.what = "console " + std::string(command) + " " + std::string(parameter);
    if (command == "Video" && parameter == "ok" && m_videosOwed > 0) {
      --m_videosOwed;
      r.what += " video";
      r.cash = kVideoCash;
    }
    Book(r);
    game().OnConsole(command, parameter);
    Check(r.what);
  }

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
    m_goldCd -= headless::kFrameTime;
    m_crystalCd -= headless::kFrameTime;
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
  // A control without input still lets its children take touches (a panel of buttons).
  static void Collect(platform::UiControl& c, std::vector<platform::UiControl*>& out) {
    if (!c.IsVisible()) return;
    if (c.IsInputEnabled() && Tappable(c) && InView(c)) out.push_back(&c);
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
    if (!top || !IsLedgerPage(top->Name())) return;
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
                       name == "btn_getvit" || name == "btn_upgrade" || name == "btn_evolve" ||
                       name == "btn_select_color" || name == "btn_confirm_paint" || name.starts_with("btn_normal") ||
                       name.starts_with("btn_luxury") || name == "btn_again" || name == "btn_getreward" ||
                       name == "btn_achvget" || name.starts_with("btn_day");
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
    } else if (page == "item_upgrade" && name == "btn_upgrade") {
      UpgradeRow(r);
    } else if (page == "evolve" && name == "btn_evolve") {
      EvolveRow(r);
    } else if (page == "car_shop") {
      PaintRow(c, r);
    } else if (page == "treasure" || page == "luckpage") {
      DrawRow(name, r);
    } else if (page == "reward" && name == "btn_getreward") {
      TaskRow(id, r);
    } else if (page == "reward" && name == "btn_achvget") {
      AchvRow(id, r);
    } else if (page == "reward" && name.starts_with("btn_day")) {
      DayRow(id, r);
    } else if (page == "ad_sns" && (name == "btn_like" || name == "btn_follow")) {
      // A like and a follow pay once each, on the tap.
      bool& done = name == "btn_like" ? m_liked : m_followed;
      if (!done) {
        r.what += " claim " + name;
        r.cash = kSocialCash;
        done = true;
      }
    }
    return r;
  }

  // --- the workshop

  static constexpr std::string_view kCar = "scirocco";

  static const ExlItemRow* ItemByIcon(std::string_view icon) {
    for (const ExlItemRow& row : exl_item_data) {
      if (row.icon == icon) return &row;
    }
    return nullptr;
  }
  platform::UiControl* OnPage(std::string_view page, const std::string& name) {
    platform::UiControl* root = m_t.platform().ui.GetPage(page);
    return root ? root->Find(name) : nullptr;
  }

  // The upgrade button feeds what the slots show, as far as the bag holds it, for a tenth of its
  // experience in cash; in the evolve mode, at the part's last level or short of cash it takes
  // nothing.
  void UpgradeRow(Row& r) {
    auto* up = game().ui.Script<UpgradePage>("item_upgrade");
    if (!up || up->m_uporevolve == UpgradePage::kModeEvolve || up->m_type < 1 || up->m_type > 3) return;
    CarRecord* car = game().record_car.GetRecordByName(up->m_name);
    if (!car) return;
    const int level = up->m_type == 1 ? car->lv_engine : up->m_type == 2 ? car->lv_body : car->lv_nos;
    if (!game().car_data.IsUpgradable(up->m_name, level)) return;
    std::map<std::string, int> fed;
    for (int i = 1; i <= 4; ++i) {
      platform::UiControl* icon = OnPage("item_upgrade", "st_upgrade_icon" + std::to_string(i));
      platform::UiControl* count = OnPage("item_upgrade", "st_upgrade_count" + std::to_string(i));
      if (!icon || !count || !icon->IsVisible()) continue;
      const ExlItemRow* item = ItemByIcon(icon->Symbol());
      if (!item) {
        ADD_FAILURE() << "an upgrade slot shows " << icon->Symbol() << ", no item of the catalogue";
        return;
      }
      fed[std::string(item->name)] += std::stoi(count->Text());
    }
    double exp = 0;
    for (auto& [item, n] : fed) {
      n = std::min(n, m_have.items[item]);
      exp += FindItemRow(item)->exp * n;
    }
    std::erase_if(fed, [](const auto& e) { return e.second <= 0; });
    if (fed.empty()) return;
    const double price = UpgradePrice(exp);
    if (m_have.cash < price) return;
    r.what += " upgrade";
    r.cash = -price;
    for (const auto& [item, n] : fed) r.items[item] = -n;
  }

  // An evolution of a car whose three parts stand at one of its evolve levels takes the rank's
  // kits and its price; short of kits or of the balance it takes nothing.
  void EvolveRow(Row& r) {
    auto* evolve = game().ui.Script<EvolvePage>("evolve");
    if (!evolve) return;
    const std::string& name = evolve->m_carname;
    const CarRecord* car = game().record_car.GetRecordByName(name);
    const ExlCarRow* row = game().car_data.GetCarRow(name);
    if (!car || !row || car->lv_engine > row->evolve_lv[2]) return;
    bool atEvolveLevel = false;
    for (int level : row->evolve_lv) {
      atEvolveLevel |= car->lv_engine == level && car->lv_body == level && car->lv_nos == level;
    }
    const int rank = game().car_data.GetCarRank(name).value_or(0);
    if (!atEvolveLevel || rank < 1 || rank > 3) return;
    const std::optional<std::string_view> kit = game().car_data.GetCarEvolveItem(name, rank);
    const int kits = game().car_data.GetCarEvolveItemCount(name, rank).value_or(0);
    if (!kit || m_have.items[std::string(*kit)] < kits) return;
    const EvolvePrice& price = kEvolvePrice[rank - 1];
    if ((price.cash ? m_have.cash : m_have.crystal) < price.price) return;
    r.what += " evolution";
    (price.cash ? r.cash : r.crystal) = -price.price;
    r.items[std::string(*kit)] = -kits;
  }

  static bool Shown(platform::UiControl* c) {
    if (!c) return false;
    for (; c; c = c->Parent()) {
      if (!c->IsVisible()) return false;
    }
    return true;
  }
  bool PaneShown() { return game().ui.IsOpen("car_shop") && Shown(OnPage("car_shop", "paint_page")); }
  bool ConfirmShown() { return PaneShown() && Shown(OnPage("car_shop", "paint_confirm")); }
  std::string ShownCar() {
    const Garage* garage = game().ui.Script<Garage>("car_shop");
    const std::optional<std::string_view> car = garage ? game().car_data.GetCarName(garage->m_car_index) : std::nullopt;
    return car ? std::string(*car) : std::string();
  }

  // The paint pane: a colour is priced in cash by the car's rank, a painting (the last three
  // slots at rank 4) in crystals unless it was bought before, each times the VIP paint factor;
  // the pane opens priced at 0 in the currency of the last choice. The confirmation takes its
  // price in crystals once per set-up.
  void PaintRow(platform::UiControl& c, Row& r) {
    const std::string& name = c.Name();
    const std::string car = ShownCar();
    if (name == "btn_paint_garage" && !PaneShown()) {
      m_paintPrice = 0;
    } else if (name.starts_with("btn_color") && Ancestor(&c, "paint_page")) {
      const int slot = name.back() - '0';
      const int rank = game().car_data.GetCarRank(car).value_or(1);
      const CarRecord* record = game().record_car.GetRecordByName(car);
      if (rank == 4 && slot > 3 && record) {
        const bool bought[] = {record->paint1, record->paint2, record->paint3};
        m_paintCash = false;
        m_paintPrice = bought[slot - 4] ? 0 : kPaintingPrice;
      } else {
        m_paintCash = true;
        m_paintPrice = kColourPrice[std::clamp(rank, 1, 4) - 1];
      }
    } else if (name == "btn_select_color") {
      const auto* pane = dynamic_cast<PaintPane*>(OnPage("car_shop", "paint_page")->Script());
      const double price = std::floor(m_paintPrice * kPaintFactor[Vip()]);
      if (!pane || pane->m_bClosing || !m_have.cars.count(car) || price <= 0) return;
      if ((m_paintCash ? m_have.cash : m_have.crystal) < price) return;
      r.what += " paint";
      (m_paintCash ? r.cash : r.crystal) = -price;
    } else if (name == "btn_confirm_paint") {
      ConfirmRow(r);
    }
  }
  void ConfirmRow(Row& r) {
    const std::optional<std::string_view> car = game().car_data.GetCarName(game().car_data.GetCarIndex());
    if (!m_confirmPrice || !car || !m_have.cars.count(std::string(*car))) return;
    if (m_have.crystal < *m_confirmPrice) return;
    r.what += " paint confirmed";
    r.crystal = -*m_confirmPrice;
    m_confirmPrice.reset();
  }

  // --- the treasure draws

  struct Draw {
    bool gold;
    int count;
  };

  // A draw pays its fixed price (a free single nothing) and puts one of each result the result
  // page shows into the bag; short of the balance it draws nothing. A free single is shown only
  // once its cool-down of play time has run, the cash one at most 5 times a day.
  void DrawRow(const std::string& name, Row& r) {
    std::optional<Draw> draw;
    bool free = false;
    const auto shows_free = [&](const char* label) {
      platform::UiControl* c = OnPage("treasure", label);
      return c && c->Symbol() == kFreeSymbol;
    };
    if (name == "btn_normal1") {
      draw = Draw{true, 1};
      free = shows_free("st_price_normal1");
      if (free) {
        EXPECT_TRUE(m_goldCd <= 1e-6 && m_goldFree < kGoldFreePerDay)
            << "a free cash draw shown " << m_goldCd << " s before its time, or the " << m_goldFree + 1
            << "th of a day";
        m_goldCd = kGoldFreeEvery;
        ++m_goldFree;
      }
    } else if (name == "btn_normal10") {
      draw = Draw{true, 10};
    } else if (name == "btn_luxury1") {
      draw = Draw{false, 1};
      free = shows_free("st_price_luxury1");
      if (free) {
        EXPECT_LE(m_crystalCd, 1e-6) << "a free crystal draw shown before its time";
        m_crystalCd = kCrystalFreeEvery;
      }
    } else if (name == "btn_luxury10") {
      draw = Draw{false, 10};
    } else if (name == "btn_again" && m_lastDraw) {
      draw = m_lastDraw;
    }
    if (!draw) return;
    m_lastDraw = draw;
    const double price = draw->gold ? (draw->count == 1 ? kDrawGoldOne : kDrawGoldTen)
                                    : (draw->count == 1 ? kDrawCrystalOne : kDrawCrystalTen);
    if (!free) {
      if ((draw->gold ? m_have.cash : m_have.crystal) < price) return;
      (draw->gold ? r.cash : r.crystal) = -price;
    }
    r.what += free ? " free draw" : " draw";
    m_drawing = draw;
  }
  // What the result page shows after the tap, into the draw's row.
  void DrawResults(Row& r) {
    if (!m_drawing) return;
    const int count = m_drawing->count;
    m_drawing.reset();
    if (!game().ui.IsOpen("luckpage")) {
      ADD_FAILURE() << "a draw paid for shows no result page";
      return;
    }
    for (int i = 1; i <= count; ++i) {
      platform::UiControl* label = OnPage("luckpage", count == 1 ? std::string("item_name") : "item_name" + std::to_string(i));
      const std::string item = label ? label->Text() : std::string();
      if (!FindItemRow(item)) {
        ADD_FAILURE() << "a draw shows \"" << item << "\", no item of the catalogue";
        continue;
      }
      r.items[item] += 1;
    }
  }

  // --- the reward claims

  // A task slot pays its task's reward once it has reached the goal, once a day.
  void TaskRow(int slot, Row& r) {
    RecordTask& tasks = game().record_task;
    const std::optional<std::string_view> key = tasks.GetCurrentTaskName(slot);
    const ExlTaskRow* task = key ? game().daily_task_data.GetTaskRow(*key) : nullptr;
    const TaskSlot* progress = tasks.GetSlot(slot);
    if (!task || !progress || slot > tasks.GetTastCount() || progress->step < task->m_condition) return;
    if (!m_claimedTasks.insert(std::to_string(m_day) + "/" + std::to_string(slot) + "/" + std::string(*key)).second) return;
    r.what += " claim task " + std::string(*key);
    (task->m_reward_type == "gold" ? r.cash : r.crystal) = task->m_reward_count;
  }
  // An achievement pays the crystals of its next step once its count reaches that step's goal.
  void AchvRow(int index, Row& r) {
    const AchvEntry* entry = game().record_achv.GetRecordByIndex(index);
    const ExlAchvRow* row = nullptr;
    for (const ExlAchvRow& a : exl_achv_data) {
      if (entry && a.m_text == entry->name) row = &a;
    }
    int& step = m_achvStep[index];
    if (!row || step > row->m_step_count || entry->curcount < row->Condition(step).value_or(0)) return;
    r.what += " claim achievement " + entry->name + " " + std::to_string(step);
    r.crystal = row->RewardCount(step).value_or(0);
    ++step;
  }
  // The sign-in pays the day after the last claimed one, once a day, nine days in all.
  void DayRow(int day, Row& r) {
    if (!m_loginOpen || day != m_loginStep + 1 || day > 9) return;
    const LoginData* data = game().record_login.GetLoginData(day);
    if (!data) return;
    r.what += " claim day " + std::to_string(day);
    if (data->kind == "gold") {
      r.cash = data->count;
    } else if (data->kind == "crystal") {
      r.crystal = data->count;
    } else {
      r.items[std::string(data->kind)] = static_cast<int>(data->count);
    }
    ++m_loginStep;
    m_loginOpen = false;
  }

  // What happens away from these pages: a race's progress on the tasks and achievements, a video
  // end nobody asked for, the store's completion of the paint confirmation, or a confirmation set
  // up over the paint pane.
  void Elsewhere() {
    switch (Pick(4)) {
      case 0: {
        RecordTask& tasks = game().record_task;
        for (int slot = 1; slot <= tasks.GetTastCount(); ++slot) {
          const TaskSlot* s = tasks.GetSlot(slot);
          if (s && Pick(2)) tasks.ChangeStep("task_" + std::to_string(slot), s->currentType);
        }
        const ExlAchvRow& a = exl_achv_data[static_cast<std::size_t>(Pick(static_cast<int>(exl_achv_data.size())))];
        game().record_achv.AddCount(a.m_text, 1 + Pick(20));
        break;
      }
      case 1: m_t.phone().QueueConsole("Video", "ok"); break;
      case 2:
        if (PaneShown()) {
          Row r;
          r.what = "the paint confirmation's completion";
          ConfirmRow(r);
          Book(r);
          dynamic_cast<PaintConfirm*>(OnPage("car_shop", "paint_confirm")->Script())->OnFinishIap();
          Check(r.what);
        }
        break;
      default: SetUpConfirm(); break;
    }
  }
  // A colour offered for crystals over the paint pane, as the confirmation's caller sets it up.
  void SetUpConfirm() {
    if (!PaneShown() || ConfirmShown()) return;
    auto* confirm = dynamic_cast<PaintConfirm*>(OnPage("car_shop", "paint_confirm")->Script());
    const double price = Pick(2) ? 20 : 50;
    confirm->SetPaintInfo(1 + Pick(6), price, game().ui.Script<Garage>("car_shop"));
    confirm->Open();
    m_confirmPrice = price;
    m_trace += " confirmation set up";
    Check("a paint confirmation set up");
  }

  // Buttons that buy, sell or choose come up three times as often as tabs and close buttons.
  platform::UiControl& PickWeighted(const std::vector<platform::UiControl*>& targets) {
    auto weight = [](const platform::UiControl* c) {
      const std::string& n = c->Name();
      bool busy = n == "btn_getvit" || n == "gift_fuli";
      for (const char* word : {"buy", "sell", "count", "upgrade", "auto", "item", "evolve", "color", "paint", "normal",
                               "luxury", "again", "get", "day", "watch", "like", "follow"}) {
        busy |= n.find(word) != std::string::npos;
      }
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
    if (!IsLedgerPage(page)) {
      // A page these books do not follow (the lobby the garage went back to): the player leaves it.
      game().ui.Close(page);
      return;
    }
    if (Pick(8) == 0) {
      SimulatedClick(*top, page);
      return;
    }
    if (page == "car_shop" && PaneShown() && !ConfirmShown() && Pick(5) == 0) {
      SetUpConfirm();
      return;
    }
    std::vector<platform::UiControl*> targets;
    if (page != "car_shop") {
      Collect(*top, targets);
    } else if (PaneShown()) {
      // The paint pane, or the confirmation laid over it, takes the player's taps.
      Collect(*OnPage("car_shop", ConfirmShown() ? "paint_confirm" : "paint_page"), targets);
    } else {
      Collect(*top, targets);
      std::erase_if(targets, [](const platform::UiControl* t) {
        return std::find(std::begin(kGarageButtons), std::end(kGarageButtons), t->Name()) == std::end(kGarageButtons);
      });
    }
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
    const std::size_t videos = m_t.phone().CountRequests(SE_VIDEO);
    Row r = Expect(page, c);
    m_trace += " tap:" + r.what;
    ++taps;
    m_t.platform().ui.Tap(c);
    DrawResults(r);
    m_videosOwed += static_cast<int>(m_t.phone().CountRequests(SE_VIDEO) - videos);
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

  // A click that reaches a greyed or hidden button without a finger (a tutorial's back key, a
  // page that presses another's button): the handler must check again what it pays for.
  static bool PaysOrTakes(const std::string& n) {
    return n == "btn_gold_buy" || n == "btn_item_buy" || n == "btn_buy_vitality_1" || n == "btn_getvit" ||
           n == "btn_upgrade" || n == "btn_evolve" || n == "btn_select_color" || n == "btn_confirm_paint" ||
           n == "btn_getreward" || n == "btn_achvget" || n.starts_with("btn_day") || n == "btn_watch" ||
           n == "btn_like" || n == "btn_follow";
  }
  static void AllButtons(platform::UiControl& c, std::vector<platform::UiControl*>& out) {
    if (dynamic_cast<SymbolButton*>(c.Script()) && PaysOrTakes(c.Name())) out.push_back(&c);
    for (int i = 0; i < c.ChildCount(); ++i) AllButtons(*c.Child(i), out);
  }
  void SimulatedClick(platform::UiControl& top, const std::string& page) {
    if (page == "car_shop" && !PaneShown()) return;
    std::vector<platform::UiControl*> buttons;
    AllButtons(page == "car_shop" ? *OnPage("car_shop", "paint_page") : top, buttons);
    std::erase_if(buttons, [](platform::UiControl* b) { return Shown(b) && b->IsInputEnabled(); });
    if (buttons.empty()) return;
    platform::UiControl& b = *buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
    const std::size_t videos = m_t.phone().CountRequests(SE_VIDEO);
    Row r = Expect(page, b);
    r.what += " (a simulated click)";
    m_trace += " click:" + r.what;
    const std::optional<int> id = b.Script()->ClickId();
    if (id) b.Notify("BN_CLICK", *id, 0);
    DrawResults(r);
    m_videosOwed += static_cast<int>(m_t.phone().CountRequests(SE_VIDEO) - videos);
    Book(r);
    Check(r.what);
  }

  void OpenByCaller() {
    platform::UiControl* top = m_t.platform().ui.TopPage();
    if (top && IsLedgerPage(top->Name())) return;  // the callers sit below the dialogs
    Ui& ui = game().ui;
    const bool tq = game().channel.m_bTqLogo;
    // Half the openings are the store's callers, half the garage, the treasures and the rewards.
    switch (Pick(2) ? Pick(11) : 11 + Pick(6)) {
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
      case 10: ui.OpenDialog("item"); break;
      case 11:
      case 12:
        // The lobby's garage button.
        ui.Script<Garage>("car_shop")->SetMode(0);
        ui.OpenWindow("car_shop");
        break;
      case 13:
      case 14: ui.OpenDialog("treasure"); break;
      case 15: ui.OpenDialog("reward"); break;
      default: ui.OpenDialog("ad_sns"); break;
    }
    Check("an opening");
  }

  void Key() {
    platform::UiControl* top = m_t.platform().ui.TopPage();
    if (!top || !IsLedgerPage(top->Name())) return;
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
    PastTheTutorials();
    // A video asked for before the quit is paid by nobody now.
    m_videosOwed = 0;
    m_drawing.reset();
    m_lastDraw.reset();
    m_confirmPrice.reset();
    if (away >= 24 * 3600) {
      // A new day: the free fuel and the next sign-in day open, the free cash draws start again.
      m_claimed = false;
      ++m_day;
      m_loginOpen = m_loginStep < 9;
      m_goldFree = 0;
      m_goldCd = 0;
    }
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
  // The workshop: the paint pane's choice and a confirmation waiting to be paid.
  double m_paintPrice = 0;
  bool m_paintCash = true;
  std::optional<double> m_confirmPrice;
  // The treasure: the draw the result page shows, the one a tap is making, the free draws.
  std::optional<Draw> m_lastDraw;
  std::optional<Draw> m_drawing;
  double m_goldCd = 0, m_crystalCd = 0;  // play time until the free single is shown at the earliest
  int m_goldFree = 0;                    // free cash draws today
  // The rewards: the day, the tasks paid each day, the next step of each achievement, the
  // sign-in, the videos asked for.
  int m_day = 0;
  std::set<std::string> m_claimedTasks;
  std::map<int, int> m_achvStep;
  int m_loginStep = 0;
  bool m_loginOpen = false;
  int m_videosOwed = 0;
  bool m_liked = false, m_followed = false;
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
  for (int i = 0; i < 1200 && !HasFailure(); ++i) books.Step();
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
  EXPECT_GT(books.kinds["draw"], 0);
  EXPECT_GT(books.kinds["claim"], 0);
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
