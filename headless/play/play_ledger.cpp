/*
 * Checks what a move changed against what its kind may change. HoldingsOf takes a snapshot of the
 * game; Enter compares one from before a move with one from after it, under the kind's row in
 * kRules, and gives back a JSON row of the differences and a text for the first change that breaks
 * a rule. Cash and crystal changes are also summed by source and sink, which Economy reports. A
 * fault does not prevent the booking: the row is still written, counted and summed.
 */
#include "headless/play/play_ledger.h"

#include <algorithm>
#include <cmath>

#include "core/currency.h"
#include "core/records/record_account.h"
#include "core/records/record_car.h"
#include "core/records/record_level.h"
#include "data/car_data.h"
#include "data/item_data.h"
#include "data/tables/exl_item_data.h"
#include "game/game.h"

namespace tarvik::headless {

namespace {

// Which way a move of a kind may move each holding.
enum Way : unsigned char { kNone = 0, kUp = 1, kDown = 2, kBoth = 3 };
struct Rule {
  Book kind;
  std::string_view name;
  Way cash, crystal, fuel, items, cars;
  // Where its cash and crystals count: earned from, spent on.
  std::string_view source, sink;
};
// The fuel may rise in every move that runs frames (it recovers while the game runs); the
// recovery is bounded by the clock only in the menus.
constexpr Rule kRules[] = {
    {Book::Menu, "menu", kNone, kNone, kUp, kNone, kNone, "", ""},
    // Race items are used up in a race as well as won.
    {Book::Race, "race", kUp, kDown, kUp, kBoth, kNone, "races", "revives"},
    {Book::Level, "level", kDown, kDown, kBoth, kBoth, kNone, "", "items"},
    {Book::Task, "task", kUp, kUp, kUp, kUp, kNone, "tasks", ""},
    {Book::Achievement, "achievement", kUp, kUp, kUp, kUp, kNone, "achievements", ""},
    {Book::SignIn, "sign_in", kUp, kUp, kUp, kUp, kUp, "sign_in", ""},
    {Book::Draw, "draw", kNone, kNone, kUp, kUp, kNone, "", ""},
    {Book::Car, "car", kDown, kDown, kUp, kDown, kUp, "", "cars"},
    {Book::Upgrade, "upgrade", kDown, kDown, kUp, kDown, kNone, "", "upgrades"},
    {Book::Store, "store", kNone, kUp, kUp, kNone, kNone, "purchases", ""},
    {Book::Fuel, "fuel", kNone, kDown, kUp, kNone, kNone, "", "fuel"},
    {Book::Unlock, "unlock", kDown, kDown, kUp, kNone, kNone, "", "unlocks"},
    {Book::Restart, "restart", kNone, kNone, kUp, kNone, kNone, "", ""},
};

// A kind without a row falls back to the first one, so the menu row has to stay first: it permits
// nothing but a rise in fuel.
const Rule& RuleOf(Book kind) {
  for (const Rule& r : kRules) {
    if (r.kind == kind) return r;
  }
  return kRules[0];
}

// Way is a bit mask: kBoth (3) contains both kUp (1) and kDown (2), so one bit test per direction
// is enough. No change is allowed under each rule.
bool Allowed(Way way, double change) {
  if (change > 0) return way & kUp;
  if (change < 0) return way & kDown;
  return true;
}

// A value within 1e-9 of a whole number prints without decimals, so 5.0 gives "+5" and not "+5.0".
// A negative number brings its own minus sign.
std::string Signed(double v) {
  nlohmann::json j = std::fabs(v - std::round(v)) < 1e-9 ? nlohmann::json(static_cast<long long>(std::round(v)))
                                                          : nlohmann::json(v);
  return (v > 0 ? "+" : "") + j.dump();
}

nlohmann::ordered_json Whole(double v) {
  if (std::fabs(v - std::round(v)) < 1e-9) return static_cast<long long>(std::round(v));
  return v;
}

}  // namespace

std::string_view BookName(Book kind) { return RuleOf(kind).name; }

std::optional<Holdings> HoldingsOf(Game& game) {
  if (!game.IsStarted()) return std::nullopt;
  Holdings h;
  h.cash = game.currency.m_cash;
  h.crystal = game.currency.m_crystal;
  h.fuel = game.currency.m_vitality;
  for (const ExlItemRow& row : game.item_data.data) {
    // Items with a count of zero are left out, so Enter has to read a missing name as zero.
    if (const int n = game.item_data.GetItemCount(row.name); n != 0) h.items.emplace(row.name, n);
  }
  // The progress is one text that Enter compares as a whole after a restart, so whatever is added
  // to it becomes something a restart must preserve. Cars are appended in index order, which gives
  // equal states equal texts.
  h.progress = "stars " + std::to_string(game.record_level.GetAllLevelStars());
  for (int i = 1; i <= game.car_data.GetCarCount(); ++i) {
    const std::optional<std::string_view> car = game.car_data.GetCarName(i);
    if (!car || !game.record_car.IsUnlockCar(*car)) continue;
    h.cars.emplace(*car);
    if (const CarRecord* r = game.record_car.GetRecordByName(*car)) {
      h.progress += ", " + r->name + " " + std::to_string(r->lv_engine) + "/" + std::to_string(r->lv_body) + "/" +
                    std::to_string(r->lv_nos) + " rank " + std::to_string(game.car_data.GetCarRank(*car).value_or(0));
    }
  }
  h.progress += ", vip " + std::to_string(game.currency.m_vip) + ", tutorial step " +
                std::to_string(game.record_account.m_tutorial_step);
  h.fuelCap = game.currency.m_maxvitality;
  h.clock = game.platform.clock.Seconds();
  return h;
}

// Spending is stored as a positive sum: a change of -200 adds 200 to the sink. The rule's own name
// stands in for an empty source or sink, which happens when a change goes against the rule, such
// as cash lost in a task move, booked as spent on "task".
void PlayLedger::Add(Flow& flow, Book kind, double change) {
  const Rule& rule = RuleOf(kind);
  if (change > 0) flow.earned[std::string(rule.source.empty() ? rule.name : rule.source)] += change;
  if (change < 0) flow.spent[std::string(rule.sink.empty() ? rule.name : rule.sink)] -= change;
}

PlayLedger::Booked PlayLedger::Enter(Book kind, const Holdings& before, const Holdings& after) {
  Booked out;
  const Rule& rule = RuleOf(kind);
  nlohmann::ordered_json row;
  std::string fault;
  // Writes each difference into the row even when it is not allowed, so the row shows the full
  // change while `fault` keeps only the first breach. The order of the checks therefore decides
  // which breach is named.
  const auto check = [&](std::string_view what, Way way, double change) {
    if (change == 0) return;
    row[std::string(what)] = Whole(change);
    if (!Allowed(way, change) && fault.empty()) fault = std::string(what) + " " + Signed(change);
  };
  check("cash", rule.cash, after.cash - before.cash);
  check("crystal", rule.crystal, after.crystal - before.crystal);
  const double fuel = after.fuel - before.fuel;
  check("fuel", rule.fuel, fuel);
  // In the menus the fuel recovers a point per recovery time, and no faster.
  if (kind == Book::Menu && fuel > 0 && after.clock >= before.clock && fault.empty() &&
      fuel > std::floor((after.clock - before.clock) / m_fuelSeconds) + 1) {
    // The one point added to the bound covers a recovery already under way at the first snapshot.
    // If m_fuelSeconds were 300 and 650 s had passed, the bound would be 2 + 1 = 3: a gain of 3
    // passes, a gain of 4 ends here.
    fault = "fuel " + Signed(fuel) + " in " + Signed(after.clock - before.clock) + " s";
  }
  // While the game is closed the fuel recovers by the time that passed, never beyond its cap.
  if (kind == Book::Restart && fuel > 0 && after.fuel > std::max(before.fuel, after.fuelCap) && fault.empty()) {
    // With a cap of 10 and 7 before the restart, 10 passes and 11 is a fault. If the fuel was
    // already above the cap, it may stay there but not rise.
    fault = "fuel " + Signed(fuel) + " beyond the cap " + Signed(after.fuelCap);
  }
  nlohmann::ordered_json items = nlohmann::ordered_json::object();
  const auto item = [&](const std::string& name, int change) {
    if (change == 0) return;
    items[name] = change;
    if (!Allowed(rule.items, change) && fault.empty()) fault = name + " " + Signed(change);
  };
  for (const auto& [name, n] : after.items) {
    const auto was = before.items.find(name);
    item(name, n - (was == before.items.end() ? 0 : was->second));
  }
  // The loop above sees only items still held. One that was used up is missing from `after`, so
  // this loop books it: 3 before and none after gives -3.
  for (const auto& [name, n] : before.items) {
    if (!after.items.contains(name)) item(name, -n);
  }
  if (!items.empty()) row["items"] = std::move(items);
  nlohmann::ordered_json cars = nlohmann::ordered_json::array();
  for (const std::string& car : after.cars) {
    if (!before.cars.contains(car)) cars.push_back(car);
  }
  // A loss is a fault for each kind without asking the rule's car column; only a gain is tested
  // against it, further down.
  nlohmann::ordered_json lost = nlohmann::ordered_json::array();
  for (const std::string& car : before.cars) {
    // A car is never taken away.
    if (after.cars.contains(car)) continue;
    lost.push_back(car);
    if (fault.empty()) fault = car + " lost";
  }
  if (!lost.empty()) row["cars_lost"] = std::move(lost);
  if (!cars.empty()) {
    if (!(rule.cars & kUp) && fault.empty()) fault = "car " + cars.front().get<std::string>() + " gained";
    row["cars"] = std::move(cars);
  }
  // Only a restart has to keep the progress unchanged; in other moves, such as an upgrade, it may
  // differ and is not compared.
  if (kind == Book::Restart && before.progress != after.progress) {
    row["progress"] = after.progress;
    if (fault.empty()) fault = "the progress from \"" + before.progress + "\" to \"" + after.progress + "\"";
  }
  if (!fault.empty()) {
    out.fault = std::string("a ") + std::string(rule.name) + " move may not change " + fault;
  }
  // Each fault above comes with an entry in `row`, so an empty row means that nothing changed and
  // no fault is dropped here. Such a move is not counted.
  if (row.empty()) return out;
  nlohmann::ordered_json booked;
  booked["book"] = rule.name;
  // "book" is set before the differences are merged in, because ordered JSON keeps insertion order
  // and the row should open with its kind.
  booked.update(row);
  out.row = std::move(booked);
  ++m_rows;
  Add(m_cash, kind, after.cash - before.cash);
  Add(m_crystal, kind, after.crystal - before.crystal);
  return out;
}

nlohmann::ordered_json PlayLedger::Economy() const {
  const auto flow = [](const Flow& f) {
    nlohmann::ordered_json j;
    // Both start as empty objects, so a flow with no entries prints {} and not null.
    nlohmann::ordered_json earned = nlohmann::ordered_json::object(), spent = nlohmann::ordered_json::object();
    for (const auto& [k, v] : f.earned) earned[k] = Whole(v);
    for (const auto& [k, v] : f.spent) spent[k] = Whole(v);
    j["earned"] = std::move(earned);
    j["spent"] = std::move(spent);
    return j;
  };
  return {{"cash", flow(m_cash)}, {"crystal", flow(m_crystal)}, {"rows", m_rows}};
}

}  // namespace tarvik::headless
