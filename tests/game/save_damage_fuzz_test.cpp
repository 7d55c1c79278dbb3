// Seeded damage to a real save (the file after several races): to values, to keys, to list entries
// and to whole records. Each damaged file is started the way `tarvik boot` starts one, and then:
// - whatever boot changed of a stored value (or dropped) is told to the player, with the record,
//   and the file as it was is kept beside it before the first write, row for row (a save that
//   lost its tutorial progress is not written at all, as a new player's is not);
// - when nothing is told, every stored key is written back, with its value as stored (unless a
//   clean start moves it too: the start count, the play time, the time of saving);
// - a key renamed (a newer version's key, as far as this one knows) is written back as it was;
// - a value of the wrong kind, a list entry without its name or twice, a record gone or emptied
//   is always told.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "game/game.h"
#include "headless/driver/race_runner.h"
#include "headless/driver/start_by_hand.h"
#include "headless/frame_loop.h"
#include "headless/headless_platform.h"
#include "headless/records/record_json.h"
#include "headless/records/sqlite_record_store.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, std::string>;  // record name -> stored text
using Rng = std::mt19937_64;

constexpr std::uint64_t kSeed = 35;
// Every start loads the whole game, many times slower under the sanitizers: there a quarter of the
// cases, which still reach every kind of damage.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRuns = 30;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kRuns = 30;
#else
constexpr int kRuns = 120;
#endif
#else
constexpr int kRuns = 120;
#endif
constexpr SystemTime kStart{2026, 3, 10, 12, 0, 0};

// Where the cases' files go: in memory where the machine has room for it, since every start syncs
// its save to the disk, and a hundred starts would otherwise wait on it.
fs::path ScratchRoot() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// --- the save file, row by row ---

Rows ReadRows(const fs::path& file) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT name, body FROM records", -1, &all, nullptr);
    while (all && sqlite3_step(all) == SQLITE_ROW) {
      const auto* body = static_cast<const char*>(sqlite3_column_blob(all, 1));
      rows[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
          std::string(body ? body : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
    }
    sqlite3_finalize(all);
  }
  sqlite3_close(db);
  return rows;
}

// Replaces every row of the file by `rows`.
void WriteRows(const fs::path& file, const Rows& rows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // A test file: no need to wait for the disk.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN; DELETE FROM records", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO records(name, body) VALUES(?1, ?2)", -1, &put, nullptr);
  for (const auto& [name, body] : rows) {
    sqlite3_reset(put);
    sqlite3_bind_text(put, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_text(put, 2, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(put), SQLITE_DONE);
  }
  sqlite3_finalize(put);
  ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

headless::StoredRecords Parse(const Rows& rows) {
  headless::StoredRecords out;
  for (const auto& [name, body] : rows) out[name] = headless::ReadRecordJson(body).table;
  return out;
}

// --- a start as `tarvik boot` makes it: start-up, a frame, the game's save ---

struct Boot {
  std::vector<std::string> told;
  std::string backup;
};

Boot BootOnce(const fs::path& file, const SystemTime& local) {
  Boot out;
  auto opened = headless::SqliteRecordStore::Open(file.string());
  EXPECT_TRUE(opened.store) << opened.error;
  if (!opened.store) return out;
  headless::SqliteRecordStore* store = opened.store.get();
  store->SetNotice([&out](const std::string& line) { out.told.push_back(line); });
  headless::HeadlessPlatform platform(std::move(opened.store));
  platform.log.SetEnabled(false);
  platform.ui.SetAcceptAllPages(true);
  platform.clock.SetLocalTime(local);
  Game game(platform.View());
  headless::StartByHand(game);
  headless::RunFrame(platform, game);
  game.Save();
  out.backup = store->BackupPath();
  return out;
}

// --- the damage ---

enum class Must { Tell, Keep };  // always told, or told or else kept as stored

struct Damage {
  std::string what;
  std::string record;
  std::string key;       // the key named in what is told; empty when the record is named alone
  std::string renamed;   // a key that must be written back as it was stored
  Must must = Must::Keep;
};

std::string Text(const Value& v) {
  if (auto d = v.AsNumber()) return NumberText(*d);
  if (auto b = v.AsBool()) return *b ? "true" : "false";
  if (const std::string* s = v.AsString()) return *s;
  return "table";
}

template <class T>
const T& Pick(Rng& rng, const std::vector<T>& from) {
  return from[static_cast<std::size_t>(rng() % from.size())];
}

// A value of another kind, or a number out of the ordinary; `must` says whether the loader can
// take the new value at all.
Damage DamageValue(Rng& rng, headless::StoredRecords& s, const std::string& record) {
  Table& t = s.at(record);
  std::vector<std::string> keys;
  for (const auto& [key, value] : t) keys.push_back(key);
  const std::string key = Pick(rng, keys);
  const Value old = *t.Get(key);
  Damage d{"value " + record + "." + key, record, key, {}, Must::Tell};
  if (auto number = old.AsNumber()) {
    const double odd[] = {*number >= 0 ? -5.0 : 5.0, *number + 0.5, 1e300};
    if (const std::uint64_t pick = rng() % 4; pick == 0) {
      t.Set(key, NumberText(*number));  // "6089" for 6089
    } else {
      // A number of the right kind: the field may take it.
      t.Set(key, odd[pick - 1]);
      d.must = Must::Keep;
    }
  } else if (old.AsBool()) {
    t.Set(key, 1);
  } else if (old.AsString()) {
    t.Set(key, 7);
  } else if (const Table* inner = old.AsTable(); inner && !inner->empty() && rng() % 2 == 0) {
    // A field of a time or of the fuel flags.
    Table changed = *inner;
    std::vector<std::string> fields;
    for (const auto& [field, value] : *inner) fields.push_back(field);
    changed.Set(Pick(rng, fields), "x");
    t.Set(key, std::move(changed));
  } else {
    t.Set(key, "broken");
  }
  d.what += " from " + Text(old) + " to " + Text(*t.Get(key));
  return d;
}

// A key renamed (told when the loader needed the old name) or gone (as in an older save).
Damage DamageKey(Rng& rng, headless::StoredRecords& s, const std::string& record) {
  Table& t = s.at(record);
  std::vector<std::string> keys;
  for (const auto& [key, value] : t) keys.push_back(key);
  const std::string key = Pick(rng, keys);
  const Value value = *t.Get(key);
  t.Erase(key);
  if (rng() % 2 == 0) return Damage{"key " + record + "." + key + " removed", record, key, {}, Must::Keep};
  t.Set(key + "_newer", value);
  return Damage{"key " + record + "." + key + " renamed", record, key, key + "_newer", Must::Keep};
}

// The lists of the save: prefix, name field, the fields of an entry.
struct List {
  const char* record;
  const char* prefix;
  std::vector<const char*> fields;  // the first is the name
};
const List kLists[] = {
    {"record_level", "lv", {"name", "t1", "t2", "t3", "pc", "score"}},
    {"record_account", "trade_", {""}},
    {"record_item", "it", {"name", "count"}},
    {"record_car", "c", {"name", "unlock", "lv_engine", "lv_body", "lv_nos", "exp_engine", "exp_body", "exp_nos",
                         "point", "color1", "color2", "color3", "color4", "paint", "paint1", "paint2", "paint3"}},
};

Damage DamageList(Rng& rng, headless::StoredRecords& s, const List& list) {
  Table& t = s.at(list.record);
  const int count = static_cast<int>(t.GetNumber("count").value_or(0));
  EXPECT_GT(count, 0) << list.record << " has no entries to damage";
  const int i = 1 + static_cast<int>(rng() % static_cast<std::uint64_t>(std::max(count, 1)));
  auto key = [&](int at, const char* field) { return std::string(list.prefix) + std::to_string(at) + field; };
  const std::string record = list.record;
  const bool named = list.fields.size() > 1;  // the purchase log's entries are bare ids
  switch (rng() % (count > 1 && named ? 4 : 3)) {
    case 0:
      if (!named) {
        t.Erase(key(i, ""));
        return {"entry " + key(i, "") + " gone", record, "count", {}, Must::Tell};
      }
      t.Erase(key(i, "name"));
      return {"entry " + key(i, "") + " lost its name", record, key(i, "name"), {}, Must::Tell};
    case 1:
      for (const char* field : list.fields) t.Erase(key(i, field));
      return {"entry " + key(i, "") + " gone", record, "count", {}, Must::Tell};
    case 2:
      t.Set("count", count + 1);
      return {"count of " + record + " one too many", record, "count", {}, Must::Tell};
    default: {
      const int j = i == 1 ? 2 : i - 1;
      t.Set(key(i, "name"), *t.Get(key(j, "name")));
      return {"entry " + key(i, "") + " names entry " + key(j, "") + "'s", record, "", {}, Must::Tell};
    }
  }
}

Damage DamageRecord(Rng& rng, Rows& rows, const std::string& record) {
  switch (rng() % 4) {
    case 0: rows.erase(record); return {"record " + record + " gone", record, "", {}, Must::Tell};
    case 1: rows[record] = "{}"; return {"record " + record + " emptied", record, "", {}, Must::Tell};
    case 2: rows[record] = "[1, 2]"; return {"record " + record + " a list", record, "", {}, Must::Tell};
    default:
      rows[record] = rows[record].substr(0, rows[record].size() / 2);
      return {"record " + record + " cut in half", record, "", {}, Must::Tell};
  }
}

// --- the test ---

class SaveDamageFuzz : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_dir = ScratchRoot() / ("tarvik_damage_" + std::to_string(::getpid()));
    fs::remove_all(s_dir);
    fs::create_directories(s_dir);
    // The real save: a fresh player's races, as `tarvik race` plays and saves them.
    const fs::path real = s_dir / "real.db";
    {
      auto opened = headless::SqliteRecordStore::Open(real.string());
      ASSERT_TRUE(opened.store) << opened.error;
      headless::HeadlessPlatform platform(std::move(opened.store));
      platform.log.SetEnabled(false);
      platform.ui.SetAcceptAllPages(true);
      platform.clock.SetLocalTime(kStart);
      Game game(platform.View());
      headless::StartByHand(game);
      headless::MarkRaceTutorialsDone(game);
      game.EnterGame();
      for (const headless::LevelName level : {headless::LevelName{1, 4}, {1, 5}, {1, 6}, {0, 1}}) {
        headless::RaceRunner runner(platform, game);
        const headless::RaceResult result = runner.Run({.level = level, .maxSeconds = 40});
        ASSERT_TRUE(result.started) << result.error;
      }
      // Cars and crystals as a player comes by them beside the races: gift codes and a store
      // delivery, each saved at once.
      game.OnGiftCode("car", 2);
      game.OnGiftCode("car", 4);
      game.OnGiftCode("crystal", 30);
      game.OnPurchased(9, "tx-fuzz-1");
      s_later = platform.clock.Now();
    }
    s_rows = ReadRows(real);
    ASSERT_EQ(s_rows.size(), 9u);
    // What a clean start changes by itself.
    const fs::path clean = s_dir / "clean.db";
    fs::copy_file(real, clean);
    const Boot boot = BootOnce(clean, s_later);
    ASSERT_TRUE(boot.told.empty()) << boot.told.front();
    const headless::StoredRecords before = Parse(s_rows), after = Parse(ReadRows(clean));
    for (const auto& [name, table] : before) {
      for (const auto& [key, value] : table) {
        const Value* written = after.at(name).Get(key);
        if (!written || !(*written == value)) s_moves[name].push_back(key);
      }
    }
  }
  static void TearDownTestSuite() { fs::remove_all(s_dir); }

  static bool Moves(const std::string& record, const std::string& key) {
    auto it = s_moves.find(record);
    return it != s_moves.end() && std::find(it->second.begin(), it->second.end(), key) != it->second.end();
  }

  // Writes the damaged rows to a file of their own, boots on it and holds it to the rules above;
  // whether anything was told.
  bool Check(const Damage& d, const Rows& damaged, int run) {
    SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(kSeed) + ": " + d.what);
    const fs::path file = s_dir / ("case" + std::to_string(run) + ".db");
    fs::copy_file(s_dir / "real.db", file);
    WriteRows(file, damaged);
    const Boot boot = BootOnce(file, s_later);
    const Rows written = ReadRows(file);
    std::string told;
    for (const std::string& line : boot.told) told += line + "\n";

    if (!boot.told.empty()) {
      EXPECT_NE(told.find(d.record), std::string::npos) << told;
      if (!d.key.empty() && d.must == Must::Tell) {
        EXPECT_NE(told.find(d.key), std::string::npos) << told;
      }
      // Before the first write (a save that lost its tutorial progress writes nothing, as a new
      // player's does, and so keeps everything as it was).
      if (written != damaged) {
        EXPECT_FALSE(boot.backup.empty()) << told;
        if (!boot.backup.empty()) {
          EXPECT_EQ(ReadRows(boot.backup), damaged) << told;
        }
      }
    } else {
      EXPECT_EQ(d.must, Must::Keep) << "nothing was told";
      EXPECT_TRUE(boot.backup.empty());
      EXPECT_FALSE(fs::exists(file.string() + ".backup-1"));
      const headless::StoredRecords stored = Parse(damaged), now = Parse(written);
      for (const auto& [name, table] : stored) {
        for (const auto& [key, value] : table) {
          const Value* kept = now.at(name).Get(key);
          if (!kept) {
            ADD_FAILURE() << name << "." << key << " was dropped unseen";
          } else if (!Moves(name, key) && !(*kept == value)) {
            ADD_FAILURE() << name << "." << key << " changed unseen from " << Text(value) << " to " << Text(*kept);
          }
        }
      }
    }
    if (!d.renamed.empty()) {
      const headless::StoredRecords now = Parse(written);
      const Value* kept = now.count(d.record) ? now.at(d.record).Get(d.renamed) : nullptr;
      EXPECT_TRUE(kept && *kept == *Parse(damaged).at(d.record).Get(d.renamed)) << d.renamed << " not kept";
    }
    fs::remove(file);
    if (!boot.backup.empty()) fs::remove(boot.backup);
    return !boot.told.empty();
  }

  static fs::path s_dir;
  static Rows s_rows;
  static SystemTime s_later;
  static std::map<std::string, std::vector<std::string>> s_moves;
};

fs::path SaveDamageFuzz::s_dir;
Rows SaveDamageFuzz::s_rows;
SystemTime SaveDamageFuzz::s_later;
std::map<std::string, std::vector<std::string>> SaveDamageFuzz::s_moves;

TEST_F(SaveDamageFuzz, EveryChangeBootMakesToAStoredValueIsToldAndBackedUpAndNothingIsDroppedUnseen) {
  std::vector<std::string> records;
  for (const auto& [name, body] : s_rows) records.push_back(name);
  Rng rng(kSeed);
  // Values, keys, list entries and whole records, in that proportion.
  const std::vector<int> kinds = {0, 0, 0, 0, 1, 1, 2, 2, 3};
  int told = 0;
  for (int run = 1; run <= kRuns && !HasFailure(); ++run) {
    Rows rows = s_rows;
    headless::StoredRecords tables = Parse(rows);
    const int kind = Pick(rng, kinds);
    Damage d;
    if (kind == 3) {
      d = DamageRecord(rng, rows, Pick(rng, records));
    } else {
      if (kind == 0) d = DamageValue(rng, tables, Pick(rng, records));
      if (kind == 1) d = DamageKey(rng, tables, Pick(rng, records));
      if (kind == 2) d = DamageList(rng, tables, kLists[rng() % std::size(kLists)]);
      rows[d.record] = headless::RecordJson(tables.at(d.record));
    }
    told += Check(d, rows, run) ? 1 : 0;
  }
  // The damage reaches both sides: what must be told, and what is kept as stored.
  if (!HasFailure()) {
    EXPECT_GT(told, kRuns / 3);
    EXPECT_LT(told, kRuns);
  }
}

}  // namespace
}  // namespace tarvik
