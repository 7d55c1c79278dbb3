/*
 * Keeps the player's balances and turns store callbacks into credit. A purchase starts in BuyIap,
 * which credits nothing; the store answers through OnPurchased, which credits the product,
 * remembers the transaction and asks for a save, and AcknowledgeSaved then closes the transaction
 * with the store. Callbacks that come before start-up wait in a queue that DeliverPending replays
 * through the same methods. Restores take a shorter path that can only unlock a car.
 */
#include "core/currency.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/number_text.h"
#include "core/channel.h"
#include "core/price_data.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_simple_value_data.h"
#include "data/tables/exl_vip_data.h"
#include "game/game.h"
#include "screens/garage/faces/garage.h"
#include "screens/store/faces/giftpack.h"
#include "screens/frontdoor/faces/game_bar.h"
#include "ui/ui.h"

namespace tarvik {

namespace {
constexpr double kSmallEditionFuel = 60;
constexpr double kLevel0FreeFuel = 60;
constexpr double kWelfareCash = 300;
constexpr double kSocialCash = 1000;
// A one-based column of the VIP rows: 1 reads value[0].
constexpr int kVipVitalityReward = 1;
}  // namespace

void Currency::Init() {
  // The edition name must be set before this runs. The match is exact, so "ios_tq" keeps the
  // default fuel of 120.
  const std::string& edition = m_game.channel.m_channel;
  if (edition == "wp8" || edition == "ios") {
    m_maxvitality = kSmallEditionFuel;
    m_curmaxvitality = kSmallEditionFuel;
    m_vitality = kSmallEditionFuel;
  }
  // Replaces the default list, so entry 0 is level 0, the table rows follow as levels 1 and up,
  // and a repeated call does not lengthen it.
  m_vipleveldaygetvit.assign(1, kLevel0FreeFuel);
  for (const ExlVipRow& row : exl_vip_data) m_vipleveldaygetvit.push_back(row.value[kVipVitalityReward - 1]);
}

// Only the reading is rounded down; the fraction stays in the balance. With 10.75 stored this
// gives 10, yet PayCash(10.5) succeeds.
double Currency::GetCash() const { return std::floor(m_cash); }
double Currency::GetCrystal() const { return std::floor(m_crystal); }

bool Currency::AcceptAmount(std::string_view op, double amount, double balance) const {
  // NaN and infinity fail the first test, and the last one stops a sum from overflowing to
  // infinity, which no later payment could bring back down. Zero is accepted.
  if (std::isfinite(amount) && amount >= 0 && std::isfinite(balance + amount)) return true;
  m_game.Log("currency:", op, ": rejected amount ", amount);
  return false;
}

void Currency::AddCash(double amount) {
  if (!AcceptAmount("AddCash", amount, m_cash)) return;
  m_game.Log("AddCash..", amount);
  m_cash += amount;
}

void Currency::AddCrystal(double amount) {
  if (!AcceptAmount("AddCrystal", amount, m_crystal)) return;
  m_game.Log("AddCrystal..", amount);
  m_crystal += amount;
}

bool Currency::PayCash(double amount) {
  m_game.Log("currency:PayCash:", amount, "/", m_cash);
  // The amount is validated first, since a negative one would pass the balance test and add cash.
  // Paying exactly the balance is allowed and leaves 0.
  if (!AcceptAmount("PayCash", amount, m_cash) || amount > m_cash) return false;
  m_cash -= amount;
  return true;
}

bool Currency::PayCrystal(double amount) {
  m_game.Log("currency:PayCrystal:", amount, "/", m_crystal);
  if (!AcceptAmount("PayCrystal", amount, m_crystal) || amount > m_crystal) return false;
  m_crystal -= amount;
  return true;
}

void Currency::AddVitality(double amount) {
  if (!AcceptAmount("AddVitality", amount, m_vitality)) return;
  m_vitality += amount;
}

// Leaves m_vip as it was; the level follows when UpdateVip runs, which OnPurchased does after
// crediting.
void Currency::AddVipExp(double amount) {
  if (!AcceptAmount("AddVipExp", amount, m_vipexp)) return;
  m_vipexp += amount;
}

int Currency::GetVipLevelByExp(double exp) const {
  int level = 0;
  // Counts the thresholds reached, with equality counting: for thresholds 100, 200 and 300, an
  // experience of 200 gives level 2. The count is then capped at m_vipmax.
  for (double threshold : exl_simple_value_data.simple_value.vip_level) {
    if (exp >= threshold) ++level;
  }
  return level < m_vipmax ? level : m_vipmax;
}

void Currency::UpdateVip() {
  m_vip = GetVipLevelByExp(m_vipexp);
  m_game.Log("VIP=", m_vip);
  m_game.Log("VIP_EXP=", m_vipexp);
}

bool Currency::IsKnownProduct(int id) const {
  const PriceData& p = m_game.price_data;
  // Keep this in step with the branches of OnPurchased: a new kind of product must be added in
  // both places, or BuyIap refuses it. The restore id has no such branch and passes here so that
  // it can reach the store.
  return id == kRestoreProduct || id == kWelfareProduct || p.FindCrystalProduct(id) || p.FindGoldProduct(id) ||
         p.FindCarPack(id) || p.FindItemPack(id);
}

void Currency::BuyIap(int product_id) {
  // Asking the store for a product we would not credit would charge the player for nothing.
  if (!IsKnownProduct(product_id)) {
    m_game.Log("currency:BuyIap: no product " + NumberText(product_id) + " in this price set; not bought");
    return;
  }
  // Reported before the store is asked, so it counts requests and not completed purchases.
  m_game.EventNotice("click_iap", product_id);
  m_game.platform.phone.Purchase(product_id);
}

void Currency::PlayBarAnimation(std::string_view name) {
  // The lock keeps the bar alive for the length of the call, even if its page is dropped
  // meanwhile.
  if (std::shared_ptr<GameBar> bar = m_game_bar.lock()) {
    bar->PlayAnimation(name, true);
  } else {
    m_game.Log("currency: no top bar for ", name);
  }
}

// Has three answers: owned, not owned, or nothing when the record can't tell, which is during a
// trial of this car or for a name outside the catalogue.
std::optional<bool> Currency::IsCarOwned(std::string_view car) const {
  const CarData& cars = m_game.car_data;
  // While that car is on a trial its record is the trial preset, not the player's own.
  if (cars.m_bInTrail && cars.GetCarName(cars.m_trailCarIndex) == car) return std::nullopt;
  if (!cars.GetCarIndex(car)) return std::nullopt;
  return m_game.record_car.IsUnlockCar(car);
}

bool Currency::UnlockCarOnce(std::string_view car) {
  // An unknown answer counts as not owned, so a restore during a trial still unlocks the car. The
  // result tells the caller whether there is something to save.
  if (IsCarOwned(car).value_or(false)) {
    m_game.Log("currency: car " + std::string(car) + " already owned");
    return false;
  }
  m_game.record_car.UnlockCar(car);
  return true;
}

void Currency::ShowPackCar(std::string_view car) {
  Ui& ui = m_game.ui;
  ui.Close("giftpack");
  ui.Close("gamemodel");
  if (Garage* garage = ui.Script<Garage>("car_shop")) {
    // The page may not have its showroom yet; it is supplied before a car is selected.
    if (!garage->m_garage) garage->m_garage = &m_game.platform.showroom;
    if (garage->m_mode == 0) garage->SetMode(0);
    if (const std::optional<int> index = m_game.car_data.GetCarIndex(car)) {
      garage->SetCarByIndex(*index);
    } else {
      m_game.Log("currency: no catalogue car " + std::string(car) + " to show");
    }
  } else {
    m_game.Log("currency: garage page not set up; car show skipped");
  }
  // Reached also when the page script or the catalogue car was not found: those cases are logged
  // and the window still opens.
  ui.OpenWindow("car_shop");
  if (!m_game.platform.entities.StartGraph("graph/car_show.xml")) {
    m_game.Log("currency: can not start graph/car_show.xml");
  }
}

// Works in a fixed order: hold early callbacks, drop repeats, credit, log the trade, remember the
// transaction, save. The product tables are tried one after another and the first match wins, so
// an id found in two tables is credited from the earlier one.
void Currency::OnPurchased(int p, std::string_view transaction) {
  if (!m_game.IsStarted()) {
    m_game.Log("currency:OnPurchased " + NumberText(p) + " before start-up; held until the records are loaded");
    // The transaction is copied into an owned string because the entry outlives the view passed
    // in.
    m_pending.push_back({.restore = false, .product_id = p, .transaction = std::string(transaction)});
    return;
  }
  // Without a transaction there is nothing to recognise a repeat by, so each such call credits
  // again.
  if (!transaction.empty()) {
    auto known = std::find_if(m_delivered.begin(), m_delivered.end(),
                              [&](const Delivery& d) { return d.transaction == transaction; });
    if (known != m_delivered.end()) {
      // Delivered again: the store did not hear of the save yet. Credited once only.
      if (known->saved) {
        m_game.Log("currency:OnPurchased: " + std::string(transaction) + " was credited and saved before; acknowledged");
        m_game.platform.phone.FinishPurchase(transaction);
      } else {
        m_game.Log("currency:OnPurchased: " + std::string(transaction) +
                   " was credited before; acknowledged once it is saved");
      }
      // Leaves before the trade log and the purchase count, so a repeat changes neither.
      return;
    }
  }
  PriceData& prices = m_game.price_data;
  RecordAccount& account = m_game.record_account;
  Ui& ui = m_game.ui;

  if (p == kWelfareProduct) {
    AddCash(kWelfareCash);
    account.m_bfuli = true;
    ui.Close("iapone");
    if (Garage* garage = ui.Script<Garage>("car_shop")) garage->UpdateFuli();
    if (GiftPack* giftpack = ui.Script<GiftPack>("giftpack")) giftpack->UpdateList();
  } else if (const ExlIapCrystalRow* crystal = prices.FindCrystalProduct(p)) {
    // While a window is open every crystal product counts twice; the purchase marks the window
    // bought, so a second delivery before the next frame closes it counts once.
    const int window = prices.m_doublecystalIndex;
    // Windows count from 1 and 0 means none: window 3 uses slot 2. The fallback slot 0 is never
    // used as a window, because the next test requires window > 0.
    const std::size_t slot = window > 0 ? static_cast<std::size_t>(window - 1) : 0;
    // The slot is checked against both lists, since the flags come from the account and the
    // windows from the price data and their lengths may differ. The size test must stand before
    // the flag is read.
    const bool open = window > 0 && slot < account.m_bDoublecryIsBuy.size() && !account.m_bDoublecryIsBuy[slot] &&
                      slot < prices.GetDoubleCrystalData().size();
    if (open) {
      AddCrystal(2 * crystal->count);
      account.m_bDoublecryIsBuy[slot] = true;
      m_game.EventNotice("buy_double_crystal", prices.GetDoubleCrystalData()[slot].iap_index);
    } else {
      AddCrystal(crystal->count);
    }
    // The single count is used even when crystals were doubled: a product of 100 in an open window
    // gives 200 crystals and 100 experience.
    AddVipExp(crystal->count);
    m_game.EventNotice("purchase_crystal", crystal->count);
    PlayBarAnimation("ani_add_crystal");
  } else if (const ExlIapGoldRow* gold = prices.FindGoldProduct(p)) {
    AddCash(gold->count);
    AddVipExp(gold->vip_exp);
    m_game.EventNotice("purchase_coin", gold->count);
    PlayBarAnimation("ani_add_coin");
  } else if (const ExlCarPackRow* car_pack = prices.FindCarPack(p)) {
    AddCash(car_pack->gold);
    AddCrystal(car_pack->crystal);
    AddVipExp(car_pack->vip_exp);
    // Counted for "A_CAR_COUNT" also when the car is owned already: a bought pack is a car won.
    m_game.record_car.UnlockCar(car_pack->car_name);
    m_game.EventNotice("purchase_pack", car_pack->car_name);
    for (const ExlPackItem& item : car_pack->items) m_game.item_data.AddItemCount(item.item, item.count);
    // Mend: the garage and its car show opened over a running race (a late delivery). The car is
    // credited and saved below at once; the show waits for the menus.
    if (m_game.InMenus()) {
      ShowPackCar(car_pack->car_name);
    } else {
      m_game.Log("currency: car pack " + std::string(car_pack->car_name) + " shown once back in the menus");
      // Holds one name, so a later pack replaces one still waiting; only the show is affected, as
      // the car is unlocked above.
      m_waitingPackCar.assign(car_pack->car_name);
    }
  } else if (int position = 0; const ExlItemPackRow* item_pack = prices.FindItemPack(p, &position)) {
    AddVipExp(item_pack->vip_exp);
    for (const ExlPackItem& item : item_pack->items) m_game.item_data.AddItemCount(item.item, item.count);
    // FindItemPack fills in the position, so position 2 is reported as "item_2".
    m_game.EventNotice("purchase_pack", "item_" + NumberText(position));
  } else {
    // Still logged below: the store reported a delivery, and support must be able to see it.
    m_game.Log("currency:OnPurchased: no product " + NumberText(p) + " in this price set; nothing credited");
  }

  // Must follow the branches, which add the experience the level is computed from.
  UpdateVip();
  // Stops at the largest int, since overflowing a signed int is undefined.
  if (m_times < std::numeric_limits<int>::max()) m_times += 1;
  AddTrade(p);
  if (!transaction.empty()) {
    // Entered before the save below so that the credit and its transaction are stored together;
    // otherwise a restart could load the credit without the transaction and credit a repeat.
    m_delivered.push_back({std::string(transaction), false});
    if (m_delivered.size() > static_cast<std::size_t>(kKeptDeliveries)) m_delivered.erase(m_delivered.begin());
  }
  // Paid for with real money: saved at once, also before the tutorial lets ordinary saves through;
  // the store hears of it only once the save landed.
  m_game.SaveCredit();
}

void Currency::ShowWaitingPackCar() {
  if (m_waitingPackCar.empty() || !m_game.InMenus()) return;
  // Emptied before the show starts, so the next frame's call finds nothing and does not open the
  // garage again. The explicit clear is needed because a moved-from string has no guaranteed
  // content.
  const std::string car = std::move(m_waitingPackCar);
  m_waitingPackCar.clear();
  ShowPackCar(car);
}

void Currency::AddTrade(int product_id) {
  m_trades.push_back(product_id);
  if (m_trades.size() > static_cast<std::size_t>(kMaxTrades)) {
    // Removes the whole excess from the front, so a log that is several entries too long is also
    // cut: 100003 entries lose the oldest 3.
    m_trades.erase(m_trades.begin(), m_trades.end() - kMaxTrades);
  }
}

// Call only after a save that holds everything in m_delivered, because each entry not yet marked
// is taken as saved. Entries marked earlier are skipped, so a later save does not acknowledge them
// again.
void Currency::AcknowledgeSaved() {
  for (Delivery& d : m_delivered) {
    if (d.saved) continue;
    d.saved = true;
    m_game.platform.phone.FinishPurchase(d.transaction);
  }
}

void Currency::OnRestored(int p) {
  if (!m_game.IsStarted()) {
    m_game.Log("currency:OnRestored " + NumberText(p) + " before start-up; held until the records are loaded");
    m_pending.push_back({.restore = true, .product_id = p, .transaction = {}});
    return;
  }
  const ExlCarPackRow* car_pack = m_game.price_data.FindCarPack(p);
  if (!car_pack) {
    m_game.Log("currency:OnRestored: product " + NumberText(p) + " is no car pack; nothing restored");
    return;
  }
  // Gives back the car alone, without the pack's cash, crystals, items or experience, and saves
  // only if a car was unlocked.
  if (UnlockCarOnce(car_pack->car_name)) m_game.SaveCredit();
}

void Currency::DeliverPending() {
  // Taken into a local list first, because a callback replayed while the game is still not started
  // goes back into m_pending, which must not grow during the loop. Replay keeps the order of
  // arrival.
  std::vector<PendingCallback> pending = std::move(m_pending);
  m_pending.clear();
  for (const PendingCallback& c : pending) {
    if (c.restore) {
      OnRestored(c.product_id);
    } else {
      OnPurchased(c.product_id, c.transaction);
    }
  }
}

void Currency::Like() {
  if (m_game.record_account.m_facebook) return;
  // The flag in the account record makes the reward a single one; Follow has its own flag, so the
  // two together give 2000 cash.
  m_game.record_account.m_facebook = true;
  AddCash(kSocialCash);
  m_game.Save();
}

void Currency::Follow() {
  if (m_game.record_account.m_twitter) return;
  m_game.record_account.m_twitter = true;
  AddCash(kSocialCash);
  m_game.Save();
}

bool Currency::IsLike() const { return m_game.record_account.m_facebook; }
bool Currency::IsFollow() const { return m_game.record_account.m_twitter; }

}  // namespace tarvik
