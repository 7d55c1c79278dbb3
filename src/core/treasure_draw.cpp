/*
 * Draws rewards, one at a time or ten together, from a table of sets. A draw settles on a set,
 * usually through a bag of used flags in the login record or by odds, and then picks from that
 * set's pool by weight; gold and crystal singles can pay a jackpot instead once a luck counter is
 * full. Set choice and item picks share one ticket list, refilled at each use. CheckTable applies
 * the same run and ticket rules to a table and logs what a draw could not use.
 */
#include "core/treasure_draw.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "common/script_utils.h"
#include "core/currency.h"
#include "core/records/record_car.h"
#include "core/records/record_login.h"
#include "core/records/record_task.h"
#include "data/item_data.h"
#include "game/game.h"

namespace tarvik {

namespace {

// The bags of the login record, by the draw they serve.
constexpr int kGoldOneBag = static_cast<int>(std::tuple_size_v<decltype(RecordLogin::m_goldoneflag)>);
constexpr int kGoldTenVip0Bag = static_cast<int>(std::tuple_size_v<decltype(RecordLogin::m_goldtenvip0)>);
constexpr int kGoldTenBag = static_cast<int>(std::tuple_size_v<decltype(RecordLogin::m_goldtenflag)>);
constexpr int kCrystalOneBag = static_cast<int>(std::tuple_size_v<decltype(RecordLogin::m_crystaloneflag)>);
constexpr int kCrystalTenBag = static_cast<int>(std::tuple_size_v<decltype(RecordLogin::m_crystaltenflag)>);

// The jackpot counters: 1 gold singles, 3 crystal singles.
constexpr std::size_t kGoldLuck = 0;
// Counter 3 counted from zero, as an index into m_luckstep.
constexpr std::size_t kCrystalLuck = 2;

// A draw that keeps landing on taken places (a broken random source) takes the first free one
// after this many tries instead of spinning for ever.
constexpr int kMostRedraws = 1000;
// A weight is worth at most this many tickets, so that a table fault cannot ask for a vast list.
constexpr double kMostTickets = 10000;

constexpr int kTopVip = 5;

// floor(weight × 100) tickets; none for a weight that is no positive number.
int Tickets(double weight) {
  // A weight of 0.25 gives 25 tickets, 0.004 gives none and 250 is cut from 25000 to 10000. The
  // finite test and the cap both come before the cast, because converting a double that does not
  // fit an int is undefined.
  const double copies = std::floor(weight * 100);
  if (!std::isfinite(copies) || copies < 1) return 0;
  return static_cast<int>(std::min(copies, kMostTickets));
}

int PoolTickets(std::span<const ExlTreasureItem> pool) {
  int total = 0;
  for (const ExlTreasureItem& e : pool) total += Tickets(e.weight);
  return total;
}

// Sets are numbered from 1 as in the log texts, so n must lie between 1 and the table size;
// nothing here checks it.
const ExlTreasureSet& SetOf(const TreasureTable& table, int n) { return table[static_cast<std::size_t>(n - 1)]; }

}  // namespace

TreasureDraw::TreasureDraw(Game& game, const TreasureTable& table) : m_game(game), m_table(table) {
  // The longest ticket list that a pool or a choice of set can need is reserved once, so that
  // refilling m_tickets during a draw does not reallocate.
  std::size_t most = 0;
  int gold_odds = 0;
  int crystal_odds = 0;
  for (const ExlTreasureSet& set : m_table) {
    for (std::span<const ExlTreasureItem> pool :
         {set.gold_one.item, set.gold_ten_vip0.item, set.gold_ten.item, set.diamond_one.item, set.diamond_ten.item}) {
      // Fragment entries are counted here although ten-draws leave them out, which makes this an
      // upper bound.
      most = std::max(most, static_cast<std::size_t>(PoolTickets(pool)));
    }
    gold_odds += Tickets(set.gold_ten.odds.value_or(0));
    crystal_odds += Tickets(set.diamond_ten.odds);
  }
  most = std::max({most, static_cast<std::size_t>(gold_odds), static_cast<std::size_t>(crystal_odds)});
  m_tickets.reserve(most);
}

// ---- the runs

int TreasureDraw::GoldOneRun(const TreasureTable& table, int vip) {
  // A run is the unbroken row of sets from the first one on, since a bag draws from 1 to n. With
  // vip_count 0, 1, 3, 1 and VIP 1 the run is 2: the fourth set would qualify but stands behind
  // one that does not.
  int n = 0;
  while (n < static_cast<int>(table.size()) && table[static_cast<std::size_t>(n)].gold_one.vip_count <= vip) ++n;
  return n;
}

int TreasureDraw::GoldTenVip0Run(const TreasureTable& table) {
  int n = 0;
  while (n < static_cast<int>(table.size()) && table[static_cast<std::size_t>(n)].gold_ten_vip0.vip) ++n;
  return n;
}

int TreasureDraw::GoldTenRun(const TreasureTable& table, int vip) {
  int n = 0;
  while (n < static_cast<int>(table.size())) {
    // A set without a level ends the run, whatever the sets after it hold.
    const std::optional<double>& need = table[static_cast<std::size_t>(n)].gold_ten.vip;
    if (!need || *need > vip) break;
    ++n;
  }
  return n;
}

int TreasureDraw::CrystalOneRun(const TreasureTable& table) {
  // Only the presence of a count matters here; a stored count of 0 still takes part.
  int n = 0;
  while (n < static_cast<int>(table.size()) && table[static_cast<std::size_t>(n)].diamond_one.count) ++n;
  return n;
}

// The whole table takes part at every VIP level.
int TreasureDraw::CrystalTenRun(const TreasureTable& table) { return static_cast<int>(table.size()); }

// For the fragment, the weight column is read as a number of pieces per ten-draw and not as a
// chance: 3 means three fragments, 3.7 also gives three, 12 gives ten and a negative value none.
// The first entry with the key decides; a pool without one gives 0.
int TreasureDraw::FragmentCount(std::span<const ExlTreasureItem> pool, std::string_view fragment) {
  for (const ExlTreasureItem& e : pool) {
    if (e.key != fragment) continue;
    if (!std::isfinite(e.weight)) return 0;
    return static_cast<int>(std::clamp(std::floor(e.weight), 0.0, static_cast<double>(kTenCount)));
  }
  return 0;
}

// ---- the shared steps

int TreasureDraw::Draw1To(int n) {
  // RandomInt keeps its result within the bounds whatever the source gives.
  return m_game.utils.RandomInt(1, n);
}

// Each entry's index is put into the list once per ticket, and one ticket is drawn uniformly.
// Weights 0.5 and 1.5 give 50 and 150 tickets, so chances of 25% and 75%. An excluded key gets no
// tickets, which leaves its share to the others. When no ticket remains the result is an empty
// view, which the callers pass on as it is.
std::string_view TreasureDraw::WeightedPick(std::span<const ExlTreasureItem> pool, std::string_view excluded,
                                            std::string_view set, std::string_view pool_name) {
  m_tickets.clear();
  for (std::size_t i = 0; i < pool.size(); ++i) {
    if (!excluded.empty() && pool[i].key == excluded) continue;
    m_tickets.insert(m_tickets.end(), static_cast<std::size_t>(Tickets(pool[i].weight)), static_cast<std::uint16_t>(i));
  }
  const int n = static_cast<int>(m_tickets.size());
  if (n == 0) {
    m_game.Log("error!!!treasure: ", set, ".", pool_name, " has nothing to draw");
    return {};
  }
  // The swaps only reorder the tickets, so each entry keeps its share. They make n calls to the
  // random source before the pick itself, so changing them changes which numbers later draws
  // receive.
  for (int i = 0; i < n; ++i) std::swap(m_tickets[static_cast<std::size_t>(i)], m_tickets[static_cast<std::size_t>(Draw1To(n) - 1)]);
  return pool[m_tickets[static_cast<std::size_t>(Draw1To(n) - 1)]].key;
}

// Draws a set number from 1 to n without repeats until all n have come up, then starts over. With
// n = 3 and places 1 and 3 used, only 2 is accepted; the next call finds all three used, clears
// them and may give any of them. The caller's flags are changed in place, so the round goes on
// from draw to draw.
int TreasureDraw::BagDraw(std::span<bool> bag, int n, bool clear_whole_bag, std::string_view bag_name) {
  const int size = static_cast<int>(bag.size());
  if (n > size) {
    // Refused by the start-up check; a draw still never reaches past the bag.
    m_game.Log("error!!!treasure: a run of ", n, " sets overruns the bag ", bag_name, " of ", size);
    n = size;
  }
  if (n < 1) {
    m_game.Log("error!!!treasure: no set takes part for the bag ", bag_name, "; value1 is drawn");
    n = 1;
  }
  int r = Draw1To(n);
  // The refill must come before the loop below: with all n places taken no redraw could succeed,
  // and the search for a free one would end at n + 1.
  if (std::all_of(bag.begin(), bag.begin() + n, [](bool used) { return used; })) {
    // Places past n may be marked from a time when the run was longer. Clearing the whole bag
    // frees them too; otherwise they stay used until a longer run fills up.
    std::fill(bag.begin(), clear_whole_bag ? bag.end() : bag.begin() + n, false);
  }
  for (int tries = 0; bag[static_cast<std::size_t>(r - 1)]; ++tries) {
    if (tries == kMostRedraws) {
      // A free place exists here, because the refill above has left at least one within the first
      // n.
      r = static_cast<int>(std::find(bag.begin(), bag.begin() + n, false) - bag.begin()) + 1;
      break;
    }
    r = Draw1To(n);
  }
  bag[static_cast<std::size_t>(r - 1)] = true;
  return r;
}

// Makes ten results, the first k of them fragments and the others weighted picks that exclude the
// fragment, then scatters them over the slots. With k = 3 there are exactly three fragments and
// seven picks, and the picks may repeat an item. Ten results go to ten different slots, so every
// element of `out` is overwritten.
void TreasureDraw::ComposeTen(std::span<const ExlTreasureItem> pool, std::string_view fragment, TenResult& out,
                              std::string_view set, std::string_view pool_name) {
  const int k = FragmentCount(pool, fragment);
  for (int i = 0; i < kTenCount; ++i) {
    m_results[static_cast<std::size_t>(i)] = i < k ? fragment : WeightedPick(pool, fragment, set, pool_name);
  }
  // Each result in turn goes to a uniformly chosen free slot.
  m_flag = {};
  for (std::string_view result : m_results) {
    // Redraws grow as slots fill: the tenth result has one free slot left and needs ten tries on
    // average.
    int slot = Draw1To(kTenCount);
    for (int tries = 0; m_flag[static_cast<std::size_t>(slot - 1)]; ++tries) {
      if (tries == kMostRedraws) {
        slot = static_cast<int>(std::find(m_flag.begin(), m_flag.end(), false) - m_flag.begin()) + 1;
        break;
      }
      slot = Draw1To(kTenCount);
    }
    m_flag[static_cast<std::size_t>(slot - 1)] = true;
    out[static_cast<std::size_t>(slot - 1)] = result;
  }
}

// Chooses a set by its odds, with the same ticket scheme as WeightedPick. It neither reads nor
// marks a bag, so a set can come up twice in a row. Null tells the caller to fall back to the bag.
const ExlTreasureSet* TreasureDraw::WeightedSet(bool gold) {
  m_tickets.clear();
  for (std::size_t i = 0; i < m_table.size(); ++i) {
    const double odds = gold ? m_table[i].gold_ten.odds.value_or(0) : m_table[i].diamond_ten.odds;
    m_tickets.insert(m_tickets.end(), static_cast<std::size_t>(Tickets(odds)), static_cast<std::uint16_t>(i));
  }
  const int n = static_cast<int>(m_tickets.size());
  if (n == 0) {
    m_game.Log("error!!!treasure: no set has odds to be chosen by; the bag chooses");
    return nullptr;
  }
  for (int i = 0; i < n; ++i) std::swap(m_tickets[static_cast<std::size_t>(i)], m_tickets[static_cast<std::size_t>(Draw1To(n) - 1)]);
  return &m_table[m_tickets[static_cast<std::size_t>(Draw1To(n) - 1)]];
}

// ChangeStep adds a step only while the current task of slot 3 has this counter type; at other
// times the call changes nothing. Each draw function calls it once, so a ten-draw counts as one
// step.
void TreasureDraw::CountTreasureTask() { m_game.record_task.ChangeStep("task_3", "TASK_TREASURE"); }

// ---- the draws

std::string_view TreasureDraw::GoldOne() {
  CountTreasureTask();
  RecordLogin& login = m_game.record_login;
  const int r = BagDraw(login.m_goldoneflag, GoldOneRun(m_table, m_game.currency.m_vip), false, "m_goldoneflag");
  const ExlTreasureSet& set = Set(r);
  // The last set holds the jackpot: its vip_count is the threshold and its item_key the prize.
  const ExlGoldOnePool& jackpot = m_table.back().gold_one;
  double& luck = login.m_luckstep[kGoldLuck];
  // vip_count serves twice, as the level that admits a set to the run and as the luck it adds.
  // With a threshold of 10, luck 8 and a set worth 3, the sum 11 pays the jackpot and the counter
  // restarts at 0, not at 1. The set's place in the bag is spent either way.
  luck += set.gold_one.vip_count;
  if (luck >= jackpot.vip_count) {
    luck = 0;
    return jackpot.item_key;
  }
  return WeightedPick(set.gold_one.item, {}, set.key, "gold_one");
}

std::string_view TreasureDraw::CrystalOne() {
  CountTreasureTask();
  // Below VIP 1 the first set's pool is used directly, and neither the bag nor the luck counter
  // moves.
  if (m_game.currency.m_vip <= 0) return WeightedPick(Set(1).diamond_one.item, {}, Set(1).key, "diamond_one");
  RecordLogin& login = m_game.record_login;
  const int r = BagDraw(login.m_crystaloneflag, CrystalOneRun(m_table), false, "m_crystaloneflag");
  const ExlTreasureSet& set = Set(r);
  const ExlDiamondOnePool& jackpot = m_table.back().diamond_one;
  double& luck = login.m_luckstep[kCrystalLuck];
  // Sets within the run have a count; the 0 covers set 1 when BagDraw falls back to it for an
  // empty run.
  luck += set.diamond_one.count.value_or(0);
  // Without a count in the last set there is no threshold, so luck only accumulates and the
  // weighted pick always follows.
  if (jackpot.count && luck >= *jackpot.count) {
    luck = 0;
    return jackpot.item_key;
  }
  return WeightedPick(set.diamond_one.item, {}, set.key, "diamond_one");
}

void TreasureDraw::GoldTen(TenResult& out) {
  CountTreasureTask();
  RecordLogin& login = m_game.record_login;
  const ExlTreasureSet* set = nullptr;
  // VIP 0 has its own bag and its own pool, and returns before the fragment test, so holding
  // fragments does not change its draw.
  if (m_game.currency.m_vip <= 0) {
    set = &Set(BagDraw(login.m_goldtenvip0, GoldTenVip0Run(m_table), false, "m_goldtenvip0"));
    ComposeTen(set->gold_ten_vip0.item, kGoldFragment, out, set->key, "gold_ten_vip0");
    return;
  }
  // Enough fragments or the unlocked car moves the player from the bag to the choice by odds. The
  // bag keeps its marks meanwhile and resumes from them if it is used again.
  if (m_game.item_data.GetItemCount(kGoldFragment) >= kFragmentsForWeightedPools ||
      m_game.record_car.IsUnlockCar(kGoldFragmentCar)) {
    set = WeightedSet(true);
  }
  // Still null when the player does not qualify or when no set has odds. The run depends on the
  // VIP level, and this bag is cleared as a whole on refill.
  if (!set) set = &Set(BagDraw(login.m_goldtenflag, GoldTenRun(m_table, m_game.currency.m_vip), true, "m_goldtenflag"));
  ComposeTen(set->gold_ten.item, kGoldFragment, out, set->key, "gold_ten");
}

void TreasureDraw::CrystalTen(TenResult& out) {
  CountTreasureTask();
  const ExlTreasureSet* set = nullptr;
  // Unlike the gold ten-draw there is no separate VIP 0 path: the same pools and the same bag
  // serve every level.
  if (m_game.item_data.GetItemCount(kCrystalFragment) >= kFragmentsForWeightedPools ||
      m_game.record_car.IsUnlockCar(kCrystalFragmentCar)) {
    set = WeightedSet(false);
  }
  if (!set) set = &Set(BagDraw(m_game.record_login.m_crystaltenflag, CrystalTenRun(m_table), true, "m_crystaltenflag"));
  ComposeTen(set->diamond_ten.item, kCrystalFragment, out, set->key, "diamond_ten");
}

// ---- the start-up check

namespace {

// Collects the result of the table check. A fault is logged and the check goes on, so one pass can
// report several; `ok` never returns to true after the first.
class TableCheck {
 public:
  TableCheck(Game& game, const TreasureTable& table) : m_game(game), m_table(table) {}

  bool ok = true;

  // Callers pass views of temporary strings, which live only until the call ends, so the text must
  // be used here and not stored.
  void Fault(std::string_view a, std::string_view b = {}, std::string_view c = {}, std::string_view d = {}) {
    m_game.Log("error!!!treasure: ", a, b, c, d);
    ok = false;
  }

  // A run of `run` sets against a bag of `bag`; `what` names the draw.
  void Run(std::string_view what, int run, std::string_view bag_name, int bag) {
    // A run longer than the bag also means that set bag + 1 exists, so both lookups are in range.
    // With a run of 8 and a bag of 6, the seventh set is the first named as out of reach.
    if (run > bag) {
      Fault(what, " take part from value1 to " + std::string(SetOf(m_table, run).key) + ", but the bag " +
                      std::string(bag_name) + " holds " + std::to_string(bag) + " sets: ",
            SetOf(m_table, bag + 1).key, " and later cannot be drawn");
    }
  }

  // A pool a draw can reach: counted items, something to draw, and for a ten-draw pool a fragment
  // count 0 to 10 (with the other picks drawable unless all ten are fragments).
  void Pool(const ExlTreasureSet& set, std::string_view pool_name, std::span<const ExlTreasureItem> pool,
            std::string_view fragment = {}) {
    int tickets = 0;
    for (const ExlTreasureItem& e : pool) {
      if (!ItemData::IsCountedItem(e.key)) Fault(set.key, ".", pool_name, " names no item: " + std::string(e.key));
      if (!fragment.empty() && e.key == fragment) {
        // Written as a negated range test so that NaN, which fails every comparison, is reported
        // too.
        if (!(e.weight >= 0 && e.weight <= TreasureDraw::kTenCount && e.weight == std::floor(e.weight))) {
          Fault(set.key, ".", pool_name, " gives no whole number of fragments from 0 to 10");
        }
        // The fragment's weight is a count, so it adds no tickets, just as WeightedPick leaves the
        // fragment out.
        continue;
      }
      tickets += Tickets(e.weight);
    }
    // With ten fragments ComposeTen makes no weighted pick, so a pool without other tickets is
    // accepted.
    const bool all_fragments = !fragment.empty() && TreasureDraw::FragmentCount(pool, fragment) == TreasureDraw::kTenCount;
    if (tickets == 0 && !all_fragments) Fault(set.key, ".", pool_name, " has nothing to draw");
  }

  void Jackpot(std::string_view what, std::string_view item) {
    if (!ItemData::IsCountedItem(item)) Fault("value10 ", what, " jackpot names no item: ", item);
  }

 private:
  Game& m_game;
  const TreasureTable& m_table;
};

}  // namespace

// Works out the runs, compares them with the bag sizes and then checks the pools that a draw can
// reach. The table must hold at least one set, since the first and the last are read without a
// test. Returns false if anything was logged as a fault.
bool TreasureDraw::CheckTable(Game& game, const TreasureTable& table) {
  TableCheck check(game, table);
  // Runs grow with the VIP level, so the top level's run is the longest.
  const int gold_one = GoldOneRun(table, kTopVip);
  const int gold_ten_vip0 = GoldTenVip0Run(table);
  const int gold_ten = GoldTenRun(table, kTopVip);
  const int crystal_one = CrystalOneRun(table);
  const int crystal_ten = CrystalTenRun(table);
  check.Run("gold singles at VIP 5", gold_one, "m_goldoneflag", kGoldOneBag);
  check.Run("VIP 0 gold ten-draws", gold_ten_vip0, "m_goldtenvip0", kGoldTenVip0Bag);
  check.Run("gold ten-draws at VIP 5", gold_ten, "m_goldtenflag", kGoldTenBag);
  check.Run("crystal singles", crystal_one, "m_crystaloneflag", kCrystalOneBag);
  check.Run("crystal ten-draws", crystal_ten, "m_crystaltenflag", kCrystalTenBag);
  // Every player draws from the first set, so that no bag is empty.
  if (GoldOneRun(table, 0) < 1) check.Fault("gold singles at VIP 0: value1 does not take part");
  if (gold_ten_vip0 < 1) check.Fault("VIP 0 gold ten-draws: value1 does not take part");
  // Level 1 is the lowest that uses this run, since GoldTen sends VIP 0 to its own pools.
  if (GoldTenRun(table, 1) < 1) check.Fault("gold ten-draws at VIP 1: value1 does not take part");
  if (crystal_one < 1) check.Fault("crystal singles at VIP 1: value1 does not take part");

  // BagDraw cuts a run to the size of its bag, so pools beyond that are not reached this way and
  // are not checked.
  for (int n = 1; n <= std::min(gold_one, kGoldOneBag); ++n) check.Pool(SetOf(table, n), "gold_one", SetOf(table, n).gold_one.item);
  for (int n = 1; n <= std::min(gold_ten_vip0, kGoldTenVip0Bag); ++n) {
    check.Pool(SetOf(table, n), "gold_ten_vip0", SetOf(table, n).gold_ten_vip0.item, kGoldFragment);
  }
  int gold_odds = 0;
  int crystal_odds = 0;
  for (int n = 1; n <= static_cast<int>(table.size()); ++n) {
    const ExlTreasureSet& set = SetOf(table, n);
    const int odds = Tickets(set.gold_ten.odds.value_or(0));
    gold_odds += odds;
    // Two ways lead to a ten-draw pool: the bag, for sets within the run, and the odds, for any
    // set with at least one ticket. A set past the run is therefore checked as soon as its odds
    // reach 0.01.
    if (odds > 0 || n <= std::min(gold_ten, kGoldTenBag)) check.Pool(set, "gold_ten", set.gold_ten.item, kGoldFragment);
    crystal_odds += Tickets(set.diamond_ten.odds);
    if (n <= std::min(crystal_ten, kCrystalTenBag) || Tickets(set.diamond_ten.odds) > 0) {
      check.Pool(set, "diamond_ten", set.diamond_ten.item, kCrystalFragment);
    }
  }
  // WeightedSet would return null for such a table, and qualifying players would stay with the
  // bag.
  if (gold_odds == 0) check.Fault("no gold_ten pool has odds to be chosen by");
  if (crystal_odds == 0) check.Fault("no diamond_ten pool has odds to be chosen by");
  // VIP 0 crystal singles use the first set whatever the run is, so its pool is checked even if
  // the run is empty. When the run is not empty, the loop below checks it again and a fault there
  // is logged twice.
  check.Pool(SetOf(table, 1), "diamond_one", SetOf(table, 1).diamond_one.item);
  for (int n = 1; n <= std::min(crystal_one, kCrystalOneBag); ++n) {
    check.Pool(SetOf(table, n), "diamond_one", SetOf(table, n).diamond_one.item);
  }
  check.Jackpot("gold", table.back().gold_one.item_key);
  check.Jackpot("crystal", table.back().diamond_one.item_key);
  // CrystalOne compares its luck with this count and skips the jackpot when it is absent.
  if (!table.back().diamond_one.count) check.Fault("value10 diamond_one has no crystal jackpot count");
  return check.ok;
}

}  // namespace tarvik
