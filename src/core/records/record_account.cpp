/*
 * Stores the account's flags and counters together with the currency state in one table, and reads
 * them back. The currency values stay in m_game.currency, so SaveKeys and LoadKeys work on that
 * object as well as on their own members. Both must use the same key names, since a key renamed on
 * one side is no longer found by the other. The number of double-crystal flags comes from the
 * price set, so the edition must be known before Init or LoadKeys runs.
 */
#include "core/records/record_account.h"

#include <algorithm>
#include <string>

#include "common/number_text.h"
#include "core/currency.h"
#include "core/price_data.h"
#include "core/records/record_reader.h"
#include "core/tutorial.h"
#include "game/game.h"

namespace tarvik {

namespace {
// The progress is the current step's position; one past the last once the last step is done.
constexpr int kMaxTutorialProgress = static_cast<int>(Tutorial::kSteps.size()) + 1;
// Bounds the unlock flags and m_unlock_level_step alike. A higher number also needs a member and a
// case in UnlockMode, or the save and load loops would reach its default branch.
constexpr int kChapters = 5;

// The purchase log and the credited deliveries are lists: their numbered keys are the record's own.
constexpr std::string_view kPlain[] = {""};
// LoadKeys finds list entries through these families but builds the entry keys by hand, so the
// prefixes here must match the text used there and in SaveKeys.
constexpr KeyFamily kTrades{"trade_", kPlain};
constexpr KeyFamily kDelivered{"delivered_", kPlain};
constexpr KeyFamily kFamilies[] = {kTrades, kDelivered};
}  // namespace

RecordAccount::RecordAccount(Game& game) : SaveRecordModule(game, "record_account", kFamilies) {}

bool& RecordAccount::UnlockMode(int chapter) {
  switch (chapter) {
    case 1: return m_bUnlockMode_1;
    case 2: return m_bUnlockMode_2;
    case 3: return m_bUnlockMode_3;
    case 4: return m_bUnlockMode_4;
    case 5: return m_bUnlockMode_5;
    default:
      m_game.Log("record_account: no chapter " + NumberText(chapter));
      // The spare flag is cleared on each such call, so a true written through an earlier
      // reference is not read back as an unlocked chapter.
      m_noChapter = false;
      return m_noChapter;
  }
}

void RecordAccount::Init() {
  // Sizes the list and clears it in one step, so running Init after a load would drop the bought
  // flags.
  m_bDoublecryIsBuy.assign(m_game.price_data.GetDoubleCrystalData().size(), false);
  m_bInited = true;
}

void RecordAccount::Rate() {
  if (m_rate) return;
  // The flag and the crystals both change before Save is called, so the state being saved holds
  // the two together, and a second call ends at the check above.
  m_rate = true;
  m_game.currency.AddCrystal(5);
  m_game.Save();
}

void RecordAccount::SaveKeys(Table& t) {
  Currency& c = m_game.currency;
  for (std::size_t i = 0; i < m_bDoublecryIsBuy.size(); ++i) {
    // Keys count from 1, so element 0 goes to bDoublecryIsBuy1. The cast turns the proxy that
    // vector<bool> returns into a plain bool.
    t.Set("bDoublecryIsBuy" + std::to_string(i + 1), static_cast<bool>(m_bDoublecryIsBuy[i]));
  }
  t.Set("m_bfuli", m_bfuli);
  t.Set("m_gameTotalTime", m_gameTotalTime);
  t.Set("isPaint", m_isPaint);
  // Saving also changes the currency: the time is stamped there first, and the next line writes
  // that same value.
  c.m_saveLastTime = m_game.platform.clock.Now();
  t.Set("saveLastTime", c.m_saveLastTime->ToTable());
  t.Set("rate", m_rate);
  t.Set("share", m_share);
  t.Set("facebook", m_facebook);
  t.Set("twitter", m_twitter);
  t.Set("vitality", c.m_vitality);
  t.Set("cash", c.m_cash);
  t.Set("crystal", c.m_crystal);
  t.Set("buycrystaltotal", c.m_buycrystaltotal);
  t.Set("vip", c.m_vip);
  t.Set("vipexp", c.m_vipexp);
  t.Set("times", c.m_times);
  t.Set("buyvittimes", c.m_buyvittimes);
  Table flags;
  flags.Set("noon", c.m_vipbuyvitflag.noon);
  flags.Set("afternoon", c.m_vipbuyvitflag.afternoon);
  flags.Set("night", c.m_vipbuyvitflag.night);
  t.Set("vipbuyvitflag", std::move(flags));
  // Three trades give count 3 and the keys trade_1 to trade_3; LoadKeys uses the count and the
  // numbered keys together.
  t.Set("count", static_cast<int>(c.m_trades.size()));
  for (std::size_t i = 0; i < c.m_trades.size(); ++i) t.Set("trade_" + std::to_string(i + 1), c.m_trades[i]);
  t.Set("tutorial_step", m_tutorial_step);
  t.Set("unlock_level_step", m_unlock_level_step);
  for (int n = 1; n <= kChapters; ++n) t.Set("bunlockMode_" + std::to_string(n), UnlockMode(n));
  t.Set("start_count", m_start_count);
  t.Set("m_treasure_gold_cd", c.m_treasure_gold_cd);
  t.Set("m_treasure_crystal_cd", c.m_treasure_crystal_cd);
  t.Set("m_gold_free", c.m_gold_free);
  t.Set("m_bTagEndlessGuide", m_bTagEndlessGuide);
  t.Set("m_bTagEvolveGuide", m_bTagEvolveGuide);
  t.Set("m_bTagRewardGuide", m_bTagRewardGuide);
  t.Set("m_bTrial_lamb", m_bTrial_lamb);
  t.Set("m_bTrial_f1", m_bTrial_f1);
  t.Set("m_bTrial_911", m_bTrial_911);
  // Store transactions already credited, so that one delivered again after a restart is not
  // credited twice.
  t.Set("delivered_count", static_cast<int>(c.m_delivered.size()));
  for (std::size_t i = 0; i < c.m_delivered.size(); ++i) {
    t.Set("delivered_" + std::to_string(i + 1), c.m_delivered[i].transaction);
  }
}

void RecordAccount::LoadKeys(const Table& t) {
  m_game.Log("record_account:Load");
  RecordReader r(m_game, Name(), t);
  Currency& c = m_game.currency;
  // The current price set decides the length, not the save. All flags start as not bought, so a
  // window without a stored key stays that way.
  const std::size_t windows = m_game.price_data.GetDoubleCrystalData().size();
  m_bDoublecryIsBuy.assign(windows, false);
  for (std::size_t i = 0; i < windows; ++i) {
    // An element of vector<bool> cannot bind to a bool reference, so the value is read into a
    // local first.
    bool bought = false;
    r.Read("bDoublecryIsBuy" + std::to_string(i + 1), bought);
    m_bDoublecryIsBuy[i] = bought;
  }
  r.Read("m_bfuli", m_bfuli);
  r.Read("m_gameTotalTime", m_gameTotalTime, 0.0);
  r.Read("isPaint", m_isPaint);
  r.Read("saveLastTime", c.m_saveLastTime);
  r.Read("rate", m_rate);
  r.Read("share", m_share);
  r.Read("facebook", m_facebook);
  r.Read("twitter", m_twitter);
  // Balances are never negative; a stored negative or broken value keeps the initial one.
  r.ReadWritten("vitality", c.m_vitality, 0.0);
  r.ReadWritten("cash", c.m_cash, 0.0);
  r.ReadWritten("crystal", c.m_crystal, 0.0);
  r.Read("buycrystaltotal", c.m_buycrystaltotal, 0.0);
  r.ReadWritten("vip", c.m_vip, 0, c.m_vipmax);
  // Sent after the level is read, so the notice carries the loaded value, or the one already held
  // if the key gave none.
  m_game.EventNotice("vip_lv", c.m_vip);
  r.ReadWritten("vipexp", c.m_vipexp, 0.0);
  r.Read("times", c.m_times, 0);
  r.Read("buyvittimes", c.m_buyvittimes, 0);
  // A missing key leaves the three flags as they are; a value that is not a table is reported
  // below.
  if (const Value* v = t.Get("vipbuyvitflag")) {
    if (const Table* flags = v->AsTable()) {
      RecordReader f(m_game, Name() + ".vipbuyvitflag", *flags);
      f.Read("noon", c.m_vipbuyvitflag.noon);
      f.Read("afternoon", c.m_vipbuyvitflag.afternoon);
      f.Read("night", c.m_vipbuyvitflag.night);
      // The table is written whole, so a flag of another name would not survive the next save.
      for (const auto& [key, flag] : *flags) {
        if (key != "noon" && key != "afternoon" && key != "night") f.Reject(key, "not a flag of this table");
      }
    } else {
      r.Reject("vipbuyvitflag", "not a table: " + RecordReader::Shown(*v));
    }
  }
  {
    // Every product id the store reports is logged, also a negative one.
    const std::vector<int> positions = r.ListPositions("count", kTrades, "", Currency::kMaxTrades);
    // Collected apart and then swapped in, so loading again replaces the list rather than adding
    // to it. An unreadable entry is dropped and later ones move up: with trade_2 broken, trade_1
    // and trade_3 become the first two and are saved under those numbers.
    std::vector<int> trades;
    trades.reserve(positions.size());
    for (int i : positions) {
      int id = 0;
      if (r.Read("trade_" + std::to_string(i), id)) trades.push_back(id);
    }
    c.m_trades = std::move(trades);
  }
  r.ReadWritten("tutorial_step", m_tutorial_step, 1, kMaxTutorialProgress);
  r.ReadWritten("unlock_level_step", m_unlock_level_step, 1, kChapters);
  // UnlockMode returns a reference, so Read fills the chapter's own member.
  for (int n = 1; n <= kChapters; ++n) r.Read("bunlockMode_" + std::to_string(n), UnlockMode(n));
  r.Read("start_count", m_start_count, 0);
  // A cool-down longer than its length is none the game set: logged and ignored.
  const double gold_cd = 60 * c.m_gold_cd_time;
  // The accepted range reaches as far below zero as above: a length of 10 allows -600 to 600.
  const double crystal_cd = 60 * c.m_crystal_cd_time;
  r.Read("m_treasure_gold_cd", c.m_treasure_gold_cd, -gold_cd, gold_cd);
  r.Read("m_treasure_crystal_cd", c.m_treasure_crystal_cd, -crystal_cd, crystal_cd);
  r.Read("m_gold_free", c.m_gold_free, 0);
  r.Read("m_bTagEndlessGuide", m_bTagEndlessGuide);
  r.Read("m_bTagEvolveGuide", m_bTagEvolveGuide);
  r.Read("m_bTagRewardGuide", m_bTagRewardGuide);
  r.Read("m_bTrial_lamb", m_bTrial_lamb);
  r.Read("m_bTrial_f1", m_bTrial_f1);
  r.Read("m_bTrial_911", m_bTrial_911);
  // Saves from before the list have neither the count nor an entry. An entry without its count
  // is still read: a transaction credited once must not be credited again.
  const bool has_delivered = r.Has("delivered_count") || std::any_of(t.begin(), t.end(), [](const auto& kv) {
                               return kDelivered.Position(kv.first).has_value();
                             });
  // With no trace of the list in the save, the one in memory is left alone. Otherwise it is
  // cleared first, so that a second load does not add the same transactions again.
  if (has_delivered) {
    c.m_delivered.clear();
    for (int i : r.ListPositions("delivered_count", kDelivered, "", Currency::kKeptDeliveries)) {
      const std::string key = "delivered_" + std::to_string(i);
      std::string transaction;
      if (!r.Read(key, transaction)) continue;
      if (transaction.empty()) {
        r.Reject(key, "empty transaction");
        continue;
      }
      // SaveKeys stores the transaction text alone, so the second field is set here, to true for
      // each loaded entry.
      c.m_delivered.push_back({std::move(transaction), true});
    }
  }
}

}  // namespace tarvik
